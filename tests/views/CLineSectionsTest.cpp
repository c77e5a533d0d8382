// The formatted-text view's sections: body lines cut at new-line tags, the
// screen page height, and pagination with the closing part on the last page
// or on a page of its own.
#include <gtest/gtest.h>

#include "platform/KelExceptions.h"
#include "views/CLineSections.h"

namespace {

TEST(LineSectionsTest, BodyLinesAreCutAfterNewLineTags) {
  CLineSections s;
  s.AddBodyLines("one\\n12 two\\newline\\b1 x\\n three\\n4 rest\\n5 more", 1000, 200, 50);
  ASSERT_EQ(s.GetBodyLineCount(), 4u);
  EXPECT_EQ(s.GetSection(LineSectionKind::Body, 0), "one\\n12 ");
  EXPECT_EQ(s.GetSection(LineSectionKind::Body, 1), "two\\newline\\b1 x\\n ");  // \newline is not a cut
  EXPECT_EQ(s.GetSection(LineSectionKind::Body, 2), "three\\n4 ");
  EXPECT_EQ(s.GetSection(LineSectionKind::Body, 3), "rest\\n5 more");           // the last takes the rest
  EXPECT_EQ(s.GetSectionSize(LineSectionKind::Body), (KelSize{1000, 50}));
  EXPECT_THROW(s.GetSection(LineSectionKind::Body, 4), CInvalidArgException);
  s.AddBodyLines("x", 10, 100, 0);  // no line height: nothing
  s.AddBodyLines("short", 10, 100, 50);
  EXPECT_EQ(s.GetSection(LineSectionKind::Body, 5), "");  // more lines than tags
}

TEST(LineSectionsTest, ScreenPageHeight) {
  CLineSections s;
  EXPECT_EQ(s.ScreenPageHeight(), 3300);
  s.SetTitle("t", 100, 100);
  s.SetFooter("f", 100, 50);
  s.AddBodyLines("", 100, 4000, 40);
  EXPECT_EQ(s.ScreenPageHeight(), 100 + 50 + 300 + 4000);
  s.SetClosing("c", 100, 0x7FFFFFF0);
  EXPECT_EQ(s.ScreenPageHeight(), 32767);
  const auto placed = s.ScreenLayout();
  ASSERT_EQ(placed.size(), 2u + 100 + 2);
  EXPECT_EQ(placed[0].rect, (KelRect{0, 75, 100, 175}));
  EXPECT_EQ(placed[2].rect.top, 175);  // the first body line under the empty header
}

// Printable height 1000, footer 100: usable bottom 900. Lines of 100 from
// y 75 (+ title 100 on the first page, + header 50).
class PaginateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.SetTitle("title", 500, 100);
    s.SetHeader("header", 500, 50);
    s.SetFooter("footer", 500, 100);
  }
  CLineSections s;
};

TEST_F(PaginateTest, BodyOverTwoPagesClosingOnTheLast) {
  s.AddBodyLines("", 500, 1000, 100);  // 10 lines
  s.SetClosing("closing", 500, 100);
  const auto starts = s.Paginate(1000);
  // Page 1 from 225: lines end at 325..825, after 825 less than a line is left.
  // Page 2 from 125: lines 6..9 end at 525, closing fits.
  ASSERT_EQ(starts, (std::vector<std::uint16_t>{0, 6}));
  const auto page2 = s.PrintLayout(starts, 1, 1000);
  ASSERT_EQ(page2.size(), 1u + 4 + 1 + 1);
  EXPECT_EQ(page2[0].kind, LineSectionKind::Header);
  EXPECT_EQ(page2[1].index, 6u);
  EXPECT_EQ(page2[5].kind, LineSectionKind::Closing);
  EXPECT_EQ(page2[6].kind, LineSectionKind::Footer);
  EXPECT_EQ(page2[6].rect.top, 900);
  const auto page1 = s.PrintLayout(starts, 0, 1000);
  EXPECT_EQ(page1[0].kind, LineSectionKind::Title);
  EXPECT_EQ(page1.size(), 2u + 6 + 1);  // no closing on page 1
}

TEST_F(PaginateTest, ClosingThatDoesNotFitGetsAPageOfItsOwn) {
  s.AddBodyLines("", 500, 600, 100);  // 6 lines fill page 1 to 825
  s.SetClosing("closing", 500, 200);
  const auto starts = s.Paginate(1000);
  ASSERT_EQ(starts, (std::vector<std::uint16_t>{0, CLineSections::kClosingOnlyPage}));
  const auto last = s.PrintLayout(starts, 1, 1000);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0].kind, LineSectionKind::Header);
  EXPECT_EQ(last[1].kind, LineSectionKind::Closing);
  EXPECT_EQ(last[2].kind, LineSectionKind::Footer);
  EXPECT_EQ(s.PageBodyRange(starts, 0), (std::pair<std::size_t, std::size_t>{0, 6}));
}

TEST_F(PaginateTest, EveryPageHoldsALineAndTallPartsStillEnd) {
  s.AddBodyLines("", 500, 5000, 1000);  // lines taller than the page
  s.SetClosing("closing", 500, 5000);   // taller than any page
  const auto starts = s.Paginate(1000);
  ASSERT_EQ(starts, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, CLineSections::kClosingOnlyPage}));
  EXPECT_TRUE(s.PrintLayout(starts, 6, 1000).empty());
  CLineSections empty;
  EXPECT_EQ(empty.Paginate(1000), (std::vector<std::uint16_t>{0}));
}

}  // namespace
