// The export files of the dbCAMS client-management program: comma-separated
// lines whose double quotes switch quoting on and off, read whole (CR LF or
// LF ends), with malformed lines set aside and named by file and line, and
// the code rules that turn their fields into the plan's codes and dates.
// Only regular files up to kCamsMaxFileSize are read, and what is kept is
// bounded by the limits below, whatever the file holds.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The fields of one line, numbered from 1; a field past the end is empty.
class CamsLine {
 public:
  CamsLine() = default;
  explicit CamsLine(std::vector<std::string> fields, int lineNumber = 0)
      : m_fields(std::move(fields)), m_lineNumber(lineNumber) {}
  const std::string& Field(int n) const;
  int LineNumber() const { return m_lineNumber; }
  std::size_t FieldCount() const { return m_fields.size(); }

 private:
  std::vector<std::string> m_fields;
  int m_lineNumber = 0;
};

// Splits a line (without its end) at commas outside quotes; nullopt when a
// quote is left open.
std::optional<CamsLine> SplitCamsLine(std::string_view line, int lineNumber = 0);

struct CamsFile {
  bool opened = false;
  std::string path;
  std::string refusal;                 // why a file that is there was not read
  std::vector<CamsLine> lines;         // the usable lines, in file order
  std::vector<std::string> problems;   // "cam-ast.txt, line 7: ..." per skipped line (the first few)
  std::size_t problemCount = 0;        // all skipped lines, also those not named
  bool truncated = false;              // more than kCamsMaxLines usable lines
};

// Longest line taken; a longer one is skipped as malformed.
inline constexpr std::size_t kCamsMaxLine = 64 * 1024;
// Largest file read: far above what the itemizations can hold.
inline constexpr std::size_t kCamsMaxFileSize = 16 * 1024 * 1024;
// Usable lines kept per file (above the row store's limit) and fields kept
// per line (the files use 57); the rest is not read.
inline constexpr std::size_t kCamsMaxLines = 10000;
inline constexpr std::size_t kCamsMaxFields = 128;
// Skipped lines named per file; the others are only counted.
inline constexpr std::size_t kCamsProblemsNamed = 20;
// Reads the whole file; blank lines and lines of only commas are passed over
// silently.
CamsFile ReadCamsFile(const std::string& path);
// Parses text as the file named name (for tests and the reader above).
CamsFile ParseCamsText(std::string_view text, const std::string& name);

// The file named name in folder, its name compared without regard to case
// (exact match first); folder + "/" + name when there is none.
std::string FindCamsFile(const std::string& folder, const std::string& name);

// The date rule: YYYYMMDD numbers as "m/d/y", other dates as written, else empty.
std::string GetCamsDate(const std::string& field);
// Owner code of an insurance relationship field: Y S C J T, or empty for a
// code it does not know.  Blanks around the code do not count.
std::string InsuranceOwnerCode(const std::string& field);
// Owner code of an asset relationship field: Y S C J, or empty for a code it
// does not know (three characters are a number code only when all digits).
std::string AssetOwnerCode(const std::string& field);
// The field without blanks and tabs around it.
std::string TrimCamsField(std::string_view field);
// The issue year of an insurance line: four digits, else empty.
std::string CamsYear(const std::string& field);
// Investment type code of a class field: its first digit or letter, the
// letter in lower case when a capital is doubled.
std::string GetCamsTypeCode(const std::string& field);
// Asset class code of a class field, from what follows its first
// punctuation character.
std::string GetCamsClassCode(const std::string& field);
// Relationship tests of the family and insurance files.
bool IsCamsClient(const std::string& field);
bool IsCamsSpouse(const std::string& field);
bool IsCamsChild(const std::string& field);
// The first name without a trailing " X." middle initial.
std::string StripMiddleInitial(const std::string& firstName);
// The income-source code of fields 46 and 47 of an asset line.
std::string CamsIncomeSource(const std::string& field46, const std::string& field47);

}  // namespace kel
