// Reads the annuity source and computes the factors of ANNUITY.TBL by
// summing discounted survival probabilities year by year.  Ages past the last
// age of the mortality table are never reached.
#include "tools/lib/AnnuityTableSource.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "calc/AnnuityTable.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace kel::tools {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw CArchiveException(CArchiveException::badSchema, kel::FormatC("annuity source line %d: %s", line, what.c_str()));
}

// The number filling the whole field, or NaN.
double NumberField(std::string_view field) {
  std::string text(field);
  const char* end = nullptr;
  double value = kel::StrToDouble(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return NAN;
  return value;
}

// Probabilities of surviving k years from age x, k = 0, 1, ... until 0.
std::vector<double> Survival(const CAnnuitySource& source, int x) {
  std::vector<double> survival{1.0};
  int last = static_cast<int>(source.deathRates.size()) - 1;
  for (int age = std::max(x, 0); age < last; ++age)
    survival.push_back(survival.back() * (1 - source.deathRates[static_cast<std::size_t>(age)]));
  if (x > last) survival.clear();
  return survival;
}

}  // namespace

CAnnuitySource ParseAnnuitySource(std::string_view text) {
  CAnnuitySource source;
  bool haveRate = false, haveHeader = false;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::string_view line = kel::TakeLine(text, start);
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) Fail(lineNumber, "expected two fields");
    std::string_view key = line.substr(0, comma), value = line.substr(comma + 1);
    if (key == "rate") {
      source.rate = NumberField(value);
      if (!(source.rate > -1)) Fail(lineNumber, "the rate must be a number above -1");
      haveRate = true;
    } else if (key == "age" && value == "qx") {
      haveHeader = true;
    } else {
      if (!haveHeader) Fail(lineNumber, "rows come after the header \"age,qx\"");
      if (NumberField(key) != static_cast<double>(source.deathRates.size()))
        Fail(lineNumber, kel::FormatC("expected age %d", static_cast<int>(source.deathRates.size())));
      double q = NumberField(value);
      if (!(q >= 0 && q <= 1)) Fail(lineNumber, "the probability of death must lie in 0-1");
      source.deathRates.push_back(q);
    }
  }
  if (!haveRate) Fail(lineNumber, "no rate");
  if (source.deathRates.empty()) Fail(lineNumber, "no ages");
  return source;
}

double LifeAnnuityDue(const CAnnuitySource& source, int x) {
  double v = 1 / (1 + source.rate), discount = 1, sum = 0;
  for (double p : Survival(source, x)) {
    sum += discount * p;
    discount *= v;
  }
  return sum;
}

double LastSurvivorAnnuityDue(const CAnnuitySource& source, int x, int y) {
  std::vector<double> px = Survival(source, x), py = Survival(source, y);
  double v = 1 / (1 + source.rate), discount = 1, sum = 0;
  for (std::size_t k = 0; k < std::max(px.size(), py.size()); ++k) {
    double a = k < px.size() ? px[k] : 0, b = k < py.size() ? py[k] : 0;
    sum += discount * (a + b - a * b);
    discount *= v;
  }
  return sum;
}

std::vector<double> ComputeAnnuityEntries(const CAnnuitySource& source) {
  std::vector<double> entries(annuity::kEntryCount);
  for (int f = 1; f <= annuity::kIndexCount; ++f) {
    entries[static_cast<std::size_t>(annuity::FirstFactorEntry(f))] = LifeAnnuityDue(source, f);
    for (int h = 1; h <= annuity::kIndexCount; ++h)
      entries[static_cast<std::size_t>(annuity::SecondFactorEntry(f, h))] = LastSurvivorAnnuityDue(source, f, h);
  }
  return entries;
}

std::string AnnuityTableBytes(const std::vector<double>& entries) {
  std::string bytes;
  bytes.reserve(entries.size() * 8);
  for (double value : entries) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  return bytes;
}

}  // namespace kel::tools
