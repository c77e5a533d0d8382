// The custom report composer without its window: the base report chosen
// (its sections not yet taken listed in the report's order), the sections
// of the new report ("[base] title" in their order), the moves between the
// two lists, the buttons' states, and the writing of the new report file:
// the version line marked "custom", the opening text of the first base
// report used, then each chosen section naming the file it came from.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/KelTypes.h"

class CReportFiles;
class IMessageService;

class CCustomizeReportModel {
 public:
  struct Entry {
    std::string base;  // as the combo shows it: a Reports file name or a full path
    std::string title;
    std::string Text() const { return "[" + base + "] " + title; }
  };
  struct Buttons {
    bool add = false, addAll = false, remove = false, removeAll = false, save = false, moveUp = false, moveDown = false;
  };

  CCustomizeReportModel(CReportFiles& files, IMessageService& messages);

  // The ".win" files of the install folder's Reports folder, by name.
  std::vector<std::string> ListBaseReports() const;
  // The path of a base report as shown: the name itself when it holds ':',
  // '\' or '/', else the install folder's Reports folder + name.
  std::string BasePath(const std::string& base) const;
  // The name a chosen file is shown by: its file name when it lies in the
  // install folder's Reports folder, else its path.
  std::string BaseName(const std::string& path) const;

  // A new base report: its titled sections after the check (none when the
  // check fails); those already in the new report are left out of the list.
  void SetBaseReport(const std::string& base);
  const std::string& GetBaseReport() const { return m_base; }
  const std::vector<std::string>& GetBaseList() const { return m_baseList; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }

  // The selected base titles (indexes into the base list) go before the
  // first selected entry (at the end when none is); a section already in
  // the new report is named in a message and still leaves the base list.
  void Add(const std::vector<int>& baseSelection, const std::vector<int>& entrySelection);
  // The selected entries leave; those of the current base report go back
  // into the base list at their place in the report.
  void Remove(const std::vector<int>& entrySelection);
  // Moves the entry one place up or down; its new index.
  int MoveUp(int index);
  int MoveDown(int index);
  Buttons GetButtons(const std::vector<int>& baseSelection, const std::vector<int>& entrySelection) const;

  // "Report%d.win" with the first number 1 to 99 free in folder (99 when none).
  static std::string SuggestName(const std::string& folder);
  // Writes the new report to path through a numbered copy renamed over any
  // old file; FALSE when it could not be written (the old file stays).
  BOOL WriteCustomReport(const std::string& path);

 private:
  std::vector<std::string> ReadTitles(const std::string& base);

  CReportFiles& m_files;
  IMessageService& m_messages;
  std::string m_base;
  std::vector<std::string> m_baseSections;  // every titled section of the base report
  std::vector<std::string> m_baseList;
  std::vector<Entry> m_entries;
};
