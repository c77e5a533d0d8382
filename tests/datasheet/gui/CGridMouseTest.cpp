// The datasheet under the mouse and in its Format dialogs, on a grid of its
// own: a column border dragged wider and onto its left edge (hidden, the
// editor moving on), a row border dragged to the row's top (standard height
// for every row), selecting by drag with auto-scroll, moving columns and
// rows by drag, the corner click, the cursors, and Column Width, Row Height
// and Unhide Columns through their dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>

#include "datasheet/gui/CGridDialogs.h"
#include "datasheet/gui/CGridView.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"

namespace {

using namespace kel::cmd;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

// Forty data rows and a footer row over five data columns.
class DragGrid : public CGridView {
 public:
  DragGrid(wxWindow* parent, Options options) : CGridView(parent, std::move(options)) {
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
    }
    BuildChoiceTables();
    SetGridSize(41, 5, 1);
  }
  std::function<int(wxDialog&)> answer;
  std::vector<std::tuple<int, int, int>> moves;

 protected:
  int RunModal(wxDialog& dialog) override { return answer ? answer(dialog) : wxID_CANCEL; }
  void MoveRows(int first, int n, int to) override { moves.emplace_back(first, n, to); }
};

class GridMouseTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(30, 30), wxSize(600, 300));
    CGridView::Options options;
    options.messages = &messages;
    options.settings.fontSize = 100;
    options.settings.rowHeight = 240;
    options.storeRowHeight = [this](int height) { stored.push_back(height); };
    options.currentSettings = [this] {
      GridSettings s = grid->Settings();
      if (!stored.empty()) s.rowHeight = stored.back();
      return s;
    };
    grid = new DragGrid(frame, options);
    frame->Show();
    Settle();
    grid->BeginEdit(1, 1);
    Settle();
  }
  void TearDown() override {
    frame->Destroy();
    Settle();
    wxTheApp->ProcessIdle();
  }
  KelPoint Centre(int row, int pos) const {
    const KelRect r = grid->Geometry().GetCellRect(row, pos);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Drag(KelPoint from, KelPoint to, bool shift = false) {
    grid->MouseDown(from.x, from.y, shift);
    grid->MouseMove(to.x, to.y);
    grid->MouseUp(to.x, to.y);
    Settle();
  }
  void Click(int row, int pos, bool shift = false) { Drag(Centre(row, pos), Centre(row, pos), shift); }

  CScriptedMessages messages;
  std::vector<int> stored;
  wxFrame* frame = nullptr;
  DragGrid* grid = nullptr;
};

TEST_F(GridMouseTest, ColumnBorderDragsTheWidthAndHidesAtTheLeftEdge) {
  const CGridGeometry& g = grid->Geometry();
  const KelRect name = g.GetCellRect(0, 1);
  const int before = g.ColumnWidth(1);
  grid->MouseDown(name.right, 4, false);
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::Resizing);
  ASSERT_TRUE(grid->Feedback().has_value());
  grid->MouseMove(name.right + 30, 4);
  EXPECT_EQ(grid->Feedback()->left, name.right + 29) << "the feedback line follows the pointer";
  EXPECT_EQ(g.ColumnWidth(1), before) << "nothing changes before the release";
  grid->MouseUp(name.right + 30, 4);
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::None);
  EXPECT_FALSE(grid->Feedback().has_value());
  EXPECT_NEAR(g.ColumnWidth(1), before + 30, 1);
  EXPECT_EQ(grid->GetEditorColumn(), 1);

  // Onto its left edge: hidden, and the editor moves one cell right.
  const KelRect wider = g.GetCellRect(0, 1);
  Drag({wider.right, 4}, {wider.left - 20, 4});
  EXPECT_EQ(g.ColumnWidth(1), 0);
  EXPECT_EQ(grid->GetEditorColumn(), 2);
  EXPECT_EQ(grid->CursorAt(wider.left, 4), CGridView::Cursor::ColumnBorder) << "the hidden column is still grabbed";
}

TEST_F(GridMouseTest, RowBorderToTheRowsTopGivesStandardHeightForAllRows) {
  const CGridGeometry& g = grid->Geometry();
  ASSERT_GT(g.RowHeight(), g.HeaderHeight());
  const KelRect row = g.GetCellRect(2, 0);
  Drag({5, row.bottom}, {5, row.top - 10});
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.back(), 0) << "the row-height setting 0";
  EXPECT_EQ(g.RowHeight(), g.HeaderHeight());
  // Lower again by 12 pixels: every row grows.
  const KelRect again = g.GetCellRect(2, 0);
  Drag({5, again.bottom}, {5, again.bottom + 12});
  EXPECT_EQ(g.RowHeight(), g.HeaderHeight() + 12);
}

TEST_F(GridMouseTest, DraggingSelectsWholeRowsAndScrollsPastTheWindow) {
  const CGridGeometry& g = grid->Geometry();
  const KelPoint start = Centre(2, 0);
  grid->MouseDown(start.x, start.y, false);
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::Selecting);
  EXPECT_FALSE(grid->IsEditing()) << "a selection never lives with the editor";
  grid->MouseMove(start.x, g.ClientHeight() + 5);
  EXPECT_EQ(g.VerticalPos(), 1) << "one row per step";
  grid->MouseMove(start.x, g.ClientHeight() + 5);
  EXPECT_EQ(g.VerticalPos(), 2);
  grid->MouseUp(start.x, g.ClientHeight() - 2);
  EXPECT_TRUE(grid->GetSelection().IsRows());
  EXPECT_EQ(grid->GetSelection().FirstRow(), 2);
  EXPECT_GT(grid->GetSelection().LastRow(), g.RowsPerPage());
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::None);

  // The corner: every row but the footer.
  const KelPoint corner = Centre(0, 0);
  Drag(corner, corner);
  EXPECT_EQ(grid->GetSelection().FirstRow(), 1);
  EXPECT_EQ(grid->GetSelection().LastRow(), g.FirstFooterRow() - 1);
}

TEST_F(GridMouseTest, MovingColumnsAndRowsByDrag) {
  const CGridGeometry& g = grid->Geometry();
  Click(0, 2);
  ASSERT_TRUE(grid->GetSelection().IsColumns());
  EXPECT_EQ(grid->CursorAt(Centre(0, 2).x, Centre(0, 2).y), CGridView::Cursor::Arrow) << "over a movable selection";
  const KelPoint from = Centre(0, 2);
  grid->MouseDown(from.x, from.y, false);
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::Moving);
  EXPECT_EQ(grid->CursorAt(from.x, from.y), CGridView::Cursor::Move);
  const KelPoint to{g.GetCellRect(0, 4).left + 10, 4};  // inside the window: no scrolling
  grid->MouseMove(to.x, to.y);
  ASSERT_TRUE(grid->Feedback().has_value());
  EXPECT_EQ(grid->Feedback()->Width(), 5) << "the drop bar";
  grid->MouseUp(to.x, to.y);
  EXPECT_EQ(grid->GridLayout().GetColumnAt(3), 2) << "Kind now before Note";
  EXPECT_EQ(grid->GetSelection().FirstColumn(), 3);
  EXPECT_FALSE(grid->Feedback().has_value());

  // Rows 3 and 4 dropped above row 8: the data move, the selection follows.
  Click(3, 0);
  Click(4, 0, true);
  ASSERT_EQ(grid->GetSelection().LastRow(), 4);
  Drag(Centre(3, 0), Centre(8, 0));
  ASSERT_EQ(grid->moves.size(), 1u);
  EXPECT_EQ(grid->moves[0], std::make_tuple(3, 2, 8));
  EXPECT_EQ(grid->GetSelection().FirstRow(), 6);
  EXPECT_EQ(grid->GetSelection().LastRow(), 7);
  // Dropped onto itself: nothing.
  Drag(Centre(6, 0), Centre(7, 0));
  EXPECT_EQ(grid->moves.size(), 1u);
  // The footer row cannot be moved.
  Click(g.FirstFooterRow(), 0);
  const KelPoint footer = Centre(g.FirstFooterRow(), 0);
  grid->MouseDown(footer.x, footer.y, false);
  EXPECT_EQ(grid->DragMode(), CGridView::Drag::Selecting);
  grid->MouseUp(footer.x, footer.y);
}

TEST_F(GridMouseTest, CursorsBySpot) {
  const CGridGeometry& g = grid->Geometry();
  struct Case {
    KelPoint at;
    CGridView::Cursor cursor;
  };
  const KelRect name = g.GetCellRect(0, 1);
  for (const Case& c : {Case{Centre(3, 2), CGridView::Cursor::IBeam}, Case{Centre(0, 2), CGridView::Cursor::ColumnSelect},
                        Case{Centre(3, 0), CGridView::Cursor::RowSelect}, Case{Centre(0, 0), CGridView::Cursor::Arrow},
                        Case{{name.right + 1, 3}, CGridView::Cursor::ColumnBorder},
                        Case{{4, g.GetCellRect(3, 0).bottom}, CGridView::Cursor::RowBorder},
                        Case{{g.GridRight() + 10, Centre(3, 2).y}, CGridView::Cursor::Arrow}})
    EXPECT_EQ(grid->CursorAt(c.at.x, c.at.y), c.cursor) << c.at.x << "," << c.at.y;
}

TEST_F(GridMouseTest, ColumnWidthRefusesTextAndNegativeWidthsAndSetsSeveralColumns) {
  Click(0, 2);
  Click(0, 3, true);
  ASSERT_TRUE(grid->IsCommandEnabled(ID_FORMAT_COLUMN_WIDTH));
  int refused = 0;
  grid->answer = [&](wxDialog& dialog) {
    auto& width = dynamic_cast<CStandardValueDialog&>(dialog);
    EXPECT_EQ(width.Choice().Text(), "") << "several columns show no width";
    for (const char* bad : {"wide", "-4"}) {
      width.TypeText(bad);
      if (!width.TryAccept()) ++refused;
    }
    width.TypeText("10");
    EXPECT_TRUE(width.TryAccept());
    return wxID_OK;
  };
  messages.Clear();
  grid->RunCommand(ID_FORMAT_COLUMN_WIDTH);
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(messages.Messages().size(), 2u);
  const int pixels = grid->AverageCharWidth() * 10;
  EXPECT_NEAR(grid->Geometry().ColumnWidth(2), pixels, 1);
  EXPECT_NEAR(grid->Geometry().ColumnWidth(3), pixels, 1);

  // Standard width: each column its own default.
  grid->answer = [](wxDialog& dialog) {
    dynamic_cast<CStandardValueDialog&>(dialog).ClickStandard(true);
    return wxID_OK;
  };
  grid->RunCommand(ID_FORMAT_COLUMN_WIDTH);
  EXPECT_EQ(grid->GridLayout().GetWidth(2), 1080);
  EXPECT_EQ(grid->GridLayout().GetWidth(3), 1080);
}

TEST_F(GridMouseTest, RowHeightAndUnhideColumnsThroughTheirDialogs) {
  grid->answer = [](wxDialog& dialog) {
    auto& height = dynamic_cast<CStandardValueDialog&>(dialog);
    EXPECT_FALSE(height.Choice().IsStandard());
    height.ClickStandard(true);
    return wxID_OK;
  };
  grid->RunCommand(ID_FORMAT_ROW_HEIGHT);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], 0);
  EXPECT_EQ(grid->Geometry().RowHeight(), grid->Geometry().HeaderHeight());

  grid->ShowColumn(3, false);
  ASSERT_EQ(grid->Geometry().ColumnWidth(3), 0);
  grid->answer = [this](wxDialog& dialog) {
    auto& unhide = dynamic_cast<CDialogUnhideColumns&>(dialog);
    EXPECT_EQ(unhide.List()->GetCount(), 5u);
    EXPECT_FALSE(unhide.List()->IsChecked(2));
    unhide.Toggle(2);
    EXPECT_GT(grid->Geometry().ColumnWidth(3), 0) << "shown before the dialog closes";
    unhide.Toggle(0);
    return wxID_CLOSE;
  };
  grid->RunCommand(ID_FORMAT_UNHIDE_COLUMNS);
  EXPECT_GT(grid->Geometry().ColumnWidth(3), 0);
  EXPECT_EQ(grid->Geometry().ColumnWidth(1), 0);
}

}  // namespace
