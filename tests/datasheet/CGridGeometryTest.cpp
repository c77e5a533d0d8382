// The datasheet grid's arithmetic: heights, cell rectangles and hit tests
// under scrolling and frozen columns, scroll ranges, the keyboard's target
// cells, the least scroll that shows a cell, freezing and hiding columns.
#include <gtest/gtest.h>

#include <vector>

#include "datasheet/CGridGeometry.h"
#include "datasheet/CGridLayout.h"
#include "tests/datasheet/GridFixture.h"

namespace {

// The fixture's grid in a window of another width if asked.
struct Grid : TestGrid {
  explicit Grid(int clientWidth = 330) : TestGrid(50, 1, clientWidth) {}
  void Hide(std::initializer_list<int> positions) {
    for (int p : positions) geometry.HideColumn(p);
  }
};

std::vector<int> Order(const CGridLayout& layout) {
  std::vector<int> order;
  for (int i = 0; i < layout.GetColumnCount(); ++i) order.push_back(layout.GetColumnAt(i));
  return order;
}

struct HeightCase {
  int fontSize, rowSetting, ppi;
  int header, row;
};

class GridHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(GridHeights, FollowFontAndRowSetting) {
  const HeightCase& c = GetParam();
  CGridLayout layout;
  CGridGeometry g(layout);
  g.SetPixelsPerInch(c.ppi, c.ppi);
  g.SetHeights(c.fontSize, c.rowSetting);
  EXPECT_EQ(g.HeaderHeight(), c.header);
  EXPECT_EQ(g.RowHeight(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridHeights,
                         ::testing::Values(HeightCase{120, 0, 96, 17, 17},     // setting 0: as high as the header
                                           HeightCase{120, 120, 96, 17, 17},   // lower than the header: raised
                                           HeightCase{120, 240, 96, 17, 32},
                                           HeightCase{100, 0, 72, 11, 11},
                                           HeightCase{110, 200, 72, 12, 20}));

struct RectCase {
  int fixed, hPos, vPos, row, pos;
  KelRect rect;
};

class GridCellRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(GridCellRects, PlaceCellsAfterScrolling) {
  const RectCase& c = GetParam();
  Grid grid;
  grid.geometry.SetFixedColumns(c.fixed);
  grid.geometry.ScrollTo(c.hPos, c.vPos);
  EXPECT_EQ(grid.geometry.GetCellRect(c.row, c.pos), c.rect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridCellRects,
    ::testing::Values(RectCase{1, 0, 0, 0, 0, {0, 0, 30, 12}}, RectCase{1, 0, 0, 1, 1, {30, 12, 130, 32}},
                      RectCase{1, 0, 0, 2, 3, {230, 32, 330, 52}},
                      // scrolled out column and row: zero width and height
                      RectCase{1, 2, 5, 1, 2, {30, 12, 30, 12}}, RectCase{1, 2, 5, 6, 3, {30, 12, 130, 32}},
                      RectCase{1, 2, 5, 0, 4, {130, 0, 230, 12}},
                      // a frozen column stays where it is while the rest scroll
                      RectCase{2, 0, 0, 3, 1, {30, 52, 130, 72}}, RectCase{2, 3, 0, 3, 1, {30, 52, 130, 72}},
                      RectCase{2, 3, 0, 3, 5, {130, 52, 230, 72}}));

struct HitCase {
  int hPos, vPos, x, y;
  GridHit hit;
};

class GridHitTests : public ::testing::TestWithParam<HitCase> {};

TEST_P(GridHitTests, FindTheCellUnderAPoint) {
  const HitCase& c = GetParam();
  Grid grid;
  grid.geometry.ScrollTo(c.hPos, c.vPos);
  EXPECT_EQ(grid.geometry.HitTestCell(c.x, c.y), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridHitTests,
                         ::testing::Values(HitCase{0, 0, 5, 5, {0, 0, true}}, HitCase{0, 0, 29, 12, {1, 0, true}},
                                           HitCase{0, 0, 30, 31, {1, 1, true}}, HitCase{0, 0, 30, 32, {2, 1, true}},
                                           HitCase{0, 0, -1, 5, {0, -1, false}}, HitCase{0, 0, 5, -1, {-1, 0, false}},
                                           HitCase{0, 0, 630, 5, {0, 7, false}},       // right of the last column
                                           HitCase{0, 0, 5, 100000, {51, 0, false}},   // below the last row
                                           HitCase{2, 5, 35, 15, {6, 3, true}},        // scrolled
                                           HitCase{2, 5, 10, 15, {6, 0, true}}));

TEST(GridScrollRanges, FixedColumnsWiderThanTheWindowLeaveNoHorizontalRange) {
  struct Case {
    int clientWidth, fixed, navigable, hMax;
  };
  for (const Case& c : {Case{330, 1, 7, 5}, Case{330, 3, 7, 3}, Case{330, 4, 4, 0}, Case{300, 4, 4, 0},
                        Case{250, 3, 7, 3}, Case{230, 3, 3, 0}, Case{1000, 7, 7, 0}}) {
    Grid grid(c.clientWidth);
    grid.geometry.SetFixedColumns(c.fixed);
    EXPECT_EQ(grid.geometry.NavigableColumns(), c.navigable) << c.clientWidth << "/" << c.fixed;
    EXPECT_EQ(grid.geometry.MaxHorizontalPos(), c.hMax) << c.clientWidth << "/" << c.fixed;
    EXPECT_EQ(grid.geometry.MaxVerticalPos(), 49);
  }
}

TEST(GridScrollRanges, ScrollToClampsAndReportsChange) {
  Grid grid;
  EXPECT_FALSE(grid.geometry.ScrollTo(-3, -1));
  EXPECT_TRUE(grid.geometry.ScrollTo(99, 1 << 30));
  EXPECT_EQ(grid.geometry.HorizontalPos(), 5);
  EXPECT_EQ(grid.geometry.VerticalPos(), 49);
  EXPECT_FALSE(grid.geometry.ScrollTo(5, 49));
  // Fewer rows: the position comes back into the range.
  grid.geometry.SetRowCount(11);
  EXPECT_EQ(grid.geometry.VerticalPos(), 9);
}

TEST(GridScrollRanges, PageRightThenLeftReturnsToTheSameColumn) {
  for (int start = 0; start <= 2; ++start) {
    Grid grid;
    grid.geometry.ScrollTo(start, 0);
    grid.geometry.ScrollTo(start + grid.geometry.PageColumns(true), 0);
    grid.geometry.ScrollTo(grid.geometry.HorizontalPos() - grid.geometry.PageColumns(false), 0);
    EXPECT_EQ(grid.geometry.HorizontalPos(), start);
  }
}

struct MoveCase {
  const char* name;
  int fixed, hPos, vPos;
  std::vector<int> hidden;
  GridKey key;
  bool ctrl;
  int row, pos;
  GridMove expected;
};

class GridKeyMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridKeyMoves, LandOnTheRightCell) {
  const MoveCase& c = GetParam();
  Grid grid;
  for (int p : c.hidden) grid.geometry.HideColumn(p);
  grid.geometry.SetFixedColumns(c.fixed);
  grid.geometry.ScrollTo(c.hPos, c.vPos);
  EXPECT_EQ(grid.geometry.Move(c.key, c.ctrl, c.row, c.pos), c.expected) << c.name;
}

using K = GridKey;
INSTANTIATE_TEST_SUITE_P(
    Cases, GridKeyMoves,
    ::testing::Values(
        MoveCase{"right", 1, 0, 0, {}, K::Right, false, 1, 1, {1, 2, 0, 0, false}},
        MoveCase{"right wraps", 1, 0, 0, {}, K::Right, false, 1, 6, {2, 1, 0, 0, false}},
        MoveCase{"right at the last cell", 1, 0, 0, {}, K::Right, false, 50, 6, {50, 6, 0, 0, true}},
        MoveCase{"left wraps back", 1, 0, 0, {}, K::Left, false, 2, 1, {1, 6, 0, 0, false}},
        MoveCase{"left at the first cell", 1, 0, 0, {}, K::Left, false, 1, 1, {1, 1, 0, 0, false}},
        MoveCase{"up at row 1", 1, 0, 0, {}, K::Up, false, 1, 3, {1, 3, 0, 0, false}},
        MoveCase{"ctrl up", 1, 0, 0, {}, K::Up, true, 9, 3, {1, 3, 0, 0, false}},
        MoveCase{"down at the last row", 1, 0, 0, {}, K::Down, false, 50, 2, {50, 2, 0, 0, false}},
        MoveCase{"ctrl down", 1, 0, 0, {}, K::Down, true, 3, 2, {50, 2, 0, 0, false}},
        MoveCase{"home", 1, 0, 0, {}, K::Home, false, 4, 5, {4, 1, 0, 0, false}},
        MoveCase{"ctrl home", 1, 0, 0, {}, K::Home, true, 4, 5, {1, 1, 0, 0, false}},
        MoveCase{"end", 1, 0, 0, {}, K::End, false, 4, 2, {4, 6, 0, 0, false}},
        MoveCase{"ctrl end", 1, 0, 0, {}, K::End, true, 4, 2, {50, 6, 0, 0, false}},
        MoveCase{"page down", 1, 0, 0, {}, K::PageDown, false, 1, 1, {11, 1, 0, 10, false}},
        MoveCase{"page down on the last page", 1, 0, 45, {}, K::PageDown, false, 48, 1, {50, 1, 0, 49, false}},
        MoveCase{"page up", 1, 0, 20, {}, K::PageUp, false, 25, 1, {11, 1, 0, 10, false}},
        MoveCase{"page up near the top", 1, 0, 3, {}, K::PageUp, false, 6, 1, {1, 1, 0, 0, false}},
        MoveCase{"ctrl page down", 1, 0, 0, {}, K::PageDown, true, 1, 1, {1, 4, 3, 0, false}},
        MoveCase{"ctrl page up", 1, 4, 0, {}, K::PageUp, true, 1, 5, {1, 2, 1, 0, false}},
        MoveCase{"ctrl page up at the start", 1, 1, 0, {}, K::PageUp, true, 1, 2, {1, 1, 0, 0, false}},
        MoveCase{"right skips a hidden column", 1, 0, 0, {3}, K::Right, false, 1, 2, {1, 4, 0, 0, false}},
        MoveCase{"left skips a hidden column", 1, 0, 0, {3}, K::Left, false, 1, 4, {1, 2, 0, 0, false}},
        MoveCase{"home skips a hidden column", 1, 0, 0, {1}, K::Home, false, 1, 5, {1, 2, 0, 0, false}},
        MoveCase{"end skips a hidden column", 1, 0, 0, {6}, K::End, false, 1, 2, {1, 5, 0, 0, false}},
        MoveCase{"wrap skips a hidden first column", 1, 0, 0, {1}, K::Right, false, 1, 6, {2, 2, 0, 0, false}},
        MoveCase{"frozen block wider than the window", 4, 0, 0, {}, K::Right, false, 1, 3, {2, 1, 0, 0, false}},
        MoveCase{"end within the frozen block", 4, 0, 0, {}, K::End, false, 1, 1, {1, 3, 0, 0, false}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

struct VisibleCase {
  int hPos, vPos, row, pos;
  KelPoint scroll;
};

class GridEnsureVisible : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(GridEnsureVisible, ScrollsTheLeastAmount) {
  const VisibleCase& c = GetParam();
  Grid grid;
  grid.geometry.ScrollTo(c.hPos, c.vPos);
  EXPECT_EQ(grid.geometry.VisibleScrollFor(c.row, c.pos), c.scroll);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridEnsureVisible,
                         ::testing::Values(VisibleCase{0, 0, 5, 2, {0, 0}},     // already visible
                                           VisibleCase{0, 0, 11, 1, {0, 1}},    // below: becomes the last row
                                           VisibleCase{0, 10, 3, 1, {0, 2}},    // above: becomes the first row
                                           VisibleCase{0, 0, 5, 5, {2, 0}},     // right: the last that fits
                                           VisibleCase{3, 0, 5, 2, {1, 0}},     // left: the first visible
                                           VisibleCase{3, 10, 0, 0, {3, 10}},   // fixed row and column: no scroll
                                           VisibleCase{0, 0, 50, 6, {3, 40}}));

struct FreezeCase {
  int fixed, first, last;
  std::vector<int> order;
  int fixedAfter;
  KelPoint range;
};

class GridFreezeColumns : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(GridFreezeColumns, MovesTheRangeToTheEndOfTheFrozenBlock) {
  const FreezeCase& c = GetParam();
  Grid grid;
  grid.geometry.SetFixedColumns(c.fixed);
  EXPECT_EQ(grid.geometry.FreezeColumns(c.first, c.last), c.range);
  EXPECT_EQ(Order(grid.layout), c.order);
  EXPECT_EQ(grid.geometry.FixedColumns(), c.fixedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridFreezeColumns,
    ::testing::Values(FreezeCase{1, 5, 3, {0, 3, 4, 5, 1, 2, 6}, 4, {1, 3}},  // dragged from 5 back to 3
                      FreezeCase{1, 2, 2, {0, 2, 1, 3, 4, 5, 6}, 2, {1, 1}},
                      FreezeCase{3, 2, 4, {0, 1, 2, 3, 4, 5, 6}, 5, {2, 4}},  // part already frozen
                      FreezeCase{3, 5, 6, {0, 1, 2, 5, 6, 3, 4}, 5, {3, 4}},
                      FreezeCase{3, 1, 2, {0, 1, 2, 3, 4, 5, 6}, 3, {1, 2}}));  // all frozen already

TEST(GridColumns, HideAndShowKeepTheirStateAndDefaultWidth) {
  Grid grid;
  EXPECT_TRUE(grid.geometry.HideColumn(2));
  EXPECT_FALSE(grid.geometry.HideColumn(2));
  EXPECT_EQ(grid.geometry.ColumnWidth(2), 0);
  EXPECT_EQ(grid.geometry.GetCellRect(1, 3), (KelRect{130, 12, 230, 32}));
  grid.layout.SetDefaultWidth(2, 500);
  EXPECT_TRUE(grid.geometry.ShowColumn(2));
  EXPECT_FALSE(grid.geometry.ShowColumn(2));
  EXPECT_EQ(grid.geometry.ColumnWidth(2), 50);
  EXPECT_FALSE(grid.geometry.HideColumn(0));  // the row-number column stays
}

TEST(GridSelections, StartCellOfAKeyWithoutEditor) {
  struct Case {
    int fixed;
    std::vector<int> hidden;
    bool rows;
    int from, to;
    KelPoint cell;
  };
  for (const Case& c : {Case{1, {}, true, 9, 7, {1, 7}}, Case{1, {1}, true, 7, 9, {2, 7}},
                        Case{2, {1}, true, 7, 9, {1, 7}}, Case{1, {}, false, 4, 2, {2, 1}}}) {
    Grid grid;
    for (int p : c.hidden) grid.geometry.HideColumn(p);
    grid.geometry.SetFixedColumns(c.fixed);
    GridSelection s = c.rows ? grid.geometry.RowSelection(c.from, c.to) : grid.geometry.ColumnSelection(c.from, c.to);
    EXPECT_EQ(grid.geometry.StartCellOf(s), c.cell);
  }
  Grid grid;
  EXPECT_EQ(grid.geometry.StartCellOf({}), (KelPoint{-1, -1}));
  GridSelection rows = grid.geometry.RowSelection(3, 4);
  EXPECT_TRUE(rows.IsRows());
  EXPECT_FALSE(rows.IsColumns());
  GridSelection columns = grid.geometry.ColumnSelection(3, 4);
  EXPECT_TRUE(columns.IsColumns());
  EXPECT_FALSE(columns.IsRows());
}

}  // namespace
