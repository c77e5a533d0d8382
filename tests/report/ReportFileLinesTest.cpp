// The line helpers every reader of report files shares: a section line's
// title, trimming, and lines read with their line feeds.
#include <gtest/gtest.h>

#include <sstream>

#include "report/ReportFileLines.h"

namespace {

TEST(ReportFileLines, ASectionTitleIsTheTrimmedTextBeforeTheSourceOrTheLineEnd) {
  const struct {
    const char* line;
    const char* title;
  } cases[] = {
      {"..section Investments\n", "Investments"},
      {"..section   Estate Taxes \t\r\n", "Estate Taxes"},
      {"..section Notes \"/reports/base.win\"\n", "Notes"},
      {"..section Notes\"no blank\"", "Notes"},
      {"..section \n", ""},
      {"..section \"only a source\"\n", ""},
      {"..section R\xE9sum\xE9\n", "R\xE9sum\xE9"},  // cp1252 letters kept as they are
      {"..SECTION Upper\n", "Upper"},
  };
  for (const auto& c : cases) EXPECT_EQ(kel::SectionTitle(c.line), c.title) << c.line;
}

TEST(ReportFileLines, TrimmingTakesBlanksTabsAndLineEndsOnly) {
  EXPECT_EQ(kel::TrimReportText(" \t a b \r\n"), "a b");
  EXPECT_EQ(kel::TrimReportText("\v x \f"), "\v x \f");
  EXPECT_EQ(kel::TrimReportText(" \r\n\t"), "");
}

TEST(ReportFileLines, LinesKeepTheirLineFeedButTheLastWithoutOne) {
  std::istringstream in("one\r\ntwo\n\nlast");
  std::vector<std::string> lines;
  for (std::string line; kel::ReadReportLine(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\r\n", "two\n", "\n", "last"}));
}

}  // namespace
