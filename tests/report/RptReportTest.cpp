// On-screen itemization reports built headless: the filter, the stable and
// numeric sort, group headers and footers with their calculators, template
// tags, the sections of an empty report, and the sample plan's investment and
// insurance reports from the base module's templates.
#include <gtest/gtest.h>

#include "../datasheet/FakeItemizeHost.h"
#include "../sample/SamplePlan.h"
#include "datasheet/CGridLayout.h"
#include "report/CRptReport.h"

namespace {

// An itemization of text columns 0-2 and a number column 3.
struct Fixture {
  FakeItemizeHost host;
  CGridLayout layout = MakeLayout({"", "", "", "#,##0.00"});
  CKelItemizeData data{host, "X", layout, ""};

  void Rows(const std::vector<std::vector<std::string>>& rows) {
    data.InsertRows(0, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) data.StoreCell(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  }
};

RptGroupSpec Group(std::string header, std::string footer, int key = -1, int direction = 1, std::string calc = {}) {
  RptGroupSpec g;
  g.keyColumn = key;
  g.direction = direction;
  g.headerTemplate = std::move(header);
  g.footerTemplate = std::move(footer);
  g.calcSpec = std::move(calc);
  return g;
}

std::vector<std::string> BodyTexts(const RptSections& s) {
  std::vector<std::string> out;
  for (const RptBodyLines& b : s.body) out.push_back(b.text);
  return out;
}

struct FilterCase {
  const char* filter;
  std::vector<int> rows;
};

class RptFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RptFilter, ShowsTheRowsThatPass) {
  Fixture f;
  f.Rows({{"a", "", "Yes", "1"}, {"b", "x", "Sure", "2"}, {"c", "y", "No", "3"}, {"", "", "", ""}, {"d", " ", " S", "4"}});
  CRptTemplate t;
  t.filter = GetParam().filter;
  t.groups = {Group("", ""), Group("", "")};
  CRptReport report(nullptr, f.data, f.layout, t);
  EXPECT_EQ(report.CollectRows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RptFilter,
    ::testing::Values(FilterCase{"", {0, 1, 2, 4}},  // the blank row never shows
                      FilterCase{"blank(1)", {0, 4}}, FilterCase{"!blank(1)", {1, 2}},
                      FilterCase{"match(2,YS)", {0, 1}}, FilterCase{"!match(2,YS)", {2, 4}},
                      FilterCase{"match(2, S)", {1, 4}},  // the blank counts as a character
                      FilterCase{"!blank(1) match(2,YS)", {1}}, FilterCase{"rows with !blank(1) and !match(2,N)", {1}},
                      FilterCase{"match(9,a)", {}}, FilterCase{"blank(9)", {0, 1, 2, 4}}));

struct SortCase {
  const char* name;
  int column;
  int direction;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> order;
};

class RptSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(RptSort, OrdersTheRows) {
  Fixture f;
  f.Rows(GetParam().rows);
  CRptTemplate t;
  t.groups = {Group("", ""), Group("", ""), Group("", "", GetParam().column, GetParam().direction)};
  CRptReport report(nullptr, f.data, f.layout, t);
  EXPECT_EQ(report.CollectRows(), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RptSort,
    ::testing::Values(
        SortCase{"text_ascending_stable", 0, 1, {{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}}, {1, 3, 0, 2}},
        SortCase{"text_descending_stable", 0, -1, {{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}}, {0, 2, 1, 3}},
        SortCase{"number_column", 3, 1, {{"a", "", "", "10"}, {"b", "", "", "9"}, {"c", "", "", "100"}}, {1, 0, 2}},
        SortCase{"numbers_in_a_text_column", 1, 1, {{"a", "10"}, {"b", "9"}, {"c", "9.5"}}, {1, 2, 0}},
        SortCase{"mixed_text_by_bytes", 1, 1, {{"a", "10"}, {"b", "9x"}, {"c", "1"}}, {2, 0, 1}},
        SortCase{"numbers_before_texts", 1, 1, {{"a", "1x"}, {"b", "10"}, {"c", "9"}, {"d", "Z"}}, {2, 1, 0, 3}},
        SortCase{"bytes_case_sensitive", 0, 1, {{"b"}, {"B"}, {"a"}}, {1, 2, 0}},
        SortCase{"direction_zero_keeps_order", 0, 0, {{"b"}, {"a"}, {"c"}}, {0, 1, 2}},
        SortCase{"key_outside_the_columns", 9, 1, {{"b"}, {"a"}}, {0, 1}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(RptReport, BreakLevelsWriteHeadersFootersAndTotals) {
  Fixture f;
  f.Rows({{"x1", "", "B", "10"}, {"x2", "", "A", "1"}, {"x3", "", "B", "20"}, {"x4", "", "A", "2"}});
  CRptTemplate t;
  t.groups = {Group("Title", "All \\datacalc0", -1, 1, std::string("sum(3)\0", 7)),
              Group("Page head", "Page foot"),
              Group("[\\datacol2]", "Total \\datacol2 : \\datacalc0", 2, 1, std::string("sum(3)\0", 7)),
              Group("", "\\datacol0")};
  CRptReport report(nullptr, f.data, f.layout, t);
  const RptSections s = report.BuildLines();
  EXPECT_EQ(s.title.text, "Title");
  EXPECT_EQ(s.header.text, "Page head");
  EXPECT_EQ(s.footer.text, "Page foot");
  EXPECT_EQ(s.closing.text, "All 33");
  EXPECT_EQ(BodyTexts(s), (std::vector<std::string>{"[A]", "x2", "x4", "Total A: 3", "[B]", "x1", "x3", "Total B: 30"}));
  for (const RptBodyLines& b : s.body) EXPECT_EQ(b.lineHeight, CRptReport::kBodyLineHeight);
}

TEST(RptReport, NestedLevelsCloseInnermostFirst) {
  Fixture f;
  f.Rows({{"a", "1", "", "1"}, {"a", "2", "", "2"}, {"b", "2", "", "4"}});
  CRptTemplate t;
  t.groups = {Group("", ""), Group("", ""),
              Group("<\\datacol0>", "</\\datacol0 =\\datacalc0>", 0, 1, std::string("sum(3)\0", 7)),
              Group("<\\datacol1>", "</\\datacol1 =\\datacalc0>", 1, 1, std::string("sum(3)\0", 7)),
              Group("", "")};
  CRptReport report(nullptr, f.data, f.layout, t);
  EXPECT_EQ(BodyTexts(report.BuildLines()),
            (std::vector<std::string>{"<a>", "<1>", "</1=1>", "<2>", "</2=2>", "</a=3>", "<b>", "<2>", "</2=4>", "</b=4>"}));
}

TEST(RptReport, NoRowsStillGiveTitleHeaderFooterAndClosing) {
  Fixture f;
  f.Rows({{"", "", "", ""}});
  CRptTemplate t;
  t.groups = {Group("Title [\\datacol0]", "Closing"), Group("Head", "Foot"), Group("", "detail \\datacol0")};
  CRptReport report(nullptr, f.data, f.layout, t);
  const RptSections s = report.BuildLines();
  EXPECT_TRUE(s.title.set);
  EXPECT_EQ(s.title.text, "Title []");
  EXPECT_EQ(s.header.text, "Head");
  EXPECT_EQ(s.footer.text, "Foot");
  EXPECT_EQ(s.closing.text, "Closing");
  EXPECT_TRUE(s.body.empty());
}

struct ExpandCase {
  const char* text;
  const char* expected;
};

class RptExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(RptExpand, ReplacesTheTags) {
  Fixture f;
  f.Rows({{"Acme", "x", "", "1234567.5"}});
  CRptTemplate t;
  t.groups = {Group("", ""), Group("", "")};
  CRptReport report(nullptr, f.data, f.layout, t);
  CRptGroup& g = *report.GetGroups()[0];
  g.SetCalcSpec(std::string("sum(3)\0", 7));
  g.AccumulateRow(0);
  EXPECT_EQ(g.ExpandTemplate(GetParam().text, 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RptExpand,
    ::testing::Values(ExpandCase{"\\datacol0 Inc.", "AcmeInc."},       // the blank ending a tag is the tag's
                      ExpandCase{"\\datacol0\\b+ bold", "Acme\\b+ bold"},  // markup stays for the view
                      ExpandCase{"\\format(#,##0)\\datacol3", "1,234,567.50"},
                      ExpandCase{"\\datacol3", "1234567.50"},
                      ExpandCase{"\\format(#,##0.00)\\datacalc0", "1,234,567.50"},
                      ExpandCase{"\\datacalc7|", "|"},                  // no such calculator
                      ExpandCase{"\\datacol99|", "|"},                  // no such column
                      ExpandCase{"\\DataCol0", "\\DataCol0"},           // tags are case-sensitive
                      ExpandCase{"\\`UNKNOWN_ITEM |", "|"},
                      ExpandCase{"a\\\\b", "a\\\\b"},
                      ExpandCase{"\\datacol", ""},
                      ExpandCase{"end\\", "end\\"}));

TEST(RptReport, ChoiceCodesShowTheirDescriptions) {
  Fixture f;
  f.layout.SetChoiceSpec(2, "YS;Client,Spouse");
  f.Rows({{"a", "Y"}, {"b", "S"}, {"c", "Q"}});
  CRptTemplate t;
  t.groups = {Group("", ""), Group("", ""), Group("", "\\datacol1")};
  CRptReport report(nullptr, f.data, f.layout, t);
  // A code the list does not describe shows as stored.
  EXPECT_EQ(BodyTexts(report.BuildLines()), (std::vector<std::string>{"Client", "Spouse", "Q"}));
}

// --- the sample plan's reports --------------------------------------------------------

class SampleReports : public ::testing::Test {
 protected:
  sampletest::CSamplePlan plan{"Sample.kel"};

  RptSections Build(const std::string& itemization, const std::string& form) {
    CKelDoc32& doc = *plan.doc;
    const ItemizeId id = doc.FindItemization(itemization, TRUE);
    EXPECT_NE(id, 0);
    CKelItemizeData& data = doc.GetItemization(id, itemization);
    doc.FinishPendingWork();
    doc.GetDefaultLayout(id, m_layout);
    ResourceData res = doc.GetHost().GetBaseModule()->Find("REPORT", form);
    EXPECT_TRUE(res) << form;
    m_report = std::make_unique<CRptReport>(&doc, data, m_layout, CRptTemplate::Parse(res.Bytes()));
    RptSections s = m_report->BuildLines();
    doc.ReleaseItemization(id);
    return s;
  }

  CGridLayout m_layout;
  std::unique_ptr<CRptReport> m_report;
};

TEST_F(SampleReports, EveryTemplateOfTheBaseModuleBuilds) {
  ASSERT_TRUE(plan.opened);
  for (const char* form : {"F_INVRPT", "F_INVHLD", "F_INVBAL", "F_RETBAL", "F_MMFBAL", "F_URCAPG", "F_RLCAPG",
                           "F_ANRRSP", "F_INVACCT"}) {
    const RptSections s = Build("INVESTMENTS2", form);
    EXPECT_TRUE(s.title.set) << form;
    EXPECT_FALSE(s.header.text.empty()) << form;
  }
  EXPECT_FALSE(Build("INSURANCE", "F_LIFINS").body.empty());
}

TEST_F(SampleReports, HoldingsByAccountGroupTheSampleRows) {
  ASSERT_TRUE(plan.opened);
  const RptSections s = Build("INVESTMENTS2", "F_INVHLD");
  std::vector<std::string> accounts;
  for (const RptBodyLines& b : s.body)
    if (b.text.find("\\b+ \\m0.0 ") != std::string::npos) accounts.push_back(b.text.substr(b.text.find("\\m0.0 ") + 6));
  // Accounts in byte order, each once.
  ASSERT_EQ(accounts.size(), 5u);
  EXPECT_EQ(accounts[0].substr(0, 15), "Joint brokerage");
  EXPECT_EQ(accounts[1].substr(0, 13), "Maria's 403(b");
  EXPECT_EQ(accounts[4].substr(0, 21), "Robert's rollover IRA");
  // 11 holdings + 5 headers + 5 totals.
  EXPECT_EQ(s.body.size(), 21u);
  // The closing total is the sum of every holding's value (units x price).
  EXPECT_NE(s.closing.text.find("1,513,000.00"), std::string::npos) << s.closing.text;
}

TEST_F(SampleReports, TheSummaryShowsThePlanValuesItNames) {
  ASSERT_TRUE(plan.opened);
  const RptSections s = Build("INVESTMENTS2", "F_INVRPT");
  const std::string name = plan.Text("CLIENT_FULL_NAME");
  ASSERT_FALSE(name.empty());
  EXPECT_NE(s.title.text.find("Prepared for " + name), std::string::npos) << s.title.text;
  EXPECT_TRUE(m_report->ShowsVariable(plan.doc->FindData("CLIENT_FULL_NAME")));
  EXPECT_FALSE(m_report->ShowsVariable(plan.doc->FindData("INFLATION_RATE")));
}

TEST_F(SampleReports, LiquidBalancesShowOnlyLiquidHoldings) {
  ASSERT_TRUE(plan.opened);
  const RptSections s = Build("INVESTMENTS2", "F_MMFBAL");
  ASSERT_EQ(s.body.size(), 1u);
  EXPECT_NE(s.body[0].text.find("Money Market Fund"), std::string::npos);
  EXPECT_NE(s.closing.text.find("30,000.00"), std::string::npos) << s.closing.text;
}

TEST_F(SampleReports, LifeInsuranceListsPoliciesByInsuredLargestFirst) {
  ASSERT_TRUE(plan.opened);
  const RptSections s = Build("INSURANCE", "F_LIFINS");
  std::vector<std::string> texts = BodyTexts(s);
  ASSERT_EQ(texts.size(), 7u) << ::testing::PrintToString(texts);  // two insured: header, policies, total each
  // Insured in code order (S before Y), each one's policies largest first.
  EXPECT_NE(texts[0].find("Insured: S"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("school district"), std::string::npos);
  EXPECT_NE(texts[2].find("144,000"), std::string::npos) << texts[2];
  EXPECT_NE(texts[4].find("Cascade Life"), std::string::npos);
  EXPECT_NE(texts[5].find("Group life (firm)"), std::string::npos);
  EXPECT_NE(texts[6].find("2,370,000"), std::string::npos) << texts[6];
  EXPECT_NE(s.closing.text.find("2,514,000"), std::string::npos) << s.closing.text;
}

}  // namespace
