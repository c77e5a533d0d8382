// Printing through wxPrintout onto a memory bitmap standing in for the
// printer: the page range, the mapping at the printer's resolution with the
// margin and the offset, the page clip and the callback's page index.
#include <gtest/gtest.h>

#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "shell/widgets/CKelPrintout.h"

namespace {

// A 100 ppi printer with a letter page of 850 x 1100 pixels whose printable
// area starts 10 pixels in from each edge.
struct PrinterFixture : testing::Test {
  PrinterFixture() : bitmap(850, 1100, 24), dc(bitmap) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    geometry.SetPageCount(5);
  }
  void Attach(CKelPrintout& printout) {
    printout.SetDC(&dc);
    printout.SetPPIPrinter(100, 100);
    printout.SetPageSizePixels(850, 1100);
    printout.SetPaperRectPixels(wxRect(-10, -10, 850, 1100));
  }
  wxImage Image() {
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  wxBitmap bitmap;
  wxMemoryDC dc;
  CPageGeometry geometry;
};

TEST_F(PrinterFixture, PrintsOnlyThePagesItHas) {
  std::vector<int> printed;
  CKelPrintout printout("form", geometry, [&](IKelDC&, int page) { printed.push_back(page); });
  Attach(printout);
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 5);
  EXPECT_EQ(to, 5);
  // Pages 2 to 3 of the five, as the print dialog's range asks.
  for (int page = 2; page <= 3; ++page) {
    ASSERT_TRUE(printout.HasPage(page));
    EXPECT_TRUE(printout.OnPrintPage(page));
  }
  EXPECT_FALSE(printout.HasPage(0));
  EXPECT_FALSE(printout.HasPage(6));
  EXPECT_FALSE(printout.OnPrintPage(6));
  EXPECT_EQ(printed, (std::vector<int>{1, 2}));
}

TEST_F(PrinterFixture, PageOriginSitsAtTheMarginLessTheOffsetAndIsClipped) {
  CKelPrintout printout("form", geometry, [&](IKelDC& kel, int page) {
    KelPoint origin = geometry.GetPageOrigin(page);
    kel.FillRectangle({origin.x, origin.y, origin.x + 300, origin.y + 300}, {0, 0, 0});
    kel.FillRectangle({origin.x + 2000, origin.y - 600, origin.x + 2400, origin.y + 100}, {0, 0, 0});
  });
  Attach(printout);
  CPageMapping m = printout.PageMapping(3);
  EXPECT_EQ(m.ToDevice(geometry.GetPageOrigin(2)), (KelPoint{65, 65}));  // 75 - 10
  EXPECT_TRUE(printout.OnPrintPage(3));
  wxImage image = Image();
  EXPECT_EQ(image.GetRed(65, 65), 0);
  EXPECT_EQ(image.GetRed(164, 164), 0);
  EXPECT_EQ(image.GetRed(64, 65), 255);
  EXPECT_EQ(image.GetRed(165, 164), 255);
  // The second fill reaches past the page's right edge (2100) and above its top.
  EXPECT_EQ(image.GetRed(65 + 699, 70), 0);
  EXPECT_EQ(image.GetRed(65 + 700, 70), 255);
  EXPECT_EQ(image.GetRed(65 + 690, 64), 255);
}

// A page wider than the paper's printable area (Letter at 100 ppi less 0.75
// inch each side: 2100 units) is scaled down to it, the margin unscaled; a
// page that fits prints at full size.
TEST_F(PrinterFixture, AWiderPageIsScaledToThePapersWidth) {
  struct Case {
    int pageWidth;
    int rightEdgePixel;  // where the page's right edge lands
  };
  for (const Case c : {Case{2550, 75 + 700}, Case{2100, 75 + 700}, Case{1500, 75 + 500}}) {
    CPageGeometry wide;
    wide.SetPageSize(c.pageWidth, 2850);
    wide.UpdateLayout();
    CKelPrintout printout("form", wide, [](IKelDC&, int) {});
    Attach(printout);
    printout.SetPaperRectPixels(wxRect(0, 0, 850, 1100));
    printout.OnPreparePrinting();
    const CPageMapping m = printout.PageMapping(1);
    EXPECT_EQ(m.ToDeviceX(0), 75) << c.pageWidth;
    // Whole printer pixels per inch: the scaled page may fall short by a few.
    EXPECT_LE(m.ToDeviceX(c.pageWidth), c.rightEdgePixel) << c.pageWidth;
    EXPECT_GE(m.ToDeviceX(c.pageWidth), c.rightEdgePixel - 5) << c.pageWidth;
    EXPECT_LE(m.ToDeviceY(2850), 1100 - 75) << c.pageWidth;
  }
}

}  // namespace
