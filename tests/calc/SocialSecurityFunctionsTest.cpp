// The social security opcodes: bend-point formulas against SSA's published
// formula, the factors against SSA's reduction table and credit rules, the
// earnings test, tiered shares, and the opcode table's operand counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/SocialSecurityFunctions.h"
#include "calc/SocialSecurityTables.h"
#include "document/VariableId.h"

namespace {

using namespace kel::ss;
const double M = MISSING_VALUE;

void ExpectNumber(double got, double expected) {
  if (IsMissing(expected))
    EXPECT_TRUE(IsMissing(got)) << got;
  else
    EXPECT_NEAR(got, expected, 1e-9);
}

// SSA's PIA formula for 2026 eligibility, written out independently.
double SsaPrimaryAmount(double aime) {
  return 0.90 * std::min(aime, 1286.0) + 0.32 * std::clamp(aime - 1286, 0.0, 7749.0 - 1286) +
         0.15 * std::max(aime - 7749, 0.0);
}

// SSA's family maximum formula for 2026 eligibility.
double SsaFamilyMaximum(double pia) {
  return 1.50 * std::min(pia, 1643.0) + 2.72 * std::clamp(pia - 1643, 0.0, 2371.0 - 1643) +
         1.34 * std::clamp(pia - 2371, 0.0, 3093.0 - 2371) + 1.75 * std::max(pia - 3093, 0.0);
}

TEST(SocialSecurityBendPoints, FollowThePublishedFormulas) {
  for (double amount : {0.0, 1.0, 500.0, 1286.0, 1286.5, 4000.0, 7749.0, 7750.0, 10000.0, 25000.0})
    EXPECT_NEAR(SsPrimaryAmount(amount), SsaPrimaryAmount(amount), 1e-9) << amount;
  for (double amount : {0.0, 800.0, 1643.0, 2000.0, 2371.0, 2371.5, 3000.0, 3093.0, 3093.5, 5000.0})
    EXPECT_NEAR(SsFamilyMaximum(amount), SsaFamilyMaximum(amount), 1e-9) << amount;
}

TEST(SocialSecurityBendPoints, HitTheTellingValues) {
  EXPECT_DOUBLE_EQ(SsPrimaryAmount(1286), 1157.40);
  EXPECT_DOUBLE_EQ(SsPrimaryAmount(7749), 3225.56);
  EXPECT_NEAR(SsPrimaryAmount(10000), 3563.21, 1e-9);
  EXPECT_DOUBLE_EQ(SsFamilyMaximum(3093), 5412.14);
  EXPECT_TRUE(IsMissing(SsPrimaryAmount(M)));
  EXPECT_TRUE(IsMissing(SsFamilyMaximum(M)));
}

// SSA, "Benefit reduction for early retirement": by birth year the full
// retirement age (42 U.S.C. 416(l)) and what a $1,000 benefit and a spouse's
// $500 become at 62 (whole dollars, as SSA prints them).
struct EarlyRow {
  int birthYear;
  int fullAgeMonths;
  int ownAt62;
  int spouseAt62;
};
const EarlyRow kSsaEarlyTable[] = {
    {1930, 780, 800, 375}, {1937, 780, 800, 375}, {1938, 782, 791, 370}, {1942, 790, 758, 354},
    {1943, 792, 750, 350}, {1951, 792, 750, 350}, {1954, 792, 750, 350}, {1955, 794, 741, 345},
    {1956, 796, 733, 341}, {1957, 798, 725, 337}, {1958, 800, 716, 333}, {1959, 802, 708, 329},
    {1960, 804, 700, 325}, {1990, 804, 700, 325},
};

TEST(SocialSecurityFactors, FollowSsaEarlyRetirementTable) {
  for (const EarlyRow& r : kSsaEarlyTable) {
    EXPECT_EQ(FullRetirementAgeMonths(r.birthYear), r.fullAgeMonths) << r.birthYear;
    EXPECT_DOUBLE_EQ(SsAgeLimit(r.birthYear), r.fullAgeMonths / 12.0) << r.birthYear;
    EXPECT_EQ(std::floor(SsOwnBenefit(1000, 62, r.birthYear) + 1e-9), r.ownAt62) << r.birthYear;
    EXPECT_EQ(std::floor(SsSpouseBenefit(500, 62, r.birthYear) + 1e-9), r.spouseAt62) << r.birthYear;
  }
}

// 42 U.S.C. 402(q) month by month, and SSA's delayed credits (402(w)(6)):
// exact thirds and ninths, not factors rounded to thousandths.
TEST(SocialSecurityFactors, ReductionsAndCreditsByTheMonth) {
  struct Case {
    int birthYear, age;
    double own;
  } const cases[] = {
      {1960, 64, 0.80},          {1960, 65, 1 - 24 * 5.0 / 900}, {1960, 66, 1 - 12 * 5.0 / 900},
      {1960, 67, 1},             {1960, 70, 1.24},               {1960, 75, 1.24},
      {1951, 66, 1},             {1951, 67, 1.08},               {1951, 70, 1.32},
      {1955, 66, 1 - 2 * 5.0 / 900}, {1955, 70, 1 + 0.08 * 46 / 12},
      {1937, 65, 1},             {1937, 70, 1 + 0.065 * 5},      {1941, 70, 1 + 0.075 * (60 - 8) / 12},
      {1920, 66, 1.03},          {1910, 66, 1.01},
  };
  for (const Case& c : cases) EXPECT_NEAR(SsOwnBenefit(1000, c.age, c.birthYear), 1000 * c.own, 1e-9) << c.birthYear << " " << c.age;
  // the Retiree: born 1951, primary amount 2,399, claimed at 67
  EXPECT_EQ(std::floor(SsOwnBenefit(2399, 67, 1951)), 2590);
  EXPECT_NEAR(SsSpouseBenefit(1000, 66, 1960), 1000 * (1 - 12 * 25.0 / 3600), 1e-9);
  EXPECT_EQ(SsSpouseBenefit(1000, 66, 1951), 1000);
  // a widow(er) gets 71.5% at 60, rising evenly to the full amount at the
  // survivor's full retirement age (66 for births 1945-1956, 67 from 1962)
  EXPECT_NEAR(SsSurvivorBenefit(1000, 60, 1970), 715, 1e-9);
  EXPECT_NEAR(SsSurvivorBenefit(1000, 62, 1970), 1000 * (1 - 0.285 * 60 / 84), 1e-9);
  EXPECT_NEAR(SsSurvivorBenefit(1000, 63, 1956), 1000 * (1 - 0.285 * 36 / 72), 1e-9);
  EXPECT_EQ(SsSurvivorBenefit(1000, 66, 1956), 1000);
  EXPECT_EQ(SurvivorFullRetirementAgeMonths(1957), 794);
  EXPECT_EQ(SurvivorFullRetirementAgeMonths(1962), 804);
}

TEST(SocialSecurityTables, BirthYearsOutsideTheTableClamp) {
  EXPECT_EQ(BirthYearRow(1950)[kColBirthYear], 1960);
  EXPECT_EQ(BirthYearRow(2005)[kColBirthYear], 1998);
  EXPECT_EQ(BirthYearRow(std::numeric_limits<int>::min())[kColAmountX], 11848);
  EXPECT_EQ(BirthYearRow(std::numeric_limits<int>::max())[kColAmountY], 15375);
  EXPECT_EQ(BirthYearRow(1988)[kColAmountX], 15258);
  EXPECT_EQ(BirthYearRow(1988)[kColAmountY], 14643);
  for (int year = kFirstBirthYear; year <= kLastBirthYear; ++year) EXPECT_EQ(BirthYearRow(year)[kColBirthYear], year);
}

struct Case {
  std::string opcode;
  std::vector<double> x;  // push order
  double expected;
};

// Runs the opcode through the table, as the operator class will.
double RunOpcode(const Case& c) {
  for (const SocialSecurityOpcode& op : SocialSecurityOpcodeTable())
    if (c.opcode == op.opcode) {
      std::size_t count = op.numbers == kCountedOperands ? SsTieredShareOperandCount(c.x.back()) : op.numbers;
      EXPECT_EQ(count, c.x.size()) << c.opcode;
      return op.handler(c.x);
    }
  ADD_FAILURE() << "no opcode " << c.opcode;
  return 0;
}

class SocialSecurityOpcodes : public testing::TestWithParam<Case> {};

TEST_P(SocialSecurityOpcodes, Compute) { ExpectNumber(RunOpcode(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SocialSecurityOpcodes,
    testing::Values(
        // Birth-year amounts: column x min(x2, x1) / x2.
        Case{"x", {30, 40, 1962}, 13434 * 30.0 / 40}, Case{"x", {50, 40, 1962}, 13434},
        Case{"y", {30, 40, 1962}, 13280 * 30.0 / 40}, Case{"x", {1, 1, 1950}, 11848},
        Case{"y", {1, 1, 2005}, 15375}, Case{"x", {30, M, 1962}, M}, Case{"x", {30, 0, 1962}, M},
        Case{"y", {30, 40, M}, M},
        // Combined share.
        Case{"z", {50000, M}, 30000}, Case{"z", {M, 39000}, 27300}, Case{"z", {40000, M}, 26400},
        Case{"z", {M, 48000}, 30240}, Case{"z", {53500, M}, 32100}, Case{"z", {30000, 30000}, 42000},
        Case{"z", {M, M}, M},
        // Age limit.
        Case{"~Ae", {1955}, 66 + 2 / 12.0}, Case{"~Ae", {1960}, 67}, Case{"~Ae", {M}, M},
        // Own benefit, ages 62-70.
        Case{"~Ab", {1000, 67, 1970}, 1000}, Case{"~Ab", {1000, 75, 1970}, 1240}, Case{"~Ab", {1000, 61, 1970}, 0},
        Case{"~Ab", {1000, 62.9, 1970}, 700}, Case{"~Ab", {1000, 65, 1970}, 2600 / 3.0}, Case{"~Ab", {M, 65, 1970}, M},
        Case{"~Ab", {1000, 65, M}, M},
        // Spouse benefit, ages 62-66.
        Case{"~Ad", {1000, 61, 1970}, 0}, Case{"~Ad", {1000, 62, 1970}, 650}, Case{"~Ad", {1000, 66, 1970}, 2750 / 3.0},
        Case{"~Ad", {1000, 67, 1970}, 1000}, Case{"~Ad", {1000, M, 1970}, M},
        // Survivor benefit, ages 60-66.
        Case{"~Af", {1000, 59, 1970}, 0}, Case{"~Af", {1000, 60, 1970}, 715}, Case{"~Af", {1000, 62, 1970}, 1000 * (1 - 0.285 * 60 / 84)},
        Case{"~Af", {1000, 80, 1970}, 1000}, Case{"~Af", {M, 60, 1970}, M},
        // Exempt amounts.
        Case{"~AC", {20000, 1995}, M}, Case{"~AC", {20000, 1996}, 12500}, Case{"~AC", {20000, 2002}, 30000},
        Case{"~AC", {20000, 2003}, 20000}, Case{"~AC", {20000, 2010}, 20000}, Case{"~AC", {M, 2010}, M},
        // Earnings test: x1 birth year, x2 age, x3 benefit, x4/x5 exempt amounts, x6 earnings.
        Case{"~Ac", {1960, 63, 10000, 20000, 50000, 30000}, 5000},
        // $1 for $3 in the year of reaching full retirement age (67 for 1960,
        // 66 for 1951), $1 for $2 before it, none from it
        Case{"~Ac", {1960, 66, 10000, 20000, 50000, 62000}, 6000},
        Case{"~Ac", {1960, 65, 10000, 20000, 50000, 36000}, 2000},
        Case{"~Ac", {1951, 65, 10000, 20000, 50000, 62000}, 6000},
        Case{"~Ac", {1951, 66, 10000, 20000, 50000, 900000}, 10000},
        Case{"~Ac", {1960, 63, 10000, 20000, 50000, 90000}, 0},
        Case{"~Ac", {1960, 63, 10000, 20000, 50000, 15000}, 10000},
        Case{"~Ac", {1960, 63, 10000, M, 50000, 4000}, 8000},
        Case{"~Ac", {1960, 67, 10000, 20000, 50000, 900000}, 10000},
        Case{"~Ac", {1960, 80, 10000, 20000, 50000, 900000}, 10000},
        Case{"~Ac", {1960, 63, 10000, 20000, 50000, M}, 10000}, Case{"~Ac", {1960, 63, 0, 1, 1, 5}, M},
        Case{"~Ac", {1960, 63, M, 1, 1, 5}, M}, Case{"~Ac", {M, 63, 100, 1, 1, 5}, M},
        // Tiered share: x1 x2 x3, pairs (limit, factor), n.
        Case{"~Dz", {100, 200, 0.5, 1000, 0.9, 1}, 150}, Case{"~Dz", {100, M, 0.5, 50, 0.9, 150, 0.8, 2}, 80},
        Case{"~Dz", {M, 100, 0.5, 100, 0.9, 150, 0.8, 2}, 90}, Case{"~Dz", {M, 500, 0.5, 100, 0.9, 150, 0.8, 2}, 400},
        Case{"~Dz", {M, M, 0.5, 100, 0.9, 1}, M}, Case{"~Dz", {100, M, 0.5, 0}, M},
        Case{"~Dz", {100, M, 0.5, -3}, M}, Case{"~Dz", {100, 200, 0.5, 0}, 150}, Case{"~Dz", {100, M, 0.5, M}, M},
        // Primary amount and family maximum through the table.
        Case{"V", {1286}, 1157.40}, Case{"W", {3093}, 5412.14}));

TEST(SocialSecurityOpcodeTable, ListsEveryOpcodeOnce) {
  std::vector<std::string> codes;
  for (const SocialSecurityOpcode& op : SocialSecurityOpcodeTable()) codes.push_back(op.opcode);
  std::vector<std::string> expected = {"V", "W", "x", "y", "z", "~AC", "~Ab", "~Ac", "~Ad", "~Ae", "~Af", "~Dz"};
  std::sort(codes.begin(), codes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(codes, expected);
}

TEST(SocialSecurityOpcodeTable, TieredShareCountsItsPairs) {
  EXPECT_EQ(SsTieredShareOperandCount(2), 8);
  EXPECT_EQ(SsTieredShareOperandCount(0), 4);
  EXPECT_EQ(SsTieredShareOperandCount(-5), 4);
  EXPECT_EQ(SsTieredShareOperandCount(M), 4);
  EXPECT_GT(SsTieredShareOperandCount(1e300), 4);  // saturates, never overflows
}

}  // namespace
