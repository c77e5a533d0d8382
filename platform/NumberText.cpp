// Conversions run under a private "C" locale object through the thread-local
// uselocale switch, so the process locale is never read or changed.
#include "platform/NumberText.h"

#include <bit>
#include <cmath>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <system_error>

namespace kel {
namespace {

locale_t CLocale() {
  // Created once and never changed: an immutable process-wide handle.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
 public:
  CLocaleScope() : m_old(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(m_old); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t m_old;
};

}  // namespace

std::string FormatCV(const char* format, va_list args) {
  CLocaleScope scope;
  char small[128];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = FormatCV(format, args);
  va_end(args);
  return out;
}

int FormatToBufferC(char* buffer, std::size_t size, const char* format, ...) {
  if (buffer == nullptr || size == 0) return -1;
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    buffer[0] = '\0';
    return -1;
  }
  return n;
}

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,          10,          100,          1000,          10000,
                                          100000,     1000000,     10000000,     100000000,     1000000000};
constexpr int kExactDecimals = 9;

// The digits of value in 128-bit integers: value is m * 2^e exactly, so
// value * 10^d is (m * 10^d) * 2^e, cut to an integer with the remainder
// compared to one half (ties to even, as printf does).  FALSE when the
// number lies outside what the integers hold (to_chars then writes it).
bool AppendFixedExact(double value, int decimals, std::string& out) {
  using u128 = unsigned __int128;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field == 0x7FF || decimals > kExactDecimals) return false;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (field != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = field - 1075;
  }
  const std::uint64_t scale = kPowersOfTen[decimals];
  const u128 scaled = static_cast<u128>(mantissa) * scale;  // below 2^83
  u128 whole = 0;
  if (exponent >= 0) {
    if (exponent > 40) return false;
    whole = scaled << exponent;
  } else if (-exponent < 120) {
    const int shift = -exponent;
    whole = scaled >> shift;
    const u128 rest = scaled - (whole << shift);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  }  // else below 2^-37: rounds to 0 with no tie
  constexpr std::uint64_t kLargest = 9999999999999999999u;
  if (whole > kLargest) return false;
  const auto digits = static_cast<std::uint64_t>(whole);
  char buffer[48];
  char* end = buffer + sizeof buffer;
  char* at = end;
  std::uint64_t fraction = digits % scale, integer = digits / scale;
  for (int k = 0; k < decimals; ++k, fraction /= 10) *--at = static_cast<char>('0' + fraction % 10);
  if (decimals > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + integer % 10);
    integer /= 10;
  } while (integer != 0);
  if (bits >> 63) *--at = '-';
  out.append(at, end);
  return true;
}

}  // namespace

void AppendFixed(double value, int decimals, std::string& out) {
  if (decimals < 0) decimals = 0;
  if (AppendFixedExact(value, decimals, out)) return;
  char buffer[512];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec == std::errc() && std::isfinite(value))
    out.append(buffer, end);
  else
    out += FormatC("%.*f", decimals, value);
}

std::string FormatFixed(double value, int decimals) {
  std::string out;
  AppendFixed(value, decimals, out);
  return out;
}

std::string FormatShortest(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return FormatC("%.17g", value);
  return std::string(buffer, end);
}

double StrToDouble(const char* text, const char** end) {
  char* stop = nullptr;
  double value = strtod_l(text, &stop, CLocale());
  if (end) *end = stop;
  return value;
}

double ParseDouble(std::string_view text) {
  std::string copy(text);  // strtod needs a terminated string
  return StrToDouble(copy.c_str());
}

}  // namespace kel
