// The document's Monte Carlo analysis: the plan read from small dictionary
// documents (indices, limits, missing names and blanks), the results written
// under the change rule, the progress display, the pending-work hook, and a
// full run over the sample data set QUVDBS.DLL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/MonteCarloScenario.h"
#include "document/CDate.h"
#include "document/CQuvDoc32.h"
#include "document/CTvqQuvDoc.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/document/ItemizationFixture.h"

namespace {

// A host that records the progress display and the wait cursor in order.
class CProgressHost : public CFakeHost {
 public:
  std::vector<std::string> events;
  std::string folder;
  void ShowProgress(const char* text) override { events.push_back(text ? std::string("show ") + text : "hide"); }
  void StepProgress(int target) override { events.push_back("step " + std::to_string(target)); }
  void BeginWaitCursor() override { events.push_back("wait"); }
  void EndWaitCursor() override { events.push_back("end wait"); }
  std::string GetProgramFolder() const override { return folder; }
};

const char* const kResultNames[] = {"MC_SUCCESS_RATE", "MC_DELTA_WEALTH", "MC_DELTA_INCOME_POST_RET",
                                    "MC_DELTA_INCOME_PRE_RET"};

// Every variable the analysis reads and writes, all stored; the yearly
// arrays reach past the 80 years read.
const char kPlanSet[] = R"(
page 1 number
  TODAYSDATE_YEAR
  CLN_YR_OF_DEATH
  SPS_YR_OF_DEATH
  C1_CHARITY_PP
  S1_CHARITY_PP
  C2_CHARITY_PP
  S2_CHARITY_PP
  MC_AMOUNT_TO_HEIRS
  INFLATION_RATE
  NR_OF_RETIRE_YRS
  YRS_TIL_RETIRE
  MC_TOTAL_INVEST_ASSETS
  MC_INVESTMENTS_AVAILABLE
  MC_TOTAL_QUALIFIED_PLANS
  TOTAL_ROTH_PLANS
  MC_AVERAGE_TAX_BRACKET
  MC_OVERALL_ROR
  MC_STANDARD_DEVIATION
  MC_SEED
  MC_TARGET_POS
  MONTE_CARLO_NET_INCOME[90]
  EF_INVESTED_FUNDS_COSTS_TOTAL[90]
  OGF_FUNDED_TOTAL[90]
  TAX_DEFERRED_CONTRIBUTIONS[90]
  ROTH_IRA_CONTRIBUTIONS[90]
  MC_SUCCESS_RATE[2]
  MC_DELTA_WEALTH[2]
  MC_DELTA_INCOME_POST_RET[2]
  MC_DELTA_INCOME_PRE_RET[2]
)";

// Only today's year, the balances, the heirs' amount and the results:
// everything else is unknown to the dictionary.
const char kBareSet[] = R"(
page 1 number
  TODAYSDATE_YEAR
  MC_INVESTMENTS_AVAILABLE
  MC_TOTAL_QUALIFIED_PLANS
  TOTAL_ROTH_PLANS
  MC_AMOUNT_TO_HEIRS
  MC_SUCCESS_RATE[2]
  MC_DELTA_WEALTH[2]
  MC_DELTA_INCOME_POST_RET[2]
  MC_DELTA_INCOME_PRE_RET[2]
)";

// A document over one dictionary, with views whose hints are logged; it
// records when its itemization work runs relative to the analysis.
class CPlanDoc : public CQuvDoc32 {
 public:
  using CQuvDoc32::CQuvDoc32;
  std::vector<std::string> itemizationRuns;  // the success rate seen by each
  void FinishItemizationWork() override {
    double rate = 0;
    GetNumberByName("MC_SUCCESS_RATE[0]", rate);
    itemizationRuns.push_back(IsMissing(rate) ? "before" : "after");
  }
};

class MonteCarloDocTest : public ::testing::Test {
 protected:
  MonteCarloDocTest() { doc.AddView(&view); }
  ~MonteCarloDocTest() override { doc.RemoveView(&view); }
  void Open(const char* source) {
    module = PackModule(CompileSource(source), "PLAN.DLL");
    host.modules = {{module.get(), "PLAN"}};
    doc.DeleteContents();
  }
  // A household saving for 5 years, then drawing for 25.
  void FillPlan() {
    const std::pair<const char*, double> values[] = {
        {"TODAYSDATE_YEAR", 2026}, {"CLN_YR_OF_DEATH", 2050}, {"SPS_YR_OF_DEATH", 2056},
        {"C1_CHARITY_PP", 10000}, {"S2_CHARITY_PP", 30000}, {"MC_AMOUNT_TO_HEIRS", 100000},
        {"INFLATION_RATE", 0.03}, {"NR_OF_RETIRE_YRS", 25}, {"YRS_TIL_RETIRE", 5},
        {"MC_TOTAL_INVEST_ASSETS", 900000}, {"MC_INVESTMENTS_AVAILABLE", 300000},
        {"MC_TOTAL_QUALIFIED_PLANS", 500000}, {"TOTAL_ROTH_PLANS", 100000},
        {"MC_AVERAGE_TAX_BRACKET", 0.22}, {"MC_OVERALL_ROR", 0.06}, {"MC_STANDARD_DEVIATION", 0.1},
        {"MC_SEED", 77}, {"MC_TARGET_POS", 0.9},
    };
    for (const auto& [name, value] : values) ASSERT_TRUE(doc.SetNumberByName(name, value)) << name;
    for (int t = 1; t <= 30; ++t) doc.SetNumberIndexed("MONTE_CARLO_NET_INCOME", t, t <= 5 ? 20000 : -55000);
    for (int k = 0; k < 5; ++k) doc.SetNumberIndexed("TAX_DEFERRED_CONTRIBUTIONS", k, 20000);
  }
  double Read(const std::string& name) {
    double value = 0;
    doc.GetNumberByName(name, value);
    return value;
  }
  std::vector<double> Results() {
    std::vector<double> out;
    for (int scenario = 0; scenario < 2; ++scenario)
      for (const char* name : kResultNames) out.push_back(Read(kel::FormatC("%s[%d]", name, scenario)));
    return out;
  }
  int ChangeHints() const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const HintRecord& r) { return r.hint == HINT_VARIABLE_CHANGED; }));
  }

  std::unique_ptr<CPeModule> module;
  CProgressHost host;
  std::vector<HintRecord> log;
  CFakeView view{log};
  CScriptedMessages messages;
  CPlanDoc doc{&messages, &host};
};

// Missing values compare equal to each other here.
void ExpectSameResults(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsMissing(a[i])) EXPECT_TRUE(IsMissing(b[i])) << i;
    else EXPECT_EQ(a[i], b[i]) << i;
  }
}

TEST_F(MonteCarloDocTest, ThePlanIsReadFromTheNamedVariables) {
  Open(kPlanSet);
  FillPlan();
  doc.SetNumberIndexed("EF_INVESTED_FUNDS_COSTS_TOTAL", 3, 700);
  doc.SetNumberIndexed("OGF_FUNDED_TOTAL", 4, 900);
  doc.SetNumberIndexed("ROTH_IRA_CONTRIBUTIONS", 2, 6000);
  const MonteCarloPlan plan = doc.ReadMonteCarloPlan();
  const std::pair<double MonteCarloPlan::*, double> expected[] = {
      {&MonteCarloPlan::todaysYear, 2026}, {&MonteCarloPlan::clientDeathYear, 2050},
      {&MonteCarloPlan::spouseDeathYear, 2056}, {&MonteCarloPlan::clientFirstCharity, 10000},
      {&MonteCarloPlan::spouseSecondCharity, 30000}, {&MonteCarloPlan::amountToHeirs, 100000},
      {&MonteCarloPlan::inflationRate, 0.03}, {&MonteCarloPlan::retirementYears, 25},
      {&MonteCarloPlan::yearsUntilRetirement, 5}, {&MonteCarloPlan::totalInvestedAssets, 900000},
      {&MonteCarloPlan::investmentsAvailable, 300000}, {&MonteCarloPlan::qualifiedPlans, 500000},
      {&MonteCarloPlan::rothPlans, 100000}, {&MonteCarloPlan::averageTaxBracket, 0.22},
      {&MonteCarloPlan::overallReturn, 0.06}, {&MonteCarloPlan::standardDeviation, 0.1},
      {&MonteCarloPlan::seed, 77}, {&MonteCarloPlan::targetPosition, 0.9},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(plan.*expected[i].first, expected[i].second) << i;
  EXPECT_TRUE(IsMissing(plan.spouseFirstCharity));  // blank stays missing
  ASSERT_EQ(plan.years.size(), 30u);
  EXPECT_EQ(plan.years[0].netIncome, 20000);   // year 1 is element 1
  EXPECT_EQ(plan.years[29].netIncome, -55000);
  EXPECT_EQ(plan.years[2].investedFundsCosts, 700);  // year 3
  EXPECT_EQ(plan.years[3].fundedTotal, 900);         // year 4
  EXPECT_EQ(plan.years[2].rothContribution, 6000);  // year 3 reads element 2
  EXPECT_EQ(plan.years[4].taxDeferredContribution, 20000);  // year 5 reads element 4
  EXPECT_TRUE(IsMissing(plan.years[5].taxDeferredContribution));
}

TEST_F(MonteCarloDocTest, YearsEndAtTheFirstBlankNetIncomeAndAfterEighty) {
  Open(kPlanSet);
  for (int t = 1; t < 90; ++t) {
    doc.SetNumberIndexed("MONTE_CARLO_NET_INCOME", t, -t);
    doc.SetNumberIndexed("EF_INVESTED_FUNDS_COSTS_TOTAL", t, 1);
  }
  MonteCarloPlan plan = doc.ReadMonteCarloPlan();
  ASSERT_EQ(plan.years.size(), 80u);
  EXPECT_EQ(plan.years[29].investedFundsCosts, 1);               // year 30: costs count
  EXPECT_TRUE(IsMissing(plan.years[30].investedFundsCosts));     // year 31: not read

  doc.SetNumberIndexed("MONTE_CARLO_NET_INCOME", 4, MISSING_VALUE);
  EXPECT_EQ(doc.ReadMonteCarloPlan().years.size(), 3u);
  doc.SetNumberIndexed("MONTE_CARLO_NET_INCOME", 1, MISSING_VALUE);
  EXPECT_TRUE(doc.ReadMonteCarloPlan().years.empty());
}

TEST_F(MonteCarloDocTest, NamesTheDictionaryLacksKeepThePresetsAndABlankTargetStaysMissing) {
  Open(kBareSet);
  MonteCarloPlan plan = doc.ReadMonteCarloPlan();
  EXPECT_EQ(plan.targetPosition, 0.95);
  EXPECT_TRUE(IsMissing(plan.inflationRate));
  EXPECT_TRUE(IsMissing(plan.seed));

  Open(kPlanSet);
  EXPECT_TRUE(IsMissing(doc.ReadMonteCarloPlan().targetPosition));
  FillPlan();
  doc.SetNumberByName("MC_TARGET_POS", MISSING_VALUE);
  doc.RunMonteCarloAnalysis();
  EXPECT_FALSE(IsMissing(Read("MC_SUCCESS_RATE[0]")));
  EXPECT_TRUE(IsMissing(Read("MC_DELTA_WEALTH[0]")));
  EXPECT_TRUE(IsMissing(Read("MC_DELTA_INCOME_PRE_RET[1]")));
}

// Without yearly figures each trial ends with the sum of the balances
// (600,000), so the heirs' amount alone decides scenario 0.
TEST_F(MonteCarloDocTest, WithoutYearsTheBalancesDecideTheSuccessRate) {
  struct Case {
    double heirs;
    double successWith;
  };
  const Case cases[] = {{500000, 1.0}, {600000, 1.0}, {700000, 0.0}};
  for (const Case& c : cases) {
    Open(kBareSet);
    doc.SetNumberByName("TODAYSDATE_YEAR", 2026);
    doc.SetNumberByName("MC_INVESTMENTS_AVAILABLE", 100000);
    doc.SetNumberByName("MC_TOTAL_QUALIFIED_PLANS", 200000);
    doc.SetNumberByName("TOTAL_ROTH_PLANS", 300000);
    doc.SetNumberByName("MC_AMOUNT_TO_HEIRS", c.heirs);
    doc.RunMonteCarloAnalysis();
    EXPECT_EQ(Read("MC_SUCCESS_RATE[0]"), c.successWith) << c.heirs;
    EXPECT_EQ(Read("MC_SUCCESS_RATE[1]"), 1.0) << c.heirs;
    // No inflation rate and no years: nothing to discount over, nothing to spread.
    EXPECT_EQ(Read("MC_DELTA_WEALTH[1]"), 600000) << c.heirs;
  }
}

TEST_F(MonteCarloDocTest, WritesWhatTheScenariosComputeForIndexZeroAndOne) {
  Open(kPlanSet);
  FillPlan();
  const auto expected = RunMonteCarloScenarios(doc.ReadMonteCarloPlan());
  doc.RunMonteCarloAnalysis();
  for (int s = 0; s < 2; ++s) {
    const MonteCarloScenarioResult& r = expected[static_cast<std::size_t>(s)];
    EXPECT_EQ(Read(kel::FormatC("MC_SUCCESS_RATE[%d]", s)), r.successRate);
    EXPECT_EQ(Read(kel::FormatC("MC_DELTA_WEALTH[%d]", s)), r.deltaWealth);
    EXPECT_EQ(Read(kel::FormatC("MC_DELTA_INCOME_POST_RET[%d]", s)), r.deltaIncomePostRetirement);
    EXPECT_EQ(Read(kel::FormatC("MC_DELTA_INCOME_PRE_RET[%d]", s)), r.deltaIncomePreRetirement);
  }
  // The bequests and charity only raise scenario 0's target.
  EXPECT_LE(Read("MC_SUCCESS_RATE[0]"), Read("MC_SUCCESS_RATE[1]"));
  EXPECT_LT(Read("MC_DELTA_WEALTH[0]"), Read("MC_DELTA_WEALTH[1]"));
}

TEST_F(MonteCarloDocTest, AMissingInflationRateFailsEveryTrialAndLeavesTheRestMissing) {
  Open(kPlanSet);
  FillPlan();
  doc.SetNumberByName("INFLATION_RATE", MISSING_VALUE);
  doc.RunMonteCarloAnalysis();
  const std::vector<double> results = Results();
  EXPECT_EQ(results[0], 0.0);
  EXPECT_EQ(results[4], 0.0);
  for (std::size_t i : {1u, 2u, 3u, 5u, 6u, 7u}) EXPECT_TRUE(IsMissing(results[i])) << i;
}

TEST_F(MonteCarloDocTest, ASecondRunOnAnUnchangedDocumentWritesNothing) {
  Open(kPlanSet);
  FillPlan();
  doc.RunMonteCarloAnalysis();
  const std::vector<double> first = Results();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_GT(ChangeHints(), 0);

  doc.SetModifiedFlag(FALSE);
  log.clear();
  doc.RunMonteCarloAnalysis();
  ExpectSameResults(first, Results());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(ChangeHints(), 0);

  // A changed input changes the results again.
  doc.SetNumberByName("MC_SEED", 78);
  doc.SetModifiedFlag(FALSE);
  log.clear();
  doc.RunMonteCarloAnalysis();
  EXPECT_TRUE(doc.IsModified());
  EXPECT_NE(Results()[1], first[1]);
}

TEST_F(MonteCarloDocTest, ResultsTheDictionaryLacksAreNotWritten) {
  Open(R"(
page 1 number
  MC_INVESTMENTS_AVAILABLE
)");
  doc.SetNumberByName("MC_INVESTMENTS_AVAILABLE", 1000);
  doc.SetModifiedFlag(FALSE);
  doc.RunMonteCarloAnalysis();
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(MonteCarloDocTest, TheCommandShowsProgressAndTheWaitCursorAroundTheRun) {
  Open(kPlanSet);
  FillPlan();
  doc.OnToolsRunMonteCarlo();
  const std::vector<std::string> expected = {"show Generating Monte Carlo results", "wait", "step 40", "step 70",
                                             "step 100", "end wait", "hide"};
  EXPECT_EQ(host.events, expected);
  EXPECT_FALSE(IsMissing(Read("MC_SUCCESS_RATE[0]")));
}

TEST_F(MonteCarloDocTest, PendingWorkFinishesTheItemizationsThenRunsTheAnalysis) {
  Open(kPlanSet);
  FillPlan();
  doc.FinishPendingWork();
  EXPECT_EQ(doc.itemizationRuns, std::vector<std::string>{"before"});
  EXPECT_FALSE(IsMissing(Read("MC_SUCCESS_RATE[0]")));
  EXPECT_EQ(host.events.front(), "show Generating Monte Carlo results");

  // Before a report on an unchanged plan: nothing changes.
  doc.SetModifiedFlag(FALSE);
  doc.FinishPendingWork();
  EXPECT_FALSE(doc.IsModified());
}

// The sample household over the real data set: its plan comes from the
// dictionary's defaults.
class SampleMonteCarloTest : public ::testing::Test {
 protected:
  SampleMonteCarloTest() : module(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")) {
    host.folder = KEL_PROGRAM_DIR;
    host.modules = {{module.get(), "QUVDBS"}};
    doc.OnNewDocument();
  }
  double Read(const char* name) {
    double value = 0;
    doc.GetNumberByName(name, value);
    return value;
  }
  std::unique_ptr<CPeModule> module;
  CProgressHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
};

// The sample household's client file: the plan's inputs come from its data
// and its investment itemization (holdings of Clients/Sample.txt: 623,000
// taxable, 830,000 in IRAs and workplace plans, 60,000 in a Roth IRA).
TEST(SampleHouseholdMonteCarloTest, TheSampleHouseholdGetsMeaningfulResults) {
  std::unique_ptr<CPeModule> data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost host;
  host.folder = KEL_PROGRAM_DIR;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  auto read = [&](const char* name) {
    double value = 0;
    doc.GetNumberByName(name, value);
    return value;
  };
  const MonteCarloPlan plan = doc.ReadMonteCarloPlan();
  EXPECT_EQ(plan.years.size(), 36u);  // 7 years to retirement, 29 until the later death (2062)
  EXPECT_EQ(plan.inflationRate, 0.03);
  EXPECT_EQ(plan.targetPosition, 0.95);
  EXPECT_EQ(plan.totalInvestedAssets, 1513000);
  EXPECT_EQ(plan.investmentsAvailable, 623000);
  EXPECT_EQ(plan.qualifiedPlans, 830000);
  EXPECT_EQ(plan.rothPlans, 60000);
  EXPECT_EQ(plan.years[0].netIncome, 20000);  // the taxable saving
  EXPECT_EQ(plan.years[0].taxDeferredContribution, 36500);
  EXPECT_LT(plan.years[7].netIncome, 0);  // the first retirement year draws

  doc.OnToolsRunMonteCarlo();
  const double success = read("MC_SUCCESS_RATE[0]");
  EXPECT_GT(success, 0.0);
  EXPECT_LT(success, 0.5) << "the sample's retirement goal is under-funded";
  EXPECT_GE(read("MC_SUCCESS_RATE[1]"), success);
  EXPECT_FALSE(IsMissing(read("MC_DELTA_WEALTH[0]")));
  EXPECT_FALSE(IsMissing(read("MC_DELTA_INCOME_POST_RET[0]")));
  EXPECT_FALSE(IsMissing(read("MC_DELTA_INCOME_PRE_RET[0]")));
  EXPECT_TRUE(messages.Texts().empty());
}

// A new plan without a household gives the analysis all its fifty years,
// empty.
TEST_F(SampleMonteCarloTest, ANewPlanHasFiftyEmptyYears) {
  const MonteCarloPlan plan = doc.ReadMonteCarloPlan();
  EXPECT_EQ(plan.years.size(), 50u);
  EXPECT_EQ(plan.years[49].netIncome, 0);
  EXPECT_EQ(plan.totalInvestedAssets, 0);
  doc.OnToolsRunMonteCarlo();
  EXPECT_TRUE(IsMissing(Read("MC_DELTA_INCOME_PRE_RET[0]")));  // no birth date: no years until retirement
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SampleMonteCarloTest, RetirementYearsFromTheHouseholdGiveThePreRetirementIncome) {
  ASSERT_TRUE(doc.SetNumberByName("TODAYSDATE_DATE", DayNumberFromYMD(2026, 6, 1)));
  ASSERT_TRUE(doc.SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(1968, 3, 15)));
  ASSERT_TRUE(doc.SetNumberIndexed("CLN_RETIRE_AGE", 0, 66));
  ASSERT_TRUE(doc.SetNumberByName("CLN_YR_OF_DEATH", 2060));
  EXPECT_EQ(Read("YRS_TIL_RETIRE"), 8);
  doc.RunMonteCarloAnalysis();
  EXPECT_FALSE(IsMissing(Read("MC_DELTA_INCOME_PRE_RET[0]")));
  EXPECT_FALSE(IsMissing(Read("MC_DELTA_INCOME_POST_RET[1]")));

  doc.SetModifiedFlag(FALSE);
  doc.FinishPendingWork();
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(SampleMonteCarloTest, ANewPlanTakesTheDisclosureBesideTheProgram) {
  std::string text;
  doc.GetStringByName("MC_DISCLOSURE_TEXT", text);
  EXPECT_EQ(text.rfind("IMPORTANT:", 0), 0u);
  EXPECT_NE(text.find("1,000"), std::string::npos);
  EXPECT_NE(text.find(".\r\nHow the analysis works"), std::string::npos);
}

}  // namespace
