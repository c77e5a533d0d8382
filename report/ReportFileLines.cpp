// Line reading, trimming and section titles of report files.
#include "report/ReportFileLines.h"

#include <algorithm>

namespace kel {

bool ReadReportLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!in.eof()) line += '\n';
  return true;
}

std::string TrimReportText(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

std::string SectionTitle(std::string_view line) {
  std::string_view rest = line.substr(10);
  return TrimReportText(rest.substr(0, std::min(rest.find('"'), rest.find('\n'))));
}

}  // namespace kel
