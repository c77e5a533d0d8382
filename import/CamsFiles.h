// The export files of the dbCAMS client-management program: comma-separated
// lines whose double quotes switch quoting on and off, read whole (CR LF or
// LF ends), with malformed lines set aside and named by file and line, and
// the code rules that turn their fields into the plan's codes and dates.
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
  std::vector<CamsLine> lines;         // the usable lines, in file order
  std::vector<std::string> problems;   // "cam-ast.txt, line 7: ..." per skipped line
};

// Longest line taken; a longer one is skipped as malformed.
inline constexpr std::size_t kCamsMaxLine = 64 * 1024;
// Reads the whole file; blank lines are passed over silently.
CamsFile ReadCamsFile(const std::string& path);
// Parses text as the file named name (for tests and the reader above).
CamsFile ParseCamsText(std::string_view text, const std::string& name);

// The file named name in folder, its name compared without regard to case
// (exact match first); folder + "/" + name when there is none.
std::string FindCamsFile(const std::string& folder, const std::string& name);

// The date rule: YYYYMMDD numbers as "m/d/y", other dates as written, else empty.
std::string GetCamsDate(const std::string& field);
// Owner code of an insurance relationship field: Y S C J T or empty.
std::string InsuranceOwnerCode(const std::string& field);
// Owner code of an asset relationship field: Y S C J or empty.
std::string AssetOwnerCode(const std::string& field);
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
