// Tools > Options > File Import: the import source, the adviser's user name
// and broker/dealer with the aggregation service, what to import and whether
// to trace.  The decisions are CImportOptionsForm's; this class maps them
// onto controls.
#pragma once
#include <array>

#include <wx/dialog.h>

#include "import/CImportOptionsForm.h"

class IMessageService;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CDialogOptionsFileImport : public wxDialog {
 public:
  enum {
    IDD = 195,
    IDC_ALBRIDGE = 1000,
    IDC_DBCAMS = 1001,
    IDC_USER = 1004,
    IDC_FIRM_ID = 1005,
    IDC_DEALERS = 1007,
    IDC_FIRST_FLAG = 1008,  // 1008 to 1014
    IDC_TRACE = 1043,
  };

  CDialogOptionsFileImport(wxWindow* parent, IMessageService& messages, const CImportOptions& options);

  // The command: on OK the application takes the options over and writes
  // them.  True when it did.
  static bool Run(wxWindow* parent, CAppSettings& app, ISettings& settings, IMessageService& messages);

  const CImportOptions& GetOptions() const { return m_form.GetOptions(); }
  kel::CImportOptionsForm& GetForm() { return m_form; }

 private:
  void ReadControls();
  void UpdateControls();
  void OnSourceChanged(wxCommandEvent& event);
  void OnDealerChanged(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  IMessageService& m_messages;
  kel::CImportOptionsForm m_form;
  wxRadioButton* m_albridge = nullptr;
  wxRadioButton* m_dbcams = nullptr;
  // Never shown: chosen while no source is, since a radio group always shows
  // one button chosen.
  wxRadioButton* m_noSource = nullptr;
  wxTextCtrl* m_user = nullptr;
  wxTextCtrl* m_firmId = nullptr;
  wxChoice* m_dealers = nullptr;
  std::array<wxCheckBox*, CImportOptions::SERVICE_FLAG_COUNT> m_flags{};
  wxCheckBox* m_trace = nullptr;
};
