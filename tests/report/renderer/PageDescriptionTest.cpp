// The page-description reader: each line type with its argument, and damaged
// or hostile files refused with the line and the reason, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "report/renderer/CPageDescription.h"

namespace {

TEST(PageDescriptionTest, ReadsEveryLineType) {
  const std::string file =
      "PAGE Form\r\n"
      "BOX 0.75, 1.0, 7.75, 10.0 CONTENTS FRAME\r\n"
      "BOXTEXT \\{ \r\n"
      "\r\n"
      "TABLE Assets (cont'd)\r\n"
      "COLUMN \\width2880\\right Market value\r\n"
      "column \\width0\\left Hidden\n"
      "ROW a\t\tc\r\n"
      "USERTEXT \\z14 \\b1 Total\r\n"
      "TEXT 0.75,10.25, Prepared for \\b1 Jane\r\n"
      "LINE 0.75, 10.2, 7.75, 10.2\r\n"
      "FOOTER 2,1,NUMBER,DTG\r\n";
  const CPageDescription d = ReadPageDescription(file);
  ASSERT_EQ(d.lines.size(), 11u);
  EXPECT_TRUE(d.warnings.empty());
  EXPECT_EQ(d.lines[0].text, "Form");
  EXPECT_EQ(d.lines[1].x2, 7.75);
  EXPECT_TRUE(d.lines[1].frame);
  EXPECT_FALSE(d.lines[1].shade);
  EXPECT_EQ(d.lines[2].text, "\\{ ");         // the blank belongs to the text
  EXPECT_EQ(d.lines[3].lineNumber, 5);         // blank lines are counted, not kept
  EXPECT_EQ(d.lines[3].text, "Assets (cont'd)");
  EXPECT_EQ(d.lines[4].width, 2880);
  EXPECT_TRUE(d.lines[4].right);
  EXPECT_EQ(d.lines[4].text, "Market value");
  EXPECT_EQ(d.lines[5].type, PdLine::Type::Column);  // any case
  EXPECT_EQ(d.lines[5].width, 0);
  EXPECT_EQ(d.lines[6].cells, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(d.lines[7].height, 14);
  EXPECT_EQ(d.lines[7].text, "\\b1 Total");
  EXPECT_EQ(d.lines[8].y1, 10.25);
  EXPECT_EQ(d.lines[8].text, "Prepared for \\b1 Jane");
  EXPECT_EQ(d.lines[9].type, PdLine::Type::Line);
  EXPECT_EQ(d.lines[10].numberPosition, 2);
  EXPECT_EQ(d.lines[10].datePosition, 1);
  EXPECT_TRUE(d.lines[10].number);
  EXPECT_TRUE(d.lines[10].date);
}

TEST(PageDescriptionTest, UnknownLinesAndOddFootersAreWarnings) {
  const CPageDescription d = ReadPageDescription("HELLO world\nFOOTER\nFOOTER 7,1,DTG\nBOXTEXT x");
  EXPECT_EQ(d.lines.size(), 3u);
  ASSERT_EQ(d.warnings.size(), 3u);
  EXPECT_EQ(d.warnings[0], "line 1: unknown line type \"HELLO\" skipped");
  EXPECT_EQ(d.lines[0].numberPosition, 2);  // defaults
  EXPECT_FALSE(d.lines[0].number);
  EXPECT_EQ(d.lines[1].numberPosition, 0);  // out of range: nowhere
  EXPECT_TRUE(d.lines[1].date);
}

struct DamagedCase {
  const char* name;
  std::string file;
  const char* message;
};

class DamagedPageDescriptionTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPageDescriptionTest, IsRefusedWithLineAndReason) {
  try {
    ReadPageDescription(GetParam().file);
    FAIL() << "accepted " << GetParam().name;
  } catch (const CPageDescriptionError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPageDescriptionTest, ::testing::Values(
    DamagedCase{"box without numbers", "PAGE A\nBOX\n", "line 2: BOX needs four numbers: x1, y1, x2, y2 in inches"},
    DamagedCase{"box of three", "BOX 1, 2, 3\n", "line 1: BOX needs four numbers: x1, y1, x2, y2 in inches"},
    DamagedCase{"box off the paper", "BOX 1, 1, 9, 2\n", "line 1: position outside the page (it is 8.5 x 11 inches)"},
    DamagedCase{"box not a number", "BOX nan, 1, 2, 2\n", "line 1: position outside the page (it is 8.5 x 11 inches)"},
    DamagedCase{"box huge", "BOX 1e308, 1, 2, 2\n", "line 1: position outside the page (it is 8.5 x 11 inches)"},
    DamagedCase{"box negative", "BOX -1, 1, 2, 2\n", "line 1: position outside the page (it is 8.5 x 11 inches)"},
    DamagedCase{"box inverted", "BOX 3, 1, 2, 2\n", "line 1: BOX has its right or bottom edge before its left or top edge"},
    DamagedCase{"line short", "LINE 1, 1\n", "line 1: LINE needs four numbers: x1, y1, x2, y2 in inches"},
    DamagedCase{"text without position", "TEXT hello\n", "line 1: TEXT needs a position x, y in inches before its text"},
    DamagedCase{"column without width", "COLUMN Name\n", "line 1: COLUMN must begin with \\width and a number"},
    DamagedCase{"column width not a number", "COLUMN \\widthx\\left A\n", "line 1: COLUMN must begin with \\width and a number"},
    DamagedCase{"column without alignment", "COLUMN \\width10\\middle A\n", "line 1: COLUMN needs \\left or \\right after its width"},
    DamagedCase{"column too wide", "COLUMN \\width99999999999999999999\\left A\n", "line 1: COLUMN is wider than the paper"},
    DamagedCase{"band without height", "USERTEXT hello\n", "line 1: USERTEXT must begin with \\z and a height in points"},
    DamagedCase{"band too tall", "USERTEXT \\z100000 x\n", "line 1: USERTEXT is taller than the page"},
    DamagedCase{"zero byte", std::string("PAGE A\nBOXTEXT a\0b\n", 18), "line 2: a zero byte: this is not a page-description file"},
    DamagedCase{"endless line", "BOXTEXT " + std::string(70000, 'x'), "line 1: line longer than 64 KiB"},
    DamagedCase{"too many cells", "ROW " + std::string(300, '\t'), "line 1: ROW has more than 256 cells"}));

TEST(PageDescriptionTest, RefusesFilesOverTheSizeLimit) {
  const std::string big(CPageDescription::kMaxFileSize + 1, '\n');
  EXPECT_THROW(ReadPageDescription(big), CPageDescriptionError);
}

}  // namespace
