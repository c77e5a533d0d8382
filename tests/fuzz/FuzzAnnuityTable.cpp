// libFuzzer target: ANNUITY.TBL of the program folder.  The first two bytes
// choose the pair (f, h) asked for (and one out of range), the rest is the
// file.  Every answer is a pair of finite positive factors (1 and 1 for a
// file that cannot serve), and the cache never answers for another file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "calc/AnnuityTable.h"

namespace {
void Check(const kel::annuity::CAnnuityFactors& factors) {
  if (!std::isfinite(factors.first) || !(factors.first > 0) || !std::isfinite(factors.second) ||
      !(factors.second > 0))
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = "/tmp/kelfuzz-annuity-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const int f = size > 0 ? data[0] % 102 : 1;  // 0 and 101: out of range
  const int h = size > 1 ? data[1] % 102 : 1;
  const std::size_t skip = std::min<std::size_t>(size, 2);
  std::ofstream(folder + "/" + kel::annuity::kAnnuityFileName, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + skip), static_cast<std::streamsize>(size - skip));
  kel::annuity::ResetAnnuityCache();
  Check(kel::annuity::GetAnnuityFactors(folder, f, h));
  Check(kel::annuity::GetAnnuityFactors(folder, f, h));  // from the cache
  Check(kel::annuity::GetAnnuityFactors(folder, 1, 1));
  Check(kel::annuity::GetAnnuityFactors(folder, 100, 100));
  return 0;
}
