// The report layout with a fixed measure (every byte 20 units wide, every
// font 40 up and 10 down: a 50-unit line, as high as a table row): box text
// wrapping and flowing onto continuation pages, blocks kept together, tables
// with hidden columns and continued headings, bands, footers, page limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "report/renderer/CReportLayout.h"

namespace {

class FixedMeasure : public IMarkupMeasurer {
 public:
  int TextWidth(const KelFont&, std::string_view text) override { return static_cast<int>(text.size()) * 20; }
  KelFontMetrics Metrics(const KelFont&) override { return {40, 10}; }
};

std::vector<RenderedPage> Layout(const std::string& file, std::size_t maxPages = 10000) {
  FixedMeasure measure;
  ReportLayoutOptions options;
  options.dateText = "January 2, 2027 10:00";
  options.maxPages = maxPages;
  return CReportLayout::Layout(ReadPageDescription(file), measure, options);
}

std::vector<std::string> Texts(const RenderedPage& page) {
  std::vector<std::string> texts;
  for (const RenderItem& item : page.items) {
    if (item.kind == RenderItem::Kind::Text) texts.push_back(item.text);
  }
  return texts;
}

bool HasText(const RenderedPage& page, const std::string& text) {
  const auto texts = Texts(page);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Lines(int count, const std::string& prefix = "line") {
  std::string file;
  for (int i = 1; i <= count; ++i) file += "BOXTEXT " + prefix + std::to_string(i) + "\r\nBOXTEXT \\newline\r\n";
  return file;
}

// A box one inch high holds six 50-unit lines.
constexpr const char* kSmallBox = "BOX 0.75, 1.0, 7.75, 2.0 FRAME\r\n";

TEST(ReportLayoutTest, BoxTextFlowsOntoContinuationPages) {
  const auto pages = Layout("PAGE Text\r\nTEXT 0.75, 0.5, Prepared for Jane\r\n" + std::string(kSmallBox) + Lines(14));
  ASSERT_EQ(pages.size(), 3u);  // 6 + 6 + 2
  for (const RenderedPage& page : pages) {
    EXPECT_EQ(page.kind, "Text");
    EXPECT_TRUE(HasText(page, "Prepared for Jane"));  // placed text comes again
    EXPECT_EQ(std::count_if(page.items.begin(), page.items.end(), [](const RenderItem& i) { return i.kind == RenderItem::Kind::Frame; }), 1);
  }
  EXPECT_TRUE(HasText(pages[0], "line6"));
  EXPECT_TRUE(HasText(pages[1], "line7"));
  EXPECT_TRUE(HasText(pages[2], "line14"));
  // Lines stack from the box's top, baselines one ascent down.
  EXPECT_EQ(pages[1].items[2].y, 300 + 40);
}

TEST(ReportLayoutTest, TextWrapsAtBlanksWithinTheBox) {
  // The box is 300 units wide: 15 bytes a line.
  const auto pages = Layout("BOX 1.0, 1.0, 2.0, 5.0\r\nBOXTEXT alpha beta gamma \r\nBOXTEXT delta epsilonzetaetathetaiota\r\n");
  ASSERT_EQ(pages.size(), 1u);
  const auto texts = Texts(pages[0]);
  ASSERT_EQ(texts, (std::vector<std::string>{"alpha beta ", "gamma delta ", "epsilonzetaetat", "hetaiota"}));
  for (const RenderItem& item : pages[0].items) EXPECT_LE(item.x + static_cast<int>(item.text.size()) * 20 - 20, 600);
}

TEST(ReportLayoutTest, BlocksMoveWholeToTheNextPage) {
  const auto pages = Layout(std::string(kSmallBox) + Lines(4) + "BOXTEXT \\{ \r\n" + Lines(3, "kept") + "BOXTEXT \\} \r\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(HasText(pages[0], "kept1"));
  EXPECT_TRUE(HasText(pages[1], "kept1"));
  EXPECT_TRUE(HasText(pages[1], "kept3"));
  // A block taller than the box just flows.
  EXPECT_EQ(Layout(std::string(kSmallBox) + "BOXTEXT \\{ \r\n" + Lines(9) + "BOXTEXT \\} \r\n").size(), 2u);
}

TEST(ReportLayoutTest, AlignmentTagsPlaceTheLine) {
  const auto pages = Layout("BOX 1.0, 1.0, 2.0, 5.0\r\nBOXTEXT \\c ab\\newline\\r cd\\newline\\l\\b1 ef\\b0 \\newline\\b gh\\b0 ij\r\n");
  const auto& items = pages[0].items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_TRUE(items[3].font.bold);  // a bare \b switches on
  EXPECT_FALSE(items[4].font.bold);
  EXPECT_EQ(items[0].x, 300 + (300 - 40) / 2);
  EXPECT_EQ(items[1].x, 600 - 40);
  EXPECT_EQ(items[2].x, 300);
  EXPECT_TRUE(items[2].font.bold);
}

std::string Table(const std::string& box, int rows) {
  std::string file = box + "TABLE Assets\r\nCOLUMN \\width1440\\left Name\r\nCOLUMN \\width0\\left Code\r\nCOLUMN \\width1440\\right Value\r\n";
  for (int r = 1; r <= rows; ++r) file += "ROW name" + std::to_string(r) + "\tSECRET\t" + std::to_string(r * 100) + "\r\n";
  return file;
}

TEST(ReportLayoutTest, TablesHideZeroWidthColumnsAndFitTheirRows) {
  // Title, headings and four rows fill the one-inch box exactly.
  const auto pages = Layout(Table(kSmallBox, 4));
  ASSERT_EQ(pages.size(), 1u);
  const auto texts = Texts(pages[0]);
  EXPECT_EQ(texts, (std::vector<std::string>{"Assets", "Name", "Value", "name1", "100", "name2", "200", "name3", "300", "name4", "400"}));
  // Rows are 1/6 inch apart; right-aligned cells end at their column's edge less the padding.
  const auto& items = pages[0].items;
  const auto value = std::find_if(items.begin(), items.end(), [](const RenderItem& i) { return i.text == "100"; });
  const auto value2 = std::find_if(items.begin(), items.end(), [](const RenderItem& i) { return i.text == "200"; });
  EXPECT_EQ(value2->y - value->y, 50);
  EXPECT_EQ(value->x + 60, 225 + 300 + 300 - CReportLayout::kCellPadding);
}

TEST(ReportLayoutTest, TableRowsOverTheBoxContinueWithTitleAndHeadings) {
  const auto pages = Layout(Table(kSmallBox, 10));
  ASSERT_EQ(pages.size(), 3u);  // 4 + 4 + 2 rows
  EXPECT_TRUE(HasText(pages[1], "Assets (cont'd)"));
  EXPECT_TRUE(HasText(pages[1], "Name"));
  EXPECT_TRUE(HasText(pages[1], "name5"));
  EXPECT_TRUE(HasText(pages[2], "name10"));
  EXPECT_FALSE(HasText(pages[2], "SECRET"));
}

TEST(ReportLayoutTest, SecondTableOnThePageLeavesTwoRows) {
  // A 3-inch box (18 rows): 2 + 3 rows, 2 rows of space, 2 + 3 rows.
  const auto pages = Layout(Table("BOX 0.75, 1.0, 7.75, 4.0\r\n", 3) + "TABLE Debts\r\nCOLUMN \\width1440\\left Name\r\nROW loan\r\n");
  ASSERT_EQ(pages.size(), 1u);
  const auto& items = pages[0].items;
  const auto debts = std::find_if(items.begin(), items.end(), [](const RenderItem& i) { return i.text == "Debts"; });
  EXPECT_EQ(debts->y, 300 + 7 * 50 + 50 - 12);
}

TEST(ReportLayoutTest, BandsStackAndMoveOn) {
  // 24-point bands are 100 units: three fit in the 300-unit box.
  std::string file = kSmallBox;
  for (int i = 1; i <= 4; ++i) file += "USERTEXT \\z24 \\fill band" + std::to_string(i) + "\r\n";
  const auto pages = Layout(file);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(HasText(pages[0], "band3"));
  EXPECT_TRUE(HasText(pages[1], "band4"));
  const auto fill = std::find_if(pages[0].items.begin(), pages[0].items.end(),
                                 [](const RenderItem& i) { return i.kind == RenderItem::Kind::Fill; });
  EXPECT_EQ(fill->y, 300);
  EXPECT_EQ(fill->y2 - fill->y, 100);
}

TEST(ReportLayoutTest, PagesAndFooters) {
  const auto pages = Layout("PAGE Title\r\nPAGE Form\r\nTEXT 1.0, 1.0, first\r\nPAGE User\r\nTEXT 1.0, 1.0, second\r\nPAGE End\r\nFOOTER 3,1,NUMBER,DTG\r\n");
  ASSERT_EQ(pages.size(), 2u);  // an empty page only takes the next PAGE's name; the empty last is dropped
  EXPECT_EQ(pages[0].kind, "Form");
  EXPECT_TRUE(HasText(pages[0], "Page 1 of 2"));
  EXPECT_TRUE(HasText(pages[1], "Page 2 of 2"));
  EXPECT_TRUE(HasText(pages[1], "January 2, 2027 10:00"));
  const auto none = Layout("TEXT 1.0, 1.0, x\r\nFOOTER 2,1\r\n");
  EXPECT_EQ(Texts(none[0]), (std::vector<std::string>{"x"}));  // neither NUMBER nor DTG
}

// A table that begins on the script's page writes the footer definitions
// again: the same text at the same place is drawn once (twice it prints
// bold), while other texts and the next page's footer stay.
TEST(ReportLayoutTest, ARepeatedPlacedTextIsDrawnOncePerPage) {
  const std::string footer = "TEXT 0.75, 10.25, \\arial8 Prepared for you\r\n";
  const auto pages = Layout("PAGE User\r\n" + footer + "TEXT 0.75, 1.0, Title\r\n" + footer + "TEXT 1.0, 10.25, \\arial8 Prepared for you\r\n" +
                            "BOX 0.75, 2.0, 7.75, 9.5\r\nTABLE Holdings\r\nCOLUMN \\width1440\\left Name\r\nROW a\r\n" +
                            "PAGE User\r\n" + footer);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"Prepared for you", "Title", "Prepared for you", "Holdings", "Name", "a"}));
  EXPECT_EQ(Texts(pages[1]), (std::vector<std::string>{"Prepared for you"}));
}

TEST(ReportLayoutTest, HostileInputEndsAtThePageLimit) {
  // One endless word in a box one character wide, one character a line.
  const std::string file = "BOX 1.0, 1.0, 1.05, 1.2\r\nBOXTEXT " + std::string(5000, 'w') + "\r\n";
  EXPECT_THROW(Layout(file, 100), CPageDescriptionError);
  EXPECT_EQ(Layout(file).size(), 5000u);  // one 50-unit line a page in the 60-unit box
}

}  // namespace
