// The grid view on a small grid of its own (cells in memory, a choice
// column, a right-aligned number column): descriptions shown and codes
// stored, the list check, painting only what the clip box meets, printing
// colours, clicks on cells and headings, keys that start from a selection,
// and the Hide and Freeze commands.
#include <gtest/gtest.h>

#include <map>

#include <wx/app.h>
#include <wx/frame.h>

#include "datasheet/gui/CGridView.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CGridCell.h"

namespace {

using namespace kel::cmd;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

// Twenty data rows and a footer row over six columns.
class MemoryGrid : public CGridView {
 public:
  MemoryGrid(wxWindow* parent, Options options) : CGridView(parent, std::move(options)) {
    CGridLayout& layout = GridLayout();
    layout.SetColumnCount(6);
    const char* titles[] = {"", "Name", "Kind", "Amount", "Note", "Extra"};
    const WORD widths[] = {300, 1440, 1080, 1080, 1440, 1440};
    for (int c = 0; c < 6; ++c) {
      layout.SetTitle(c, titles[c]);
      layout.SetDefaultWidth(c, widths[c]);
      layout.SetWidth(c, widths[c]);
      layout.SetFormat(c, "");
      layout.SetChoiceSpec(c, "");
      layout.SetAlignment(c, CGridLayout::kAlignLeft);
    }
    layout.SetChoiceSpec(2, "LIG;Liquid,Income,Growth");
    layout.SetFormat(3, "#,##0.00");
    layout.SetAlignment(3, CGridLayout::kAlignRight);
    BuildChoiceTables();
    SetGridSize(21, 5, 1);
  }
  std::map<std::pair<int, int>, std::string> cells;  // (row, layout column)

 protected:
  std::string GetCellText(int row, int column) override {
    auto it = cells.find({row, column});
    return it == cells.end() ? std::string() : it->second;
  }
  void SetCellText(int row, int column, const std::string& text) override { cells[{row, column}] = text; }
};

class GridViewTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(30, 30), wxSize(600, 300));
    CGridView::Options options;
    options.messages = &messages;
    options.settings.fontSize = 100;
    options.settings.rowHeight = 0;
    grid = new MemoryGrid(frame, options);
    frame->Show();
    Settle();
    grid->BeginEdit(1, 1);
    Settle();
  }
  // The frame is deleted now, while the document it shows still exists.
  void TearDown() override {
    frame->Destroy();
    Settle();
    wxTheApp->ProcessIdle();
  }
  void Type(const std::string& text) {
    CGridCell* cell = grid->GetEditor();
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
  void Key(CellKey key) {
    CellKeyEvent event;
    event.key = key;
    grid->HandleCellKey(event);
    Settle();
  }
  void Click(int row, int pos, bool shift = false) {
    const KelRect r = grid->Geometry().GetCellRect(row, pos);
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.m_x = r.left + 5;
    event.m_y = (r.top + r.bottom) / 2;  // clear of the row borders
    event.SetShiftDown(shift);
    event.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(event);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_x = event.m_x;
    up.m_y = event.m_y;
    up.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(up);
    Settle();
  }
  std::vector<CDrawCall> Texts(const KelRect& clip, bool printing) {
    CRecordingDC dc;
    grid->PaintTo(dc, clip, printing);
    return dc.CallsNamed("DrawText");
  }

  CScriptedMessages messages;
  wxFrame* frame = nullptr;
  MemoryGrid* grid = nullptr;
};

TEST_F(GridViewTest, ChoiceColumnsShowDescriptionsAndStoreCodes) {
  grid->cells[{2, 2}] = "I";
  EXPECT_EQ(grid->GetDisplayText(2, 2), "Income");
  EXPECT_EQ(grid->GetDisplayText(2, 1), "");
  Key(CellKey::Right);
  ASSERT_EQ(grid->GetEditorColumn(), 2);
  ASSERT_TRUE(grid->GetEditor()->HasList());
  Type("Growth");
  Key(CellKey::Right);
  EXPECT_EQ(grid->cells[(std::pair{1, 2})], "G");
  // A text that is no entry: the list's message, the editor stays.
  Key(CellKey::Left);
  Type("Zed");
  Key(CellKey::Right);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, CGridView::kListMessage);
  EXPECT_EQ(grid->GetEditorColumn(), 2);
  EXPECT_EQ(grid->cells[(std::pair{1, 2})], "G") << "a half-typed description stores nothing";
}

TEST_F(GridViewTest, PaintingDrawsOnlyWhatTheClipBoxMeets) {
  for (int row = 1; row <= 20; ++row) grid->cells[{row, 1}] = "n" + std::to_string(row);
  grid->cells[{3, 3}] = "12.50";
  grid->DropEditor();
  const CGridGeometry& g = grid->Geometry();
  const KelRect cell = g.GetCellRect(3, 3);
  std::vector<CDrawCall> one = Texts(cell, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].text, "12.50");
  EXPECT_LT(one[0].logical.at(0), cell.right - CGridGeometry::kTextMargin) << "right-aligned";
  EXPECT_GT(one[0].logical.at(0), cell.left + CGridGeometry::kTextMargin);
  // A band of two rows over the name column: two names, no heading.
  const KelRect band{g.GetCellRect(5, 1).left, g.GetCellRect(5, 1).top, g.GetCellRect(6, 1).right,
                     g.GetCellRect(6, 1).bottom};
  std::vector<CDrawCall> two = Texts(band, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].text, "n5");
  EXPECT_EQ(two[1].text, "n6");
}

TEST_F(GridViewTest, PrintingDrawsBlackTextWithoutFillsOrEditorGap) {
  grid->cells[{1, 1}] = "under the editor";
  const KelRect all{0, 0, 600, 300};
  CRecordingDC screen;
  grid->PaintTo(screen, all, false);
  CRecordingDC printer;
  grid->PaintTo(printer, all, true);
  auto has = [](const CRecordingDC& dc, const std::string& text) {
    for (const CDrawCall& call : dc.CallsNamed("DrawText"))
      if (call.text == text) return true;
    return false;
  };
  EXPECT_FALSE(has(screen, "under the editor")) << "the editor covers its cell on screen";
  EXPECT_TRUE(has(printer, "under the editor"));
  for (const CDrawCall& call : printer.CallsNamed("SetTextColor")) EXPECT_NE(call.color, GridPaintStyle::kDataText);
  for (const CDrawCall& call : printer.CallsNamed("FillRectangle"))
    EXPECT_NE(call.color, (KelColor{255, 255, 255})) << "no white fill on paper";
}

TEST_F(GridViewTest, ClicksOpenCellsAndSelectWholeColumnsOrRows) {
  Click(4, 3);
  EXPECT_EQ(grid->GetEditorRow(), 4);
  EXPECT_EQ(grid->GetEditorColumn(), 3);
  Click(0, 2);
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_TRUE(grid->GetSelection().IsColumns());
  Click(0, 4, true);
  EXPECT_EQ(grid->GetSelection().FirstColumn(), 2);
  EXPECT_EQ(grid->GetSelection().LastColumn(), 4);
  EXPECT_TRUE(grid->IsCommandEnabled(ID_FORMAT_HIDE_COLUMNS));
  EXPECT_FALSE(grid->IsCommandEnabled(ID_DATA_INSERT_ROWS));
  // Up from a column selection: no move, row 1 of its first column.
  Key(CellKey::Up);
  EXPECT_EQ(grid->GetEditorRow(), 1);
  EXPECT_EQ(grid->GetEditorColumn(), 2);
  EXPECT_TRUE(grid->GetSelection().IsEmpty());
  Click(7, 0);
  Click(9, 0, true);
  EXPECT_TRUE(grid->GetSelection().IsRows());
  EXPECT_EQ(grid->GetSelection().FirstRow(), 7);
  EXPECT_EQ(grid->GetSelection().LastRow(), 9);
  EXPECT_TRUE(grid->IsCommandEnabled(ID_DATA_INSERT_ROWS));
  Key(CellKey::Down);
  EXPECT_EQ(grid->GetEditorRow(), 8);
  EXPECT_EQ(grid->GetEditorColumn(), 1);
}

TEST_F(GridViewTest, HideMovesTheEditorRightAndFreezeKeepsTheDraggedOrder) {
  Key(CellKey::Right);
  ASSERT_EQ(grid->GetEditorColumn(), 2);
  grid->RunCommand(ID_FORMAT_HIDE_COLUMNS);
  EXPECT_EQ(grid->Geometry().ColumnWidth(2), 0);
  EXPECT_EQ(grid->GetEditorColumn(), 3);
  Key(CellKey::Left);
  EXPECT_EQ(grid->GetEditorColumn(), 1) << "Left skips the hidden column";
  grid->ShowColumn(2, true);
  EXPECT_GT(grid->Geometry().ColumnWidth(2), 0);

  grid->DropEditor();
  grid->SetSelection(grid->Geometry().ColumnSelection(5, 3));
  grid->RunCommand(ID_FORMAT_FREEZE_COLUMNS);
  const CGridLayout& layout = grid->GridLayout();
  EXPECT_EQ(grid->Geometry().FixedColumns(), 4);
  EXPECT_EQ(layout.GetTitle(1), "Amount");
  EXPECT_EQ(layout.GetTitle(2), "Note");
  EXPECT_EQ(layout.GetTitle(3), "Extra");
  EXPECT_EQ(grid->GetSelection().FirstColumn(), 1);
  EXPECT_EQ(grid->GetSelection().LastColumn(), 3);
  EXPECT_TRUE(grid->IsCommandEnabled(ID_FORMAT_UNFREEZE_ALL));
  grid->RunCommand(ID_FORMAT_UNFREEZE_ALL);
  EXPECT_FALSE(grid->IsCommandEnabled(ID_FORMAT_UNFREEZE_ALL));
}

TEST_F(GridViewTest, TheWheelAndTheScrollBarsScrollByWholeRowsAndColumns) {
  // The last row can become the first one shown with the scroll bar too.
  EXPECT_EQ(grid->GetScrollRange(wxVERTICAL) - grid->GetScrollThumb(wxVERTICAL), grid->Geometry().MaxVerticalPos());
  struct Case {
    wxEventType type;
    int orientation, position;
    int hPos, vPos;
  };
  for (const Case& c : {Case{wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 5, 0, 5},
                        Case{wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, 0, 0, 6},
                        Case{wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL, 0, 0, 20},
                        Case{wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 3, 0, 20},  // changes nothing
                        Case{wxEVT_SCROLLWIN_TOP, wxVERTICAL, 0, 0, 0},
                        Case{wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, 0, 1, 0},
                        Case{wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL, 0, 0, 0}}) {
    wxScrollWinEvent event(c.type, c.position, c.orientation);
    event.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(grid->Geometry().HorizontalPos(), c.hPos);
    EXPECT_EQ(grid->Geometry().VerticalPos(), c.vPos);
  }

  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.SetEventObject(grid);
  grid->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(grid->Geometry().VerticalPos(), 1);
  wheel.m_wheelRotation = 120;
  grid->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(grid->Geometry().VerticalPos(), 0);
}

TEST_F(GridViewTest, LeavingWithInvalidTextIsRefusedAndTheMessageComesLater) {
  Key(CellKey::Right);
  Key(CellKey::Right);
  ASSERT_EQ(grid->GetEditorColumn(), 3);
  Type("abc");
  EXPECT_TRUE(grid->OnCellValidate()) << "the frame may not replace the view";
  EXPECT_TRUE(messages.Messages().empty()) << "asked quietly";
  EXPECT_TRUE(grid->IsValidationPending());
  Settle();  // the deferred validation
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, CGridView::kValueMessage);
  EXPECT_FALSE(grid->IsValidationPending());
  Key(CellKey::Escape);
  EXPECT_FALSE(grid->OnCellValidate());
}

TEST_F(GridViewTest, NewGridSettingsResizeRowsAndTheEditor) {
  const int ppi = grid->Geometry().PixelsPerInchY();
  GridSettings settings = grid->Settings();
  settings.fontSize = 200;
  settings.rowHeight = 0;
  grid->ApplySettings(settings);
  const int header = (200 * ppi + 360) / 720 + 1;
  EXPECT_EQ(grid->Geometry().HeaderHeight(), header);
  EXPECT_EQ(grid->Geometry().RowHeight(), header);
  EXPECT_EQ(grid->GetEditor()->GetSize().y, header - 1);
  settings.rowHeight = 600;
  grid->ApplySettings(settings);
  EXPECT_EQ(grid->Geometry().RowHeight(), (600 * ppi + 360) / 720);
}

}  // namespace
