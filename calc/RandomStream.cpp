// Reproducible random streams: the two integer generators, the shuffle table
// and the polar method.  All integer steps are exact in 32 bits; seeding is
// done in wider arithmetic so that no seed overflows.
#include "calc/RandomStream.h"

#include <cmath>

namespace {

constexpr std::int32_t BASE_MODULUS_MASK = (1 << 26) - 1;  // 2^26 - 1
constexpr std::int32_t SELECTOR_MODULUS = 100000000;       // 10^8

// |value| as an unsigned number, defined for the most negative value too.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
}

// Seed A made odd (an even seed loses 1), made positive, reduced mod 2^26.
std::int32_t BaseSeed(std::int64_t seed) {
  std::uint64_t magnitude = Magnitude(seed);
  if (seed % 2 == 0) magnitude = seed > 0 ? magnitude - 1 : magnitude + 1;  // seed - 1, then |.|
  return static_cast<std::int32_t>(magnitude & BASE_MODULUS_MASK);
}

// |seed B|.  The selector's step depends on y only modulo 10^8, so reducing
// here changes no output and keeps every later product inside 32 bits.
std::int32_t SelectorSeed(std::int64_t seed) {
  return static_cast<std::int32_t>(Magnitude(seed) % SELECTOR_MODULUS);
}

}  // namespace

RandomStream::RandomStream(std::int64_t seedA, std::int64_t seedB)
    : m_base(BaseSeed(seedA)), m_selector(SelectorSeed(seedB)) {
  for (double& entry : m_table) entry = NextBase();
}

NormalStream::NormalStream(double mean, double sd, int warmUpThousands, std::int64_t seedA, std::int64_t seedB)
    : RandomStream(seedA, seedB), m_mean(mean), m_sd(sd) {
  for (long long i = 0; i < 1000LL * warmUpThousands; ++i) Uniform();
}
