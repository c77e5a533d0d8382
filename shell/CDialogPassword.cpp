// The password dialogs: masked edits, OK enabled by the text rules.
#include "shell/CDialogPassword.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/WipeText.h"
#include "shell/widgets/WxText.h"

namespace {

wxTextCtrl* AddPasswordRow(wxWindow* parent, wxFlexGridSizer* grid, int id, const char* label) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(200, -1), wxTE_PASSWORD);
  grid->Add(edit, 1, wxEXPAND);
  return edit;
}

// Lays out the rows and OK/Cancel; returns OK, initially disabled.
wxButton* FinishLayout(wxDialog& dialog, wxFlexGridSizer* grid) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  wxStdDialogButtonSizer* buttons = dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  dialog.SetSizerAndFit(top);
  wxButton* ok = buttons->GetAffirmativeButton();
  ok->Enable(false);
  return ok;
}

// The edit's text as cp1252 without copies left behind: converted one
// character at a time into a buffer sized once, the wide copy overwritten.
std::string SecretText(const wxTextCtrl& edit) {
  wxString typed = edit.GetValue();
  std::string text;
  text.reserve(typed.length());
  for (wxString::iterator it = typed.begin(); it != typed.end(); ++it) {
    char utf8[8] = {};
    const wchar_t wide[2] = {static_cast<wchar_t>((*it).GetValue()), 0};
    const std::size_t length = wxConvUTF8.FromWChar(utf8, sizeof utf8, wide, 1);
    if (length != wxCONV_FAILED && length > 0) text += kel::Utf8ToCp1252(std::string_view(utf8, length))[0];
    kel::WipeMemory(utf8, sizeof utf8);
    *it = wxUniChar(0);
  }
  return text;
}

}  // namespace

CDialogProtectDocument::CDialogProtectDocument(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Protect Document") {
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  m_password = AddPasswordRow(this, grid, IDC_PASSWORD, "Password:");
  m_confirm = AddPasswordRow(this, grid, IDC_CONFIRM, "Reenter password:");
  // What Shift+F1 shows for each control.
  m_password->SetHelpText("The password the client file will ask for when it is opened.");
  m_confirm->SetHelpText("The same password again, so that a typing error cannot lock the file.");
  m_ok = FinishLayout(*this, grid);
  m_password->Bind(wxEVT_TEXT, &CDialogProtectDocument::OnTextChanged, this);
  m_confirm->Bind(wxEVT_TEXT, &CDialogProtectDocument::OnTextChanged, this);
  m_password->SetFocus();
}

std::string CDialogProtectDocument::GetPassword() const { return SecretText(*m_password); }

void CDialogProtectDocument::OnTextChanged(wxCommandEvent&) {
  std::string password = SecretText(*m_password);
  std::string confirm = SecretText(*m_confirm);
  m_ok->Enable(!password.empty() && password == confirm);
  kel::WipeText(password);
  kel::WipeText(confirm);
}

CDialogUnprotectDocument::CDialogUnprotectDocument(wxWindow* parent, const std::string& expected, bool entering)
    : wxDialog(parent, wxID_ANY, entering ? "Enter Password" : "Unprotect Document"), m_expected(expected) {
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  m_password = AddPasswordRow(this, grid, IDC_PASSWORD, "Password:");
  m_ok = FinishLayout(*this, grid);
  m_password->Bind(wxEVT_TEXT, &CDialogUnprotectDocument::OnTextChanged, this);
  m_password->SetFocus();
}

CDialogUnprotectDocument::~CDialogUnprotectDocument() { kel::WipeText(m_expected); }

bool CDialogUnprotectDocument::IsConfirmed() const {
  std::string typed = SecretText(*m_password);
  bool confirmed = typed == m_expected;
  kel::WipeText(typed);
  return confirmed;
}

void CDialogUnprotectDocument::OnTextChanged(wxCommandEvent&) { m_ok->Enable(IsConfirmed()); }

BOOL CWxPasswordPrompt::AskNewPassword(std::string& password) {
  CDialogProtectDocument dialog(Parent());
  if (dialog.ShowModal() != wxID_OK) return FALSE;
  if (!dialog.GetOkButton()->IsEnabled()) return FALSE;
  password = dialog.GetPassword();
  return password.empty() ? FALSE : TRUE;
}

BOOL CWxPasswordPrompt::ConfirmPassword(const std::string& expected, BOOL entering) {
  CDialogUnprotectDocument dialog(Parent(), expected, entering != FALSE);
  return dialog.ShowModal() == wxID_OK && dialog.IsConfirmed() ? TRUE : FALSE;
}
