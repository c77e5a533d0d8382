// The File Save options dialog and its command.
#include "shell/CDialogOptions.h"

#include <filesystem>
#include <system_error>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/CAppSettings.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"

namespace {

wxString FromPath(const std::string& path) { return wxString::FromUTF8(path.data(), path.size()); }

std::string ToPath(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

bool IsFolderTextAcceptable(const std::string& folder) {
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

}  // namespace

CDialogOptions::CDialogOptions(wxWindow* parent, IMessageService& messages, const std::string& folder, int interval)
    : wxDialog(parent, wxID_ANY, "Options - File Save"), m_messages(messages), m_folder(folder), m_interval(interval) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "File Saving");
  wxWindow* box = group->GetStaticBox();

  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  folderRow->Add(new wxStaticText(box, wxID_ANY, "Client file location:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_folderEdit = new wxTextCtrl(box, IDC_FOLDER, FromPath(m_folder), wxDefaultPosition, wxSize(320, -1));
  folderRow->Add(m_folderEdit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  auto* browse = new wxButton(box, IDC_BROWSE, "&Browse");
  folderRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
  // What Shift+F1 shows for each control.
  m_folderEdit->SetHelpText("The folder where client files are kept: the file dialogs start in it.");
  browse->SetHelpText("Choose the client file folder.");
  group->Add(folderRow, 0, wxEXPAND | wxALL, 6);

  auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
  intervalRow->Add(new wxStaticText(box, wxID_ANY, "Autosave every "), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_intervalEdit = new wxTextCtrl(box, IDC_INTERVAL, kel::FormatC("%d", m_interval), wxDefaultPosition, wxSize(60, -1));
  intervalRow->Add(m_intervalEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_intervalEdit->SetHelpText("Minutes between autosaves, from 0 to 999; 0 turns autosave off.");
  intervalRow->Add(new wxStaticText(box, wxID_ANY, "minutes.  (Enter 0 to disable autosave.)"), 0,
                   wxALIGN_CENTER_VERTICAL);
  group->Add(intervalRow, 0, wxALL, 6);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 1, wxEXPAND | wxALL, 10);
  wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  m_okButton = buttons->GetAffirmativeButton();

  m_folderEdit->Bind(wxEVT_TEXT, &CDialogOptions::OnFolderChanged, this);
  Bind(wxEVT_BUTTON, &CDialogOptions::OnBrowse, this, IDC_BROWSE);
  Bind(wxEVT_BUTTON, &CDialogOptions::OnOk, this, wxID_OK);
  UpdateOkState();
}

bool CDialogOptions::RunFileSave(wxWindow* parent, CAppSettings& app, ISettings& settings, IMessageService& messages) {
  CDialogOptions dialog(parent, messages, app.GetClientsFolder(), app.GetAutosaveInterval());
  if (dialog.ShowModal() != wxID_OK) return false;
  return app.ApplyFileSaveOptions(settings, dialog.GetFolder(), dialog.GetInterval());
}

bool CDialogOptions::IsOkEnabled() const { return m_okButton && m_okButton->IsEnabled(); }

std::string CDialogOptions::CheckInterval(const std::string& text, int& interval) {
  size_t start = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (start == std::string::npos) return "Please enter a positive integer.";
  long long value = 0;
  for (size_t i = start; i <= end; ++i) {
    if (text[i] < '0' || text[i] > '9') return "Please enter a positive integer.";
    value = value * 10 + (text[i] - '0');
    if (value > 1000000) return "Please enter an integer between 0 and 999.";
  }
  if (value > CAppSettings::MAX_AUTOSAVE_INTERVAL) return "Please enter an integer between 0 and 999.";
  interval = static_cast<int>(value);
  return "";
}

void CDialogOptions::OnFolderChanged(wxCommandEvent& event) {
  UpdateOkState();
  event.Skip();
}

void CDialogOptions::UpdateOkState() {
  if (m_okButton) m_okButton->Enable(IsFolderTextAcceptable(ToPath(m_folderEdit->GetValue())));
}

void CDialogOptions::OnBrowse(wxCommandEvent&) {
  wxDirDialog browser(this, "Select a client file folder:", m_folderEdit->GetValue(),
                      wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (browser.ShowModal() != wxID_OK) return;
  m_folderEdit->ChangeValue(browser.GetPath());
  UpdateOkState();
}

void CDialogOptions::OnOk(wxCommandEvent&) {
  std::string folder = ToPath(m_folderEdit->GetValue());
  if (!IsFolderTextAcceptable(folder)) return;  // OK is disabled; a stray click does nothing
  int interval = 0;
  std::string refusal = CheckInterval(ToPath(m_intervalEdit->GetValue()), interval);
  if (!refusal.empty()) {
    m_messages.Show(refusal, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    m_intervalEdit->SetFocus();
    m_intervalEdit->SelectAll();
    return;
  }
  m_folder = folder;
  m_interval = interval;
  EndModal(wxID_OK);
}
