// The state death tax routines over plain values, and their opcode table.
#include "calc/StateDeathTax.h"

#include <algorithm>
#include <initializer_list>

#include "calc/CalcNumbers.h"
#include "calc/StateDeathTaxTables.h"
#include "document/VariableId.h"

namespace StateDeathTax {
namespace T = StateDeathTaxTables;
using EstateTaxTables::Bracket;
using EstateTaxTables::Lookup;

namespace {

bool AllMissing(std::initializer_list<double> values) { return std::ranges::all_of(values, IsMissing); }
bool AllMissing(std::span<const double> values) { return std::ranges::all_of(values, IsMissing); }
double Z(double v) { return MissingToZero(v); }

// Amount a with weight w by table t above a threshold.
double Weighted(std::span<const Bracket> table, double a, double w, double above) {
  // The weight multiplies the tax, not the amount, so the bracket is chosen from the unweighted
  // amount. In Kentucky's first class 12,000 with weight 2 gives (360 + 5% of 2,000) * 2 = 920. An
  // amount exactly at the threshold owes nothing.
  return a > above ? Lookup(table, a) * w : 0.0;
}

// The amount of the last row that starts at or before the year.
template <typename Row>
const Row* InForce(std::span<const Row> rows, double year) {
  // The last match wins, so rows must ascend by first year; a year after the last row keeps that
  // row. The result is null before the first row. Connecticut and NewYorkByYear dereference it
  // unchecked, which holds only while their start years are no earlier than the first row of their
  // tables.
  const Row* found = nullptr;
  for (const Row& row : rows)
    if (year >= row.firstYear) found = &row;
  return found;
}

}  // namespace

double Connecticut(double year, double amount) {
  if (IsMissing(year) || IsMissing(amount)) return MISSING_VALUE;
  // From 2023 only the excess over the exemption is taxed: 20,000,000 in 2026 gives 12% of
  // 5,000,000 = 600,000. Earlier years look up the whole amount, because the first floor of the
  // graduated table already stands for the exemption.
  if (year >= T::kCtFlatRateYear) {
    double exemption = InForce<T::YearAmount>(T::kCtExemptions, year)->amount;
    return std::min(std::max(amount - exemption, 0.0) * T::kCtFlatRate, T::kCtTaxCap);
  }
  return year >= T::kCtFirstYear && amount > T::kCtExemption ? Lookup(T::kCt, amount) : 0.0;
}

double Iowa(double w1, double w2, double w3, double a1, double a2, double a3) {
  // Only the amounts decide whether the result is missing; a missing weight just counts 0 and
  // removes its class from the sum.
  if (AllMissing({a1, a2, a3})) return MISSING_VALUE;
  double flat = Z(a3) > 0 ? T::kIaFlatRate * Z(a3) * Z(w3) : 0.0;
  return Weighted(T::kIa1, Z(a1), Z(w1), 0) + Weighted(T::kIa2, Z(a2), Z(w2), 0) + flat;
}

double Indiana(std::span<const double, 12> x) {
  if (AllMissing(x.subspan<6>())) return MISSING_VALUE;
  struct Class {
    std::span<const Bracket> table;
    double exemption;
  };
  const Class classes[6] = {{T::kIn1, T::kInExemption1}, {T::kIn1, T::kInExemption1}, {T::kIn1, T::kInExemption1},
                            {T::kIn2, T::kInExemption2}, {T::kIn3, T::kInExemption3}, {T::kIn3, T::kInExemption3}};
  double sum = 0;
  for (size_t c = 0; c < 6; ++c) {
    // Weights are x[0] to x[5] and amounts x[6] to x[11], paired by class. The exemption comes off
    // each amount before the weight applies: 100,500 in the fourth class leaves 100,000, taxed
    // 7,000 times its weight.
    double taxable = Z(x[6 + c]) - classes[c].exemption;
    if (taxable > 0) sum += Lookup(classes[c].table, taxable) * Z(x[c]);
  }
  return sum;
}

double Kansas(double year, double amount) {
  if (IsMissing(year) || IsMissing(amount)) return MISSING_VALUE;
  // The negated comparison also sends a NaN amount to 0. The year picks the table below: 1,500,000
  // gives 15,000 in 2007, 5,000 in 2008 and 2,500 in 2009.
  if (!(amount > 0) || year > T::kKsLastYear) return 0.0;
  if (year == 2007) return Lookup(T::kKs2007, amount);
  if (year == 2008) return Lookup(T::kKs2008, amount);
  return Lookup(T::kKsOther, amount);
}

double Kentucky(double w1, double w2, double a1, double a2) {
  // The weights take part in this test, unlike in Iowa or New Jersey, so a lone weight without
  // amounts gives 0 rather than a missing value.
  if (AllMissing({w1, w2, a1, a2})) return MISSING_VALUE;
  return Weighted(T::kKy1, Z(a1), Z(w1), T::kKyAbove1) + Weighted(T::kKy2, Z(a2), Z(w2), T::kKyAbove2);
}

double Louisiana(std::span<const double, 13> x) {
  if (IsMissing(x[0]) || AllMissing(x.subspan<7>())) return MISSING_VALUE;
  double sum = 0;
  for (size_t c = 0; c < 3; ++c) sum += Weighted(T::kLa1, Z(x[7 + c]), Z(x[1 + c]), T::kLaAbove1);
  sum += Weighted(T::kLa2, Z(x[10]), Z(x[4]), T::kLaAbove2);
  for (size_t c = 4; c < 6; ++c) sum += Weighted(T::kLa3, Z(x[7 + c]), Z(x[1 + c]), T::kLaAbove3);
  double factor = 1.0;
  // Rows ascend and the last match wins, so 1999 keeps the 0.82 of 1998. From 2004 the factor is 0
  // and cancels the whole sum.
  for (const T::YearFactor& row : T::kLaPhaseOut)
    if (x[0] >= row.firstYear) factor = row.factor;
  return sum * factor;
}

double Nebraska(std::span<const double, 13> x) {
  if (AllMissing(x.subspan<7>())) return MISSING_VALUE;
  // A missing year counts 0 and so selects the tables from before 2008, whereas Louisiana returns
  // a missing value for it.
  double year = Z(x[0]);
  std::span<const Bracket> t1 = T::kNe1, t2 = T::kNe2, t3 = T::kNe3;
  // The latest law must be tested first, since a year from 2023 on also passes the 2008 test.
  if (year >= T::kNe2023RatesYear) {
    t1 = T::kNe2023Class1, t2 = T::kNe2023Class2, t3 = T::kNe2023Class3;
  } else if (year >= T::kNeNewRatesYear) {
    t1 = T::kNe2008Class1, t2 = T::kNe2008Class2, t3 = T::kNe2008Class3;
  }
  // Each threshold is read from the first floor of the chosen table, so rates and exemption change
  // together: 150,000 in class 1 owes 1% of 50,000 = 500 in 2023.
  double above1 = t1.front().floor, above2 = t2.front().floor, above3 = t3.front().floor;
  double sum = 0;
  for (size_t c = 0; c < 4; ++c) sum += Weighted(t1, Z(x[7 + c]), Z(x[1 + c]), above1);
  sum += Weighted(t2, Z(x[11]), Z(x[5]), above2);
  sum += Weighted(t3, Z(x[12]), Z(x[6]), above3);
  return sum;
}

double NebraskaEstate(double amount) {
  if (IsMissing(amount)) return MISSING_VALUE;
  return Lookup(T::kNeEstate, amount);  // 0 below 0
}

double NewJersey(double w1, double w2, double w3, double a1, double a2, double a3) {
  if (AllMissing({a1, a2, a3})) return MISSING_VALUE;
  // The second class has a threshold of 500 but a table that starts at 0, so passing it taxes the
  // whole amount: 500 owes nothing, 600 owes 15% of 600 = 90. The third class shares that table
  // without a threshold.
  return Weighted(T::kNj1, Z(a1), Z(w1), T::kNjAbove1) + Weighted(T::kNj2, Z(a2), Z(w2), T::kNjAbove2) +
         Weighted(T::kNj2, Z(a3), Z(w3), T::kNjAbove3);
}

double NewYork(double amount) {
  if (IsMissing(amount)) return MISSING_VALUE;
  return Lookup(T::kNy, std::max(amount, 0.0));
}

double NewYorkByYear(double year, double amount) {
  if (IsMissing(year) || IsMissing(amount)) return MISSING_VALUE;
  if (year < T::kNyReformYear) return NewYork(amount);
  double taxable = std::max(amount, 0.0);
  double exclusion = InForce<T::YearAmount>(T::kNyExclusions, year)->amount;
  double cliff = exclusion * (1 + T::kNyCliffShare);
  double tax = Lookup(T::kNy2014, taxable);
  if (taxable <= exclusion) return 0.0;
  if (taxable >= cliff) return tax;
  // The credit shrinks linearly from the full tax on the exclusion to nothing at 105% of it. For
  // 7,500,000 in 2026 the exclusion is 7,350,000 and the cliff 7,717,500; the tax of 705,200 less
  // 684,800 * 217,500 / 367,500 leaves about 299,910.
  double credit = Lookup(T::kNy2014, exclusion) * (cliff - taxable) / (exclusion * T::kNyCliffShare);
  return std::max(tax - credit, 0.0);
}

double Ohio(double amount) {
  // Zero or a negative amount gives a missing value here, not 0 as in Tennessee.
  if (IsMissing(amount) || amount <= 0) return MISSING_VALUE;
  double t = Lookup(T::kOh, amount);
  // The credit is limited to the tax, so the result cannot go negative: 500,000 owes 23,600 -
  // 13,900 = 9,700.
  return t - std::min(t, T::kOhCredit);
}

double Oklahoma(double year, double lineal, double other) {
  if (IsMissing(year) || AllMissing({lineal, other})) return MISSING_VALUE;
  if (year > T::kOkLastYear) return 0.0;
  double exemption = T::kOkOtherYearsExemption;
  for (const T::YearExemption& row : T::kOkExemptions)
    if (year >= row.firstYear && year <= row.lastYear) exemption = row.exemption;
  double a = Z(lineal), b = Z(other);
  // The exemption reduces only the lineal amount and is capped at it: 2,500,000 in 2008 leaves
  // 500,000, taxed 22,600. Other heirs are taxed from the first dollar.
  double tax = a > 0 ? Lookup(T::kOk1, a - std::min(a, exemption)) : 0.0;
  if (b > 0) tax += Lookup(T::kOk2, b);
  return tax;
}

double SouthDakota(std::span<const double, 13> x) {
  if (AllMissing(x.subspan<7>())) return MISSING_VALUE;
  double year = Z(x[0]);
  double sum = 0;
  // The year ranges do not overlap, so at most one row adds to the sum. A missing year counts 0
  // and matches none, but the classes below are still taxed, as they do not depend on the year.
  for (const T::YearTable& row : T::kSdLineal) {
    if (year < row.firstYear || year > row.lastYear) continue;
    sum += Weighted(row.table, Z(x[7]), Z(x[1]), row.above) + Weighted(row.table, Z(x[9]), Z(x[1]), row.above);
  }
  sum += Weighted(T::kSd3000, Z(x[8]), Z(x[2]), T::kSd3000[0].floor);
  sum += Weighted(T::kSd500, Z(x[10]), Z(x[4]), T::kSd500[0].floor);
  sum += Weighted(T::kSd200, Z(x[11]), Z(x[5]), T::kSd200[0].floor);
  sum += Weighted(T::kSd100, Z(x[12]), Z(x[6]), T::kSd100[0].floor);
  return sum;  // x[3] is not used
}

double Tennessee(double amount) {
  if (IsMissing(amount)) return MISSING_VALUE;
  return amount > 0 ? Lookup(T::kTn, amount) : 0.0;
}

double Washington(double year, double alternative, double amount) {
  // This test comes before the 2004 case, so the alternative is returned only when the amount is
  // positive.
  if (IsMissing(year) || IsMissing(amount) || amount <= 0) return MISSING_VALUE;
  if (year == T::kWaAlternativeYear) return Z(alternative);
  const T::DatedTable* law = InForce<T::DatedTable>(T::kWaByYear, year);
  std::span<const Bracket> table = law ? law->table : std::span<const Bracket>(T::kWa);
  double exclusion = law ? law->exclusion : 0.0;
  // Capping the exclusion at the amount keeps the lookup from going below 0. In 2020 the 2018 row
  // applies: 3,193,000 less 2,193,000 leaves 1,000,000, taxed 100,000.
  return Lookup(table, amount - std::min(amount, exclusion));
}

double ProportionalCredit(double x1, double x2) {
  if (IsMissing(x1) || IsMissing(x2)) return MISSING_VALUE;
  // This also keeps a zero x2 out of the division. With x1 = 200,000 and x2 = 4,000,000 the result
  // is 200,000 * 0.75 * 0.55 = 82,500.
  if (x2 <= T::kProportionalFloor) return 0.0;
  return x1 * (1 - T::kProportionalFloor / x2) * T::kProportionalRate;
}

double ClassFilter(double value, double classNumber, char letter) {
  std::optional<int> c = WholePart(classNumber);
  // A letter of 0 is the default in Operands and means none was supplied. A mismatch also gives a
  // missing value, not 0, so a caller can tell it from a value of 0 that passed.
  if (!c || *c == 0 || letter == 0 || IsMissing(value)) return MISSING_VALUE;
  for (const T::ClassLetter& row : T::kClassLetters)
    if (row.classNumber == *c && row.letter == letter) return value;
  return MISSING_VALUE;
}

// --- Opcode table ---

namespace {
using O = const Operands&;

template <size_t N>
std::span<const double, N> Fixed(O o) {
  // The length is asserted, not checked: the caller must supply at least N operands, or reads run
  // past the end.
  return std::span<const double, N>(o.x.data(), N);
}

// The numbers column must cover the highest operand index its lambda reads, because no lambda
// checks the size. Codes differ by case alone: ~NE and ~ne, or ~NY and ~Ny, are separate routines.
constexpr OpcodeRow kRows[] = {
    {"~CT", 2, 0, [](O o) { return Connecticut(o.x[0], o.x[1]); }, "Connecticut estate tax of x2 in year x1"},
    {"~IA", 6, 0, [](O o) { return Iowa(o.x[0], o.x[1], o.x[2], o.x[3], o.x[4], o.x[5]); },
     "Iowa inheritance tax of three classes"},
    {"~IN", 12, 0, [](O o) { return Indiana(Fixed<12>(o)); }, "Indiana inheritance tax of six classes"},
    {"~KS", 2, 0, [](O o) { return Kansas(o.x[0], o.x[1]); }, "Kansas estate tax of x2 in year x1"},
    {"~KY", 4, 0, [](O o) { return Kentucky(o.x[0], o.x[1], o.x[2], o.x[3]); },
     "Kentucky inheritance tax of two classes"},
    {"~LA", 13, 0, [](O o) { return Louisiana(Fixed<13>(o)); }, "Louisiana inheritance tax phased out by year"},
    {"~NE", 13, 0, [](O o) { return Nebraska(Fixed<13>(o)); }, "Nebraska inheritance tax of six classes"},
    {"~ne", 1, 0, [](O o) { return NebraskaEstate(o.x[0]); }, "Nebraska estate tax table"},
    {"~NJ", 6, 0, [](O o) { return NewJersey(o.x[0], o.x[1], o.x[2], o.x[3], o.x[4], o.x[5]); },
     "New Jersey inheritance tax of three classes"},
    {"~NY", 1, 0, [](O o) { return NewYork(o.x[0]); }, "New York: 1998 federal rates with the 5% band"},
    {"~Ny", 2, 0, [](O o) { return NewYorkByYear(o.x[0], o.x[1]); },
     "New York estate tax of x2 by the law of year x1"},
    {"~OH", 1, 0, [](O o) { return Ohio(o.x[0]); }, "Ohio estate tax less its credit"},
    {"~OK", 3, 0, [](O o) { return Oklahoma(o.x[0], o.x[1], o.x[2]); }, "Oklahoma estate tax, lineal and other"},
    {"~SD", 13, 0, [](O o) { return SouthDakota(Fixed<13>(o)); }, "South Dakota inheritance tax by class"},
    {"~TN", 1, 0, [](O o) { return Tennessee(o.x[0]); }, "Tennessee inheritance tax"},
    {"~WA", 3, 0, [](O o) { return Washington(o.x[0], o.x[1], o.x[2]); }, "Washington estate tax of x3 in year x1"},
    {"~ZA", 2, 0, [](O o) { return ProportionalCredit(o.x[0], o.x[1]); },
     "55% of x1 scaled by the share of x2 above 1,000,000"},
    {"~ZB", 2, 1, [](O o) { return ClassFilter(o.x[0], o.x[1], o.letter); },
     "x1 when class x2 matches the class letter"},
};
}  // namespace

const std::span<const OpcodeRow> kOpcodes{kRows};

// The match is exact and case-sensitive, and an unknown code gives null. The returned row lives in
// static storage, so the pointer stays valid.
const OpcodeRow* FindOpcode(std::string_view code) {
  for (const OpcodeRow& row : kOpcodes)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace StateDeathTax
