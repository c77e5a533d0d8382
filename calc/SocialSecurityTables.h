// Social security tables: the primary-amount and family-maximum bend
// points, the earnings-test exempt amounts, the planner's birth-year amounts
// (39 rows for birth years 1960-1998), and the full retirement age, delayed
// credits and reduction rates of every birth year.
#pragma once
#include <array>
#include <optional>

namespace kel::ss {

constexpr int kFirstBirthYear = 1960;
constexpr int kLastBirthYear = 1998;
constexpr int kBirthYearColumns = 3;

// Column numbers of a birth-year row.
constexpr int kColBirthYear = 0;
constexpr int kColAmountX = 1;     // amount read by `x`
constexpr int kColAmountY = 2;     // amount read by `y`

using CBirthYearRow = std::array<int, kBirthYearColumns>;

// The row of a birth year: clamp(year - 1960, 0, 38), so earlier years read
// the 1960 row and later ones the 1998 row.
const CBirthYearRow& BirthYearRow(int birthYear);

// Full retirement age in months (42 U.S.C. 416(l)): 65 through 1937, two
// months more a year for 1938-1942, 66 for 1943-1954, two months more a year
// for 1955-1959, 67 from 1960.
int FullRetirementAgeMonths(int birthYear);

// Full retirement age of a widow(er) in months (42 U.S.C. 416(l)(1)(B), by the
// year of reaching 60): the worker's schedule two birth years later.
int SurvivorFullRetirementAgeMonths(int birthYear);

// Delayed retirement credit per year after full retirement age, up to 70
// (42 U.S.C. 402(w)(6)): 8% from 1943, half a point less every two birth years
// before it, 3% for 1917-1924 and 1% earlier.
double DelayedCreditPerYear(int birthYear);

// Early reductions (42 U.S.C. 402(q)): the own benefit 5/9% a month for the
// first 36 months before full retirement age and 5/12% beyond; the spouse's
// 25/36% and 5/12%; the survivor's 28.5% spread over the months from 60.
inline constexpr double kOwnReductionFirst36 = 5.0 / 900;
inline constexpr double kSpouseReductionFirst36 = 25.0 / 3600;
inline constexpr double kReductionBeyond36 = 5.0 / 1200;
inline constexpr double kSurvivorReductionAt60 = 0.285;
inline constexpr int kLastCreditAge = 70;

// One piece of a piecewise-linear benefit formula: above `bend` the result is
// base + rate * (amount - bend).
struct CBendSegment {
  double bend;
  double rate;
  double base;
};

// Primary insurance amount from average indexed monthly earnings, 2026
// formula: 90% up to $1,286, 32% up to $7,749, 15% above.
inline constexpr std::array<CBendSegment, 3> kPrimaryAmountFormula = {{
    {0, 0.90, 0},
    {1286, 0.32, 1157.40},
    {7749, 0.15, 3225.56},
}};

// Family maximum from the primary amount, 2026 formula: 150% up to $1,643,
// 272% up to $2,371, 134% up to $3,093, 175% above.
inline constexpr std::array<CBendSegment, 4> kFamilyMaximumFormula = {{
    {0, 1.50, 0},
    {1643, 2.72, 2464.50},
    {2371, 1.34, 4444.66},
    {3093, 1.75, 5412.14},
}};

// The earnings-test exempt amount of a year before 2003 (1996-2002), else
// nothing.
std::optional<double> ExemptAmountBefore2003(int year);

}  // namespace kel::ss
