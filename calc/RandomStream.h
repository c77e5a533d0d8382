// Reproducible random streams for the Monte Carlo engine: a multiplicative
// congruential base generator (x <- 5^5 x mod 2^26) fills a table of 128
// uniforms, and a linear congruential selector (y <- 31415821 y + 1 mod 10^8)
// picks which entry to hand out and have refilled.  Two seeds fix the stream.
//
// Invariants: the base state is odd, positive and below 2^26 (so a uniform is
// never 0, 1 or exactly one half); the selector state is below 10^8.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>

class RandomStream {
public:
  static constexpr int TABLE_SIZE = 128;

  // Seeds both generators and fills the table from the base generator.
  RandomStream(std::int64_t seedA, std::int64_t seedB);
  virtual ~RandomStream() = default;

  // The next number of the stream.
  virtual double Next() = 0;

  // One step of the base generator: x / 2^26.  Inline, with Uniform and
  // NormalStream::Next: the Monte Carlo engine draws one number per
  // trial-year and the calls were a large share of its time.
  double NextBase() {
    // x <- 3125 x mod 2^26.  Reducing mod 2^26 commutes with the wrap-around
    // of unsigned 32-bit products, so one product gives what the three steps
    // by 25, 25 and 5 (each reduced) give.
    m_base = static_cast<std::int32_t>((static_cast<std::uint32_t>(m_base) * 3125u) & kBaseMask);
    return m_base * kBaseScale;
  }
  // One step of the selector: the chosen table entry, refilled afterwards.
  double Uniform() {
    // y <- (31415821 y + 1) mod 10^8.  The product is exact in 64 bits (y is
    // below 10^8), which is what the classic 4-digit-halves form computes in
    // 32 bits, with a shorter chain of dependent steps.
    // Unsigned: y is never negative, and the remainder by a constant is
    // shorter without the sign fix-up.
    m_selector = static_cast<std::int32_t>((std::uint64_t{31415821} * static_cast<std::uint32_t>(m_selector) + 1) %
                                           std::uint64_t{kSelectorModulus});
    const int index = m_selector & (TABLE_SIZE - 1);
    const double result = m_table[static_cast<std::size_t>(index)];
    m_table[static_cast<std::size_t>(index)] = NextBase();
    return result;
  }

  const std::array<double, TABLE_SIZE>& Table() const { return m_table; }
  std::int32_t BaseState() const { return m_base; }
  std::int32_t SelectorState() const { return m_selector; }

protected:
  RandomStream(const RandomStream&) = default;
  RandomStream& operator=(const RandomStream&) = default;

private:
  static constexpr std::int32_t kBaseMask = (1 << 26) - 1;      // 2^26 - 1
  static constexpr double kBaseScale = 1.0 / 67108864.0;        // 2^-26
  static constexpr std::int32_t kSelectorModulus = 100000000;  // 10^8

  std::array<double, TABLE_SIZE> m_table{};
  std::int32_t m_base = 1;
  std::int32_t m_selector = 0;
};

// Normal deviates mean + sd z by the polar method, two per accepted pair.
class NormalStream final : public RandomStream {
public:
  // Discards warmUpThousands x 1000 uniforms before the first deviate.
  NormalStream(double mean, double sd, int warmUpThousands, std::int64_t seedA, std::int64_t seedB);

  double Next() override {
    if (m_kept != 0.0) {
      const double kept = m_kept;
      m_kept = 0.0;
      return m_mean + m_sd * kept;
    }
    double x1 = 0.0;
    double x2 = 0.0;
    double s = 0.0;
    do {
      const double u1 = Uniform();
      const double u2 = Uniform();
      x1 = 2.0 * u1 - 1.0;
      x2 = 2.0 * u2 - 1.0;
      s = x1 * x1 + x2 * x2;
    } while (s >= 1.0);
    // s > 0: a uniform is never one half, so x1 and x2 are never 0.
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    m_kept = f * x2;
    return m_mean + m_sd * (f * x1);
  }

private:
  double m_mean;
  double m_sd;
  double m_kept = 0.0;  // second standard deviate of the last pair; 0 = none (it is never 0 itself)
};
