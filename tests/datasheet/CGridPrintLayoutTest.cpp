// A datasheet on printed pages: bands of whole columns (a column wider than
// the page alone, hidden columns joining a band, frozen columns on every
// band when they leave room), whole rows under the header, and the page
// order across the bands first.
#include <gtest/gtest.h>

#include "datasheet/CGridGeometry.h"
#include "datasheet/CGridLayout.h"
#include "datasheet/CGridPrintLayout.h"

namespace {

// 72 ppi screen: header 12 pixels, rows 20; the printer has 144 ppi, so
// every screen pixel is two printer pixels.
struct Sheet {
  CGridLayout layout;
  CGridGeometry geometry{layout};
  CGridPrintLayout print;
  Sheet(std::initializer_list<WORD> widths, int dataRows) {
    layout.SetColumnCount(static_cast<int>(widths.size()) + 1);
    layout.SetDefaultWidth(0, 300);
    layout.SetWidth(0, 300);
    int i = 1;
    for (WORD w : widths) {
      layout.SetDefaultWidth(i, w == 0 ? 1000 : w);
      layout.SetWidth(i++, w);
    }
    geometry.SetPixelsPerInch(72, 72);
    geometry.SetHeights(110, 200);
    geometry.SetGridSize(dataRows, static_cast<int>(widths.size()), 1);
    geometry.SetClientSize(800, 600);
  }
  // Printable area in printer pixels.
  void Compute(int width, int height) { print.Compute(geometry, 144, 144, width, height); }
};

struct BandCase {
  const char* name;
  std::vector<WORD> widths;  // 1/720 inch; 1000 = 100 screen pixels
  int frozen;
  int printableWidth;
  std::vector<int> bands;
  bool repeats;
};

class PrintBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(PrintBands, WholeColumnsPerBand) {
  const BandCase& c = GetParam();
  Sheet s({}, 1);
  s.layout.SetColumnCount(static_cast<int>(c.widths.size()) + 1);
  for (std::size_t i = 0; i < c.widths.size(); ++i) {
    s.layout.SetDefaultWidth(static_cast<int>(i) + 1, 1000);
    s.layout.SetWidth(static_cast<int>(i) + 1, c.widths[i]);
  }
  s.layout.SetWidth(0, 300);
  s.geometry.SetGridSize(1, static_cast<int>(c.widths.size()), 1);
  s.geometry.SetFixedColumns(c.frozen);
  s.Compute(c.printableWidth, 1000);
  EXPECT_EQ(s.print.BandStarts(), c.bands) << c.name;
  EXPECT_EQ(s.print.RepeatsFrozen(), c.repeats) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintBands,
    ::testing::Values(BandCase{"all fit one page", {1000, 1000, 1000}, 1, 600, {1}, false},
                      BandCase{"exactly fits, then a new band", {1000, 1000, 1000, 1000}, 1, 600, {1, 4}, false},
                      BandCase{"wider than the page alone", {1000, 4000, 1000}, 1, 600, {1, 2, 3}, false},
                      BandCase{"hidden columns join the band", {1000, 1000, 0, 0, 1000, 1000}, 1, 600, {1, 6}, false},
                      BandCase{"frozen column on every band", {1000, 1000, 1000, 1000, 1000}, 2, 600, {2, 4}, true},
                      BandCase{"frozen too wide to repeat", {2000, 1000, 1000}, 2, 600, {1, 3}, false}));

TEST(PrintPages, RowsPerPageAndPageOrder) {
  Sheet s({1000, 1000, 1000, 1000}, 10);  // 9 data rows and the footer
  // Header 24 printer pixels, rows 40: 24 + 3 x 40 = 144 fits, 4 rows do not.
  s.Compute(400, 150);
  EXPECT_EQ(s.print.RowsPerPage(), 3);
  EXPECT_EQ(s.print.RowPages(), 4);
  EXPECT_EQ(s.print.BandCount(), 2);
  EXPECT_EQ(s.print.PageCount(), 8);
  EXPECT_EQ(s.print.Page(1), (GridPrintPage{1, 3, 1, 2, 1}));
  EXPECT_EQ(s.print.Page(2), (GridPrintPage{1, 3, 3, 4, 1}));  // across first
  EXPECT_EQ(s.print.Page(3), (GridPrintPage{4, 6, 1, 2, 1}));
  EXPECT_EQ(s.print.Page(8), (GridPrintPage{10, 10, 3, 4, 1}));
  EXPECT_FALSE(s.print.Page(9));
  EXPECT_FALSE(s.print.Page(0));
}

TEST(PrintPages, ExactlyFullPagesAndTinyPages) {
  struct Case {
    int dataRows, height, rowsPerPage, rowPages;
  };
  for (const Case& c : {Case{6, 144, 3, 2}, Case{7, 144, 3, 3}, Case{5, 30, 1, 5}, Case{0, 144, 3, 1}}) {
    Sheet s({1000}, c.dataRows);
    s.Compute(400, c.height);
    EXPECT_EQ(s.print.RowsPerPage(), c.rowsPerPage) << c.dataRows << " rows, height " << c.height;
    EXPECT_EQ(s.print.RowPages(), c.rowPages) << c.dataRows << " rows, height " << c.height;
  }
}

}  // namespace
