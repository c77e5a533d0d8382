// kelrpt's compiler: a source compiles to the REPORT resources the program
// reads back, and faulty sources are refused with file and line.
#include <gtest/gtest.h>

#include "report/CRptTemplate.h"
#include "tools/lib/ReportTemplateCompiler.h"

namespace {

TEST(ReportTemplateCompiler, NestedFootersGoToTheirGroups) {
  const char* source =
      "report R1  # comment\n"
      "  filter \"!blank(2)\"\n"
      "  group 2100 200\n"
      "    calc \"sum(4)\"\n"
      "    text \"\\arial16 Title\"\n"
      "  group 2100 100\n"
      "    text \"Head\"\n"
      "  group 2100 50 key 8 descending\n"
      "  footer 2100 50\n"
      "    text \"\\datacol1 \"\n"
      "    text \"\\\"x\\\"\"\n"
      "  footer 2100 100\n"
      "    text \"Foot\"\n"
      "  footer 2100 150\n"
      "    text \"Total \\datacalc0\"\n"
      "report R2\n"
      "  group 1 1\n"
      "  footer 1 1\n"
      "  group 2 2\n"
      "  footer 2 2\n";
  const auto resources = keltools::CompileReportTemplates(source, "t.reports");
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].type, "REPORT");
  EXPECT_EQ(resources[0].name, "R1");
  const CRptTemplate t = CRptTemplate::Parse(resources[0].bytes);
  EXPECT_EQ(t.filter, "!blank(2)");
  ASSERT_EQ(t.groups.size(), 3u);
  EXPECT_EQ(t.groups[0].headerTemplate, "\\arial16 Title");
  EXPECT_EQ(t.groups[0].footerTemplate, "Total \\datacalc0");
  EXPECT_EQ(t.groups[0].footerHeight, 150);
  EXPECT_EQ(t.groups[0].calcSpec, std::string("sum(4)\0", 7));
  EXPECT_EQ(t.groups[1].footerTemplate, "Foot");
  EXPECT_EQ(t.groups[2].keyColumn, 8);
  EXPECT_EQ(t.groups[2].direction, -1);
  EXPECT_EQ(t.groups[2].footerTemplate, "\\datacol1 \"x\"");
  const CRptTemplate paired = CRptTemplate::Parse(resources[1].bytes);
  EXPECT_EQ(paired.groups[1].footerWidth, 2);
}

struct BadSource {
  const char* what;
  const char* source;
  const char* line;  // ":N:" expected in the message
};

class ReportTemplateCompilerRefuses : public ::testing::TestWithParam<BadSource> {};

TEST_P(ReportTemplateCompilerRefuses, NamesTheLine) {
  try {
    keltools::CompileReportTemplates(GetParam().source, "t.reports");
    FAIL() << GetParam().what;
  } catch (const keltools::ReportTemplateError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().line), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTemplateCompilerRefuses,
    ::testing::Values(BadSource{"one group", "report R\ngroup 1 1\nfooter 1 1\n", ":4:"},
                      BadSource{"missing footer", "report R\ngroup 1 1\ngroup 1 1\nfooter 1 1\n", ":5:"},
                      BadSource{"footer before a group", "report R\nfooter 1 1\n", ":2:"},
                      BadSource{"text before a group", "report R\ntext \"x\"\n", ":2:"},
                      BadSource{"bad number", "report R\ngroup 1x 1\n", ":2:"},
                      BadSource{"bad key", "report R\ngroup 1 1 sort 3\n", ":2:"},
                      BadSource{"unterminated text", "report R\ngroup 1 1\ntext \"abc\n", ":3:"},
                      BadSource{"unknown statement", "report R\ncolumn 1\n", ":2:"},
                      BadSource{"report twice",
                                "report R\ngroup 1 1\nfooter 1 1\ngroup 1 1\nfooter 1 1\nreport R\n", ":6:"},
                      BadSource{"filter outside a report", "filter \"x\"\n", ":1:"},
                      BadSource{"markup running into a data tag",
                                "report R\ngroup 1 1\ntext \"\\\\r\\\\format(0)\\\\datacol1\"\ngroup 1 1\nfooter 1 1\nfooter 1 1\n",
                                "blank between"}));

}  // namespace
