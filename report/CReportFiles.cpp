// The version check, the recreation of custom reports, the section aliases
// and the temporary copies of report files.
#include "report/CReportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include "platform/CWaitCursor.h"
#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "report/ReportFileLines.h"
#include "report/ReportFilePath.h"
#include "report/ReportSectionSource.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Fill(std::string text, const std::string& first, const std::string& second = {}) {
  std::size_t at = text.find("%s");
  if (at != std::string::npos) {
    text.replace(at, 2, first);
    at = text.find("%s", at + first.size());
    if (at != std::string::npos) text.replace(at, 2, second);
  }
  return text;
}

// The source of a "..section " line: between its first and second double
// quote (to the line end without a second); empty without a quote.
std::string SectionSource(std::string_view line) {
  line = line.substr(0, line.find('\n'));
  const std::size_t open = line.find('"');
  if (open == std::string_view::npos) return {};
  std::string_view rest = line.substr(open + 1);
  std::string source(rest.substr(0, rest.find('"')));
  while (!source.empty() && source.back() == '\r') source.pop_back();
  return source;
}

// A "..section" line as a rewritten report carries it: the line up to its
// first double quote (or its end) without trailing blanks, then the source
// in double quotes.
std::string SectionLineWithSource(std::string_view line, const std::string& source) {
  std::size_t end = line.find('"');
  if (end == std::string_view::npos) end = line.find_first_of("\r\n");
  std::string head(line.substr(0, end));
  while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.pop_back();
  return head + " \"" + source + "\"\n";
}

}  // namespace

CReportFiles::CReportFiles(IMessageService& messages, std::string programFolder, std::string versionTag)
    : m_messages(messages), m_programFolder(std::move(programFolder)), m_versionTag(std::move(versionTag)) {
  if (!m_programFolder.empty() && m_programFolder.back() != '/') m_programFolder += '/';
}

std::string CReportFiles::GetInstallReportsFolder() const {
  std::string folder = kel::ResolveReportPath(m_programFolder + "Reports");
  return folder + "/";
}

std::vector<std::string> CReportFiles::GetReportFolders() const {
  std::vector<std::string> folders{GetInstallReportsFolder()};
  for (const std::string& folder : m_userFolders)
    if (!folder.empty()) folders.push_back(folder);
  return folders;
}

bool CReportFiles::Ask(const std::string& text, bool defaultNo) {
  return m_messages.Show(text, MsgButtons::YesNo, MsgIcon::Question, defaultNo ? MsgResult::No : MsgResult::Yes) ==
         MsgResult::Yes;
}

void CReportFiles::Tell(const std::string& text) { m_messages.Show(text, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok); }

BOOL CReportFiles::AskUseAnyway() { return Ask("Using this report may cause errors.  Do you want to continue?", true); }

BOOL CReportFiles::ReadReportHeader(const std::string& path, std::string& tag, BOOL& custom) {
  tag.clear();
  custom = FALSE;
  std::ifstream in(kel::ResolveReportPath(path), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || !kel::StartsWithNoCase(line, "..version ")) return FALSE;
  std::string_view rest(line);
  rest.remove_prefix(10);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t blank = rest.find(' ');
  tag = kel::TrimReportText(rest.substr(0, blank));
  if (blank != std::string_view::npos && rest.substr(blank).find("custom") != std::string_view::npos) custom = TRUE;
  return TRUE;
}

BOOL CReportFiles::CheckReportFile(const std::string& path) {
  std::string tag;
  BOOL custom = FALSE;
  ReadReportHeader(path, tag, custom);
  if (tag == m_versionTag) return TRUE;
  ClearReportAliases();
  const BOOL result = RecreateReportFile(path);
  ClearReportAliases();
  return result;
}

BOOL CReportFiles::RecreateReportFile(const std::string& path) {
  if (!kel::ReportFileExists(path)) {
    Tell(Fill("Source report file %s does not exist.", path));
    return FALSE;
  }
  std::string tag;
  BOOL custom = FALSE;
  ReadReportHeader(path, tag, custom);
  if (tag == m_versionTag) {
    if (!custom) return TRUE;
    std::vector<std::string> titles, sources;
    return ReadReportSections(path, titles, sources);
  }
  if (!custom)
    return Ask(Fill("Report file %s was not created with this version of software.  Using it may cause errors.  "
                    "Do you want to continue?",
                    path),
               true);
  if (!Ask(Fill("Report file %s was not created with this version of software.  Do you want to recreate it?", path), false))
    return Ask("Using it may cause errors.  Do you want to continue?", true);

  std::vector<std::string> titles, sources;
  if (!ReadReportSections(path, titles, sources)) return FALSE;
  m_recreating.push_back(path);
  for (std::size_t j = 0; j < titles.size(); ++j) {
    bool failed = false;
    if (sources[j].empty()) {
      Tell(Fill("Missing file name for section \"%s\" in file %s. Processing stopped.", titles[j], path));
      failed = true;
    } else {
      const std::string source = kel::ResolveReportPath(sources[j]);
      for (const std::string& open : m_recreating)
        if (kel::EqualsNoCase(kel::ResolveReportPath(open), source, kel::CaseFold::Ascii)) failed = true;
      if (failed) Tell(Fill("Circular file reference detected in %s.  Processing stopped.", sources[j]));
      else failed = !RecreateReportFile(sources[j]);
    }
    if (failed) {
      m_recreating.pop_back();
      return AskUseAnyway();
    }
  }
  m_recreating.pop_back();
  BOOL written = FALSE;
  {
    const CWaitCursor wait(m_waitCursor);
    written = WriteRecreatedReport(path, titles, sources);
  }
  if (written) return TRUE;
  Tell(Fill("An error occurred while recreating report %s.  Processing stopped.", path));
  return AskUseAnyway();
}

BOOL CReportFiles::WriteRecreatedReport(const std::string& path, const std::vector<std::string>& titles,
                                        const std::vector<std::string>& sources) {
  std::string tempPath;
  ReportFilePtr out = CreateTempReportCopy(path, tempPath);
  if (!out) return FALSE;
  std::string text = "..version " + m_versionTag + " custom\n#include <ReportCommon.inc>\n";
  bool typeWritten = false;
  std::vector<std::string> columnLines;
  for (std::size_t j = 0; j < titles.size(); ++j) {
    std::ifstream in(kel::ResolveReportPath(sources[j]), std::ios::binary);
    bool copying = false, found = false;
    for (std::string line; in && kel::ReadReportLine(in, line);) {
      if (kel::StartsWithNoCase(line, "..section ")) {
        if (copying) break;
        if (kel::SectionTitle(line) == titles[j]) {
          copying = found = true;
          text += SectionLineWithSource(line, ResolveSectionAlias(sources[j], titles[j]));
        }
      } else if (kel::StartsWithNoCase(line, "SET THIS_REPORT_TYPE =")) {
        // The first such line is written where it is found; later ones only
        // as part of a copied section.
        if (!typeWritten || copying) text += line;
        typeWritten = true;
      } else if (kel::StartsWithNoCase(line, "..investmentcolumns ") ||
                 kel::StartsWithNoCase(line, "..insurancecolumns ")) {
        // The report's own table columns, wherever a source names them
        // (the run reads them all), each line once.
        if (std::find(columnLines.begin(), columnLines.end(), line) == columnLines.end()) {
          columnLines.push_back(line);
          text += line;
        }
      } else if (!kel::StartsWithNoCase(line, "..version ") && copying) {
        text += line;
      }
    }
    if (!found && !titles[j].empty())
      Tell(Fill("Report section \"%s\" in file %s was not found.  The name of this section may have changed.  "
                "You may need to customize this report to add this feature.",
                titles[j], sources[j]));
  }
  if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size()) {
    out.reset();
    ::unlink(tempPath.c_str());
    return FALSE;
  }
  return ReplaceReportFile(std::move(out), tempPath, path);
}

BOOL CReportFiles::ReadReportSections(const std::string& path, std::vector<std::string>& titles,
                                      std::vector<std::string>& sources) {
  titles.clear();
  sources.clear();
  std::string tag;
  BOOL custom = FALSE;
  ReadReportHeader(path, tag, custom);
  std::ifstream in(kel::ResolveReportPath(path), std::ios::binary);
  if (!in) return TRUE;
  for (std::string line; kel::ReadReportLine(in, line);) {
    if (!kel::StartsWithNoCase(line, "..section ")) continue;
    std::string source = SectionSource(line);
    // The source comes from the file: an existing file outside the report
    // folders is taken as a source that does not exist, and dropped when no
    // report of its name replaces it (the section then names no source), so
    // that no file elsewhere is ever read as a report.
    const std::vector<std::string> folders = GetReportFolders();
    auto outside = [&](const std::string& s) {
      return kel::ReportFileExists(s) && !kel::IsInsideReportFolders(kel::ResolveReportPath(s), folders);
    };
    if (!source.empty() && (!kel::ReportFileExists(source) || outside(source))) {
      if (auto known = m_substitutions.find(source); known != m_substitutions.end()) {
        source = known->second;
      } else {
        const std::string candidate = kel::ResolveReportPath(GetInstallReportsFolder() + kel::ReportFileName(source));
        if (kel::ReportFileExists(candidate) && !outside(candidate)) {
          if (!Ask(Fill("Source report file %s does not exist.  Do you want to continue using %s instead?", source,
                        candidate),
                   false))
            return FALSE;
          m_substitutions[source] = candidate;
          source = candidate;
        }
      }
    }
    if (!source.empty() && outside(source)) source.clear();
    sources.push_back(source);
    titles.push_back(kel::SectionTitle(line));
  }
  OnReportSections(tag, m_versionTag, sources, titles);
  for (std::size_t i = 0; i < titles.size() && i < sources.size(); ++i) AddSectionAlias(path, titles[i], sources[i]);
  return TRUE;
}

void CReportFiles::ReplaceInArray(std::vector<std::string>& array, const std::string& oldText, const std::string& newText) {
  for (std::string& entry : array)
    if (entry == oldText) {
      entry = newText;
      return;
    }
}

void CReportFiles::AddSectionAlias(const std::string& report, const std::string& title, const std::string& source) {
  m_aliases[Lower(report + "\t" + title)] = (source.empty() ? report : source) + "\t" + title;
}

std::string CReportFiles::ResolveSectionAlias(const std::string& file, const std::string& title) const {
  std::string key = Lower(file + "\t" + title);
  auto entry = m_aliases.find(key);
  if (entry == m_aliases.end()) return file;
  std::string value = entry->second;
  std::set<std::string> seen{key};  // entries that lead back to each other end the walk
  for (;;) {
    std::string next = Lower(value);
    if (next == key || !seen.insert(next).second) break;
    auto found = m_aliases.find(next);
    if (found == m_aliases.end()) break;
    key = next;
    value = found->second;
  }
  const std::size_t tab = value.find('\t');
  return tab != std::string::npos && tab > 0 ? value.substr(0, tab) : file;
}

void CReportFiles::ClearReportAliases() {
  m_aliases.clear();
  m_substitutions.clear();
}

ReportFilePtr CReportFiles::CreateTempReportCopy(const std::string& path, std::string& tempPath) {
  tempPath.clear();
  const std::string resolved = kel::ResolveReportPath(path);
  if (resolved.size() < 4 || !kel::EqualsNoCase(std::string_view(resolved).substr(resolved.size() - 4), ".win"))
    return nullptr;
  const std::string base = resolved.substr(0, resolved.size() - 4);
  for (int i = 0; i <= 999; ++i) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03d", i);
    const std::string name = base + suffix;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      ::close(fd);
      ::unlink(name.c_str());
      return nullptr;
    }
    tempPath = name;
    return ReportFilePtr(file);
  }
  return nullptr;
}

BOOL CReportFiles::ReplaceReportFile(ReportFilePtr file, const std::string& tempPath, const std::string& path) {
  const std::string target = kel::ResolveReportPath(path);
  bool ok = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  struct stat old{};
  if (ok && ::stat(target.c_str(), &old) == 0) ::fchmod(::fileno(file.get()), old.st_mode & 07777);
  ok = ok && ::fsync(::fileno(file.get())) == 0;
  ok = std::fclose(file.release()) == 0 && ok;
  // rename replaces the old file in one step: it is never missing.
  ok = ok && std::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(tempPath.c_str());
  return ok ? TRUE : FALSE;
}
