// The drawing interface on wxWidgets, into a memory bitmap under Xvfb: the
// Liberation fonts are found with their metrics, text lands on its baseline
// and at its advances, scaled fills and pixel frames land on whole pixels.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/font.h>
#include <wx/image.h>

#include "platform/CPageGeometry.h"
#include "shell/widgets/CWxDC.h"

namespace {

const KelColor kBlack{0, 0, 0};
const KelColor kWhite{255, 255, 255};

CPageMapping Zoomed(int ppi, int zoom) {
  CPageGeometry g;
  g.SetScreenResolution(ppi, ppi);
  g.SetZoom(zoom);
  return g.ScreenMapping();
}

// A white bitmap with a CWxDC on it; Image() ends the drawing and reads it.
class Canvas {
 public:
  Canvas(int width, int height) : m_bitmap(width, height, 24) {
    m_dc = std::make_unique<wxMemoryDC>(m_bitmap);
    m_dc->SetBackground(*wxWHITE_BRUSH);
    m_dc->Clear();
    m_kel = std::make_unique<CWxDC>(*m_dc);
  }
  CWxDC& dc() { return *m_kel; }
  wxImage Image() {
    m_kel.reset();
    m_dc->SelectObject(wxNullBitmap);
    return m_bitmap.ConvertToImage();
  }

 private:
  wxBitmap m_bitmap;
  std::unique_ptr<wxMemoryDC> m_dc;
  std::unique_ptr<CWxDC> m_kel;
};

bool IsDark(const wxImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return false;
  return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// Bounding box of the dark pixels (right and bottom exclusive).
std::optional<KelRect> DarkBox(const wxImage& image) {
  std::optional<KelRect> box;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (!IsDark(image, x, y)) continue;
      if (!box) box = KelRect{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

TEST(WxDCFonts, LiberationFacesAreInstalledAndUsed) {
  for (const char* face : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(face)) << face;
  }
  Canvas canvas(10, 10);
  EXPECT_EQ(canvas.dc().MakeFont({"Arial", 120}).GetFaceName(), "Liberation Sans");
  EXPECT_EQ(canvas.dc().MakeFont({"Times New Roman", 120}).GetFaceName(), "Liberation Serif");
  EXPECT_EQ(canvas.dc().MakeFont({"Courier New", 120}).GetFaceName(), "Liberation Mono");
}

struct MetricCase {
  const char* storedFace;
  const char* text;
  int advance;  // the Windows core font's advance in its 2048 design units
};

// At an em of 2048 logical units and scale 1 the extents are design units:
// the stand-ins advance as the Windows fonts the forms were measured with.
const MetricCase kMetricCases[] = {
    {"Arial", "W", 1933},
    {"Arial", "a", 1139},
    {"Arial", " ", 569},
    {"Times New Roman", "W", 1933},
    {"Times New Roman", "a", 909},
    {"Courier New", "W", 1229},
    {"Courier New", "i", 1229},
};

class WxDCMetricTest : public testing::TestWithParam<MetricCase> {};

TEST_P(WxDCMetricTest, AdvancesMatchTheWindowsFonts) {
  const MetricCase& c = GetParam();
  Canvas canvas(10, 10);
  canvas.dc().SetFont({c.storedFace, KelFont::TenthsFromLogicalHeight(2048)});
  EXPECT_NEAR(canvas.dc().GetTextExtent(c.text).width, c.advance, 1) << c.storedFace << " " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Faces, WxDCMetricTest, testing::ValuesIn(kMetricCases));

TEST(WxDCFonts, ArialAscentAndDescent) {
  Canvas canvas(10, 10);
  canvas.dc().SetFont({"Arial", KelFont::TenthsFromLogicalHeight(2048)});
  KelFontMetrics metrics = canvas.dc().GetFontMetrics();
  EXPECT_NEAR(metrics.ascent, 1854, 2);
  EXPECT_NEAR(metrics.descent, 434, 2);
}

class WxDCZoomTest : public testing::TestWithParam<int> {};

// "H" of Liberation Sans: flat bottom on the baseline, cap height 1409/2048
// em, left side bearing 150/2048 em.
TEST_P(WxDCZoomTest, TextSitsOnItsBaseline) {
  int zoom = GetParam();
  Canvas canvas(600, 600);
  CWxDC& dc = canvas.dc();
  CPageMapping m = Zoomed(96, zoom);
  dc.SetMapping(m);
  dc.SetFont({"Arial", 480});  // 200 units
  dc.SetTextColor(kBlack);
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  dc.DrawText({300, 600}, "H");
  std::optional<KelRect> box = DarkBox(canvas.Image());
  ASSERT_TRUE(box);
  double scale = m.ScaleY();
  int baseline = m.ToDeviceY(600);
  EXPECT_NEAR(box->bottom, baseline, 1);
  EXPECT_NEAR(box->top, baseline - 200 * 1409 / 2048.0 * scale, 1.5);
  EXPECT_NEAR(box->left, m.ToDeviceX(300) + 200 * 150 / 2048.0 * scale, 1.5);
}

TEST_P(WxDCZoomTest, AdvancesPlaceEachCharacter) {
  int zoom = GetParam();
  Canvas canvas(600, 300);
  CWxDC& dc = canvas.dc();
  CPageMapping m = Zoomed(96, zoom);
  dc.SetMapping(m);
  dc.SetFont({"Arial", 480});
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  int advances[] = {450, 300};  // far wider than the glyphs
  dc.DrawText({150, 300}, "ll", advances);
  wxImage image = canvas.Image();
  // The dark columns form two stems; the second starts 450 units after the first.
  std::vector<int> starts;
  bool inStem = false;
  for (int x = 0; x < image.GetWidth(); ++x) {
    bool dark = false;
    for (int y = 0; y < image.GetHeight() && !dark; ++y) dark = IsDark(image, x, y);
    if (dark && !inStem) starts.push_back(x);
    inStem = dark;
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[1] - starts[0], m.WidthToDevice(450), 1);
}

TEST_P(WxDCZoomTest, PixelFrameIsOnePixelWide) {
  int zoom = GetParam();
  Canvas canvas(600, 600);
  CWxDC& dc = canvas.dc();
  CPageMapping m = Zoomed(96, zoom);
  dc.SetMapping(m);
  KelRect logical{300, 300, 900, 750};
  dc.DrawPixelFrame(logical, kBlack);
  KelRect outer = m.ToDevice(logical).Inflate(1);
  wxImage image = canvas.Image();
  for (int x = outer.left - 1; x <= outer.right; ++x) {
    for (int y = outer.top - 1; y <= outer.bottom; ++y) {
      bool inside = x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
      bool edge = inside && (x == outer.left || x == outer.right - 1 || y == outer.top || y == outer.bottom - 1);
      ASSERT_EQ(IsDark(image, x, y), edge) << "zoom " << zoom << " at " << x << "," << y;
    }
  }
}

TEST_P(WxDCZoomTest, ScaledFillCoversItsDevicePixels) {
  int zoom = GetParam();
  Canvas canvas(600, 600);
  CWxDC& dc = canvas.dc();
  CPageMapping m = Zoomed(96, zoom);
  m.viewportOrigin = {-20, 10};  // scrolled
  dc.SetMapping(m);
  KelRect logical{600, 300, 900, 750};  // whole pixels at 25, 100 and 200 percent of 96 ppi
  dc.FillRectangle(logical, kBlack);
  KelRect device = m.ToDevice(logical);
  wxImage image = canvas.Image();
  EXPECT_TRUE(IsDark(image, device.left, device.top));
  EXPECT_TRUE(IsDark(image, device.right - 1, device.bottom - 1));
  EXPECT_FALSE(IsDark(image, device.left - 1, device.top));
  EXPECT_FALSE(IsDark(image, device.right, device.bottom - 1));
  EXPECT_FALSE(IsDark(image, device.left, device.bottom));
}

INSTANTIATE_TEST_SUITE_P(Zooms, WxDCZoomTest, testing::Values(25, 100, 200));

TEST(WxDC, OpaqueTextFillsItsCellAndClippingHoldsUntilRestored) {
  Canvas canvas(400, 200);
  CWxDC& dc = canvas.dc();
  dc.SetMapping(Zoomed(300, 100));  // one unit, one pixel
  dc.SetFont({"Arial", 240});       // 100 units
  dc.SetBackgroundColor(kBlack);
  dc.SetBackgroundMode(KelBackgroundMode::Opaque);
  dc.SaveState();
  dc.IntersectClipRect({0, 0, 50, 200});
  int advances[] = {100, 100};
  dc.DrawText({20, 150}, "  ", advances);  // blanks: only the cell shows
  EXPECT_EQ(dc.GetClipBox(), (KelRect{0, 0, 50, 200}));
  dc.RestoreState();
  EXPECT_EQ(dc.GetClipBox(), (KelRect{0, 0, 400, 200}));
  dc.FillRectangle({300, 0, 310, 10}, kBlack);
  wxImage image = canvas.Image();
  EXPECT_TRUE(IsDark(image, 30, 140));   // inside the cell and the clip
  EXPECT_FALSE(IsDark(image, 60, 140));  // clipped
  EXPECT_FALSE(IsDark(image, 19, 140));  // before the text
  EXPECT_TRUE(IsDark(image, 305, 5));    // drawn after the clip was restored
}

}  // namespace
