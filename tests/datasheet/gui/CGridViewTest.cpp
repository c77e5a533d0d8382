// The datasheet under the display server, on the sample investment
// itemization of the program's document: a rendering into a memory bitmap
// checked against the grid's geometry, typing into cells committed into the
// row store and through to the plan's totals, invalid text and Esc, frozen
// columns staying put while the rest scrolls, the row commands, and another
// window changing the rows under an open editor.
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CGridCell.h"
#include "shell/widgets/CWxDC.h"

namespace {

using namespace kel::cmd;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

class ModulesHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
};

class DatasheetTest : public testing::Test {
 protected:
  void SetUp() override {
    dbs = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
    base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
    host.modules = {{dbs.get(), "QUVDBS"}};
    host.base = base.get();
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->OnNewDocument();
    doc->SetModifiedFlag(FALSE);
    frame = new wxFrame(nullptr, wxID_ANY, "datasheet", wxPoint(20, 20), wxSize(700, 400));
    view = NewView(frame);
    frame->Show();
    Settle();
  }
  // The frame is deleted now, while the document it shows still exists.
  void TearDown() override {
    frame->Destroy();
    Settle();
    wxTheApp->ProcessIdle();
  }
  CKelItemizeView* NewView(wxWindow* parent) {
    CGridView::Options options;
    options.messages = &messages;
    options.settings.fontSize = 100;
    options.settings.rowHeight = 0;
    return new CKelItemizeView(parent, *doc, "INVESTMENTS2", options);
  }
  CKelItemizeData& Store() { return view->Grid()->Store(); }

  void Type(const std::string& text) {
    CGridCell* cell = view->GetEditor();
    ASSERT_NE(cell, nullptr);
    for (char c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      event.m_keyCode = static_cast<unsigned char>(c);
      event.m_uniChar = static_cast<unsigned char>(c);
      event.SetEventObject(&cell->Edit());
      cell->Edit().GetEventHandler()->ProcessEvent(event);
      Settle();
    }
  }
  void Key(CellKey key, bool shift = false) {
    CellKeyEvent event;
    event.key = key;
    event.shift = shift;
    view->HandleCellKey(event);
    Settle();
  }
  // The view painted into a bitmap of its client size.
  wxImage Render() {
    const wxSize size = view->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC memory(bitmap);
      CWxDC dc(memory);
      view->PaintTo(dc, {0, 0, size.x, size.y}, false);
    }
    return bitmap.ConvertToImage();
  }
  static KelColor Pixel(const wxImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return {1, 2, 3};
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
  }
  static bool HasColor(const wxImage& image, const KelRect& r, KelColor color) {
    for (int y = std::max(0, r.top); y < std::min(r.bottom, image.GetHeight()); ++y)
      for (int x = std::max(0, r.left); x < std::min(r.right, image.GetWidth()); ++x)
        if (Pixel(image, x, y) == color) return true;
    return false;
  }

  std::unique_ptr<CPeModule> dbs, base;
  ModulesHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
  wxFrame* frame = nullptr;
  CKelItemizeView* view = nullptr;
};

TEST_F(DatasheetTest, OpensWithABlankRowAboveTheFooterAndTheEditorInTheFirstCell) {
  ASSERT_NE(view->Grid(), nullptr);
  EXPECT_EQ(Store().GetDataRowCount(), 1);
  EXPECT_EQ(Store().GetFooterCount(), 1);
  EXPECT_EQ(view->Geometry().RowCount(), 3);  // header, blank row, footer
  EXPECT_EQ(view->Geometry().ColumnCount(), 24);  // row numbers and the 23 shown columns
  EXPECT_EQ(view->GetEditorRow(), 1);
  EXPECT_EQ(view->GetEditorColumn(), 1);
}

TEST_F(DatasheetTest, RenderingFollowsTheGeometry) {
  Store().SetCell(0, 0, "Growth fund");
  view->DropEditor();  // the editor would cover its cell on screen
  Settle();
  const CGridGeometry& g = view->Geometry();
  const GridPaintStyle style = view->MakePaintStyle(false);
  const wxImage image = Render();
  ASSERT_GE(image.GetWidth(), 600);
  ASSERT_GE(image.GetHeight(), 300);
  struct Probe {
    const char* what;
    KelPoint point;
    KelColor color;
  };
  const KelRect heading = g.GetCellRect(0, 1);
  const KelRect data = g.GetCellRect(1, 1);
  const KelRect rowNumber = g.GetCellRect(1, 0);
  const KelRect footer = g.GetCellRect(2, 1);
  ASSERT_LT(data.right, image.GetWidth());
  for (const Probe& p : {
           Probe{"heading fill", {heading.left + 1, heading.bottom - 2}, style.buttonFace},
           Probe{"heading highlight", {heading.left + 2, heading.top}, KelColor{255, 255, 255}},
           Probe{"heading border", {heading.right - 1, heading.top + 3}, KelColor{0, 0, 0}},
           Probe{"data fill", {data.left + 1, data.bottom - 2}, KelColor{255, 255, 255}},
           Probe{"grid line", {data.right - 1, data.top + 3}, GridPaintStyle::kGridLine},
           Probe{"row-number border", {rowNumber.right - 1, rowNumber.top + 3}, KelColor{0, 0, 0}},
           Probe{"border above the footer", {data.left + 5, data.bottom - 1}, KelColor{0, 0, 0}},
           Probe{"below the grid", {5, g.GridBottom() + 3}, style.buttonShadow},
       })
    EXPECT_EQ(Pixel(image, p.point.x, p.point.y), p.color) << p.what;
  // Data text is blue inside its cell; the blank footer cell has none.
  EXPECT_TRUE(HasColor(image, data, GridPaintStyle::kDataText));
  EXPECT_FALSE(HasColor(image, footer, GridPaintStyle::kDataText));
  EXPECT_FALSE(HasColor(image, g.GetCellRect(1, 2), GridPaintStyle::kDataText));

  // The same paint recorded: the text starts at the cell's margin.
  CRecordingDC recording;
  view->PaintTo(recording, {0, 0, view->GetClientSize().x, view->GetClientSize().y}, false);
  bool found = false;
  for (const CDrawCall& call : recording.CallsNamed("DrawText"))
    if (call.text == "Growth fund") {
      found = true;
      EXPECT_EQ(call.logical.at(0), data.left + CGridGeometry::kTextMargin);
    }
  EXPECT_TRUE(found);
}

TEST_F(DatasheetTest, TypedCellsAreCommittedIntoTheStoreAndThePlan) {
  Type("Growth fund");
  EXPECT_EQ(Store().GetCellText(0, 0), "Growth fund");  // stored while typing
  EXPECT_EQ(Store().GetDataRowCount(), 2) << "a blank row follows the last entry";
  // Units and price; the value column and the plan's total follow.
  Key(CellKey::Tab);
  Key(CellKey::Tab);
  Key(CellKey::Tab);
  Key(CellKey::Tab);
  EXPECT_EQ(view->GetEditorColumn(), view->GridLayout().FindDataColumn(4));
  Type("10");
  Key(CellKey::Tab);
  Type("20");
  Key(CellKey::Enter);
  EXPECT_EQ(Store().GetCellText(0, 4), "10.000000");
  EXPECT_EQ(Store().GetCellText(0, 5), "20.000000");
  doc->FinishPendingWork();
  EXPECT_EQ(Store().GetCellText(0, 19), "200.00");
  double total = 0;
  doc->GetNumberByName("INVESTMENT_CURV", total);
  EXPECT_DOUBLE_EQ(total, 200.0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Store().GetCellText(Store().GetRowCount() - 1, 19), "200.00") << "the footer's total";
}

TEST_F(DatasheetTest, InvalidTextKeepsTheEditorAndEscapeRestoresTheOpeningText) {
  for (int i = 0; i < 4; ++i) Key(CellKey::Tab);
  const int units = view->GetEditorColumn();
  Type("abc");
  messages.Clear();
  Key(CellKey::Tab);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, CGridView::kValueMessage);
  EXPECT_EQ(view->GetEditorColumn(), units);
  EXPECT_EQ(Store().GetCellText(0, 4), "");

  Key(CellKey::Escape);
  EXPECT_EQ(view->GetEditorColumn(), units);
  Type("5");
  EXPECT_EQ(Store().GetCellText(0, 4), "5.000000");
  Key(CellKey::Escape);
  EXPECT_EQ(Store().GetCellText(0, 4), "") << "Esc stores the opening text again";
}

TEST_F(DatasheetTest, FrozenColumnsStayPutWhileTheRestScrolls) {
  Type("Growth fund");
  view->RunCommand(ID_FORMAT_FREEZE_COLUMNS);
  CGridGeometry& g = view->Geometry();
  ASSERT_EQ(g.FixedColumns(), 2);
  view->DropEditor();
  Settle();
  const KelRect frozen = g.GetCellRect(1, 1);
  const KelRect before = g.GetCellRect(1, 2);
  const wxImage first = Render();
  view->ScrollTo(3, 0);
  Settle();
  EXPECT_EQ(g.HorizontalPos(), 3);
  EXPECT_EQ(g.GetCellRect(1, 1), frozen);
  EXPECT_EQ(g.GetCellRect(1, 5).left, before.left) << "the first scrollable column is now position 5";
  const wxImage second = Render();
  for (int y = 0; y < g.GridBottom(); ++y)
    for (int x = 0; x < frozen.right; ++x)
      ASSERT_EQ(Pixel(first, x, y), Pixel(second, x, y)) << x << "," << y;
  view->RunCommand(ID_FORMAT_UNFREEZE_ALL);
  EXPECT_EQ(g.FixedColumns(), 1);
}

TEST_F(DatasheetTest, RowCommandsActOnTheSelectedRowsAndStopAtTheFooter) {
  Type("A");
  Key(CellKey::Down);
  Type("B");
  Key(CellKey::Down);
  ASSERT_EQ(Store().GetDataRowCount(), 3);  // A, B, blank
  EXPECT_FALSE(view->IsCommandEnabled(ID_DATA_INSERT_ROWS)) << "no rows selected";
  view->SelectRange(0, 1, 0, 2);
  EXPECT_TRUE(view->IsCommandEnabled(ID_DATA_DUPLICATE_ROWS));
  view->RunCommand(ID_DATA_DUPLICATE_ROWS);
  EXPECT_EQ(Store().GetDataRowCount(), 5);
  EXPECT_EQ(Store().GetCellText(2, 0), "A");
  EXPECT_EQ(view->GetEditorRow(), 3);
  // A selection reaching into the footer deletes only the rows above it.
  const int footer = view->Geometry().FirstFooterRow();
  view->SelectRange(0, 2, 0, footer);
  view->RunCommand(ID_DATA_DELETE_ROWS);
  EXPECT_EQ(Store().GetDataRowCount(), 2);  // A and a new blank row
  EXPECT_EQ(Store().GetCellText(0, 0), "A");
  EXPECT_TRUE(Store().IsRowBlank(1));
  view->SelectRange(0, view->Geometry().FirstFooterRow(), 0, view->Geometry().FirstFooterRow());
  EXPECT_FALSE(view->IsCommandEnabled(ID_DATA_DELETE_ROWS));
}

TEST_F(DatasheetTest, AnotherWindowsRowChangeClosesTheEditorWithoutStoring) {
  Type("A");
  Key(CellKey::Down);
  Type("B");  // row 2 holds B, stored while typing; the editor stays open
  auto* other = NewView(frame);
  Settle();
  other->SelectRange(0, 1, 0, 1);
  other->RunCommand(ID_DATA_INSERT_ROWS);
  Settle();
  EXPECT_FALSE(view->IsEditing());
  EXPECT_TRUE(Store().IsRowBlank(0));
  EXPECT_EQ(Store().GetCellText(1, 0), "A");
  EXPECT_EQ(Store().GetCellText(2, 0), "B");
  EXPECT_EQ(view->Geometry().RowCount(), Store().GetRowCount() + 1);
  other->Destroy();
  Settle();
}

}  // namespace
