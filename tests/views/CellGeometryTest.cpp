// Cell frame sizes, edit and button layout, and drop-down list placement.
#include <gtest/gtest.h>

#include "views/CellGeometry.h"

namespace {

// The thick frame adds 3 on each side: 10 - 3 = 7 and 100 + 6 = 106. The shadow adds 1 at the left
// and top and 5 at the right and bottom, and only this style widens for the button, 106 + 16 =
// 122.
TEST(CellGeometry, FrameStylesGrowTheTextRectangle) {
  CellRect text{10, 20, 100, 15};
  EXPECT_EQ(InflateCellRect(CELL_FRAME_NONE, text, true, 16), text);
  EXPECT_EQ(InflateCellRect(CELL_FRAME_THICK, text, true, 16), (CellRect{7, 17, 106, 21}));
  EXPECT_EQ(InflateCellRect(CELL_FRAME_SHADOW, text, false, 16), (CellRect{9, 19, 106, 21}));
  EXPECT_EQ(InflateCellRect(CELL_FRAME_SHADOW, text, true, 16), (CellRect{9, 19, 122, 21}));
}

// The button ends 4 short of the right edge, 122 - 4 - 16 = 102. The edit starts at 1 plus the
// margin of 2 and stops at 101, one pixel before the button.
TEST(CellGeometry, ShadowCellPutsTheButtonInsideTheShadowAndTheEditLeftOfIt) {
  CellLayout layout = LayoutCell({0, 0, 122, 21}, CELL_FRAME_SHADOW, true, 16, 2);
  EXPECT_EQ(layout.button, (CellRect{102, 0, 16, 17}));
  EXPECT_EQ(layout.edit, (CellRect{3, 1, 98, 15}));
  CellLayout plain = LayoutCell({0, 0, 106, 21}, CELL_FRAME_THICK, false, 16, 0);
  EXPECT_TRUE(plain.button.IsEmpty());
  EXPECT_EQ(plain.edit, (CellRect{3, 3, 100, 15}));
}

struct PlaceCase {
  int cellY, itemCount;
  int y, height, rows;
};

class GridListPlace : public testing::TestWithParam<PlaceCase> {};

// Screen 0..600 high, items 20 pixels, 2 pixels of border, the cell 20 high.
TEST_P(GridListPlace, GoesBelowAboveOrOnTheRoomierSide) {
  const PlaceCase& c = GetParam();
  GridListPlacement p = PlaceGridList({50, c.cellY, 100, 20}, {0, 0, 800, 600}, c.itemCount, 20, 60, 18, 2);
  EXPECT_EQ(p.rect.y, c.y);
  EXPECT_EQ(p.rect.height, c.height);
  EXPECT_EQ(p.visibleRows, c.rows);
}

// A list is rows * 20 + 2 high, so 5 items need 102. With the cell at 400 there are 400 pixels
// above and 180 below: (400 - 2) / 20 gives 19 whole rows, 382 high, starting at 400 - 382 = 18.
INSTANTIATE_TEST_SUITE_P(Table, GridListPlace, testing::Values(
    PlaceCase{100, 5, 120, 102, 5},    // fits below
    PlaceCase{500, 5, 398, 102, 5},    // fits above only
    PlaceCase{100, 40, 120, 462, 23},  // below is roomier: whole rows that fit
    PlaceCase{400, 40, 18, 382, 19},   // above is roomier
    PlaceCase{590, 40, 8, 582, 29},
    PlaceCase{290, 40, 310, 282, 14}));  // equal room (290 each): below

// The cell leaves 5 pixels on either side, less than the 22 one row needs. The list shrinks to
// those 5 but still reports one row.
TEST(GridListPlace, NoRoomForOneRowTakesTheWholeSide) {
  GridListPlacement p = PlaceGridList({0, 5, 100, 590}, {0, 0, 800, 600}, 3, 20, 60, 18, 2);
  EXPECT_EQ(p.visibleRows, 1);
  EXPECT_EQ(p.rect.y, 595);  // equal room: below
  EXPECT_EQ(p.rect.height, 5);
}

// The width needed is 300 + 18 = 318, so from x 700 the list is pushed left until it ends at 800.
// A list wider than the screen is cut to 800 and starts at 0.
TEST(GridListPlace, KeepsTheListOnTheScreenAndWideEnoughForItsItems) {
  GridListPlacement wide = PlaceGridList({700, 100, 100, 20}, {0, 0, 800, 600}, 3, 20, 300, 18, 2);
  EXPECT_EQ(wide.rect.width, 318);
  EXPECT_EQ(wide.rect.Right(), 800);
  GridListPlacement left = PlaceGridList({-30, 100, 100, 20}, {0, 0, 800, 600}, 3, 20, 60, 18, 2);
  EXPECT_EQ(left.rect.x, 0);
  GridListPlacement huge = PlaceGridList({10, 100, 100, 20}, {0, 0, 800, 600}, 3, 20, 2000, 18, 2);
  EXPECT_EQ(huge.rect.width, 800);
  EXPECT_EQ(huge.rect.x, 0);
}

}  // namespace
