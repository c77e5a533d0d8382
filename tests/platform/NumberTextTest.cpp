// Number conversions must give the same text under a comma-decimal locale as
// under "C": a German locale is compiled into scratch space for the test.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/MulDiv.h"
#include "platform/NumberText.h"
#include "tests/support/TestPaths.h"

namespace {

// Switches the process to de_DE (comma decimal point) for one test.
class CommaLocale {
 public:
  CommaLocale() {
    std::string dir = kel::test::ScratchFolder("locale");
    std::string command = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", dir.c_str(), 1);
    m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  bool Active() const { return m_active; }

 private:
  bool m_active = false;
};

TEST(NumberText, FormatsAndParsesWithAPointUnderACommaLocale) {
  CommaLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "localedef could not build de_DE";
  char probe[32];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the locale switch did not take";

  EXPECT_EQ(kel::FormatC("%.2f|%#.0f|%.0f", 1234.5, 3.0, 2.5), "1234.50|3.|2");
  EXPECT_EQ(kel::FormatFixed(-0.125, 2), "-0.12");
  EXPECT_EQ(kel::FormatShortest(0.1), "0.1");
  EXPECT_DOUBLE_EQ(kel::ParseDouble("  3.25abc"), 3.25);
  const char* end = nullptr;
  EXPECT_DOUBLE_EQ(kel::StrToDouble("1.5e2,7", &end), 150.0);
  EXPECT_STREQ(end, ",7");
  char buffer[16];
  EXPECT_EQ(kel::FormatToBufferC(buffer, sizeof buffer, "%.3f", 2.0), 5);
  EXPECT_STREQ(buffer, "2.000");
}

TEST(NumberText, ShortestTextReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3.0, 1e300, -2.5e-310, 123456789.125, 0.0}) {
    std::string text = kel::FormatShortest(v);
    EXPECT_EQ(kel::ParseDouble(text), v) << text;
  }
}

// Fixed notation is printf's "%.*f" digit for digit: ties of the exact binary
// value go to even, the sign of a negative number rounding to zero stays.
TEST(NumberText, FixedNotationRoundsTheExactValue) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } const cases[] = {
      {0.125, 2, "0.12"},   {0.375, 2, "0.38"},    {2.5, 0, "2"},          {3.5, 0, "4"},
      {-0.001, 2, "-0.00"}, {-0.0, 1, "-0.0"},     {0.005, 2, "0.01"},     {1.005, 2, "1.00"},
      {1e15, 3, "1000000000000000.000"},           {123.456, -1, "123"},   {5e-324, 9, "0.000000000"},
      {9007199254740993.0, 0, "9007199254740992"}, {1e19, 2, "10000000000000000000.00"},
      {0.1, 12, "0.100000000000"},                 {0x1p70, 1, "1180591620717411303424.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(kel::FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Against the C library over many numbers: amounts, ratios and raw bit
// patterns, with every decimal count the fast path takes and one beyond.
TEST(NumberText, FixedNotationAgreesWithPrintf) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int checked = 0;
  for (int k = 0; k < 60000; ++k) {
    const std::uint64_t r = next();
    double values[] = {
        static_cast<double>(r % 100000000) / 100.0,                               // cents
        static_cast<double>(r % 2000000) / 1000.0 - 1000.0,                       // signed thousandths
        std::ldexp(static_cast<double>(r % 4096), -static_cast<int>(r % 13)),   // exact binary fractions: ties
        std::bit_cast<double>((r & 0x800FFFFFFFFFFFFFu) | (std::uint64_t{969 + r % 140} << 52)),  // 2^-54..2^85
    };
    for (double v : values)
      for (int d = 0; d <= 10; ++d, ++checked) {
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", d, v);
        ASSERT_EQ(kel::FormatFixed(v, d), expected) << std::hexfloat << v << " " << d;
      }
  }
  EXPECT_GT(checked, 2000000);
}

TEST(NumberText, ParseWithoutANumberGivesZero) {
  EXPECT_EQ(kel::ParseDouble(""), 0.0);
  EXPECT_EQ(kel::ParseDouble("abc"), 0.0);
  const char* end = nullptr;
  const char* text = "x1";
  kel::StrToDouble(text, &end);
  EXPECT_EQ(end, text);
}

TEST(NumberText, BufferTooSmallFailsWithEmptyText) {
  char buffer[4];
  EXPECT_EQ(kel::FormatToBufferC(buffer, sizeof buffer, "%d", 12345), -1);
  EXPECT_STREQ(buffer, "");
}

struct MulDivCase {
  int a, b, c, expected;
};

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne) {
  const MulDivCase cases[] = {
      {10, 3, 4, 8},      // 7.5 -> 8
      {-10, 3, 4, -8},    // -7.5 -> -8
      {10, -3, 4, -8},    //
      {10, 3, -4, -8},    //
      {-10, -3, -4, -8},  //
      {7, 1, 2, 4},       // 3.5 -> 4
      {5, 1, 3, 2},       // 1.67 -> 2
      {4, 1, 3, 1},       // 1.33 -> 1
      {2048, 500, 2048, 500},
      {1, 1, 0, -1},                                                      // division by zero
      {std::numeric_limits<int>::max(), 2, 1, -1},                        // overflow
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),  // large product, fits
       std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const MulDivCase& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
