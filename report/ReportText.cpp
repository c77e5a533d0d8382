// Number formatting and the text functions of the report language.
#include "report/ReportText.h"

#include <cctype>
#include <cmath>

#include "document/ValuePicture.h"
#include "document/VariableId.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to two digits at i; false when there are more.
bool ReadSmallNumber(std::string_view f, std::size_t& i) {
  int digits = 0;
  while (i < f.size() && IsDigit(f[i])) {
    ++i;
    if (++digits > 2) return false;
  }
  return true;
}

// Removes the '-' of a "-0..." that reads as zero ("-0.00" -> "0.00").
void RemoveNegativeZero(std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '-' || text[i + 1] != '0') continue;
    std::size_t j = i + 1;
    bool zero = true;
    while (j < text.size() && (IsDigit(text[j]) || text[j] == '.')) {
      if (IsDigit(text[j]) && text[j] != '0') zero = false;
      ++j;
    }
    if (zero) text.erase(i, 1);
    return;
  }
}

bool IsUpper(unsigned char c) { return std::isupper(c) != 0; }
bool IsLower(unsigned char c) { return std::islower(c) != 0; }

}  // namespace

bool IsValidNumberFormat(std::string_view format) {
  if (!format.empty() && format.front() == ',') format.remove_prefix(1);
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i >= format.size()) return false;
    if (format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
    if (!ReadSmallNumber(format, i)) return false;
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (!ReadSmallNumber(format, i)) return false;
    }
    if (i < format.size() && format[i] == 'l') ++i;
    if (i >= format.size() || std::string_view("fFeEgG").find(format[i]) == std::string_view::npos) return false;
    ++conversions;
  }
  return conversions == 1 && format.size() <= 64;
}

std::optional<std::string> FormatReportNumber(double value, std::string_view format) {
  if (format == "%c") {
    if (IsMissing(value) || !(value >= 1 && value < 256)) return std::string();
    return std::string(1, static_cast<char>(static_cast<int>(value)));
  }
  bool separators = !format.empty() && format.front() == ',';
  if (!IsValidNumberFormat(format)) return std::nullopt;
  if (IsMissing(value)) return std::string();
  if (!(value <= 1e20 && value >= -1e20)) return std::string("*****");
  if (separators) format.remove_prefix(1);
  // Width and precision are at most 99, so 256 characters always suffice.
  char buffer[256];
  const std::string fmt(format);
  int n = kel::FormatToBufferC(buffer, sizeof buffer, fmt.c_str(), value);  // fmt checked above
  if (n < 0) return std::string("*****");
  std::string text(buffer, static_cast<std::size_t>(n));
  RemoveNegativeZero(text);
  if (separators) {
    const std::size_t before = text.size();
    InsertThousandsSeparators(text);
    const std::size_t added = text.size() - before;
    std::size_t blanks = 0;
    while (blanks < text.size() && blanks < added && text[blanks] == ' ') ++blanks;
    text.erase(0, blanks);
  }
  return text;
}

std::string TranslateChoiceCode(std::string_view itemText, std::string_view spec, std::string_view fallback) {
  std::string result(fallback);
  if (itemText.empty()) return result;
  const char code = itemText.front();
  std::string s = Stringize(spec);
  std::size_t semicolon = s.find(';');
  if (semicolon == std::string::npos) return result;
  std::size_t position = s.rfind(code, semicolon == 0 ? std::string::npos : semicolon - 1);
  if (semicolon == 0 || position == std::string::npos || position >= semicolon) return result;
  std::size_t start = semicolon + 1;
  for (std::size_t k = 0; k < position; ++k) {
    std::size_t comma = s.find(',', start);
    if (comma == std::string::npos) return result;
    start = comma + 1;
  }
  std::size_t end = s.find(',', start);
  return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string MakePhrase(std::string_view article, std::string_view phrase, int mode) {
  while (!phrase.empty() && phrase.front() == ' ') phrase.remove_prefix(1);
  while (!phrase.empty() && phrase.back() == ' ') phrase.remove_suffix(1);
  if (phrase.empty()) return {};
  std::string p(phrase);
  if (mode == 1 || mode == 2) {
    for (std::size_t start = 0; start < p.size();) {
      std::size_t end = p.find(' ', start);
      if (end == std::string::npos) end = p.size();
      int upper = 0, lower = 0;
      bool firstUpper = false;
      for (std::size_t i = start; i < end; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        if (IsUpper(c)) {
          ++upper;
          if (i == start) firstUpper = true;
        } else if (IsLower(c)) {
          ++lower;
        }
      }
      bool keep = upper > 1 || (upper == 1 && !firstUpper) || (upper == 1 && lower == 0);
      if (!keep && start < end) {
        auto c = static_cast<unsigned char>(p[start]);
        p[start] = static_cast<char>(mode == 1 && start == 0 ? std::toupper(c) : std::tolower(c));
      }
      start = end + 1;
    }
  }
  std::string a(article);
  if (kel::EqualsNoCase(a, "a") || kel::EqualsNoCase(a, "an")) {
    bool vowel = std::string_view("AEIOUaeiou").find(p.front()) != std::string_view::npos;
    std::string fresh = vowel ? "An" : "A";
    if (IsLower(static_cast<unsigned char>(a.front()))) fresh[0] = 'a';
    a = fresh;
  }
  return a.empty() ? p : a + " " + p;
}

std::string Stringize(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == ' ') c = '\xA0';
  return out;
}

std::string QuoteAsStringConstant(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r':
      case '\0': break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}
