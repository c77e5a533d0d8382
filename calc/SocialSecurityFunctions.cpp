// Social security benefit pieces: primary amount and family maximum by bend
// points, benefit factors by age, the earnings test, and tiered shares.  A
// missing operand gives MISSING_VALUE unless a rule counts it as 0.
#include "calc/SocialSecurityFunctions.h"

#include <algorithm>
#include <cstddef>

#include "calc/CalcNumbers.h"
#include "calc/SocialSecurityTables.h"
#include "document/VariableId.h"

namespace kel::ss {
namespace {

bool AnyMissing(std::initializer_list<double> values) {
  return std::any_of(values.begin(), values.end(), [](double v) { return IsMissing(v); });
}

// base + rate * (amount - bend) of the segment that holds the amount; a
// segment holds its upper bend (`~V` "up to"), except that the last bend of
// the family maximum belongs to the segment above it ("from 3,093").
template <std::size_t N>
double Piecewise(const std::array<CBendSegment, N>& segments, double amount, bool lastBendOpensSegment) {
  std::size_t i = N - 1;
  for (std::size_t k = 1; k < N; ++k) {
    bool inLower = (lastBendOpensSegment && k == N - 1) ? amount < segments[k].bend : amount <= segments[k].bend;
    if (inLower) {
      i = k - 1;
      break;
    }
  }
  const CBendSegment& s = segments[i];
  return i == 0 ? s.rate * amount : (amount - s.bend) * s.rate + s.base;
}

double BirthYearAmount(int column, double x1, double x2, double birthYear) {
  if (AnyMissing({x1, x2, birthYear}) || x2 == 0) return MISSING_VALUE;
  return BirthYearRow(SaturatedWholePart(birthYear))[column] * std::min(x2, x1) / x2;
}

// The factor of a benefit claimed `early` months before the full retirement
// age: the first 36 months at one rate, the rest at 5/12% each.
double Reduced(int early, double first36) {
  return 1 - first36 * std::min(early, 36) - kReductionBeyond36 * std::max(early - 36, 0);
}

// Whole age capped at 70 (credits stop there) and in months.
int AgeMonths(int years) { return std::min(years, kLastCreditAge) * 12; }

}  // namespace

double SsPrimaryAmount(double aime) {
  if (IsMissing(aime)) return MISSING_VALUE;
  return Piecewise(kPrimaryAmountFormula, aime, false);
}

double SsFamilyMaximum(double pia) {
  if (IsMissing(pia)) return MISSING_VALUE;
  return Piecewise(kFamilyMaximumFormula, pia, true);
}

double SsBirthYearAmountX(double x1, double x2, double birthYear) { return BirthYearAmount(kColAmountX, x1, x2, birthYear); }
double SsBirthYearAmountY(double x1, double x2, double birthYear) { return BirthYearAmount(kColAmountY, x1, x2, birthYear); }

double SsCombinedShare(double x1, double x2) {
  if (IsMissing(x1) && IsMissing(x2)) return MISSING_VALUE;
  double s = MissingToZero(x1) + MissingToZero(x2);
  if ((!IsMissing(x1) && !IsMissing(x2)) || s <= 39000) return 0.7 * s;
  if (s <= 43500) return 0.66 * s;
  if (s <= 48000) return 0.63 * s;
  if (s <= 53500) return 0.60 * s;
  return 0.57 * s;
}

double SsAgeLimit(double birthYear) {
  if (IsMissing(birthYear)) return MISSING_VALUE;
  return FullRetirementAgeMonths(SaturatedWholePart(birthYear)) / 12.0;
}

double SsOwnBenefit(double amount, double age, double birthYear) {
  if (AnyMissing({amount, age, birthYear})) return MISSING_VALUE;
  int years = SaturatedWholePart(age);
  if (years < 62) return 0;
  int year = SaturatedWholePart(birthYear);
  int late = AgeMonths(years) - FullRetirementAgeMonths(year);
  if (late < 0) return amount * Reduced(-late, kOwnReductionFirst36);
  return amount * (1 + DelayedCreditPerYear(year) * late / 12);
}

double SsSpouseBenefit(double amount, double age, double birthYear) {
  if (AnyMissing({amount, age, birthYear})) return MISSING_VALUE;
  int years = SaturatedWholePart(age);
  if (years < 62) return 0;
  int early = FullRetirementAgeMonths(SaturatedWholePart(birthYear)) - AgeMonths(years);
  return early > 0 ? amount * Reduced(early, kSpouseReductionFirst36) : amount;
}

double SsSurvivorBenefit(double amount, double age, double birthYear) {
  if (AnyMissing({amount, age, birthYear})) return MISSING_VALUE;
  int years = SaturatedWholePart(age);
  if (years < 60) return 0;
  int full = SurvivorFullRetirementAgeMonths(SaturatedWholePart(birthYear));
  int early = full - AgeMonths(years);
  return early > 0 ? amount * (1 - kSurvivorReductionAt60 * early / (full - 60 * 12)) : amount;
}

double SsExemptAmount(double amount, double year) {
  if (AnyMissing({amount, year})) return MISSING_VALUE;
  int whole = SaturatedWholePart(year);
  if (whole >= 2003) return amount;
  return ExemptAmountBefore2003(whole).value_or(MISSING_VALUE);
}

// The test ends at full retirement age; in the year of reaching it (the whole
// age from which the next birthday reaches it) the higher exempt amount and $1
// for $3 apply (42 U.S.C. 403(f)(3)), before it $1 for $2.
double SsEarningsTest(double birthYear, double age, double benefit, double exemptBeforeFullAgeYear,
                      double exemptInFullAgeYear, double earnings) {
  if (!(benefit > 0) || AnyMissing({birthYear, age})) return MISSING_VALUE;
  int years = SaturatedWholePart(age);
  int full = FullRetirementAgeMonths(SaturatedWholePart(birthYear));
  if (IsMissing(earnings) || years * 12 >= full) return benefit;
  bool fullAgeYear = (years + 1) * 12 >= full;
  double exempt = MissingToZero(fullAgeYear ? exemptInFullAgeYear : exemptBeforeFullAgeYear);
  if (earnings <= exempt) return benefit;
  double withheld = (earnings - exempt) / (fullAgeYear ? 3 : 2);
  return std::max(benefit - withheld, 0.0);
}

int SsTieredShareOperandCount(double n) {
  int pairs = IsMissing(n) ? 0 : std::clamp(SaturatedWholePart(n), 0, (std::numeric_limits<int>::max() - 4) / 2);
  return 4 + 2 * pairs;
}

double SsTieredShare(std::span<const double> x) {
  if (x.size() < 4) return MISSING_VALUE;
  double x1 = x[0], x2 = x[1], x3 = x[2];
  double s = MissingToZero(x1) + MissingToZero(x2);
  if (!IsMissing(x1) && !IsMissing(x2)) return s * x3;
  std::size_t pairs = (x.size() - 4) / 2;
  if ((IsMissing(x1) && IsMissing(x2)) || IsMissing(x.back()) || SaturatedWholePart(x.back()) <= 0 || pairs == 0) return MISSING_VALUE;
  std::span<const double> table = x.subspan(3, 2 * pairs);
  for (std::size_t k = 0; k < pairs; ++k)
    if (table[2 * k] >= s) return s * table[2 * k + 1];
  return s * table[2 * pairs - 1];
}

namespace {

// The opcodes of the social security class: opcode, numbers popped, handler
// over them in push order, what it pushes.
constexpr SocialSecurityOpcode kOpcodes[] = {
    {"V", 1, [](std::span<const double> x) { return SsPrimaryAmount(x[0]); },
     "primary amount from average indexed monthly earnings (90/32/15% at the bend points)"},
    {"W", 1, [](std::span<const double> x) { return SsFamilyMaximum(x[0]); },
     "family maximum from the primary amount (150/272/134/175% at the bend points)"},
    {"x", 3, [](std::span<const double> x) { return SsBirthYearAmountX(x[0], x[1], x[2]); },
     "birth-year amount (column 1) times min(x2, x1) / x2"},
    {"y", 3, [](std::span<const double> x) { return SsBirthYearAmountY(x[0], x[1], x[2]); },
     "birth-year amount (column 2) times min(x2, x1) / x2"},
    {"z", 2, [](std::span<const double> x) { return SsCombinedShare(x[0], x[1]); },
     "70% of a combined amount, tiered down to 57% when one part is missing"},
    {"~Ae", 1, [](std::span<const double> x) { return SsAgeLimit(x[0]); },
     "full retirement age of a birth year, in years"},
    {"~Ab", 3, [](std::span<const double> x) { return SsOwnBenefit(x[0], x[1], x[2]); },
     "own benefit at an age 62-70: reduced or with delayed credits"},
    {"~Ad", 3, [](std::span<const double> x) { return SsSpouseBenefit(x[0], x[1], x[2]); },
     "spouse benefit at an age 62-66, full from 67"},
    {"~Af", 3, [](std::span<const double> x) { return SsSurvivorBenefit(x[0], x[1], x[2]); },
     "survivor benefit at an age 60-66, full from 67"},
    {"~AC", 2, [](std::span<const double> x) { return SsExemptAmount(x[0], x[1]); },
     "earnings-test exempt amount of a year (the given amount from 2003)"},
    {"~Ac", 6, [](std::span<const double> x) { return SsEarningsTest(x[0], x[1], x[2], x[3], x[4], x[5]); },
     "benefit after the earnings test ($1 for $2, $1 for $3 in the year of full retirement age)"},
    {"~Dz", kCountedOperands, [](std::span<const double> x) { return SsTieredShare(x); },
     "combined amount times x3, or times the factor of its tier when one part is missing"},
};

}  // namespace

std::span<const SocialSecurityOpcode> SocialSecurityOpcodeTable() { return kOpcodes; }

}  // namespace kel::ss
