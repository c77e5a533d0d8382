// The picture routines work on string views and build std::string output, so
// no picture from outside can overrun a buffer; every literal form (quotes,
// backslash, '_') is read the same way by the date-picture test and the
// formatter.
#include "document/ValuePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "document/CDate.h"
#include "platform/MulDiv.h"
#include "platform/NumberText.h"

namespace {

// Appends characters with their widths.
class CPictureWriter {
 public:
  explicit CPictureWriter(const PictureOutput& out) : m_out(out) {
    m_out.text.clear();
    if (m_out.widths) m_out.widths->clear();
  }

  // One character, as wide as `measured` (a blank reserving another's room).
  void Put(char c, char measured) {
    m_out.text += c;
    if (m_out.widths) m_out.widths->push_back(static_cast<DWORD>(WidthOf(measured)));
  }
  void Put(char c) { Put(c, c); }
  void Put(std::string_view text) {
    for (char c : text) Put(c);
  }

 private:
  int WidthOf(char c) const {
    if (!m_out.widthTable) return 0;
    const ABCWidth& abc = (*m_out.widthTable)[static_cast<unsigned char>(c)];
    return MulDiv(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, m_out.scale, 2048);
  }

  const PictureOutput& m_out;
};

// A run of '#', '0', ',' and '.', and the '%' that may stop it.
struct NumberRun {
  int precision = -1;
  bool thousands = false;
  double multiplier = 1.0;
  std::size_t end = 0;  // the first picture character after the run
};

NumberRun ReadNumberRun(std::string_view picture, std::size_t pos) {
  NumberRun run;
  bool afterPoint = false;
  for (; pos < picture.size(); ++pos) {
    char c = picture[pos];
    if (c == '0' || c == '#') {
      if (c == '0' && afterPoint) ++run.precision;
    } else if (c == ',') {
      run.thousands = true;
    } else if (c == '.') {
      ++run.precision;
      afterPoint = true;
    } else {
      break;
    }
  }
  if (pos < picture.size() && picture[pos] == '%') run.multiplier = 100.0;
  run.end = pos;
  return run;
}

// "%.0f" without decimals, "%#.0f" keeping the point, else "%.*f", appended
// to out.  Finite numbers go through AppendFixed, which prints the same
// digits as printf without its locale switch and stream set-up (every
// itemization cell and field passes here).
void AppendNumber(double value, int precision, std::string& out) {
  if (std::isfinite(value)) {
    kel::AppendFixed(value, precision, out);
    if (precision == 0) out += '.';
    return;
  }
  if (precision < 0) out += kel::FormatC("%.0f", value);
  else if (precision == 0) out += kel::FormatC("%#.0f", value);
  else out += kel::FormatC("%.*f", precision, value);
}

std::string PrintNumber(double value, int precision) {
  std::string out;
  AppendNumber(value, precision, out);
  return out;
}

// printf's "%02d".
void AppendTwoDigits(std::string& out, int value) {
  if (value >= 0 && value < 10) out += '0';
  out += std::to_string(value);
}

// The index after the literal that starts at pos (a quoted text, an escaped
// character or a '_' with the character it measures), or pos when none does.
std::size_t SkipLiteral(std::string_view picture, std::size_t pos) {
  switch (picture[pos]) {
    case '"': {
      std::size_t close = picture.find('"', pos + 1);
      return close == std::string_view::npos ? picture.size() : close + 1;
    }
    case '\\':
    case '_':
      return std::min(pos + 2, picture.size());
    default:
      return pos;
  }
}

std::size_t RunLength(std::string_view picture, std::size_t pos) {
  std::size_t end = pos;
  while (end < picture.size() && picture[end] == picture[pos]) ++end;
  return end - pos;
}

void PutDatePart(CPictureWriter& writer, char letter, std::size_t count, const CDate& date) {
  switch (letter) {
    case 'd':
      if (count == 1) writer.Put(kel::FormatC("%d", date.GetDay()));
      else if (count == 2) writer.Put(kel::FormatC("%02d", date.GetDay()));
      else writer.Put(count == 3 ? date.GetDayAbbrev() : date.GetDayName());
      break;
    case 'm':
      if (count == 1) writer.Put(kel::FormatC("%d", date.GetMonth()));
      else if (count == 2) writer.Put(kel::FormatC("%02d", date.GetMonth()));
      else writer.Put(count == 3 ? date.GetMonthAbbrev() : date.GetMonthName());
      break;
    default:  // 'y'
      writer.Put(count <= 2 ? kel::FormatC("%02d", date.GetYear() % 100) : kel::FormatC("%d", date.GetYear()));
      break;
  }
}

void PutNumberRun(CPictureWriter& writer, double value, const NumberRun& run) {
  if (value > 1e20 || value < -1e20) {
    writer.Put("******");
    return;
  }
  std::string number = PrintNumber(value * run.multiplier, run.precision);
  if (run.thousands) InsertThousandsSeparators(number);
  writer.Put(number);
}

}  // namespace

BOOL IsDatePicture(std::string_view picture) {
  for (std::size_t pos = 0; pos < picture.size();) {
    std::size_t next = SkipLiteral(picture, pos);
    if (next != pos) {
      pos = next;
      continue;
    }
    char c = picture[pos++];
    if (c == 'm' || c == 'd' || c == 'y') return TRUE;
  }
  return FALSE;
}

void FormatNumberPicture(double value, std::string_view picture, const PictureOutput& out) {
  CPictureWriter writer(out);
  CDate date;
  if (IsDatePicture(picture)) {
    date.SetFromNumber(value);
    if (!date.IsValid()) return;
    if (out.leadBlank) writer.Put(' ');
  }
  std::size_t pos = 0;
  while (pos < picture.size() && picture[pos] != ';') {
    char c = picture[pos];
    if (c == '"') {
      std::size_t close = picture.find('"', pos + 1);
      if (close == std::string_view::npos) close = picture.size();
      writer.Put(picture.substr(pos + 1, close - pos - 1));
      pos = close + 1;
    } else if (c == '\\') {
      if (pos + 1 >= picture.size()) break;
      writer.Put(picture[pos + 1]);
      pos += 2;
    } else if (c == '_') {
      // At the very end the blank measures nothing of the picture: a NUL.
      writer.Put(' ', pos + 1 < picture.size() ? picture[pos + 1] : '\0');
      pos += 2;
    } else if (c == '#' || c == '0') {
      NumberRun run = ReadNumberRun(picture, pos);
      PutNumberRun(writer, value, run);
      pos = run.end;
    } else if (c == 'd' || c == 'm' || c == 'y') {
      std::size_t count = RunLength(picture, pos);
      PutDatePart(writer, c, count, date);
      pos += count;
    } else {
      writer.Put(c);
      ++pos;
    }
  }
}

void FormatNumberForEdit(double value, std::string_view picture, std::string& out) {
  FormatNumberForEditAs(value, picture, IsDatePicture(picture), out);
}

void FormatNumberForEditAs(double value, std::string_view picture, BOOL datePicture, std::string& out) {
  out.clear();
  if (datePicture) {
    CDate date;
    date.SetFromNumber(value);
    int year, month, day;
    YMDFromDayNumber(date.GetRawDayNumber(), year, month, day);
    // Two digits only where typing them back gives the same year: the window
    // of CDate::Parse reads early-1900s years as 2000s.
    bool twoDigits = year >= 1900 && year <= 1999 && picture.find("yyyy") == std::string_view::npos &&
                     CDate::ExpandTwoDigitYear(year % 100) == year;
    // "%02d/%02d/%02d" or "%02d/%02d/%d", written out by hand.
    AppendTwoDigits(out, month);
    out += '/';
    AppendTwoDigits(out, day);
    out += '/';
    if (twoDigits)
      AppendTwoDigits(out, year % 100);
    else
      out += std::to_string(year);
    return;
  }
  FormatEditNumber(value, ReadEditNumberForm(picture), out);
}

EditNumberForm ReadEditNumberForm(std::string_view picture) {
  EditNumberForm form;
  std::size_t start = picture.find_first_of("#0;");
  if (start == std::string_view::npos || picture[start] == ';') return form;
  NumberRun run = ReadNumberRun(picture, start);
  form.digits = true;
  form.precision = run.precision;
  form.multiplier = run.multiplier;
  return form;
}

void FormatEditNumber(double value, const EditNumberForm& form, std::string& out) {
  out.clear();
  if (!form.digits) return;
  AppendNumber(value * form.multiplier, form.precision, out);
  if (form.multiplier == 100.0) out += '%';
}

double EditRoundTripLimit(std::string_view picture) {
  if (picture.find(';') != std::string_view::npos || IsDatePicture(picture)) return 0;
  std::size_t start = picture.find_first_of("#0");
  if (start == std::string_view::npos) return 0;
  const NumberRun run = ReadNumberRun(picture, start);
  const int precision = std::max(run.precision, 0);
  // The reader keeps 18 decimals at most.
  if (precision > 15) return 0;
  // The text is the number rounded to `precision` decimals; reading it back
  // errs by about an ulp, which prints the same digits while an ulp stays
  // well below half a unit of the last decimal: |value| < 2^50 / 10^precision.
  const double bound = std::ldexp(1.0, 50) / std::pow(10.0, precision);
  // A '%' the reader sees must be the one after the digits, which the
  // writer multiplies by: then the text is 100 x value, and the division
  // and multiplication by 100 of the way back add two roundings, which a
  // margin of 16 more keeps far from half a unit.
  const bool percent = picture.find('%') != std::string_view::npos;
  if (percent != (run.multiplier == 100.0)) return 0;
  return percent ? bound / 16 / 100 : bound;
}

double ParseNumberText(std::string_view text, std::string_view picture) {
  return ParseNumberTextAs(text, picture, IsDatePicture(picture));
}

double ParseNumberTextAs(std::string_view text, std::string_view picture, BOOL datePicture) {
  if (datePicture) {
    CDate date;
    date.Parse(text, picture);
    return date.GetDayNumber();
  }
  std::size_t pos = 0;
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto isDigit = [&](std::size_t i) { return at(i) >= '0' && at(i) <= '9'; };
  auto skipBlanks = [&] {
    while (at(pos) == ' ' || at(pos) == '\t') ++pos;
  };
  auto isSign = [&] { return at(pos) == '-' || at(pos) == '(' || at(pos) == '+'; };

  bool negative = false;
  skipBlanks();
  if (at(pos) == '$') {
    ++pos;
    skipBlanks();
    if (isSign()) negative = text[pos++] != '+';
    skipBlanks();
  } else if (isSign()) {
    negative = text[pos++] != '+';
    skipBlanks();
    if (at(pos) == '$') ++pos;
    skipBlanks();
  }
  if (at(pos) == ',' && isDigit(pos + 1)) ++pos;

  double result = 0;
  while (isDigit(pos) || (at(pos) == ',' && isDigit(pos + 1))) {
    if (at(pos) != ',') result = result * 10 + (at(pos) - '0');
    ++pos;
  }
  if (at(pos) == '.') {
    // Digits past the 18th cannot change a double; stopping there also keeps
    // the divisor an exact power of ten.
    double fraction = 0, divisor = 1;
    for (++pos; isDigit(pos); ++pos) {
      if (divisor >= 1e18) continue;
      fraction = fraction * 10 + (at(pos) - '0');
      divisor *= 10;
    }
    result += fraction / divisor;
  }
  if (negative) result = -result;
  if (picture.find('%') != std::string_view::npos) result /= 100;
  return result;
}

void FormatStringForGrid(std::string_view text, std::string_view picture, const PictureOutput& out) {
  CPictureWriter writer(out);
  if (picture.empty() && out.leadBlank) writer.Put(' ');
  writer.Put(text);
  if (picture == "@_)") writer.Put(' ', ')');
}

void InsertThousandsSeparators(std::string& text) {
  std::size_t first = text.find_first_of("0123456789");
  if (first == std::string::npos) return;
  std::size_t end = text.find_first_not_of("0123456789", first);
  if (end == std::string::npos) end = text.size();
  for (std::size_t pos = end; pos >= first + 4; pos -= 3) text.insert(pos - 3, 1, ',');
}

int FormatToBuffer(char* buffer, std::size_t size, const char* format, ...) {
  if (buffer == nullptr || size == 0) return -1;
  va_list args;
  va_start(args, format);
  std::string text = kel::FormatCV(format, args);
  va_end(args);
  if (text.size() >= size) {
    buffer[0] = '\0';
    return -1;
  }
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<int>(text.size());
}

std::string_view SelectDisplaySection(double& value, std::string_view picture) {
  std::size_t semi = picture.find(';');
  if (!(value <= 0) || semi == std::string_view::npos) return picture;
  value = std::fabs(value);
  if (value != 0) return picture.substr(semi + 1);
  std::size_t third = picture.find(';', semi + 1);
  return third == std::string_view::npos ? picture : picture.substr(third + 1);
}

std::string_view SelectEditSection(double value, std::string_view picture) {
  std::size_t semi = picture.find(';');
  if (!(value <= 0) || semi == std::string_view::npos) return picture;
  std::string_view second = picture.substr(semi + 1);
  if (value < 0) return second;
  std::size_t third = picture.find(';', semi + 1);
  return third == std::string_view::npos ? second : picture.substr(third + 1);
}
