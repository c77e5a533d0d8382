// The metafile player as recorded drawing calls: pictures compiled from
// their source by the picture compiler play their records with the box
// mapped onto the target rectangle; every damaged metafile is refused at its
// bad record without reading past the bytes; the sample pictures play whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/CMetafilePlayer.h"
#include "platform/CRecordingDC.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/PictureCompiler.h"

namespace {

std::vector<BYTE> Compile(const std::string& source) { return keltools::CompilePicture(source, "test.pic"); }

std::vector<std::string> Names(const CRecordingDC& dc) {
  std::vector<std::string> names;
  for (const CDrawCall& call : dc.Calls()) names.push_back(call.name);
  return names;
}

// A 100 x 50 box at 100 units per inch played into (1000,2000)-(1200,2100):
// every unit is two logical units.
const KelRect kTarget{1000, 2000, 1200, 2100};

TEST(MetafilePlayer, DrawsEachRecordMappedOntoTheTarget) {
  const std::vector<BYTE> bytes = Compile(
      "picture 100 50 100\n"
      "pen solid 2 FF0000\n"
      "brush solid 00FF00\n"
      "line 0 0 100 50\n"
      "rect 10 10 20 30\n"
      "ellipse 30 10 40 20\n"
      "roundrect 50 10 60 20 4 2\n"
      "polygon 0 0 10 0 10 10\n"
      "polyline 0 50 50 0 100 50\n"
      "brush hollow\n"
      "font \"Arial\" 10 bold\n"
      "textcolor 0000FF\n"
      "text 5 40 \"Hi\"\n");
  kel::MetafileBox box;
  ASSERT_TRUE(kel::ReadPlaceableHeader(bytes, box));
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.bottom, 50);
  EXPECT_EQ(box.unitsPerInch, 100);
  CRecordingDC dc;
  std::string error;
  ASSERT_TRUE(kel::PlayPlaceableMetafile(dc, bytes, kTarget, &error)) << error;
  const std::vector<std::string> drawn = {"DrawLine", "DrawRectangle", "DrawEllipse", "DrawRoundedRectangle",
                                          "DrawPolygon", "DrawPolyline", "DrawText"};
  std::vector<std::string> names;
  for (const std::string& name : Names(dc))
    if (name.rfind("Draw", 0) == 0) names.push_back(name);
  EXPECT_EQ(names, drawn);
  EXPECT_EQ(dc.CallsNamed("DrawLine").at(0).logical, (std::vector<int>{1000, 2000, 1200, 2100}));
  EXPECT_EQ(dc.CallsNamed("DrawRectangle").at(0).logical, (std::vector<int>{1020, 2020, 1040, 2060}));
  EXPECT_EQ(dc.CallsNamed("DrawEllipse").at(0).logical, (std::vector<int>{1060, 2020, 1080, 2040}));
  EXPECT_EQ(dc.CallsNamed("DrawRoundedRectangle").at(0).logical, (std::vector<int>{1100, 2020, 1120, 2040, 8, 4}));
  EXPECT_EQ(dc.CallsNamed("DrawPolygon").at(0).logical, (std::vector<int>{1000, 2000, 1020, 2000, 1020, 2020}));
  // The pen's width and colour, the brushes, the font and the text colour.
  const CDrawCall pen = dc.CallsNamed("SetPen").at(0);
  EXPECT_EQ(pen.value, 4);
  EXPECT_EQ(pen.color, (KelColor{255, 0, 0}));
  const auto brushes = dc.CallsNamed("SetBrush");
  ASSERT_GE(brushes.size(), 2u);
  EXPECT_EQ(brushes[brushes.size() - 2].color, (KelColor{0, 255, 0}));
  EXPECT_EQ(brushes.back().value, 1);  // hollow
  const CDrawCall font = dc.CallsNamed("SetFont").back();
  EXPECT_EQ(font.text, "Arial");
  EXPECT_EQ(font.value, KelFont::TenthsFromLogicalHeight(20));
  const CDrawCall text = dc.CallsNamed("DrawText").at(0);
  EXPECT_EQ(text.text, "Hi");
  EXPECT_EQ(text.logical, (std::vector<int>{1010, 2080}));  // on the baseline
  EXPECT_EQ(text.color, (KelColor{0, 0, 255}));
  // The caller's state comes back.
  EXPECT_EQ(dc.Calls().front().name, "SaveState");
  EXPECT_EQ(dc.Calls().back().name, "RestoreState");
}

TEST(MetafilePlayer, CentredAndRightAlignedTextMoveByTheirWidth) {
  const std::vector<BYTE> bytes =
      Compile("picture 100 100 100\nfont \"Arial\" 10\ntext 50 50 \"abcd\" center\ntext 100 60 \"ab\" right\n");
  CRecordingDC dc;
  ASSERT_TRUE(kel::PlayPlaceableMetafile(dc, bytes, {0, 0, 100, 100}));
  const auto texts = dc.CallsNamed("DrawText");
  ASSERT_EQ(texts.size(), 2u);
  const int charWidth = KelFont::LogicalHeightFromTenths(KelFont::TenthsFromLogicalHeight(10)) / 2;
  EXPECT_EQ(texts[0].logical[0], 50 - 2 * charWidth);
  EXPECT_EQ(texts[1].logical[0], 100 - 2 * charWidth);
}

// Offsets into a compiled picture: placeable header 22 bytes, metafile
// header 18, then the records (SETWINDOWORG first, 10 bytes).
struct Damage {
  const char* label;
  std::size_t at;
  std::vector<BYTE> bytes;  // written at `at`; empty: the picture is cut to `at` bytes
  const char* error;
};

class MetafilePlayerDamage : public testing::TestWithParam<Damage> {};

TEST_P(MetafilePlayerDamage, IsRefusedWithoutReadingPastTheBytes) {
  std::vector<BYTE> bytes = Compile("picture 100 50 100\npen solid 2 FF0000\nline 0 0 100 50\nrect 1 1 5 5\n");
  const Damage& d = GetParam();
  if (d.bytes.empty()) {
    bytes.resize(d.at);
  } else {
    std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(d.at));
  }
  // The bytes live in a buffer of exactly their size (sanitizers catch a
  // read past it).
  std::unique_ptr<BYTE[]> exact(new BYTE[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  CRecordingDC dc;
  std::string error;
  EXPECT_FALSE(kel::PlayPlaceableMetafile(dc, {exact.get(), bytes.size()}, {0, 0, 100, 50}, &error));
  EXPECT_NE(error.find(d.error), std::string::npos) << error;
  if (!dc.Calls().empty()) {
    EXPECT_EQ(dc.Calls().back().name, "RestoreState");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetafilePlayerDamage,
    testing::Values(Damage{"Empty", 0, {}, "no placeable metafile"},
                    Damage{"WrongKey", 0, {0, 0, 0, 0}, "no placeable metafile"},
                    Damage{"EmptyBox", 10, {0, 0}, "no placeable metafile"},
                    Damage{"HeaderCut", 30, {}, "header is cut short"},
                    Damage{"NotAMetafile", 22, {7, 0}, "no metafile header"},
                    Damage{"TooManyObjects", 32, {0xFF, 0xFF}, "too many objects"},
                    Damage{"RecordCut", 44, {}, "cut short"},
                    Damage{"RecordTooLong", 40, {0xFF, 0xFF, 0, 0}, "runs past the end"},
                    Damage{"RecordTooShort", 40, {2, 0, 0, 0}, "runs past the end"},
                    Damage{"ZeroExtent", 50, {5, 0, 0, 0, 0x0C, 0x02, 0, 0, 0, 0}, "damaged record"},
                    // The pen's SELECTOBJECT (after SETWINDOWORG, EXT, BKMODE,
                    // TEXTALIGN and the pen itself) names an object beyond the table.
                    Damage{"BadObjectIndex", 40 + 10 + 10 + 8 + 8 + 16 + 6, {9, 0}, "damaged record"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MetafilePlayer, TheSamplePicturesPlayWhole) {
  for (const char* name : {"LOGO", "RULE", "CHART"}) {
    std::ifstream in(kel::test::SourcePath(std::string("sample/pictures/") + name + ".pic"));
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(source.empty()) << name;
    CRecordingDC dc;
    std::string error;
    EXPECT_TRUE(kel::PlayPlaceableMetafile(dc, Compile(source), {0, 0, 900, 600}, &error)) << name << ": " << error;
    EXPECT_GT(dc.Calls().size(), 5u) << name;
  }
}

TEST(PictureCompiler, RefusesBadSourcesWithTheLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"", "test.pic:0: no picture statement"},
      {"line 0 0 1 1\n", "test.pic:1: the picture statement comes first"},
      {"picture 10 10 100\npen wavy 1 000000\n", "test.pic:2: unknown pen style wavy"},
      {"picture 10 10 100\nline 0 0 99999 1\n", "test.pic:2: bad number 99999"},
      {"picture 10 10 100\ntextcolor 12345\n", "test.pic:2: a colour RRGGBB is missing"},
      {"picture 10 10 100\npolygon 1 2 3\n", "test.pic:2: polygon needs pairs"},
      {"picture 10 10 100\ntext 1 2 \"open\n", "test.pic:2: unclosed quote"},
      {"picture 0 10 100\n", "test.pic:1: the box and the units must be positive"},
  };
  for (const Case& c : cases) {
    try {
      keltools::CompilePicture(c.source, "test.pic");
      ADD_FAILURE() << c.source;
    } catch (const keltools::PictureError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
