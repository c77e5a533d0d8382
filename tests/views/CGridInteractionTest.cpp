// The grid's decisions without a window: what a press lands on and starts,
// drags across cells and past the window (the way and pace of auto-scroll),
// resizing and moving by drag, where keys with their modifiers lead, and
// which commands an empty grid, one row, footer rows and a read-only footer
// cell enable.
#include <gtest/gtest.h>

#include <string>

#include "views/CGridInteraction.h"
#include "res/QuvCommandIds.h"
#include "tests/datasheet/GridFixture.h"

using namespace kel::cmd;

namespace {

// The interaction is built on the geometry that the base class has already constructed. Tests
// change that geometry afterwards, with SetFixedColumns or ScrollTo, and expect answers that
// follow, so both must work on the same geometry. Footer rows count within dataRows: by default
// rows 1 to 50 exist and row 50 is the footer.
struct Grid : TestGrid {
  explicit Grid(int dataRows = 50, int footerRows = 1) : TestGrid(dataRows, footerRows) {}
  CGridInteraction interaction{geometry};
};

// The members are column, row, column, row. A row selection spans column 0, the row numbers, to
// the last column, 6. The first row is the anchor, so it may be the larger one, as in Rows(5, 2).
GridSelection Rows(int from, int to) { return {0, from, 6, to}; }
// Spanning row 0 to row 50 is what makes this a column selection. The 50 fits the default grid;
// command cases with three rows pass it too and still count as columns.
GridSelection Columns(int from, int to) { return {from, 0, to, 50}; }
// An open editor without a selection; a default GridViewState has neither.
GridViewState Editing(int row, int pos) { return {{}, row, pos}; }

// --- pressing ----------------------------------------------------------------------------

struct PressCase {
  const char* name;
  // Window pixels. Unscrolled, the row-number column ends at 30 and each further column is 100
  // wide; the header ends at 12 and each row is 20 high. So (180, 52) is column 2, as 130 <= 180 <
  // 230, and the first pixel row of row 3, as 12 + 2 * 20 = 52.
  int x, y;
  bool shift;
  GridViewState state;
  GridPressTarget target;
  GridClick click;  // of a Cell press
};

class GridPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(GridPresses, LandAndStart) {
  const PressCase& c = GetParam();
  Grid g;
  // Press gets no Shift: it finds the target and the hit. Shift matters one step later, when Click
  // takes that hit with the same state.
  const GridPress press = g.interaction.Press(c.x, c.y, c.state);
  EXPECT_EQ(press.target, c.target) << c.name;
  // A border, the editor or a press outside has no click to decide, so those cases leave the field
  // at {}.
  if (press.target == GridPressTarget::Cell) {
    EXPECT_EQ(g.interaction.Click(press.hit, c.shift, c.state), c.click) << c.name;
  }
}

// A move needs the pressed heading inside a selection of its own kind: column 3 is in Columns(2,
// 3), row 3 in Rows(2, 4). Rows(2, 50) holds row 3 too, but also the footer row, which must keep
// its place, so the press selects anew. Shift likewise extends a selection of the same kind and
// otherwise starts one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPresses,
    ::testing::Values(
        PressCase{"a data cell opens the editor", 180, 52, false, {}, GridPressTarget::Cell, GridClick::Edit},
        PressCase{"the editor's own cell keeps it", 180, 52, false, Editing(3, 2), GridPressTarget::Editor, {}},
        PressCase{"another cell closes the editor first", 80, 52, false, Editing(3, 2), GridPressTarget::Cell, GridClick::Edit},
        PressCase{"a column border in the header", 131, 5, false, {}, GridPressTarget::Border, {}},
        PressCase{"a row border in the row numbers", 10, 31, false, {}, GridPressTarget::Border, {}},
        PressCase{"the corner selects every row", 10, 5, false, {}, GridPressTarget::Cell, GridClick::SelectAllRows},
        PressCase{"a heading starts a column selection", 180, 5, false, {}, GridPressTarget::Cell, GridClick::Select},
        PressCase{"a row number starts a row selection", 10, 62, false, {}, GridPressTarget::Cell, GridClick::Select},
        PressCase{"inside selected columns starts a move", 280, 5, false, {Columns(2, 3)}, GridPressTarget::Cell,
                  GridClick::Move},
        PressCase{"inside selected rows starts a move", 10, 62, false, {Rows(2, 4)}, GridPressTarget::Cell, GridClick::Move},
        PressCase{"rows with the last one do not move", 10, 62, false, {Rows(2, 50)}, GridPressTarget::Cell,
                  GridClick::Select},
        PressCase{"Shift on a heading extends columns", 80, 5, true, {Columns(2, 3)}, GridPressTarget::Cell,
                  GridClick::Extend},
        PressCase{"Shift on a row number with columns selected starts rows", 10, 82, true, {Columns(2, 3)},
                  GridPressTarget::Cell, GridClick::Select},
        PressCase{"Shift without a selection starts one", 10, 82, true, {}, GridPressTarget::Cell, GridClick::Select},
        PressCase{"above the window", 180, -4, false, {}, GridPressTarget::Nothing, {}}));

TEST(GridPressCorner, OneRowGridHasNoRowsToSelect) {
  // The single row is the footer row, and the corner takes the rows above the footer, so none are
  // left.
  Grid one(1, 1);
  EXPECT_EQ(one.interaction.Click({0, 0, true}, false, {}), GridClick::Nothing);
  Grid many;
  EXPECT_EQ(many.interaction.AllRows(), Rows(1, 49)) << "every row above the footer";
}

// --- drags across cells ------------------------------------------------------------------

struct ExtendCase {
  const char* name;
  // The first row or column is the anchor and stays put while the other end follows the pointer:
  // Rows(5, 7) dragged to the top becomes Rows(5, 1), not Rows(1, 7).
  GridSelection from;
  int x, y;
  GridSelection to;
};

class GridDragsAcrossCells : public ::testing::TestWithParam<ExtendCase> {};

// The kind of the selection picks which half of the hit counts. (250, 152) is row 8, column 3:
// Rows(3, 3) takes the row and becomes Rows(3, 8), while Columns(1, 1) takes the column and
// becomes Columns(1, 3).
TEST_P(GridDragsAcrossCells, KeepTheKindAndStayInsideTheGrid) {
  const ExtendCase& c = GetParam();
  Grid g;
  const GridHit hit = g.geometry.HitTestCell(c.x, c.y);
  const std::optional<GridSelection> s = g.interaction.Extended(c.from, hit.row, hit.pos);
  // This must stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(s.has_value()) << c.name;
  EXPECT_EQ(*s, c.to) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridDragsAcrossCells,
    ::testing::Values(ExtendCase{"rows down over data cells", Rows(3, 3), 250, 152, Rows(3, 8)},
                      ExtendCase{"rows up past their anchor", Rows(5, 5), 10, 40, Rows(5, 2)},
                      ExtendCase{"rows over the header stop at row 1", Rows(5, 7), 10, 5, Rows(5, 1)},
                      ExtendCase{"rows above the window stop at row 1", Rows(5, 7), 10, -30, Rows(5, 1)},
                      ExtendCase{"columns right over data cells", Columns(1, 1), 250, 152, Columns(1, 3)},
                      ExtendCase{"columns over the row numbers stop at column 1", Columns(3, 3), 10, 5, Columns(3, 1)}));

TEST(GridDragsAcrossCells, StartWithTheKindOfTheHeadingAndNeedNoThreshold) {
  Grid g;
  // Started takes the row, then the column, and the zero tells the kind: column 0 means a row
  // number was pressed, row 0 a heading.
  EXPECT_EQ(g.interaction.Started(4, 0), Rows(4, 4));
  EXPECT_EQ(g.interaction.Started(0, 2), Columns(2, 2));
  // One pixel across the border into the next row already extends.
  const GridHit next = g.geometry.HitTestCell(10, 72);
  EXPECT_EQ(*g.interaction.Extended(Rows(3, 3), next.row, next.pos), Rows(3, 4));
  EXPECT_FALSE(g.interaction.Extended({}, 4, 0).has_value()) << "no selection to extend";
}

// --- auto-scroll -------------------------------------------------------------------------

struct ScrollCase {
  const char* name;
  GridSelection selection;
  // With 1 no data column is frozen. With 2 column 1 is frozen as well, so x = 50, between 30 and
  // 130, lies over a frozen column and scrolls left.
  int frozen;  // fixed columns, the row-number column included
  int x, y;
  // Columns come first, then rows: {0, -1} is one row up, {1, 0} one column to the right, and {}
  // no scroll.
  GridScrollStep step;
};

class GridAutoScroll : public ::testing::TestWithParam<ScrollCase> {};

// The selection's kind fixes the axis, so leaving the window sideways does nothing for rows.
// Distance does not count either: y = 212, the first pixel below the window, and y = 2000 both
// give one row.
TEST_P(GridAutoScroll, OneRowOrColumnTowardsThePointer) {
  const ScrollCase& c = GetParam();
  Grid g;
  g.geometry.SetFixedColumns(c.frozen);
  // Scrolled down first, so that there are rows above the window as well as below it.
  g.geometry.ScrollTo(1, 5);
  // Taken after the freeze and the scroll, since both change which cell lies under a pixel.
  const GridHit hit = g.geometry.HitTestCell(c.x, c.y);
  EXPECT_EQ(g.interaction.AutoScroll(c.x, c.y, hit, c.selection), c.step) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridAutoScroll,
    ::testing::Values(ScrollCase{"rows above the window", Rows(8, 9), 1, 100, -1, {0, -1}},
                      ScrollCase{"rows over the header", Rows(8, 9), 1, 100, 5, {0, -1}},
                      ScrollCase{"rows below the window", Rows(8, 9), 1, 100, 212, {0, 1}},
                      ScrollCase{"rows far below: still one row a tick", Rows(8, 9), 1, 100, 2000, {0, 1}},
                      ScrollCase{"rows inside the window", Rows(8, 9), 1, 100, 100, {}},
                      ScrollCase{"rows right of the window: no sideways scroll", Rows(8, 9), 1, 400, 100, {}},
                      ScrollCase{"columns left of the window", Columns(3, 4), 1, -1, 100, {-1, 0}},
                      ScrollCase{"columns over the row numbers", Columns(3, 4), 1, 10, 100, {-1, 0}},
                      ScrollCase{"columns right of the window", Columns(3, 4), 1, 330, 100, {1, 0}},
                      ScrollCase{"columns below the window: no vertical scroll", Columns(3, 4), 1, 100, 400, {}},
                      ScrollCase{"columns over frozen ones", Columns(3, 4), 2, 50, 100, {-1, 0}},
                      ScrollCase{"frozen columns selected never scroll", Columns(1, 1), 2, 330, 100, {}},
                      ScrollCase{"no selection", {}, 1, 100, -1, {}}));

TEST(GridAutoScroll, RepeatsEveryTwoHundredMilliseconds) { EXPECT_EQ(CGridInteraction::kAutoScrollMs, 200); }

TEST(GridAutoScroll, ResizingScrollsAlongTheBorder) {
  Grid g;
  g.interaction.BeginResize(10, 31, {1, 0, true});  // row 1's bottom border
  // No selection is passed, because during a resize the dragged border fixes the axis. A row
  // border moves vertically, so y = 212 scrolls down although the hit lies in no cell.
  EXPECT_EQ(g.interaction.AutoScroll(10, 212, {-1, -1, false}, {}), (GridScrollStep{0, 1}));
  g.interaction.EndDrag();
  g.interaction.BeginResize(331, 5, {0, 3, true});  // column 3's right border at 330
  // ResizeHit supplies the cell here in place of a hit test. The window ends at x = 330, so 331 is
  // past it and a column border scrolls to the right.
  EXPECT_EQ(g.interaction.AutoScroll(331, 5, g.interaction.ResizeHit(), {}), (GridScrollStep{1, 0}));
}

// --- resizing ----------------------------------------------------------------------------

TEST(GridResize, ColumnBorderFollowsThePointerWithItsGrabOffset) {
  Grid g;
  // The border is at 130 and is grabbed at 131, so an offset of 1 is taken off later pointer
  // positions. The feedback is a one-pixel line just left of the border, as high as the window.
  EXPECT_EQ(g.interaction.BeginResize(131, 5, {0, 1, true}), (KelRect{129, 0, 130, 212}));
  EXPECT_EQ(g.interaction.Drag(), GridDrag::Resizing);
  // 161 - 1 puts the border at 160, and column 1 starts at 30, hence the width 130 below. False
  // means that no scrolling is wanted.
  EXPECT_FALSE(g.interaction.ResizeTo(161, 5));
  EXPECT_EQ(g.interaction.ResizeFeedback(), (KelRect{159, 0, 160, 212}));
  EXPECT_EQ(g.interaction.EndResize(), (GridResizeResult{GridResizeResult::Kind::ColumnWidth, 1, 130}));
  // EndResize reads the result but leaves the grab in place, so the test can drag on without
  // another BeginResize.
  g.interaction.ResizeTo(-50, 5);
  EXPECT_EQ(g.interaction.EndResize().value, 0) << "never left of the column: width 0 hides it";
  EXPECT_FALSE(g.interaction.ResizeTo(600, 5)) << "column 1 is the first scrollable one: nothing to scroll in";
  EXPECT_EQ(g.interaction.ResizeFeedback(), (KelRect{330, 0, 331, 212})) << "one pixel past the window";
}

TEST(GridResize, ColumnRightOfTheFirstScrollsInPastTheWindow) {
  Grid g;
  g.interaction.BeginResize(330, 5, {0, 3, true});
  // Column 3 ends exactly at the window's edge, 330. Columns 1 and 2 can scroll out on the left to
  // make room, so dragging past the edge asks for a scroll.
  EXPECT_TRUE(g.interaction.ResizeTo(360, 5));
}

TEST(GridResize, RowBorderGivesARowHeightSetting) {
  Grid g;
  // Row 1 ends at 32 and is grabbed at 31, an offset of -1. The line runs across all columns, 30 +
  // 6 * 100 = 630, and so beyond the window.
  EXPECT_EQ(g.interaction.BeginResize(10, 31, {1, 0, true}), (KelRect{0, 31, 630, 32}));
  // 51 + 1 gives a new bottom edge of 52; the row starts at 12, so it is 40 pixels high.
  g.interaction.ResizeTo(10, 51);
  // 40 pixels at 72 per inch: 400/720 inch.
  EXPECT_EQ(g.interaction.EndResize(), (GridResizeResult{GridResizeResult::Kind::RowHeight, 0, 400}));
  // The bottom edge is back at 32 and the height at 20, so the result is the default one and
  // carries no new height.
  g.interaction.ResizeTo(10, 31);
  EXPECT_EQ(g.interaction.EndResize(), GridResizeResult{}) << "let go at the standard height";
  // The bottom edge would be at 1, above the row's top at 12, and is held there.
  g.interaction.ResizeTo(10, 0);
  EXPECT_EQ(g.interaction.EndResize().value, 0) << "never above the row's top";
}

// --- moving ------------------------------------------------------------------------------

TEST(GridMoveByDrag, RowsDropBeforeTheRowUnderThePointer) {
  Grid g;
  const GridSelection rows = Rows(2, 3);
  // The feedback is a bar five pixels high lying over row 2's top edge at 32, where the block
  // would be dropped.
  EXPECT_EQ(g.interaction.BeginMove(2, 0, rows), (KelRect{0, 30, 630, 35}));
  EXPECT_EQ(g.interaction.Drag(), GridDrag::Moving);
  // The target row is counted before the move. Taking out rows 2 and 3 shifts row 7 up to 5, so
  // the block ends up in rows 5 and 6.
  g.interaction.DropAt(7, 3, rows);
  EXPECT_EQ(g.interaction.Drop(rows), (GridDropResult{GridDropResult::Kind::Rows, 2, 3, 7, Rows(5, 6)}));
  // Upwards nothing before the target shifts, so the block starts at row 1 itself.
  g.interaction.DropAt(1, 3, Rows(4, 5));
  EXPECT_EQ(g.interaction.Drop(Rows(4, 5)), (GridDropResult{GridDropResult::Kind::Rows, 4, 5, 1, Rows(1, 2)}));
  g.interaction.DropAt(4, 0, rows);
  EXPECT_EQ(g.interaction.Drop(rows).kind, GridDropResult::Kind::Stay) << "right after the block";
}

TEST(GridMoveByDrag, ColumnsDropAtThePositionUnderThePointer) {
  Grid g;
  const GridSelection columns = Columns(2, 3);
  g.interaction.BeginMove(0, 2, columns);
  // Row -1, above the grid, plays no part for columns; column 0 is raised to 1.
  g.interaction.DropAt(-1, 0, columns);
  EXPECT_EQ(g.interaction.Drop(columns), (GridDropResult{GridDropResult::Kind::Columns, 2, 3, 1, {}}))
      << "not into the row-number column";
  EXPECT_EQ(g.interaction.CursorAt(50, 50, columns), GridCursor::Move);
}

// --- keys --------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  CellKey key;
  bool shift, ctrl;
  // How often the key counts in one call. Down with 3 goes from row 3 to row 6. Page Down with 2
  // reaches 3 + 2 * 9 = 21, a page being one row less than the ten that fit the window.
  int repeat;
  // The step starts at the open editor's cell, else at the selection's anchor: Down from Rows(4,
  // 6) leads to row 5, column 1, and Right from Columns(2, 3) to row 1, column 3.
  GridViewState state;
  // If a step from a selection would leave the grid, the key still acts, with cancel set: Up from
  // Rows(1, 3) opens row 1, column 1. An all-default result means that the key does nothing.
  GridKeyResult result;
};

class GridKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GridKeys, LeadToTheirCell) {
  const KeyCase& c = GetParam();
  Grid g;
  EXPECT_EQ(g.interaction.Key(c.key, c.shift, c.ctrl, c.repeat, c.state), c.result) << c.name;
}

// result: act, cancel, clearSelection, row, pos, hPos, vPos.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridKeys,
    ::testing::Values(
        KeyCase{"Tab", CellKey::Tab, false, false, 1, Editing(3, 2), {true, false, false, 3, 3, 0, 0}},
        KeyCase{"Shift+Tab", CellKey::Tab, true, false, 1, Editing(3, 2), {true, false, false, 3, 1, 0, 0}},
        KeyCase{"Enter", CellKey::Enter, false, false, 1, Editing(3, 2), {true, false, false, 3, 3, 0, 0}},
        KeyCase{"Ctrl+Enter as Enter", CellKey::LineFeed, false, true, 1, Editing(3, 2), {true, false, false, 3, 3, 0, 0}},
        KeyCase{"Tab at the row's end wraps", CellKey::Tab, false, false, 1, Editing(3, 6), {true, false, false, 4, 1, 0, 0}},
        KeyCase{"Down three times", CellKey::Down, false, false, 3, Editing(3, 2), {true, false, false, 6, 2, 0, 0}},
        KeyCase{"Ctrl+End", CellKey::End, false, true, 1, Editing(3, 2), {true, false, false, 50, 6, 0, 0}},
        KeyCase{"Ctrl+Home", CellKey::Home, false, true, 1, Editing(9, 4), {true, false, false, 1, 1, 0, 0}},
        KeyCase{"Page Down twice scrolls", CellKey::PageDown, false, false, 2, Editing(3, 2), {true, false, false, 21, 2, 0, 20}},
        KeyCase{"Escape restores the cell", CellKey::Escape, false, false, 1, Editing(3, 2), {true, true, false, 3, 2, 0, 0}},
        KeyCase{"Right at the last cell stays", CellKey::Right, false, false, 4, Editing(50, 6), {true, false, false, 50, 6, 0, 0}},
        KeyCase{"F2 is the editor's", CellKey::F2, false, false, 1, Editing(3, 2), {}},
        KeyCase{"Down from selected rows", CellKey::Down, false, false, 1, {Rows(4, 6)}, {true, false, true, 5, 1, 0, 0}},
        KeyCase{"Up from row 1 opens it", CellKey::Up, false, false, 1, {Rows(1, 3)}, {true, true, true, 1, 1, 0, 0}},
        KeyCase{"Left from column 1 opens it", CellKey::Left, false, false, 1, {Columns(1, 2)}, {true, true, true, 1, 1, 0, 0}},
        KeyCase{"Right from selected columns", CellKey::Right, false, false, 1, {Columns(2, 3)}, {true, false, true, 1, 3, 0, 0}},
        KeyCase{"nothing open, nothing selected", CellKey::Down, false, false, 1, {}, {}}));

// TargetOf needs neither a grid nor a state, so a key can be sorted before Key is asked. The two
// agree on F2: it is passed on here and gives the empty result there.
TEST(GridKeys, GoToTheGridOrOnToTheFrame) {
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::Tab), GridKeyTarget::Navigation);
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::LineFeed), GridKeyTarget::Navigation);
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::PageUp), GridKeyTarget::Navigation);
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::Escape), GridKeyTarget::Cancel);
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::F2), GridKeyTarget::PassOn);
  EXPECT_EQ(CGridInteraction::TargetOf(CellKey::Other), GridKeyTarget::PassOn);
}

// --- commands ----------------------------------------------------------------------------

// Font, Row Height, Column Width, Hide, Unhide, Freeze, Unfreeze All,
// Duplicate, Insert, Delete Rows, Print, Print Preview.
constexpr int kCommandOrder[] = {ID_FORMAT_FONT,           ID_FORMAT_ROW_HEIGHT,   ID_FORMAT_COLUMN_WIDTH,
                                 ID_FORMAT_HIDE_COLUMNS,   ID_FORMAT_UNHIDE_COLUMNS, ID_FORMAT_FREEZE_COLUMNS,
                                 ID_FORMAT_UNFREEZE_ALL,   ID_DATA_DUPLICATE_ROWS, ID_DATA_INSERT_ROWS,
                                 ID_DATA_DELETE_ROWS,      ID_FILE_PRINT,          ID_FILE_PRINT_PREVIEW};

struct CommandCase {
  const char* name;
  // The footer is part of dataRows: 3 and 1 mean that row 3 is the footer below two data rows. The
  // frozen count includes the row-number column, so 1 freezes nothing else.
  int dataRows, footerRows, frozen;
  GridViewState state;
  // Without dialogs Row Height and Unhide go off while Font stays on; compare the first two cases.
  bool formatDialog;
  const char* enabled;  // one 0/1 per command of kCommandOrder
};

class GridCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(GridCommands, EnabledByState) {
  const CommandCase& c = GetParam();
  Grid g(c.dataRows, c.footerRows);
  g.geometry.SetFixedColumns(c.frozen);
  // Collecting the answers in one string makes a failure show all twelve commands at once.
  std::string enabled;
  for (int command : kCommandOrder) enabled += g.interaction.IsCommandEnabled(command, c.state, c.formatDialog) ? '1' : '0';
  EXPECT_EQ(enabled, c.enabled) << c.name;
  EXPECT_FALSE(g.interaction.IsCommandEnabled(ID_DATA_SORT, c.state, c.formatDialog)) << "not the grid's";
}

// Places 8 to 10 are Duplicate, Insert and Delete. Rows(3, 3), the footer alone, gives 010: rows
// may go in before it, but it is neither copied nor deleted. Rows(2, 3) gives 111, since row 2
// remains once the footer is left out. An open editor enables the column commands as selected
// columns do, even in a read-only cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridCommands,
    ::testing::Values(CommandCase{"empty grid", 0, 0, 1, {}, true, "110010000011"},
                      CommandCase{"no dialogs", 0, 0, 1, {}, false, "100000000011"},
                      CommandCase{"one row selected", 1, 0, 1, {Rows(1, 1)}, true, "110010011111"},
                      CommandCase{"a row above the footer", 3, 1, 1, {Rows(2, 2)}, true, "110010011111"},
                      CommandCase{"the footer row", 3, 1, 1, {Rows(3, 3)}, true, "110010001011"},
                      CommandCase{"rows into the footer", 3, 1, 1, {Rows(2, 3)}, true, "110010011111"},
                      CommandCase{"columns selected", 3, 1, 1, {Columns(2, 3)}, true, "111111000011"},
                      CommandCase{"frozen columns", 3, 1, 3, {}, true, "110010100011"},
                      CommandCase{"editor in a data cell", 3, 1, 1, Editing(1, 2), true, "111111000011"},
                      CommandCase{"editor in the read-only footer", 3, 1, 1, Editing(3, 4), true, "111111000011"}));

TEST(GridCommands, FormatRangeIsTheEditorsColumnElseTheSelectedColumns) {
  EXPECT_EQ(CGridInteraction::FormatRange(Editing(2, 4)), (GridRange{4, 4}));
  // A selection dragged leftwards comes back in ascending order, 2 to 5.
  EXPECT_EQ(CGridInteraction::FormatRange({Columns(5, 2)}), (GridRange{2, 5}));
  EXPECT_FALSE(CGridInteraction::FormatRange({Rows(2, 3)}));
  EXPECT_FALSE(CGridInteraction::FormatRange({Columns(0, 2)})) << "with the row-number column";
}

TEST(GridCommands, RowCommandsLeaveTheFooterAlone) {
  Grid g(5, 1);  // row 5 is the footer
  // The first two numbers are the first row and the count. Rows(3, 5) loses the footer, which
  // leaves rows 3 and 4, so the count is 2. Duplicate also sorts its reversed selection, and its
  // last number is 5, the row after the originals.
  EXPECT_EQ(g.interaction.RowSpanFor(ID_DATA_DELETE_ROWS, Rows(3, 5)), (GridRowSpan{3, 2, 3}));
  EXPECT_EQ(g.interaction.RowSpanFor(ID_DATA_DUPLICATE_ROWS, Rows(5, 3)), (GridRowSpan{3, 2, 5}));
  // Insert takes its count from the whole selection, footer included, because new rows before row
  // 3 leave the footer itself untouched: three selected rows give three new ones.
  EXPECT_EQ(g.interaction.RowSpanFor(ID_DATA_INSERT_ROWS, Rows(3, 5)), (GridRowSpan{3, 3, 3}));
}

}  // namespace
