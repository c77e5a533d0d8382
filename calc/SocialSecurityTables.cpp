// The social security tables as readable data with their public sources; the
// birth-year rows are assembled once from the per-year amounts and the
// factor columns that every row shares.
#include "calc/SocialSecurityTables.h"

#include <algorithm>
#include <climits>

namespace kel::ss {
namespace {

constexpr int kRows = kLastBirthYear - kFirstBirthYear + 1;

// Columns 1 and 2 by birth year 1960-1998: the planner's own amounts (no
// public source; they are data of the design, not an SSA table).
constexpr int kAmountX[kRows] = {
    11848, 12794, 13434, 13978, 14569, 14605, 14643, 14681, 14718, 14752,  // 1960-1969
    14784, 14821, 14846, 14861, 14888, 14923, 14957, 14991, 15024, 15055,  // 1970-1979
    15084, 15099, 15114, 15143, 15172, 15201, 15229, 15255, 15258, 15271,  // 1980-1989
    15297, 15318, 15336, 15356, 15375, 15375, 15375, 15375, 15375};        // 1990-1998
constexpr int kAmountY[kRows] = {
    11848, 12698, 13280, 13795, 14402, 14410, 14427, 14444, 14462, 14470,  // 1960-1969
    14478, 14492, 14492, 14478, 14480, 14497, 14519, 14540, 14564, 14583,  // 1970-1979
    14603, 14588, 14572, 14586, 14613, 14643, 14670, 14695, 14643, 14616,  // 1980-1989
    14633, 14655, 14642, 14640, 14701, 14793, 14819, 15025, 15375};        // 1990-1998

// Annual exempt amounts of the earnings test in the year of reaching full
// retirement age, 1996-2002 (Senior Citizens' Freedom to Work Act of 1996;
// SSA, "Exempt amounts under the earnings test").  From 2000 the test no
// longer applies after that age, and from 2003 the amount is the caller's.
constexpr int kFirstExemptYear = 1996;
constexpr int kExemptAmounts[] = {12500, 13500, 14500, 15500, 17000, 25000, 30000};  // 1996-2002

std::array<CBirthYearRow, kRows> BuildRows() {
  std::array<CBirthYearRow, kRows> rows{};
  for (int i = 0; i < kRows; ++i) {
    CBirthYearRow& row = rows[static_cast<std::size_t>(i)];
    row[kColBirthYear] = kFirstBirthYear + i;
    row[kColAmountX] = kAmountX[i];
    row[kColAmountY] = kAmountY[i];
  }
  return rows;
}

// Full retirement age: {first birth year, months at that year, months added
// per later year of the run}.
struct FullAgeRun {
  int firstYear;
  int months;
  int stepPerYear;
};
constexpr FullAgeRun kFullAgeRuns[] = {
    {1937, 780, 0}, {1938, 782, 2}, {1943, 792, 0}, {1955, 794, 2}, {1960, 804, 0}};

// Delayed credit per year by first birth year of each step.
struct CreditStep {
  int firstYear;
  double perYear;
};
constexpr CreditStep kCreditSteps[] = {{1917, 0.03},  {1925, 0.035}, {1927, 0.04},  {1929, 0.045},
                                       {1931, 0.05},  {1933, 0.055}, {1935, 0.06},  {1937, 0.065},
                                       {1939, 0.07},  {1941, 0.075}, {1943, 0.08}};
constexpr double kCreditBefore1917 = 0.01;

}  // namespace

const CBirthYearRow& BirthYearRow(int birthYear) {
  static const std::array<CBirthYearRow, kRows> rows = BuildRows();
  long long index = std::clamp<long long>(static_cast<long long>(birthYear) - kFirstBirthYear, 0, kRows - 1);
  return rows[static_cast<std::size_t>(index)];
}

int FullRetirementAgeMonths(int birthYear) {
  const FullAgeRun* run = &kFullAgeRuns[0];
  for (const FullAgeRun& r : kFullAgeRuns)
    if (birthYear >= r.firstYear) run = &r;
  if (birthYear < run->firstYear) return run->months;
  return run->months + run->stepPerYear * (birthYear - run->firstYear);
}

int SurvivorFullRetirementAgeMonths(int birthYear) {
  return FullRetirementAgeMonths(birthYear <= INT_MIN + 2 ? birthYear : birthYear - 2);
}

double DelayedCreditPerYear(int birthYear) {
  double perYear = kCreditBefore1917;
  for (const CreditStep& step : kCreditSteps)
    if (birthYear >= step.firstYear) perYear = step.perYear;
  return perYear;
}

std::optional<double> ExemptAmountBefore2003(int year) {
  long long index = static_cast<long long>(year) - kFirstExemptYear;
  if (index < 0 || index >= static_cast<long long>(std::size(kExemptAmounts))) return std::nullopt;
  return kExemptAmounts[index];
}

}  // namespace kel::ss
