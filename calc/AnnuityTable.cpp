// Reader of ANNUITY.TBL and its two-entry cache.  The cache is the one piece
// of process-wide state here: the last pair of indexes read, (0, 0) meaning
// none, and its two factors; it is never refreshed when the file changes.
#include "calc/AnnuityTable.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/RegularFile.h"

namespace kel::annuity {
namespace {

struct CAnnuityCache {
  int f = 0;
  int h = 0;
  CAnnuityFactors factors;
};

CAnnuityCache& Cache() {
  static CAnnuityCache cache;
  return cache;
}

// Entry e of the file as a finite positive double, or nothing when the file
// ends before it, is no regular file or the value is unusable as a factor.
std::optional<double> ReadFactor(const std::filesystem::path& path, int entry) {
  const std::optional<std::string> bytes = kel::ReadRegularFileRange(path, static_cast<std::uint64_t>(entry) * 8, 8);
  if (!bytes || bytes->size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>((*bytes)[static_cast<std::size_t>(i)]);
  double value = std::bit_cast<double>(bits);
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<CAnnuityFactors> ReadFactors(const std::string& programFolder, int f, int h) {
  const std::filesystem::path path = std::filesystem::path(programFolder) / kAnnuityFileName;
  std::optional<double> first = ReadFactor(path, FirstFactorEntry(f));
  if (!first) return std::nullopt;
  std::optional<double> second = ReadFactor(path, SecondFactorEntry(f, h));
  if (!second) return std::nullopt;
  return CAnnuityFactors{*first, *second};
}

}  // namespace

CAnnuityFactors GetAnnuityFactors(const std::string& programFolder, int f, int h) {
  CAnnuityCache& cache = Cache();
  if (f == cache.f && h == cache.h && f != 0) return cache.factors;
  if (f < 1 || f > kIndexCount || h < 1 || h > kIndexCount) return {};
  std::optional<CAnnuityFactors> read = ReadFactors(programFolder, f, h);
  if (!read) {
    cache = {};
    return {};
  }
  cache = {f, h, *read};
  return *read;
}

void ResetAnnuityCache() { Cache() = {}; }

}  // namespace kel::annuity
