// The headless part of preparing a run: the scan of a report file for its
// line count, sections and page types, and the two ways of choosing
// sections without the selection sheet (every section, or named sections).
#include <cstdio>

#include "platform/KelText.h"
#include "report/CReportGenerator.h"
#include "report/ReportFileLines.h"

namespace {

// The titles of a column line, each trimmed; empty ones left out.
void AddColumnTitles(std::string_view list, std::vector<std::string>& titles) {
  // The bound is <= so that the piece after a final ';' is still looked at; it is empty there and
  // dropped. "A;;B;" gives A and B.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    std::string title = kel::TrimReportText(list.substr(start, end - start));
    if (!title.empty()) titles.push_back(std::move(title));
    start = end + 1;
  }
}

// The blank at the end belongs to the prefix, so cutting off its length leaves the bare title
// list.
constexpr std::string_view kInvestmentColumns = "..investmentcolumns ";
constexpr std::string_view kInsuranceColumns = "..insurancecolumns ";

}  // namespace

// Reads the file as raw lines, without tokens or includes. Section 0 is the text before the first
// boundary, hence the entry added to itemizeForms at once: its index is the section number.
CReportGenerator::ReportFileScan CReportGenerator::ScanReportFile(const std::string& path) {
  ReportFileScan scan;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return scan;
  scan.readable = true;
  scan.itemizeForms.emplace_back();
  std::string line;
  int latestTitled = -1;
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c != EOF) line += static_cast<char>(c);
    if (c != '\n' && c != EOF) continue;
    if (line.empty() && c == EOF) break;
    // A long line counts once per 255 characters begun, its newline included: 255 gives 1, 256
    // gives 2.
    scan.lines += static_cast<int>((line.size() + 254) / 255);
    if (kel::StartsWithNoCase(line, "..section ")) {
      ++scan.sections;
      scan.itemizeForms.emplace_back();
      std::string title = kel::SectionTitle(line);
      if (!title.empty()) {
        latestTitled = static_cast<int>(scan.titles.size());
        scan.titles.push_back(title);
        scan.titledSections.push_back(scan.sections);
      }
    } else if (kel::StartsWithNoCase(line, "..itemizeform ")) {
      std::string& forms = scan.itemizeForms.back();
      // 14 is the length of "..itemizeform " with its blank. Several such lines in one section are
      // joined with ';'.
      forms += (forms.empty() ? "" : ";") + kel::TrimReportText(std::string_view(line).substr(14));
    } else if (kel::StartsWithNoCase(line, kInvestmentColumns)) {
      AddColumnTitles(std::string_view(line).substr(kInvestmentColumns.size()), scan.investmentColumns);
    } else if (kel::StartsWithNoCase(line, kInsuranceColumns)) {
      AddColumnTitles(std::string_view(line).substr(kInsuranceColumns.size()), scan.insuranceColumns);
    } else if (latestTitled >= 0) {
      // The type goes to the latest titled section, even when an untitled one has begun since. A
      // later matching line replaces an earlier type.
      if (kel::StartsWithNoCase(line, "investments")) scan.pageTypes[latestTitled] = 1;
      else if (kel::StartsWithNoCase(line, "itemizations")) scan.pageTypes[latestTitled] = 2;
      else if (kel::StartsWithNoCase(line, "insurance")) scan.pageTypes[latestTitled] = 3;
    }
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(file);
  return scan;
}

BOOL CReportGenerator::PrepareAll(const std::string& path) {
  const ReportFileScan scan = ScanReportFile(path);
  if (!scan.readable) return FALSE;
  m_lineCount = scan.lines;
  // One flag more than there are sections, because index 0 stands for the text before the first
  // boundary.
  m_sectionFlags.assign(static_cast<std::size_t>(scan.sections) + 1, 1);
  m_lastSelectedSection = static_cast<int>(m_sectionFlags.size());
  m_allSections = TRUE;
  return TRUE;
}

BOOL CReportGenerator::PrepareSections(const std::string& path, const std::string& names) {
  const ReportFileScan scan = ScanReportFile(path);
  if (!scan.readable) return FALSE;
  m_lineCount = scan.lines;
  // Flags start selected and only titled sections that are not named are cleared. With titled
  // sections 1 and 3 and only the first named, the flags are 1, 1, 1, 0 and the last selected
  // section is 1.
  m_sectionFlags.assign(static_cast<std::size_t>(scan.sections) + 1, 1);
  m_lastSelectedSection = 0;
  // A report without titled sections has nothing to choose: it runs whole.
  m_allSections = scan.titles.empty() ? TRUE : FALSE;
  for (std::size_t i = 0; i < scan.titles.size(); ++i) {
    const int section = scan.titledSections[i];
    if (IsNamedSection(names, scan.titles[i])) m_lastSelectedSection = section;
    else m_sectionFlags[static_cast<std::size_t>(section)] = 0;
  }
  return TRUE;
}

// The names are separated by ';' and compared without trimming, so a blank beside a separator
// counts as part of the name.
BOOL CReportGenerator::IsNamedSection(const std::string& names, const std::string& title) {
  for (std::size_t start = 0; start <= names.size();) {
    std::size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string_view item(names.data() + start, end - start);
    // Accented letters stay distinct: a title is named as it always was.
    if (!item.empty() && kel::EqualsNoCase(item, title, kel::CaseFold::Ascii)) return TRUE;
    start = end + 1;
  }
  return FALSE;
}
