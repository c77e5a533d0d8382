// Report > Customize: the dialog in which the user composes a custom report
// from sections of base reports: a base report is chosen in the combo (or
// browsed for), its sections are added to the new report's list, ordered,
// and saved as a new ".win" file.  The lists' rules and the writing belong
// to CCustomizeReportModel; this window shows them.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <wx/dialog.h>

#include "report/CCustomizeReportModel.h"

class wxButton;
class wxChoice;
class wxListBox;

class CNewCustomizeReportDlg : public wxDialog {
 public:
  // userReportsFolder: where Save As starts and the suggested name is free.
  CNewCustomizeReportDlg(wxWindow* parent, CCustomizeReportModel& model, std::string userReportsFolder);

  // Tests replace the Save As and Browse dialogs (folder and suggested
  // name in, path or nullopt out).
  using PathChooser = std::function<std::optional<std::string>(const std::string& folder, const std::string& name)>;
  void SetSaveChooser(PathChooser chooser) { m_saveChooser = std::move(chooser); }

  wxChoice* GetBaseCombo() const { return m_combo; }
  wxListBox* GetBaseList() const { return m_baseList; }
  wxListBox* GetNewList() const { return m_newList; }
  // The handlers, as the controls call them.
  void ChooseBase(const std::string& base);
  void OnAdd(bool all);
  void OnRemove(bool all);
  void OnMove(bool up);
  // Save As: false (the dialog stays) when cancelled or not written.
  bool SaveAs();

 private:
  void Refill();
  void UpdateButtons();
  void OnBrowse();
  static std::vector<int> Selections(const wxListBox* list);

  CCustomizeReportModel& m_model;
  std::string m_userFolder;
  PathChooser m_saveChooser;
  wxChoice* m_combo = nullptr;
  wxListBox* m_baseList = nullptr;
  wxListBox* m_newList = nullptr;
  wxButton* m_add = nullptr;
  wxButton* m_addAll = nullptr;
  wxButton* m_remove = nullptr;
  wxButton* m_removeAll = nullptr;
  wxButton* m_up = nullptr;
  wxButton* m_down = nullptr;
  wxButton* m_save = nullptr;
};
