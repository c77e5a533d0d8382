// The Send File to Tech Support dialog.
#include "import/gui/CDialogSendFile.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/widgets/WxText.h"

CDialogSendFile::CDialogSendFile(wxWindow* parent, const kel::SupportContact& contact)
    : wxDialog(parent, wxID_ANY, "Send File to Tech Support") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* explanation = new wxStaticText(this, IDC_EXPLANATION, EXPLANATION);
  explanation->Wrap(420);
  top->Add(explanation, 0, wxALL, 8);
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  auto field = [&](const char* label, int id, const std::string& value, unsigned long limit) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(this, id, ToWx(value), wxDefaultPosition, wxSize(280, -1));
    edit->SetMaxLength(limit);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
  };
  m_name = field("Your Name", IDC_NAME, contact.name, 50);
  m_phone = field("Phone Number", IDC_PHONE, contact.phone, 50);
  m_email = field("Email Address", IDC_EMAIL, contact.email, 100);
  top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, "Reason for sending this file"), 0, wxLEFT | wxTOP, 8);
  m_reason = new wxTextCtrl(this, IDC_REASON, ToWx(contact.reason).Left(REASON_LIMIT), wxDefaultPosition, wxSize(420, 100),
                            wxTE_MULTILINE);
  // A multi-line text of GTK takes no length limit of its own: cut at the
  // limit whatever is typed or pasted past it, once GTK has finished the
  // insertion (changing its buffer inside the notification corrupts it).
  m_reason->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    if (m_reason->GetLastPosition() > REASON_LIMIT) CallAfter(&CDialogSendFile::CutReason);
  });
  top->Add(m_reason, 1, wxEXPAND | wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
}

void CDialogSendFile::CutReason() {
  if (m_reason->GetLastPosition() <= REASON_LIMIT) return;
  const long insertion = std::min(m_reason->GetInsertionPoint(), static_cast<long>(REASON_LIMIT));
  m_reason->ChangeValue(m_reason->GetValue().Left(REASON_LIMIT));
  m_reason->SetInsertionPoint(insertion);
}

kel::SupportContact CDialogSendFile::GetContact() const {
  return {FromWx(m_name->GetValue()), FromWx(m_phone->GetValue()), FromWx(m_email->GetValue()),
          FromWx(m_reason->GetValue().Left(REASON_LIMIT))};
}
