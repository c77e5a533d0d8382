// The composer's lists and the writer of custom reports.
#include "report/CCustomizeReportModel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"
#include "report/ReportFileLines.h"
#include "report/ReportFilePath.h"

namespace fs = std::filesystem;

CCustomizeReportModel::CCustomizeReportModel(CReportFiles& files, IMessageService& messages)
    : m_files(files), m_messages(messages) {}

std::vector<std::string> CCustomizeReportModel::ListBaseReports() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(m_files.GetInstallReportsFolder(), ec), last; !ec && it != last; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool report = name.size() > 4 && kel::EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".win");
    if (report && it->is_regular_file(ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CCustomizeReportModel::BasePath(const std::string& base) const {
  if (base.find_first_of(":\\/") != std::string::npos) return kel::ResolveReportPath(base);
  return kel::ResolveReportPath(m_files.GetInstallReportsFolder() + base);
}

std::string CCustomizeReportModel::BaseName(const std::string& path) const {
  const std::string folder = m_files.GetInstallReportsFolder();
  const std::string name = kel::ReportFileName(path);
  if (path.rfind(folder, 0) == 0 && path.size() == folder.size() + name.size()) return name;
  return path;
}

std::vector<std::string> CCustomizeReportModel::ReadTitles(const std::string& base) {
  const std::string path = BasePath(base);
  if (!m_files.CheckReportFile(path)) return {};
  return CReportGenerator::ScanReportFile(path).titles;
}

void CCustomizeReportModel::SetBaseReport(const std::string& base) {
  m_base = base;
  m_baseSections = ReadTitles(base);
  m_baseList = m_baseSections;
}

void CCustomizeReportModel::Add(const std::vector<int>& baseSelection, const std::vector<int>& entrySelection) {
  std::size_t at = entrySelection.empty() ? m_entries.size()
                                          : static_cast<std::size_t>(*std::min_element(entrySelection.begin(), entrySelection.end()));
  at = std::min(at, m_entries.size());
  std::set<int> taken(baseSelection.begin(), baseSelection.end());
  for (int index : taken) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_baseList.size()) continue;
    Entry entry{m_base, m_baseList[static_cast<std::size_t>(index)]};
    // Accented letters stay distinct, as in the section names of a run.
    const bool present = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
      return kel::EqualsNoCase(e.Text(), entry.Text(), kel::CaseFold::Ascii);
    });
    if (present) {
      m_messages.Inform("Section \"" + entry.title + "\"already exists in the new report.");
      continue;
    }
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at++), entry);
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    if (*it >= 0 && static_cast<std::size_t>(*it) < m_baseList.size()) m_baseList.erase(m_baseList.begin() + *it);
}

void CCustomizeReportModel::Remove(const std::vector<int>& entrySelection) {
  std::set<int> taken(entrySelection.begin(), entrySelection.end());
  for (int index : taken) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) continue;
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    auto inReport = std::find(m_baseSections.begin(), m_baseSections.end(), entry.title);
    if (entry.base != m_base || inReport == m_baseSections.end()) continue;
    if (std::find(m_baseList.begin(), m_baseList.end(), entry.title) != m_baseList.end()) continue;
    // Before the first listed title that comes later in the report.
    auto before = std::find_if(m_baseList.begin(), m_baseList.end(), [&](const std::string& listed) {
      return std::find(m_baseSections.begin(), m_baseSections.end(), listed) > inReport;
    });
    m_baseList.insert(before, entry.title);
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    if (*it >= 0 && static_cast<std::size_t>(*it) < m_entries.size()) m_entries.erase(m_entries.begin() + *it);
}

int CCustomizeReportModel::MoveUp(int index) {
  if (index <= 0 || static_cast<std::size_t>(index) >= m_entries.size()) return index;
  std::swap(m_entries[static_cast<std::size_t>(index)], m_entries[static_cast<std::size_t>(index - 1)]);
  return index - 1;
}

int CCustomizeReportModel::MoveDown(int index) {
  if (index < 0 || static_cast<std::size_t>(index) + 1 >= m_entries.size()) return index;
  std::swap(m_entries[static_cast<std::size_t>(index)], m_entries[static_cast<std::size_t>(index + 1)]);
  return index + 1;
}

CCustomizeReportModel::Buttons CCustomizeReportModel::GetButtons(const std::vector<int>& baseSelection,
                                                                 const std::vector<int>& entrySelection) const {
  Buttons b;
  b.add = !baseSelection.empty();
  b.addAll = !m_baseList.empty();
  b.remove = !entrySelection.empty();
  b.removeAll = b.save = !m_entries.empty();
  if (entrySelection.size() == 1) {
    b.moveUp = entrySelection[0] > 0;
    b.moveDown = static_cast<std::size_t>(entrySelection[0]) + 1 < m_entries.size();
  }
  return b;
}

std::string CCustomizeReportModel::SuggestName(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  for (int n = 1; n <= 99; ++n) {
    const std::string name = "Report" + std::to_string(n) + ".win";
    std::error_code ec;
    if (!fs::exists(base + name, ec)) return name;
  }
  return "Report99.win";
}

BOOL CCustomizeReportModel::WriteCustomReport(const std::string& path) {
  m_files.ClearReportAliases();
  std::string tempPath;
  ReportFilePtr out = CReportFiles::CreateTempReportCopy(path, tempPath);
  if (!out) return FALSE;
  auto abandon = [&] {
    out.reset();
    std::remove(tempPath.c_str());
    m_files.ClearReportAliases();
    return FALSE;
  };
  std::string text = "..version " + m_files.GetVersionTag() + " custom\n";
  std::string readBase;
  bool first = true;
  for (const Entry& entry : m_entries) {
    const std::string basePath = BasePath(entry.base);
    if (basePath != readBase) {
      std::vector<std::string> titles, sources;
      if (!m_files.ReadReportSections(basePath, titles, sources)) return abandon();
      readBase = basePath;
    }
    std::ifstream in(basePath, std::ios::binary);
    bool opening = first, copying = false;
    for (std::string line; kel::ReadReportLine(in, line);) {
      if (kel::StartsWithNoCase(line, "..version ")) continue;
      if (kel::StartsWithNoCase(line, "..section ")) {
        opening = false;
        if (copying) break;
        const std::string title = kel::SectionTitle(line);
        if (title != entry.title) continue;
        copying = true;
        std::size_t end = line.find('"');
        if (end == std::string::npos) end = line.find_first_of("\r\n");
        if (end == std::string::npos) {
          text += line;  // no quote and no line end: as it stands
          continue;
        }
        text += line.substr(0, end) + " \"" + m_files.ResolveSectionAlias(basePath, title) + "\"\n";
        continue;
      }
      if (opening || copying) text += line;
    }
    first = false;
  }
  if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() || std::fflush(out.get()) != 0) {
    m_messages.Error("Error writing " + path);
    return abandon();
  }
  const BOOL replaced = CReportFiles::ReplaceReportFile(std::move(out), tempPath, path);
  m_files.ClearReportAliases();
  return replaced;
}
