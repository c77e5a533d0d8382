// The Monte Carlo analysis of the client document: the plan read from the
// document's variables, both scenarios run by the engine, and their results
// written back under the change rule, so a run over an unchanged plan writes
// nothing and leaves the document unmodified.
#include <string>

#include "calc/MonteCarloScenario.h"
#include "document/CQuvDoc32.h"
#include "platform/NumberText.h"

namespace {

// The plan's single values and the variables they are read from.
struct PlanField {
  const char* name;
  double MonteCarloPlan::*field;
};
constexpr PlanField kPlanFields[] = {
    {"TODAYSDATE_YEAR", &MonteCarloPlan::todaysYear},
    {"CLN_YR_OF_DEATH", &MonteCarloPlan::clientDeathYear},
    {"SPS_YR_OF_DEATH", &MonteCarloPlan::spouseDeathYear},
    {"C1_CHARITY_PP", &MonteCarloPlan::clientFirstCharity},
    {"S1_CHARITY_PP", &MonteCarloPlan::spouseFirstCharity},
    {"C2_CHARITY_PP", &MonteCarloPlan::clientSecondCharity},
    {"S2_CHARITY_PP", &MonteCarloPlan::spouseSecondCharity},
    {"MC_AMOUNT_TO_HEIRS", &MonteCarloPlan::amountToHeirs},
    {"INFLATION_RATE", &MonteCarloPlan::inflationRate},
    {"NR_OF_RETIRE_YRS", &MonteCarloPlan::retirementYears},
    {"YRS_TIL_RETIRE", &MonteCarloPlan::yearsUntilRetirement},
    {"MC_TOTAL_INVEST_ASSETS", &MonteCarloPlan::totalInvestedAssets},
    {"MC_INVESTMENTS_AVAILABLE", &MonteCarloPlan::investmentsAvailable},
    {"MC_TOTAL_QUALIFIED_PLANS", &MonteCarloPlan::qualifiedPlans},
    {"TOTAL_ROTH_PLANS", &MonteCarloPlan::rothPlans},
    {"MC_AVERAGE_TAX_BRACKET", &MonteCarloPlan::averageTaxBracket},
    {"MC_OVERALL_ROR", &MonteCarloPlan::overallReturn},
    {"MC_STANDARD_DEVIATION", &MonteCarloPlan::standardDeviation},
    {"MC_SEED", &MonteCarloPlan::seed},
    {"MC_TARGET_POS", &MonteCarloPlan::targetPosition},
};

// Each scenario's results and the variables they are written to, in the
// order they are written.
struct ResultField {
  const char* name;
  double MonteCarloScenarioResult::*field;
};
constexpr ResultField kResultFields[] = {
    {"MC_SUCCESS_RATE", &MonteCarloScenarioResult::successRate},
    {"MC_DELTA_WEALTH", &MonteCarloScenarioResult::deltaWealth},
    {"MC_DELTA_INCOME_POST_RET", &MonteCarloScenarioResult::deltaIncomePostRetirement},
    {"MC_DELTA_INCOME_PRE_RET", &MonteCarloScenarioResult::deltaIncomePreRetirement},
};

// Where the progress bar stands after each stage of the analysis.
constexpr int kProgressPlanRead = 40;
constexpr int kProgressFirstScenario = 70;
constexpr int kProgressDone = 100;

// The value of name after calculation, missing when blank; preset when the
// dictionaries do not hold the name.
double ReadPlanValue(CQuvDoc32& doc, const std::string& name, double preset = MISSING_VALUE) {
  if (doc.FindData(name) == 0) return preset;
  double value = preset;
  doc.GetNumberByName(name, value);
  return value;
}

double ReadPlanElement(CQuvDoc32& doc, const char* name, int element) {
  return ReadPlanValue(doc, kel::FormatC("%s[%d]", name, element));
}

}  // namespace

MonteCarloPlan CQuvDoc32::ReadMonteCarloPlan() {
  MonteCarloPlan plan;  // every value missing, the target position 0.95
  for (const PlanField& f : kPlanFields) plan.*f.field = ReadPlanValue(*this, f.name, plan.*f.field);
  for (int t = 1; t <= MONTE_CARLO_MAX_YEARS; ++t) {
    MonteCarloPlanYear year;
    year.netIncome = ReadPlanElement(*this, "MONTE_CARLO_NET_INCOME", t);
    if (IsMissing(year.netIncome)) break;  // the plan's years end here
    if (t <= MONTE_CARLO_COST_YEARS) {
      year.investedFundsCosts = ReadPlanElement(*this, "EF_INVESTED_FUNDS_COSTS_TOTAL", t);
      year.fundedTotal = ReadPlanElement(*this, "OGF_FUNDED_TOTAL", t);
    }
    year.taxDeferredContribution = ReadPlanElement(*this, "TAX_DEFERRED_CONTRIBUTIONS", t - 1);
    year.rothContribution = ReadPlanElement(*this, "ROTH_IRA_CONTRIBUTIONS", t - 1);
    plan.years.push_back(year);
  }
  return plan;
}

void CQuvDoc32::RunMonteCarloAnalysis() {
  IDocumentHost& host = GetHost();
  const MonteCarloPlan plan = ReadMonteCarloPlan();
  host.StepProgress(kProgressPlanRead);

  // One engine and one seed: both scenarios see the same yearly returns.
  CMonteCarlo engine;
  MonteCarloScenarioResult results[2];
  results[0] = RunMonteCarloScenario(engine, plan, MonteCarloFirstDeathTerms(plan));
  host.StepProgress(kProgressFirstScenario);
  results[1] = RunMonteCarloScenario(engine, plan, MonteCarloFirstDeath{});

  for (int scenario = 0; scenario < 2; ++scenario)
    for (const ResultField& f : kResultFields) SetNumberIndexed(f.name, scenario, results[scenario].*f.field);
  host.StepProgress(kProgressDone);
}

void CQuvDoc32::OnToolsRunMonteCarlo() {
  // The status text and the wait cursor go away even when the analysis throws.
  struct ProgressShown {
    IDocumentHost& host;
    explicit ProgressShown(IDocumentHost& h) : host(h) { host.ShowProgress("Generating Monte Carlo results"); }
    ~ProgressShown() { host.ShowProgress(nullptr); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
  } shown(GetHost());
  const CWaitCursor wait(GetHost());
  RunMonteCarloAnalysis();
}

void CQuvDoc32::FinishPendingWork() {
  CKelDoc32::FinishPendingWork();
  OnToolsRunMonteCarlo();
}
