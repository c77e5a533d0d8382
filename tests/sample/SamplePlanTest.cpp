// The sample plan's headline results against figures worked by hand from the
// public rules, so that a wrong formula of the sample dictionary is caught and
// not only a wrong operator:
//   income tax   Rev. Proc. 2025-32 (2026 rate schedules, standard deduction,
//                0/15/20% gain brackets), 26 U.S.C. 63(f) and Pub. L. 119-21
//                sec. 70103 (seniors), 26 U.S.C. 1411 (3.8% on investment
//                income); payroll tax 26 U.S.C. 3101 with the 2026 wage base
//                of 184,500 (SSA);
//   estate tax   26 U.S.C. 2001(c), the 2026 basic exclusion of 15,000,000
//                (26 U.S.C. 2010(c)(3) as amended by Pub. L. 119-21), the
//                unused exclusion of 2010(c)(4), the deduction of the state
//                death tax (2058); the states' statutes named by each case;
//   benefits     SSA: the 2026 bend points 1,286 / 7,749 (90/32/15%), the
//                reduction of 5/9% a month for the first 36 months and 5/12%
//                beyond, 25/36% and 5/12% for a spouse, 8% a year after full
//                retirement age (67 for births from 1960);
//   RMDs         26 CFR 1.401(a)(9)-9(c), the Uniform Lifetime Table from
//                2022 (IRS Pub. 590-B, Table III); start age 75 for births
//                from 1960 (SECURE 2.0 Act sec. 107).
#include <gtest/gtest.h>

#include <cmath>

#include "document/CDate.h"
#include "tests/sample/SamplePlan.h"

namespace {

using sampletest::CSamplePlan;

// --- the sample household (Clients/Sample.txt) ---------------------------------

class SampleHousehold : public ::testing::Test {
 protected:
  CSamplePlan plan{"Sample.kel"};
  void SetUp() override { ASSERT_TRUE(plan.opened); }
};

// Wages 185,000 + 72,000 less 36,500 of deferrals; interest 4,200, dividends
// 18,500 (15,000 qualified), gains 12,000: AGI 255,200.  Itemized 14,800 +
// 9,600 + 6,000 less 0.5% of AGI (1,276) = 29,124 < 32,200 standard, beside
// which 2,000 of the gifts are deducted (26 U.S.C. 170(p)): taxable 221,000,
// of which 27,000 at the gain rates.  Ordinary 194,000: 11,600 + 22% x 93,200
// = 32,104; the 27,000 lie above 98,900 and below 613,700: 15% = 4,050; 3.8%
// x (255,200 - 250,000) = 197.60.  Payroll: 6.2% x 184,500 + 1.45% x 185,000
// and 7.65% x 72,000, and 0.9% of the wages of 257,000 above 250,000 (26
// U.S.C. 3101(b)(2)): 63.
TEST_F(SampleHousehold, BaseYearIncomeTax) {
  struct Case {
    const char* name;
    double expected;
  } const cases[] = {
      {"TAX_YEAR[0]", 2026},
      {"ADJUSTED_GROSS_INCOME[0]", 255200},
      {"ITEMIZED_DEDUCTIONS[0]", 29124},
      {"STANDARD_DEDUCTION[0]", 32200},
      {"DEDUCTION_TAKEN[0]", 32200},
      {"CHARITY_WITHOUT_ITEMIZING[0]", 2000},
      {"TAXABLE_INCOME[0]", 221000},
      {"ORDINARY_INCOME_TAX[0]", 32104},
      {"CAPITAL_GAINS_TAX[0]", 4050},
      {"NET_INVESTMENT_INCOME_TAX[0]", 197.60},
      {"FEDERAL_INCOME_TAX[0]", 36351.60},
      {"MARGINAL_TAX_RATE[0]", 0.22},
      {"TAX_AT_LIMIT[5]", 206583.50},  // the schedule's tax at 768,700
      {"ADDITIONAL_MEDICARE_TAX[0]", 63},
      {"PAYROLL_TAX[0]", 11439 + 2682.50 + 5508 + 63},
  };
  for (const Case& c : cases) EXPECT_NEAR(plan.Number(c.name), c.expected, 0.005) << c.name;
  EXPECT_NEAR(plan.Number("AVERAGE_TAX_RATE[0]"), 36351.60 / 255200, 1e-12);
}

// The additional Medicare tax follows the couple's wages and the filing
// status (IRS, "Questions and answers for the Additional Medicare Tax": a
// joint return owes 0.9% of the combined wages above 250,000); at a salary of
// 600,000 the Sample couple owes 0.9% x (672,000 - 250,000) = 3,798.
TEST_F(SampleHousehold, AdditionalMedicareTaxByStatus) {
  struct Case {
    double salary;
    const char* status;
    double expected;
  } const cases[] = {
      {600000, "2", 0.009 * (600000 + 72000 - 250000)},
      {178000, "2", 0},
      {190000, "2", 0.009 * (190000 + 72000 - 250000)},
      {190000, "1", 0.009 * (190000 + 72000 - 200000)},
      {190000, "3", 0.009 * (190000 + 72000 - 125000)},
  };
  for (const Case& c : cases) {
    plan.doc->SetNumberByName("CLN_SALARY", c.salary);
    plan.doc->SetTextByName("FILING_STATUS", c.status);
    EXPECT_NEAR(plan.Number("ADDITIONAL_MEDICARE_TAX[0]"), c.expected, 0.005) << c.salary << " " << c.status;
  }
}

// From 2026 a joint return that itemizes loses the gifts' first 0.5% of AGI;
// one that does not deducts up to 2,000 of them; the better of the two is
// taken (26 U.S.C. 170(b)(1)(I), 170(p)).
TEST_F(SampleHousehold, CharitableGiftsWithAndWithoutItemizing) {
  // 50,000 of gifts: itemized 14,800 + 9,600 + 50,000 - 1,276 = 73,124
  plan.doc->SetNumberByName("CHARITABLE_GIFTS", 50000);
  EXPECT_NEAR(plan.Number("DEDUCTION_TAKEN[0]"), 73124, 0.005);
  EXPECT_EQ(plan.Number("CHARITY_WITHOUT_ITEMIZING[0]"), 0);
  EXPECT_NEAR(plan.Number("TAXABLE_INCOME[0]"), 255200 - 73124, 0.005);
  // 9,100: itemized 32,224 beats 32,200 alone but not 32,200 + 2,000
  plan.doc->SetNumberByName("CHARITABLE_GIFTS", 9100);
  EXPECT_NEAR(plan.Number("ITEMIZED_DEDUCTIONS[0]"), 32224, 0.005);
  EXPECT_EQ(plan.Number("DEDUCTION_TAKEN[0]"), 32200);
  EXPECT_EQ(plan.Number("CHARITY_WITHOUT_ITEMIZING[0]"), 2000);
  EXPECT_NEAR(plan.Number("TAXABLE_INCOME[0]"), 255200 - 34200, 0.005);
}

// The 2026 bend points: AIME 13,178 (184,500 x 30 / 35 / 12, truncated) gives
// 1,157.40 + 2,068.16 + 15% x 5,429 = 4,039.91, 4,039.90 to the dime; AIME
// 4,800 gives 1,157.40 + 32% x 3,514 = 2,281.88, 2,281.80.  Benefits are cut
// to the dollar.
TEST_F(SampleHousehold, SocialSecurityFromTheEarnings) {
  struct Case {
    const char* name;
    double expected;
  } const cases[] = {
      {"CLN_AIME", 13178},
      {"CLN_PIA", 4039.90},
      {"SPS_AIME", 4800},
      {"SPS_PIA", 2281.80},
      {"CLN_FULL_RETIREMENT_AGE", 67},
      {"SS_BENEFIT_AT_AGE[0]", 2827},  // 62: 30% less (36 x 5/9% + 24 x 5/12%)
      {"SS_BENEFIT_AT_AGE[1]", 3029},  // 63: 25% less
      {"SS_BENEFIT_AT_AGE[2]", 3231},  // 64: 20% less
      {"SS_BENEFIT_AT_AGE[5]", 4039},  // 67: full retirement age
      {"SS_BENEFIT_AT_AGE[6]", 4363},  // 68: 8% more
      {"SS_BENEFIT_AT_AGE[8]", 5009},  // 70: 24% more
      {"CLN_SS_BENEFIT", 4039},        // claimed at 67
      {"SPS_SS_BENEFIT", 1597},        // claimed at 62: 70% of 2,281.80
      {"SPS_SPOUSAL_BENEFIT", 0},      // half his amount is below her own
      {"SURVIVOR_SS_BENEFIT", 4039},   // she keeps his benefit
      {"IT_SS_BENEFITS[0]", 0},        // nobody claims in the base year
      // family maximum: 150% of the first 1,643, 272% to 2,371, 134% to
      // 3,093 and 175% above (SSA 2026): 5,412.14 + 175% x 946.90
      {"CLN_FAMILY_MAXIMUM", 7069.20},
      // Maria claims at 62 and works to 63: of 19,164 a year, half of what
      // her 72,000 exceeds 24,480 by is withheld, 23,760: nothing is left
      {"SPS_SS_FIRST_YEAR", 0},
      {"CLN_SS_FIRST_YEAR", 4039 * 12},  // at full retirement age: no test
  };
  for (const Case& c : cases) EXPECT_NEAR(plan.Number(c.name), c.expected, 0.005) << c.name;
}

// A spouse with a small record: AIME 20,000 x 28 / 35 / 12 = 1,333; PIA
// 1,157.40 + 32% x 47 = 1,172.44, 1,172.40.  At 62 her own is 70% = 820 and
// the excess 2,019.95 - 1,172.40 = 847.55 is cut by 35% to 550.
TEST_F(SampleHousehold, SpousalBenefitTopsUpASmallRecord) {
  ASSERT_TRUE(plan.doc->SetNumberByName("SPS_SALARY", 20000));
  EXPECT_NEAR(plan.Number("SPS_PIA"), 1172.40, 0.005);
  EXPECT_EQ(plan.Number("SPS_OWN_BENEFIT"), 820);
  EXPECT_EQ(plan.Number("SPS_SPOUSAL_BENEFIT"), 550);
  EXPECT_EQ(plan.Number("SPS_SS_BENEFIT"), 1370);
}

// Robert (born 1968) starts at 75 in 2043; the Uniform Lifetime Table gives
// the divisors 24.6, 23.7, 22.9, 22.0, 21.1, 20.2 for 75 to 80, and what is
// left grows at the retirement return (5%).  Maria (born 1970) starts in
// 2045, the third year of the table, at 75.
TEST_F(SampleHousehold, RequiredDistributionsByTheUniformTable) {
  EXPECT_EQ(plan.Number("CLN_RMD_START_AGE"), 75);
  EXPECT_EQ(plan.Number("RMD_YEAR[0]"), 2043);
  const double divisors[] = {24.6, 23.7, 22.9, 22.0, 21.1, 20.2};
  for (int k = 0; k < 6; ++k) {
    const std::string at = "[" + std::to_string(k) + "]";
    const double balance = plan.Number("CLN_RMD_BALANCE" + at);
    EXPECT_NEAR(plan.Number("CLN_RMD" + at), balance / divisors[k], 1e-6) << k;
    if (k > 0) {
      const std::string before = "[" + std::to_string(k - 1) + "]";
      EXPECT_NEAR(balance, (plan.Number("CLN_RMD_BALANCE" + before) - plan.Number("CLN_RMD" + before)) * 1.05, 1e-6) << k;
    }
  }
  EXPECT_TRUE(IsMissing(plan.Number("SPS_RMD[1]")));
  EXPECT_NEAR(plan.Number("SPS_RMD[2]"), plan.Number("SPS_RMD_BALANCE[2]") / 24.6, 1e-6);
  EXPECT_NEAR(plan.Number("SPS_RMD[3]"), plan.Number("SPS_RMD_BALANCE[3]") / 23.7, 1e-6);
}

// The shipped file holds no Monte Carlo results: the first idle work after
// opening runs the analysis, as Tools > Run Monte Carlo Analysis would, and
// leaves the document unmodified.
TEST_F(SampleHousehold, MonteCarloResultsArriveWithTheFirstIdleWork) {
  EXPECT_TRUE(IsMissing(plan.Number("MC_SUCCESS_RATE[0]")));
  for (int slice = 0; slice < 1000 && IsMissing(plan.Number("MC_SUCCESS_RATE[0]")); ++slice) plan.doc->DoIdleWork();
  const double rate = plan.Number("MC_SUCCESS_RATE[0]"), without = plan.Number("MC_SUCCESS_RATE[1]");
  EXPECT_FALSE(IsMissing(rate));
  EXPECT_FALSE(plan.doc->IsModified());
  plan.doc->OnToolsRunMonteCarlo();
  EXPECT_EQ(plan.Number("MC_SUCCESS_RATE[0]"), rate);
  EXPECT_EQ(plan.Number("MC_SUCCESS_RATE[1]"), without);
  EXPECT_FALSE(plan.doc->IsModified()) << "the same plan gives the same results";
}

// The risk label names the model portfolio's own class (its stocks in
// tenths): answers that move the portfolio move the label with it.
TEST_F(SampleHousehold, RiskLabelFollowsTheModelPortfolio) {
  auto stocks = [&] { return plan.Number("MODEL_MIX[2]") + plan.Number("MODEL_MIX[3]"); };
  EXPECT_EQ(plan.Number("RISK_SCORE_CLASS"), std::round(stocks() * 10));
  EXPECT_EQ(plan.Text("RISK_PROFILE_TEXT"), "Moderately conservative");
  double before = stocks();
  for (auto [k, answer] : {std::pair{2, "E"}, {4, "E"}, {5, "E"}, {6, "A"}, {7, "D"}})
    plan.doc->SetTextByName("RISK_ANSWER[" + std::to_string(k) + "]", answer);
  EXPECT_GT(stocks(), before);
  EXPECT_EQ(plan.Number("RISK_SCORE_CLASS"), std::round(stocks() * 10));
  EXPECT_EQ(plan.Text("RISK_PROFILE_TEXT"), "Moderate");
}

// The holdings' yields are percentages as the datasheet shows them: the
// joint dividend funds pay 1.3% of 348,000 and 3% of 105,000.
TEST_F(SampleHousehold, HoldingsYieldWhatTheDatasheetShows) {
  EXPECT_NEAR(plan.Number("INV_INC_TAX_DIVIDENDS[2]"), 0.013 * 348000 + 0.03 * 105000, 1e-6);
  EXPECT_NEAR(plan.Number("INV_INC_TAX_INTEREST[2]"), 0.042 * 30000, 1e-6);
}

// Maria's 403(b) of 200,000 takes her 12,000 a year until she retires at 63
// (8 years from 55), growing 6%; retiring at 60 she saves 5 years.
TEST_F(SampleHousehold, TheSpousesDeferralsLastUntilHerRetirement) {
  auto atRetirement = [](int years) {
    double growth = std::pow(1.06, years);
    return 200000 * growth + 12000 * (growth - 1) / 0.06;
  };
  EXPECT_NEAR(plan.Number("SPS_QUALIFIED_AT_RETIREMENT"), atRetirement(8), 1e-6);
  plan.doc->SetNumberByName("SPS_RETIRE_AGE[0]", 60);
  EXPECT_NEAR(plan.Number("SPS_QUALIFIED_AT_RETIREMENT"), atRetirement(5), 1e-6);
  EXPECT_NEAR(plan.Number("SPS_RMD_BALANCE[0]"), atRetirement(5) * std::pow(1.05, 16 - 5), 1e-6);
}

// Both deaths in 2026, so nothing grows.  Robert's estate: his plans 630,000,
// the business 12,500,000, half of the joint 2,118,000 and the 2,370,000 of
// insurance on his life: 16,559,000; less half the debts 161,000 and
// 25,000 + 2% of expenses: 16,041,820.  Lifetime gifts 1,200,000.
// Maria's: her accounts 260,000, half the joint, her 144,000 policy and what
// she inherits; less 161,000, 25,000 + 2% and a 100,000 bequest to charity.
TEST_F(SampleHousehold, EstateTaxAtBothDeaths) {
  struct Case {
    double maritalShare;
    const char* portability;
    double firstTax;   // 40% of what exceeds 15,000,000 (the gifts counted)
    double secondTax;
  } const cases[] = {
      // all to Maria: nothing taxed at the first death; her taxable
      // 17,504,820 - 161,000 - 375,096.40 - 100,000 = 16,868,723.60
      {1.0, "N", 0, 0.4 * (16868723.60 - 15000000)},
      // with the election she adds Robert's unused 15,000,000 - 1,200,000
      {1.0, "Y", 0, 0},
      // nothing to Maria: 17,241,820 taxable with the gifts; her estate
      // 1,463,000 - 161,000 - 54,260 - 100,000 stays under the exclusion
      {0.0, "N", 0.4 * (16041820 + 1200000 - 15000000), 0},
  };
  ASSERT_TRUE(plan.doc->SetNumberByName("CLN_YR_OF_DEATH", 2026));
  ASSERT_TRUE(plan.doc->SetNumberByName("SPS_YR_OF_DEATH", 2026));
  plan.doc->SetTextByName("HOME_STATE", "TX");  // no state death tax
  EXPECT_EQ(plan.Number("ESTATE_EXCLUSION[0]"), 15000000);
  EXPECT_EQ(plan.Number("C1_GROSS_ESTATE"), 16559000);
  EXPECT_NEAR(plan.Number("C1_ADJUSTED_GROSS_ESTATE"), 16041820, 0.005);
  for (const Case& c : cases) {
    plan.doc->SetNumberByName("MARITAL_BEQUEST_SHARE", c.maritalShare);
    plan.doc->SetTextByName("PORTABILITY_ELECTION", c.portability);
    EXPECT_NEAR(plan.Number("C1_FEDERAL_ESTATE_TAX"), c.firstTax, 0.005) << c.maritalShare << c.portability;
    EXPECT_NEAR(plan.Number("S2_FEDERAL_ESTATE_TAX"), c.secondTax, 0.005) << c.maritalShare << c.portability;
    EXPECT_EQ(plan.Number("C1_STATE_DEATH_TAX"), 0);
    EXPECT_EQ(plan.Number("S2_STATE_DEATH_TAX"), 0);
  }
}

// The home state's death tax by the law of the year of death, and the federal
// taxable estate less it (26 U.S.C. 2058).  Deaths in 2026, everything to the
// children at the first death (taxable 16,041,820; 1,200,000 of gifts).
TEST_F(SampleHousehold, StateDeathTaxOfTheHomeStateIsDeducted) {
  struct Case {
    const char* state;
    double stateTax;  // on the taxable estate before the state tax
    const char* source;
  } const cases[] = {
      // 3,000,000 excluded: 1,930,000 + 35% above 9,000,000
      {"WA", 1930000 + 0.35 * (16041820 - 3000000 - 9000000), "RCW 83.100.040 (2025), DOR Table W"},
      // beyond 105% of the 7,350,000 exclusion: the whole table applies
      {"NY", 1082800 + 0.16 * (16041820 - 10100000), "N.Y. Tax Law 952"},
      // 12% above the federal exclusion, the gifts counted
      {"CT", 0.12 * (16041820 + 1200000 - 15000000), "Conn. Gen. Stat. 12-391"},
      // two children with half each: 1% of each half above 100,000 (LB 310)
      {"NE", 2 * 0.01 * (16041820 / 2 - 100000), "Neb. Rev. Stat. 77-2004"},
      {"NJ", 0, "N.J.S.A. 54:34-2: children are class A"},
      {"OH", 0, "repealed from 2013"},
      {"FL", 0, "no death tax"},
  };
  ASSERT_TRUE(plan.doc->SetNumberByName("CLN_YR_OF_DEATH", 2026));
  ASSERT_TRUE(plan.doc->SetNumberByName("SPS_YR_OF_DEATH", 2026));
  plan.doc->SetNumberByName("MARITAL_BEQUEST_SHARE", 0);
  for (const Case& c : cases) {
    plan.doc->SetTextByName("HOME_STATE", c.state);
    EXPECT_NEAR(plan.Number("C1_STATE_DEATH_TAX"), c.stateTax, 0.005) << c.state << ": " << c.source;
    double taxable = 16041820 - c.stateTax;
    EXPECT_NEAR(plan.Number("C1_TAXABLE_ESTATE"), taxable, 0.005) << c.state;
    EXPECT_NEAR(plan.Number("C1_FEDERAL_ESTATE_TAX"), std::max(0.4 * (taxable + 1200000 - 15000000), 0.0), 0.005)
        << c.state;
    EXPECT_EQ(plan.Number("STATE_DEATH_TAX_UNCOVERED"), 0) << c.state;
    EXPECT_EQ(plan.Text("STATE_DEATH_TAX_NOTE"), "") << c.state;
  }
  // A state whose tax the plan does not compute leaves the tax blank and says
  // so, instead of showing none.
  for (const char* state : {"OR", "MA", "MN", "IL", "PA", "MD"}) {
    plan.doc->SetTextByName("HOME_STATE", state);
    EXPECT_TRUE(std::isnan(plan.Number("C1_STATE_DEATH_TAX"))) << state;
    EXPECT_EQ(plan.Text("STATE_DEATH_TAX_NOTE"), "Not computed for this state") << state;
  }
}

// As shipped (deaths in 2056 and 2062, Washington): all to Maria at the
// first death; her estate pays Washington 1,930,000 + 35% of what exceeds
// 3,000,000 + 9,000,000, and the federal estate less that tax stays under her
// exclusion (15,000,000 grown 3% a year for 36 years, rounded down).
TEST_F(SampleHousehold, SecondDeathAsShipped) {
  double before = plan.Number("S2_TAXABLE_BEFORE_STAX");
  EXPECT_NEAR(before, plan.Number("S2_ADJUSTED_GROSS_ESTATE") - 100000, 0.005);
  double washington = 1930000 + 0.35 * (before - 12000000);
  EXPECT_NEAR(plan.Number("S2_STATE_DEATH_TAX"), washington, 0.005);
  EXPECT_NEAR(washington, 13.69e6, 0.005e6);
  EXPECT_NEAR(plan.Number("S2_TAXABLE_ESTATE"), before - washington, 0.005);
  EXPECT_EQ(plan.Number("S2_EXCLUSION"), std::floor(15000000 * std::pow(1.03, 36) / 10000) * 10000);
  EXPECT_EQ(plan.Number("S2_FEDERAL_ESTATE_TAX"), 0);
  // What the heirs receive: the estate after its one state tax (the first
  // estate all goes to Maria under the marital deduction).  Counting the
  // deducted state tax a second time left them $13.69 M short.
  EXPECT_EQ(plan.Number("C1_TAXABLE_ESTATE"), 0);
  EXPECT_NEAR(plan.Number("NET_ESTATE_TO_HEIRS"), before - washington, 0.005);
}

// Robert's salaries of the last five years, 152,000 to 185,000: the
// least-squares line through (-4 .. 0) rises 82,000 / 10 = 8,200 a year and
// stands at 168,200 + 2 x 8,200 = 184,600 today, 192,800 next year; the
// compound growth over the four years is (185,000 / 152,000)^(1/4) - 1.
TEST_F(SampleHousehold, SalaryTrend) {
  EXPECT_NEAR(plan.Number("CLN_SALARY_TREND_SLOPE"), 8200, 1e-6);
  EXPECT_NEAR(plan.Number("CLN_SALARY_TREND_NEXT"), 192800, 1e-6);
  EXPECT_NEAR(plan.Number("CLN_SALARY_TREND"), std::pow(185000.0 / 152000.0, 0.25) - 1, 1e-9);
}

// The results in words.
TEST_F(SampleHousehold, ResultTexts) {
  EXPECT_EQ(plan.Text("FILING_STATUS_TEXT"), "Married filing jointly");
  EXPECT_EQ(plan.Text("PORTABILITY_TEXT"), "Not elected");
  EXPECT_EQ(plan.Text("PLAN_DATE_TEXT"), "June 01, 2026");
  EXPECT_EQ(plan.Text("CLIENT_BIRTH_MONTH_TEXT"), "March");
  EXPECT_FALSE(plan.Text("RISK_PROFILE_TEXT").empty());
}

TEST_F(SampleHousehold, TellsItsStory) {
  EXPECT_GT(plan.Number("RETIREMENT_SHORTFALL"), 0) << "the retirement goal is under-funded";
  // year 1: 1,513,000 with 36,500 + 7,500 contributed grows at the mix's
  // return, and the 20,000 saved in taxable accounts comes on top
  EXPECT_NEAR(plan.Number("PROJECTED_ASSETS[1]"), (1513000 + 36500 + 7500) * (1 + plan.Number("MC_OVERALL_ROR")) + 20000, 1e-6);
  // the savings run out before the plan ends, and nothing is drawn after
  EXPECT_GT(plan.Number("PROJECTED_ASSETS[28]"), 0);
  EXPECT_EQ(plan.Number("PROJECTED_ASSETS[29]"), 0);
  EXPECT_EQ(plan.Number("PROJECTED_ASSETS[36]"), 0);
  EXPECT_EQ(plan.Number("SAVINGS_RUN_OUT_YEAR"), 2026 + 28);
  EXPECT_LT(plan.Number("RETIREMENT_YEARS_FUNDED"), plan.Number("NR_OF_RETIRE_YRS"));
  EXPECT_GT(plan.Number("S2_STATE_DEATH_TAX"), 0) << "the estate is over Washington's exclusion";
  EXPECT_GT(plan.Number("CURRENT_MIX[2]"), plan.Number("MODEL_MIX[2]")) << "more US stocks than the model";
  EXPECT_TRUE(plan.messages.texts.empty());
}

// --- filers of each status in a new plan ------------------------------------------

struct TaxCase {
  const char* status;
  int birthYear;  // both spouses
  double salary;
  double interest;
  double taxableIncome;
  double tax;
};

class NewPlanIncomeTax : public ::testing::TestWithParam<TaxCase> {};

TEST_P(NewPlanIncomeTax, FollowsTheScheduleOfTheBaseYear) {
  const TaxCase& c = GetParam();
  CSamplePlan plan("");
  ASSERT_TRUE(plan.opened);
  CTvqQuvDoc& doc = *plan.doc;
  doc.SetNumberByName("TODAYSDATE_DATE", DayNumberFromYMD(2026, 6, 1));
  doc.SetTextByName("FILING_STATUS", c.status);
  doc.SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(c.birthYear, 1, 1));
  if (std::string(c.status) == "2") doc.SetNumberByName("SPS_BIRTH_DATE", DayNumberFromYMD(c.birthYear, 1, 1));
  doc.SetNumberIndexed("CLN_RETIRE_AGE", 0, 100);
  doc.SetNumberByName("CLN_SALARY", c.salary);
  doc.SetNumberByName("INTEREST_INCOME", c.interest);
  EXPECT_NEAR(plan.Number("TAXABLE_INCOME[0]"), c.taxableIncome, 0.005);
  EXPECT_NEAR(plan.Number("FEDERAL_INCOME_TAX[0]"), c.tax, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Rev2025_32, NewPlanIncomeTax,
    ::testing::Values(
        // 60,000 - 16,100; 1,240 + 12% x 31,500
        TaxCase{"1", 1980, 60000, 0, 43900, 5020},
        // 700,000 - 16,100; 192,979.25 + 37% x 43,300 above 640,600
        TaxCase{"1", 1980, 700000, 0, 683900, 209000.25},
        // 800,000 - 32,200; 116,896 + 35% x 255,350 above 512,450
        TaxCase{"2", 1980, 800000, 0, 767800, 206268.50},
        // 400,000 - 16,100; 58,448 + 35% x 127,675 above 256,225 (top 384,350)
        TaxCase{"3", 1980, 400000, 0, 383900, 103134.25},
        // 100,000 - 24,150; 7,740 + 22% x 8,400 above 67,450
        TaxCase{"4", 1980, 100000, 0, 75850, 9588},
        // both 71: 32,200 + 2 x 1,650 and 2 x 6,000 for seniors off 100,000
        // of interest: 52,500; 2,480 + 12% x 27,700
        TaxCase{"2", 1955, 0, 100000, 52500, 5804}));

}  // namespace

namespace {

// Eleanor (Clients/Retiree.txt, single, 75 at the end of 2026): her first
// distribution of the table is 600,000 / 24.6 = 24,390.24 (age 75; start age
// 73 for births of 1951-1958).  AIME 62,000 / 12 = 5,166; PIA 1,157.40 + 32%
// x 3,880 = 2,399.00; full retirement age 66 for her birth year 1951 (42
// U.S.C. 416(l)), so claimed at 67 with 8% of delayed credit: 2,590.92, paid
// as 2,590 a month, 31,080 a year.  Other income 6,000 + 8,000 + 10,000 +
// 24,390.24 = 48,390.24; provisional 48,390.24 + 15,540 = 63,930.24; taxable
// benefits (Pub. 915, Worksheet 1) the lesser of 85% x 31,080 = 26,418 and
// 85% x (63,930.24 - 34,000) + 4,500 = 29,940.70.  AGI 74,808.24; deductions
// 16,100 + 2,050, 6,000 for a senior below 75,000 and 1,000 of her 2,500 of
// gifts (26 U.S.C. 170(p)); taxable 49,658.24, of which 6,000 qualified
// dividends: 5,791.76 under the 0% top of 49,450 and 208.24 at 15%.  Tax on
// the ordinary 43,658.24: 1,240 + 12% x 31,258.24.
// Each year's distribution takes the balance left after the one before,
// grown 6%: 600,000 / 24.6 at 75, then the Uniform Lifetime Table's 23.7,
// 22.9, 22.0 and 21.1 (26 CFR 1.401(a)(9)-9(c)).
double RetireeDistribution(int year) {
  const double divisors[] = {24.6, 23.7, 22.9, 22.0, 21.1};
  double balance = 600000, distribution = 0;
  for (int k = 0; k <= year; ++k) {
    if (k > 0) balance = (balance - distribution) * 1.06;
    distribution = balance / divisors[k];
  }
  return distribution;
}

TEST(SampleRetiree, BenefitsDistributionsAndTheirTax) {
  CSamplePlan plan("Retiree.kel");
  ASSERT_TRUE(plan.opened);
  struct Case {
    const char* name;
    double expected;
  } const cases[] = {
      {"CLN_RMD_START_AGE", 73},
      {"CLN_AGE_IN_YEAR[0]", 75},
      {"CLN_RMD_IN_YEAR[0]", 600000 / 24.6},
      {"CLN_RMD_IN_YEAR[4]", RetireeDistribution(4)},  // 30,112.85 in 2030
      {"CLN_PIA", 2399},
      {"CLN_FULL_RETIREMENT_AGE", 66},
      {"CLN_SS_BENEFIT", 2590},
      {"SS_BENEFIT_AT_AGE[0]", 1799},  // 75% at 62 (48 months early)
      {"SS_BENEFIT_AT_AGE[3]", 2239},  // 2,399 x 14/15 = 2,239.07 at 65
      {"SS_BENEFIT_AT_AGE[4]", 2399},
      {"SS_BENEFIT_AT_AGE[8]", 3166},  // 132% at 70
      {"IT_SS_BENEFITS[0]", 31080},
      {"TAXABLE_SS_BENEFITS[0]", 26418},
      {"ADJUSTED_GROSS_INCOME[0]", 24000 + 600000 / 24.6 + 26418},
      {"STANDARD_DEDUCTION[0]", 18150},
      {"SENIOR_DEDUCTION[0]", 6000},
      {"CHARITY_WITHOUT_ITEMIZING[0]", 1000},
      {"TAXABLE_INCOME[0]", 24000 + 600000 / 24.6 + 26418 - 18150 - 6000 - 1000},
      {"CAPITAL_GAINS_TAX[0]", 0.15 * (24000 + 600000 / 24.6 + 26418 - 25150 - 49450)},
      {"FEDERAL_INCOME_TAX[0]", 1240 + 0.12 * (24000 + 600000 / 24.6 + 26418 - 25150 - 6000 - 12400) +
                                    0.15 * (24000 + 600000 / 24.6 + 26418 - 25150 - 49450)},
      {"IT_WAGES[0]", 0},  // retired: the salary only sets the benefit
  };
  for (const Case& c : cases) EXPECT_NEAR(plan.Number(c.name), c.expected, 0.01) << c.name;
  EXPECT_EQ(plan.Number("C1_FEDERAL_ESTATE_TAX"), 0);
  EXPECT_TRUE(IsMissing(plan.Number("SAVINGS_RUN_OUT_YEAR"))) << "her savings last";
  // retired at 75 her model portfolio holds 18% in stocks, and says so
  EXPECT_EQ(plan.Text("RISK_PROFILE_TEXT"), "Conservative");
  EXPECT_TRUE(plan.messages.texts.empty());
}

// Her benefit claimed at 67 follows her birth year's full retirement age:
// 66 and 2 months for 1955 leaves 10 months of credit at 2/3% each, 67 for
// 1960 none; born 1937 (65) she gets 2 years of 6.5%.
TEST(SampleRetiree, TheBenefitMovesWithTheBirthYear) {
  CSamplePlan plan("Retiree.kel");
  ASSERT_TRUE(plan.opened);
  struct Case {
    int birthYear;
    double years, months, benefit;
  } const cases[] = {
      {1951, 66, 0, std::floor(2399 * 1.08)},
      {1955, 66, 2, std::floor(2399 * (1 + 0.08 * 10 / 12))},
      {1960, 67, 0, 2399},
      {1937, 65, 0, std::floor(2399 * 1.13)},
  };
  for (const Case& c : cases) {
    plan.doc->SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(c.birthYear, 4, 10));
    EXPECT_EQ(plan.Number("CLN_FRA_YEARS"), c.years) << c.birthYear;
    EXPECT_EQ(plan.Number("CLN_FRA_MONTHS"), c.months) << c.birthYear;
    EXPECT_EQ(plan.Number("CLN_SS_BENEFIT"), c.benefit) << c.birthYear;
  }
}

// Eleanor owns alone what a couple would hold jointly: her house 420,000,
// cash 30,000 and other assets 15,000 count in full beside her 860,000 of
// accounts, grown 4% a year to her death in 2046, and her 50,000 policy.
TEST(SampleRetiree, ASinglePersonsEstateHoldsAllSheOwns) {
  CSamplePlan plan("Retiree.kel");
  ASSERT_TRUE(plan.opened);
  EXPECT_EQ(plan.Number("JOINT_ESTATE_ASSETS"), 420000 + 30000 + 15000);
  EXPECT_NEAR(plan.Number("C1_GROSS_ESTATE"), (860000 + 465000) * std::pow(1.04, 20) + 50000, 0.005);
  EXPECT_NEAR(plan.Number("C1_GROSS_ESTATE"), 2.95e6, 0.005e6);
  // Florida levies no death tax; the estate is under the federal exclusion
  EXPECT_EQ(plan.Number("C1_STATE_DEATH_TAX"), 0);
  EXPECT_EQ(plan.Text("STATE_DEATH_TAX_NOTE"), "");
  // her debts are hers alone too
  ASSERT_TRUE(plan.doc->SetNumberByName("OTHER_LIABILITIES", 40000));
  EXPECT_EQ(plan.Number("C1_DEBTS"), 40000);
}

// James and Priya (Clients/YoungFamily.txt): wages 98,000 + 64,000 less
// 12,000 of deferrals and 300 of interest: AGI 150,300; itemized below
// 32,200, beside which their 1,200 of gifts are deducted (26 U.S.C. 170(p));
// taxable 116,900; 11,600 + 22% x 16,100 = 15,142 less 2 x 2,200 for the
// children under 17 (no phase-out below 400,000).  The 2,200 is indexed from
// 2026 and rounded down to 100 (26 U.S.C. 24(i)(7)): at 3% inflation 2,333.98
// gives 2,300 in 2028 and 2,476.12 gives 2,400 in 2030.
TEST(SampleYoungFamily, ChildCreditAndAnInsuranceGap) {
  CSamplePlan plan("YoungFamily.kel");
  ASSERT_TRUE(plan.opened);
  EXPECT_EQ(plan.Number("IT_CHILDREN_UNDER_17[0]"), 2);
  EXPECT_NEAR(plan.Number("TAXABLE_INCOME[0]"), 116900, 0.005);
  EXPECT_NEAR(plan.Number("CHILD_TAX_CREDIT[0]"), 4400, 0.005);
  EXPECT_NEAR(plan.Number("FEDERAL_INCOME_TAX[0]"), 15142 - 4400, 0.005);
  EXPECT_EQ(plan.Number("IT_CHILDREN_UNDER_17[4]"), 2);
  EXPECT_EQ(plan.Number("CHILD_TAX_CREDIT[2]"), 2 * 2300);
  EXPECT_EQ(plan.Number("CHILD_TAX_CREDIT[4]"), 2 * 2400);
  EXPECT_EQ(plan.Number("CLIENT_LIFE_INSURANCE"), 196000);
  EXPECT_GT(plan.Number("CLN_INSURANCE_SHORTFALL"), 1000000) << "James's family would be short of money";
  EXPECT_GT(plan.Number("SPS_INSURANCE_SHORTFALL"), 0);
  EXPECT_TRUE(plan.messages.texts.empty());
}

}  // namespace
