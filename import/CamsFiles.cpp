// dbCAMS lines and code rules.  Numbers are read as atof would (leading
// digits, 0 for none), independent of the locale.
#include "import/CamsFiles.h"

#include <dirent.h>

#include <cctype>
#include <cmath>
#include <memory>

#include "document/CDate.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"
#include "platform/RegularFile.h"

namespace kel {

namespace {

// Turns dbCAMS export text into fields, and the fields into the plan's codes and dates.
// ReadCamsFile loads a file, whose path FindCamsFile can supply, and hands its text to
// ParseCamsText, which sends one line at a time through SplitCamsLine and keeps the usable ones.
// The rules further down work on the text of a field alone and share no state, so they can be
// called in any order. The owner, type and class rules answer an unknown code with an empty text.
const std::string EMPTY;

double ValueOf(const std::string& text) { return ParseDouble(text); }

// "CL" or a non-empty text beginning with "0" whose value is 0.
bool IsClientCode(const std::string& field) {
  // The leading zero is required because a text without digits also has the value 0: "000" is the
  // client, "XY" is not, and "010" has the value 10.
  return EqualsNoCase(field, "CL") || (!field.empty() && field[0] == '0' && ValueOf(field) == 0);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A line that holds nothing but separators, quotes and blanks.
bool HoldsNothing(const CamsLine& line) {
  for (std::size_t n = 1; n <= line.FieldCount(); ++n) {
    if (!TrimCamsField(line.Field(static_cast<int>(n))).empty()) return false;
  }
  return true;
}

// Without the cast a byte above 127 could reach std::ispunct as a negative number, for which it is
// undefined.
bool IsPunctuation(char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; }

}  // namespace

const std::string& CamsLine::Field(int n) const {
  // Zero has to be caught before n - 1 is taken. A reference to a real field is good only as long
  // as this line lives.
  if (n < 1 || static_cast<std::size_t>(n) > m_fields.size()) return EMPTY;
  return m_fields[static_cast<std::size_t>(n - 1)];
}

// Quotes only switch the meaning of commas and are not stored: "Smith, John",42 gives the fields
// Smith, John and 42. A doubled quote inside a quoted field switches off and on again and leaves
// no character.
std::optional<CamsLine> SplitCamsLine(std::string_view line, int lineNumber) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      // Fields past the last one kept are not read (nor stored).
      if (fields.size() <= kCamsMaxFields) fields.emplace_back();
    } else if (fields.size() <= kCamsMaxFields) {
      fields.back().push_back(c);
    }
  }
  if (quoted) return std::nullopt;
  // A comma after field 128 opens a 129th, and that size stops further storing; the surplus field,
  // still empty, is dropped here. Quotes are followed to the end of the line all the same, so one
  // left open out there still rejects it.
  if (fields.size() > kCamsMaxFields) fields.resize(kCamsMaxFields);
  return CamsLine(std::move(fields), lineNumber);
}

CamsFile ParseCamsText(std::string_view text, const std::string& name) {
  CamsFile file;
  file.opened = true;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::string_view line = kel::TakeLine(text, at);
    // Counted before blank lines are passed over, so that the number named in a problem is the
    // line's place in the file.
    ++number;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    auto problem = [&](const char* why) {
      // Only the first few are named: a damaged file may have millions.
      if (file.problemCount++ < kCamsProblemsNamed) {
        file.problems.push_back(name + ", line " + std::to_string(number) + ": " + why + "; the line was skipped.");
      }
    };
    if (line.size() > kCamsMaxLine) {
      problem("the line is too long");
    } else if (line.find('\0') != std::string_view::npos) {
      problem("the line holds a zero byte");
    } else if (auto split = SplitCamsLine(line, number)) {
      if (HoldsNothing(*split)) continue;
      // Tested only when a further usable line turns up: a file with exactly 10000 of them is not
      // marked truncated. Problems after this point are not counted.
      if (file.lines.size() == kCamsMaxLines) {
        file.truncated = true;
        break;
      }
      file.lines.push_back(std::move(*split));
    } else {
      problem("a quoted field is not closed");
    }
  }
  return file;
}

CamsFile ReadCamsFile(const std::string& path) {
  std::string text;
  FileReadResult result = ReadRegularFile(path, kCamsMaxFileSize, text);
  // A missing file leaves the path empty as well, while a file that is there but was not read gets
  // its path and a refusal; opened is false for both.
  if (result == FileReadResult::Missing) return {};
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  CamsFile file;
  if (result == FileReadResult::Read) file = ParseCamsText(text, name);
  // Set after the parsing, because the assignment above replaces the whole CamsFile.
  file.refusal = DescribeFileRead(result, kCamsMaxFileSize);
  file.path = path;
  return file;
}

std::string TrimCamsField(std::string_view field) {
  std::size_t start = field.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  std::size_t end = field.find_last_not_of(" \t\r\n");
  return std::string(field.substr(start, end - start + 1));
}

std::string CamsYear(const std::string& field) {
  std::string year = TrimCamsField(field);
  return year.size() == 4 && AllDigits(year) ? year : std::string();
}

std::string FindCamsFile(const std::string& folder, const std::string& name) {
  std::string exact = folder + "/" + name;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return exact;
  std::string found;
  while (dirent* entry = readdir(dir.get())) {
    std::string_view candidate = entry->d_name;
    if (candidate == name) return exact;
    // The scan goes on after a match that differs in case, since the exact name may still follow
    // in the folder's order.
    if (found.empty() && EqualsNoCase(candidate, name)) found = folder + "/" + std::string(candidate);
  }
  return found.empty() ? exact : found;
}

std::string GetCamsDate(const std::string& field) {
  double value = ValueOf(field);
  CDate date;
  // Numbers of eight digits are split by division: 20240315 gives month 3, day 15 and year 2024,
  // so "3/15/2024". A date written with slashes has only the value of its first number and goes to
  // the last line.
  if (value >= 10000000) {
    // The cap keeps a huge number within the range of long.
    long number = static_cast<long>(std::min(value, 99999999.0));
    std::string text = std::to_string(number / 100 % 100) + "/" + std::to_string(number % 100) + "/" +
                       std::to_string(number / 10000);
    return date.Parse(text) ? text : field;
  }
  return date.Parse(field) ? field : std::string();
}

std::string InsuranceOwnerCode(const std::string& text) {
  const std::string field = TrimCamsField(text);
  double value = ValueOf(field);
  if (IsClientCode(field)) return "Y";
  // Numbers are compared by value, so "10" and "010" both give S.
  if (EqualsNoCase(field, "SP") || value == 10) return "S";
  if (EqualsNoCase(field, "CP") || value == 15) return "C";
  if (EqualsNoCase(field, "JS") || value == 16) return "J";
  if (EqualsNoCase(field, "TR") || (value >= 50 && value <= 99)) return "T";
  return "";
}

std::string AssetOwnerCode(const std::string& text) {
  const std::string field = TrimCamsField(text);
  // Three characters are read only as a number code: "010" gives S. The shorter "10" goes on to
  // the letter codes and gives an empty text, unlike in InsuranceOwnerCode.
  if (field.size() == 3) {
    if (!AllDigits(field)) return "";
    double value = ValueOf(field);
    if (value == 0) return "Y";
    if (value == 10) return "S";
    if (value == 15) return "C";
    if (value == 16) return "J";
    return "";
  }
  if (EqualsNoCase(field, "CL")) return "Y";
  if (EqualsNoCase(field, "SP")) return "S";
  if (EqualsNoCase(field, "CP")) return "C";
  if (EqualsNoCase(field, "JS")) return "J";
  return "";
}

std::string GetCamsTypeCode(const std::string& field) {
  if (field.empty()) return "";
  char first = field[0];
  if (first >= '1' && first <= '9') return std::string(1, first);
  bool letter = std::isalpha(static_cast<unsigned char>(first)) != 0 && static_cast<unsigned char>(first) < 0x80;
  if (!letter || first == 'z') return "";
  // A doubled capital is a code of its own: "AA" gives a, while "A" and "AB" give A. Z is left
  // out, so "ZZ" gives Z.
  if (first >= 'A' && first <= 'Y' && field.size() > 1 && field[1] == first) {
    return std::string(1, static_cast<char>(first - 'A' + 'a'));
  }
  return std::string(1, first);
}

std::string GetCamsClassCode(const std::string& field) {
  std::string upper = UpperCp1252(field);
  std::size_t mark = 0;
  while (mark < upper.size() && !IsPunctuation(upper[mark])) ++mark;
  // Without any punctuation mark equals the size, so this covers that case as well as a mark at
  // the very end.
  if (mark + 1 >= upper.size()) return "";
  char first = upper[mark + 1];
  if (first == 'E' || first == 'O' || first == 'R') return std::string(1, first);
  if (first != 'C' && first != 'S') return "";
  if (mark + 2 >= upper.size()) return "";
  // The three texts are read by the same index and must keep equal length and order. For "A-S2"
  // the 2 is at index 1, which gives 5 from AFTER_S; "A-C2" gives 2 from AFTER_C.
  static constexpr const char* SECOND = "123IKR";
  static constexpr const char* AFTER_C = "123YKT";
  static constexpr const char* AFTER_S = "456SPU";
  for (int i = 0; SECOND[i] != '\0'; ++i) {
    if (upper[mark + 2] == SECOND[i]) return std::string(1, first == 'C' ? AFTER_C[i] : AFTER_S[i]);
  }
  return "";
}

bool IsCamsClient(const std::string& field) { return IsClientCode(TrimCamsField(field)); }

bool IsCamsSpouse(const std::string& text) {
  const std::string field = TrimCamsField(text);
  return EqualsNoCase(field, "SP") || ValueOf(field) == 10;
}

bool IsCamsChild(const std::string& text) {
  const std::string field = TrimCamsField(text);
  double value = ValueOf(field);
  return EqualsNoCase(field, "CH") || (value >= 100 && value <= 199);
}

std::string StripMiddleInitial(const std::string& firstName) {
  std::size_t n = firstName.size();
  // "Mary J." has 7 characters with the blank at 4 and the period at 6, so the first 4 stay. The
  // size is tested first because n - 3 would wrap for a shorter name.
  if (n >= 3 && firstName[n - 3] == ' ' && firstName[n - 1] == '.') return firstName.substr(0, n - 3);
  return firstName;
}

std::string CamsIncomeSource(const std::string& field46, const std::string& field47) {
  // Anything but a single character counts as R, and below anything but exactly N counts as B, so
  // two empty fields give E. A kind other than R or C passes field 47 through.
  char kind = field46.size() == 1 ? field46[0] : 'R';
  char taxed = field47 == "N" ? 'N' : 'B';
  if (kind == 'R' && taxed == 'N') return "O";
  if (kind == 'R' && taxed == 'B') return "E";
  if (kind == 'C' && taxed == 'N') return "N";
  if (kind == 'C' && taxed == 'B') return "D";
  return field47;
}

}  // namespace kel
