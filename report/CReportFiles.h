// The application's report-file operations: the version line, the check
// made before a report is used (a file of another version is recreated when
// it is a custom report, otherwise the user is asked), the recreation of a
// custom report from the sections of its source files, the section aliases
// that name the file really holding a section, and the numbered temporary
// copies a report is rewritten through.  A rewrite never touches the user's
// file until the new one is complete: the copy is renamed over it.
#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/KelTypes.h"

class IMessageService;
class IWaitCursor;

struct ReportFileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using ReportFilePtr = std::unique_ptr<std::FILE, ReportFileCloser>;

class CReportFiles {
 public:
  // programFolder: the install folder (its "Reports" folder holds the base
  // reports); versionTag: this program's tag ("QUV2026.0").
  CReportFiles(IMessageService& messages, std::string programFolder, std::string versionTag);
  virtual ~CReportFiles() = default;

  const std::string& GetVersionTag() const { return m_versionTag; }
  // The install folder's Reports folder, ending in '/'.
  std::string GetInstallReportsFolder() const;
  // The user's reports folders (custom reports), beside the install folder's.
  void SetUserReportFolders(std::vector<std::string> folders) { m_userFolders = std::move(folders); }
  // Every folder a section source named by a report file may lie in: the
  // install folder's Reports folder first.
  std::vector<std::string> GetReportFolders() const;
  // Shown around a recreation (optional; not owned).
  void SetWaitCursor(IWaitCursor* waitCursor) { m_waitCursor = waitCursor; }

  // The version line: FALSE (tag empty) when the first line is no
  // "..version " line or the file cannot be read.
  static BOOL ReadReportHeader(const std::string& path, std::string& tag, BOOL& custom);
  // TRUE when the report may be used (the tag is this program's, the user
  // agreed, or the custom report was recreated).
  virtual BOOL CheckReportFile(const std::string& path);
  virtual BOOL RecreateReportFile(const std::string& path);
  BOOL ReadReportSections(const std::string& path, std::vector<std::string>& titles, std::vector<std::string>& sources);
  // Called after a file's sections were read; may rename titles.  This
  // program's files need no renaming.
  virtual void OnReportSections(const std::string& /*fileTag*/, const std::string& /*programTag*/,
                                std::vector<std::string>& /*sources*/, std::vector<std::string>& /*titles*/) {}
  static void ReplaceInArray(std::vector<std::string>& array, const std::string& oldText, const std::string& newText);

  void AddSectionAlias(const std::string& report, const std::string& title, const std::string& source);
  std::string ResolveSectionAlias(const std::string& file, const std::string& title) const;
  void ClearReportAliases();
  const std::map<std::string, std::string>& GetSubstitutions() const { return m_substitutions; }

  // A new file beside a ".win" path (any case) named with ".000" to ".999"
  // in place of the extension: the first name that does not exist is
  // created (never an existing file opened).  Null when the path is no
  // ".win" path or no name is free.
  static ReportFilePtr CreateTempReportCopy(const std::string& path, std::string& tempPath);
  // Finishes a rewrite: flushes and closes file, then renames tempPath over
  // path (the old file stays until the new one is complete).  On any
  // failure the temporary file is removed and FALSE returned.
  static BOOL ReplaceReportFile(ReportFilePtr file, const std::string& tempPath, const std::string& path);

 private:
  bool Ask(const std::string& text, bool defaultNo);
  void Tell(const std::string& text);
  BOOL AskUseAnyway();
  BOOL WriteRecreatedReport(const std::string& path, const std::vector<std::string>& titles,
                            const std::vector<std::string>& sources);

  IMessageService& m_messages;
  std::string m_programFolder;
  std::string m_versionTag;
  std::vector<std::string> m_userFolders;
  std::map<std::string, std::string> m_aliases;
  std::map<std::string, std::string> m_substitutions;
  std::vector<std::string> m_recreating;  // outermost first
  IWaitCursor* m_waitCursor = nullptr;
};
