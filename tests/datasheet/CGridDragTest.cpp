// What the mouse grabs and where a drag drops: column borders in the header
// (a hidden column's border shared with its neighbour), row borders in the
// row-number column under scrolling, movable selections, drop positions and
// bars, and moving blocks of columns left, right and onto themselves.
#include <gtest/gtest.h>

#include <vector>

#include "datasheet/CGridGeometry.h"
#include "datasheet/CGridLayout.h"
#include "tests/datasheet/GridFixture.h"

namespace {

// The fixture's grid, with its display order at hand.
struct Grid : TestGrid {
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int i = 0; i < layout.GetColumnCount(); ++i) order.push_back(layout.GetColumnAt(i));
    return order;
  }
};

struct BorderCase {
  const char* name;
  int x, y;
  int vPos;
  bool hideSecond;
  GridHit hit;
};

class GridBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GridBorders, HitWithinThreePixels) {
  const BorderCase& c = GetParam();
  Grid g;
  if (c.hideSecond) g.geometry.HideColumn(2);
  g.geometry.ScrollTo(0, c.vPos);
  EXPECT_EQ(g.geometry.HitTestBorder(c.x, c.y), c.hit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridBorders,
    ::testing::Values(BorderCase{"on a column border", 130, 5, 0, false, {0, 1, true}},
                      BorderCase{"left of it", 127, 5, 0, false, {0, 1, true}},
                      BorderCase{"right of it", 133, 5, 0, false, {0, 1, true}},
                      BorderCase{"out of reach", 134, 5, 0, false, {-1, -1, false}},
                      BorderCase{"row-number column's border never", 30, 5, 0, false, {-1, -1, false}},
                      BorderCase{"border at the window's edge", 330, 5, 0, false, {-1, -1, false}},
                      BorderCase{"hidden column grabbed at or right of the border", 131, 5, 0, true, {0, 2, true}},
                      BorderCase{"its neighbour left of the border", 128, 5, 0, true, {0, 1, true}},
                      BorderCase{"row bottom at the line", 10, 32, 0, false, {1, 0, true}},
                      BorderCase{"row bottom from above", 10, 29, 0, false, {1, 0, true}},
                      BorderCase{"row bottom from below", 10, 35, 0, false, {1, 0, true}},
                      BorderCase{"inside a row", 10, 28, 0, false, {-1, -1, false}},
                      BorderCase{"the header's bottom is no row border", 10, 14, 0, false, {-1, -1, false}},
                      BorderCase{"scrolled rows", 10, 32, 5, false, {6, 0, true}},
                      BorderCase{"not in the row-number column", 40, 32, 0, false, {-1, -1, false}}));

TEST(GridMoves, MovableSelectionsAndDropPositions) {
  Grid g;
  g.geometry.SetFixedColumns(2);
  EXPECT_TRUE(g.geometry.IsMovable(g.geometry.ColumnSelection(2, 4)));
  EXPECT_FALSE(g.geometry.IsMovable(g.geometry.ColumnSelection(1, 3))) << "starts in the frozen block";
  EXPECT_TRUE(g.geometry.IsMovable(g.geometry.RowSelection(3, 49)));
  EXPECT_FALSE(g.geometry.IsMovable(g.geometry.RowSelection(3, 50))) << "reaches the last (footer) row";
  EXPECT_FALSE(g.geometry.IsMovable({}));
  EXPECT_EQ(g.geometry.RowDropPosition(0), 1);
  EXPECT_EQ(g.geometry.RowDropPosition(60), 50) << "never below the last row";
  EXPECT_EQ(g.geometry.ColumnDropPosition(0), 2);
  EXPECT_EQ(g.geometry.ColumnDropPosition(9), 7) << "after the last position";
  EXPECT_EQ(g.geometry.RowDropBar(2), (KelRect{0, 30, 630, 35}));
  EXPECT_EQ(g.geometry.ColumnDropBar(2), (KelRect{128, 0, 133, g.geometry.GridBottom()}));
}

struct MoveCase {
  const char* name;
  int first, last, drop;
  std::vector<int> order;
  KelPoint range;
};

class GridColumnMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridColumnMoves, OnlyTheDisplayOrderChanges) {
  const MoveCase& c = GetParam();
  Grid g;
  EXPECT_EQ(g.geometry.MoveColumns(c.first, c.last, c.drop), c.range) << c.name;
  EXPECT_EQ(g.Order(), c.order) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridColumnMoves,
    ::testing::Values(MoveCase{"onto itself", 2, 3, 2, {0, 1, 2, 3, 4, 5, 6}, {2, 3}},
                      MoveCase{"right after itself", 2, 3, 4, {0, 1, 2, 3, 4, 5, 6}, {2, 3}},
                      MoveCase{"left", 2, 3, 1, {0, 2, 3, 1, 4, 5, 6}, {1, 2}},
                      MoveCase{"right", 2, 3, 6, {0, 1, 4, 5, 2, 3, 6}, {4, 5}},
                      MoveCase{"to the end", 2, 3, 7, {0, 1, 4, 5, 6, 2, 3}, {5, 6}},
                      MoveCase{"selected right to left", 3, 2, 1, {0, 2, 3, 1, 4, 5, 6}, {1, 2}}));

}  // namespace
