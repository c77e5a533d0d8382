// The formatted-text markup: tags read by their leading word or character,
// tag numbers, and the layout of one section through a measuring surface
// (CRecordingDC: each byte half the character height wide, ascent 4/5).
#include <gtest/gtest.h>

#include "platform/CRecordingDC.h"
#include "views/CLineMarkup.h"

namespace {

struct TagCase {
  const char* tag;
  MarkupTag kind;
  int number;
};

class TagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagTest, ClassifiesAndReadsItsNumber) {
  EXPECT_EQ(ClassifyTag(GetParam().tag), GetParam().kind) << GetParam().tag;
  EXPECT_EQ(TagNumber(GetParam().tag), GetParam().number) << GetParam().tag;
}

INSTANTIATE_TEST_SUITE_P(Tags, TagTest, ::testing::Values(
    TagCase{"times12", MarkupTag::Times, 12},
    TagCase{"arial8", MarkupTag::Arial, 8},
    TagCase{"courier10", MarkupTag::Courier, 10},
    TagCase{"baseline", MarkupTag::Baseline, 0},
    TagCase{"bold", MarkupTag::Bold, 0},        // a written-out word is its first letter's tag
    TagCase{"b+", MarkupTag::Bold, 1},
    TagCase{"b-", MarkupTag::Bold, 0},
    TagCase{"b1", MarkupTag::Bold, 1},
    TagCase{"s9", MarkupTag::Style, 9},
    TagCase{"m1.5", MarkupTag::MoveX, 450},     // inches
    TagCase{"m0.25", MarkupTag::MoveX, 75},
    TagCase{"m600", MarkupTag::MoveX, 600},
    TagCase{"k300", MarkupTag::Limit, 300},
    TagCase{"n12", MarkupTag::NewLine, 12},
    TagCase{"newline", MarkupTag::NewLine, 0},
    TagCase{"-300", MarkupTag::Rule, 300},      // the rule's own '-' is not the "0" sign
    TagCase{"fill", MarkupTag::Fill, 0},
    TagCase{"c", MarkupTag::Center, 0},
    TagCase{"r", MarkupTag::Right, 0},
    TagCase{"l", MarkupTag::Left, 0},
    TagCase{"x5", MarkupTag::Other, 5},
    TagCase{"", MarkupTag::Other, 0},
    TagCase{"m99999999999", MarkupTag::MoveX, 0x7FFFFFFF},    // no overflow
    TagCase{"m99999999.5", MarkupTag::MoveX, 0x7FFFFFFF}));

TEST(ParseMarkupTest, TagsEndAtBlankBackslashOrEnd) {
  const auto pieces = ParseMarkup("A\\b1 bold\\b0\\i1 x\\c");
  ASSERT_EQ(pieces.size(), 7u);
  EXPECT_EQ(pieces[0].text, "A");
  EXPECT_TRUE(pieces[1].isTag);
  EXPECT_EQ(pieces[1].text, "b1");
  EXPECT_EQ(pieces[2].text, "bold");  // the blank after the tag is consumed
  EXPECT_EQ(pieces[3].text, "b0");
  EXPECT_EQ(pieces[4].text, "i1");
  EXPECT_EQ(pieces[5].text, "x");
  EXPECT_EQ(pieces[6].tag, MarkupTag::Center);
  EXPECT_TRUE(ParseMarkup("").empty());
  EXPECT_EQ(ParseMarkup("\\").size(), 1u);
}

class LayoutTest : public ::testing::Test {
 protected:
  std::vector<MarkupItem> Layout(const char* text, int width = 2000, int height = 60) {
    CDCMarkupMeasurer measure(dc);
    return LayoutMarkupLine(text, 0, 100, width, height, measure);
  }
  CRecordingDC dc;
};

TEST_F(LayoutTest, PlainTextIsOneRunInTwelvePointTimes) {
  const auto items = Layout("Hello");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].font.faceName, "Times New Roman");
  EXPECT_EQ(items[0].font.pointSizeTenths, 120);
  EXPECT_FALSE(items[0].font.bold);
  EXPECT_EQ(items[0].x, 0);
  EXPECT_EQ(items[0].y, 100 + 40);  // top alignment: the baseline one ascent down
  EXPECT_EQ(items[0].width, 5 * 25);
}

TEST_F(LayoutTest, StylesMovesAndAlignment) {
  const auto items = Layout("\\m1.5 A\\s9 B\\b- C\\c D\\r E");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].x, 450);
  EXPECT_TRUE(items[1].font.bold);
  EXPECT_EQ(items[1].color, (KelColor{0, 128, 0}));  // bit 3: green
  EXPECT_FALSE(items[2].font.bold);
  EXPECT_EQ(items[2].color, (KelColor{0, 128, 0}));  // b leaves the colour
  EXPECT_EQ(items[3].x, 450 + 75 - 12);                // centred on the current x
  EXPECT_EQ(items[4].x, 450 + 100 - 25);               // right-aligned at it
}

TEST_F(LayoutTest, FontTagsSetFaceAndSize) {
  const auto items = Layout("\\arial24 Big\\courier8 small");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].font.faceName, "Arial");
  EXPECT_EQ(items[0].font.pointSizeTenths, 240);
  EXPECT_EQ(items[1].font.faceName, "Courier New");
  EXPECT_EQ(items[1].font.pointSizeTenths, 79);  // 8 points are 33 whole units
}

TEST_F(LayoutTest, HostileNumbersAreHeldWithinBounds) {
  const auto items = Layout("\\times99999999 big\\m99999999999 \\n2000000000 x\\n2000000000 y\\-99999999999 ");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].font.pointSizeTenths, 10001);  // 1000 points at most (4167 whole units)
  EXPECT_LE(items[3].y, kMaxMarkupCoordinate + 5000);
  EXPECT_GT(items[3].y, items[1].y - 1);            // never wrapped round
  EXPECT_EQ(items[3].width, kMaxMarkupCoordinate);
}

TEST_F(LayoutTest, LimitShortensTheNextRunOnly) {
  const auto items = Layout("\\k300 A rather long text that is too wide\\k300 ok again and again and again");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_LE(items[0].width, 300);
  EXPECT_EQ(items[0].text.substr(items[0].text.size() - 3), "...");
  EXPECT_EQ(items[1].text.substr(items[1].text.size() - 3), "...");
  const auto unlimited = Layout("\\k300 A\\ rather long text that is not limited");
  EXPECT_EQ(unlimited[1].text, "rather long text that is not limited");
}

TEST_F(LayoutTest, NewLineAndBaseline) {
  const auto items = Layout("\\m600 A\\n12 B\\baseline C\\n12 D");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].x, 0);               // x returns to the section's x
  EXPECT_EQ(items[1].y, 150 + 40);        // 12 points lower, top aligned
  EXPECT_EQ(items[2].y, 150 + 40);        // baseline: y moved down by the ascent, drawn on it
  EXPECT_EQ(items[3].y, 200 + 40);        // the next line ends baseline drawing
}

TEST_F(LayoutTest, RulesAndFills) {
  const auto items = Layout("\\fill\\m300 \\-600 X", 1500, 60);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, MarkupItem::Kind::Fill);
  EXPECT_EQ(items[0].x, 0);
  EXPECT_EQ(items[0].y, 100);
  EXPECT_EQ(items[0].width, 1500);
  EXPECT_EQ(items[0].height, 60);
  EXPECT_EQ(items[0].color, (KelColor{192, 192, 192}));
  EXPECT_EQ(items[1].kind, MarkupItem::Kind::Rule);
  EXPECT_EQ(items[1].x, 300);
  EXPECT_EQ(items[1].y, 130);
  EXPECT_EQ(items[1].width, 600);
}

TEST_F(LayoutTest, DrawsOnTheSurface) {
  const auto items = Layout("\\fill\\b1 Hi\\-100 ");
  DrawMarkupItems(dc, items);
  ASSERT_EQ(dc.CallsNamed("DrawText").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("DrawText")[0].text, "Hi");
  EXPECT_EQ(dc.CallsNamed("FillRectangle").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("DrawLine").size(), 1u);
}

}  // namespace
