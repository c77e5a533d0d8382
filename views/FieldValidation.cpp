// Validation of typed field text.  Number pictures refuse texts that are no
// number at all (they would be stored as 0 without a word to the user);
// letters inside a picture's quoted or escaped literals never make it a date
// picture, as with formatting and parsing.
#include "views/FieldValidation.h"

#include <string_view>

#include "document/CDate.h"
#include "document/ValuePicture.h"
#include "platform/NumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The part of a spec that lists codes: up to its first ';'.
std::string_view CodePart(std::string_view spec) {
  std::size_t semicolon = spec.find(';');
  return semicolon == std::string_view::npos ? spec : spec.substr(0, semicolon);
}

}  // namespace

BOOL IsNumberPicture(std::string_view picture) {
  if (picture.empty() || picture.front() == '@' || IsDatePicture(picture)) return FALSE;
  for (std::size_t pos = 0; pos < picture.size(); ++pos) {
    char c = picture[pos];
    if (c == '"') {
      std::size_t close = picture.find('"', pos + 1);
      if (close == std::string_view::npos) return FALSE;
      pos = close;
    } else if (c == '\\' || c == '_') {
      ++pos;  // the next character is literal (or only measured)
    } else if (c == '#' || c == '0') {
      return TRUE;
    }
  }
  return FALSE;
}

BOOL IsNumberText(std::string_view text) {
  std::size_t pos = 0;
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto skipBlanks = [&] {
    while (at(pos) == ' ' || at(pos) == '\t') ++pos;
  };
  auto isSign = [&] { return at(pos) == '-' || at(pos) == '(' || at(pos) == '+'; };
  skipBlanks();
  bool open = false;
  if (at(pos) == '$') {
    ++pos;
    skipBlanks();
  }
  if (isSign()) {
    open = at(pos) == '(';
    ++pos;
    skipBlanks();
    if (at(pos) == '$') ++pos;
    skipBlanks();
  }
  bool digits = false;
  while (IsDigit(at(pos)) || (at(pos) == ',' && digits && IsDigit(at(pos + 1)))) {
    digits = true;
    ++pos;
  }
  if (at(pos) == '.') {
    for (++pos; IsDigit(at(pos)); ++pos) digits = true;
  }
  if (!digits) return FALSE;
  skipBlanks();
  if (open && at(pos) == ')') ++pos;
  if (at(pos) == '%') ++pos;
  skipBlanks();
  return pos == text.size() ? TRUE : FALSE;
}

BOOL ValidateFieldText(std::string_view text, std::string_view picture, std::string_view spec) {
  if (text.empty()) return TRUE;
  if (!picture.empty()) {
    if (IsDatePicture(picture)) {
      CDate date;
      return date.Parse(text, picture) ? TRUE : FALSE;
    }
    if (IsNumberPicture(picture) && !IsNumberText(text)) return FALSE;
    if (spec.size() >= 2 && spec.substr(0, 2) == ">=") {
      if (!IsNumberText(text)) return FALSE;
      return ParseNumberText(text, picture) >= kel::ParseDouble(spec.substr(2)) ? TRUE : FALSE;
    }
    return TRUE;
  }
  if (!spec.empty()) {
    std::string_view codes = CodePart(spec);
    return text.size() == 1 && codes.find(text.front()) != std::string_view::npos ? TRUE : FALSE;
  }
  return TRUE;
}
