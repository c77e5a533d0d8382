// The File Import options dialog over CImportOptionsForm.
#include "import/gui/CDialogOptionsFileImport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "import/BrokerDealerTable.h"
#include "platform/IMessageService.h"
#include "shell/widgets/WxText.h"

namespace {

constexpr const char* FLAG_LABELS[CImportOptions::SERVICE_FLAG_COUNT] = {"Advisor",  "Client and spouse", "Client and spouse",
                                        "Children", "Family trust and partnerships", "Other dependents",
                                        "Grandchildren"};

}  // namespace

CDialogOptionsFileImport::CDialogOptionsFileImport(wxWindow* parent, IMessageService& messages,
                                                   const CImportOptions& options)
    : wxDialog(parent, wxID_ANY, "Options - File Import"), m_messages(messages), m_form(options) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* sourceBox = new wxStaticBoxSizer(wxVERTICAL, this, "File Import Source");
  m_albridge = new wxRadioButton(sourceBox->GetStaticBox(), IDC_ALBRIDGE, "Albridge Solutions", wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP);
  m_dbcams = new wxRadioButton(sourceBox->GetStaticBox(), IDC_DBCAMS, "FCSI - dbCAMS+");
  m_noSource = new wxRadioButton(sourceBox->GetStaticBox(), wxID_ANY, "");
  m_noSource->Hide();
  sourceBox->Add(m_albridge, 0, wxALL, 4);
  sourceBox->Add(m_dbcams, 0, wxALL, 4);
  top->Add(sourceBox, 0, wxEXPAND | wxALL, 8);

  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->Add(new wxStaticText(this, wxID_ANY, "User Name"), 0, wxALIGN_CENTER_VERTICAL);
  m_user = new wxTextCtrl(this, IDC_USER, "", wxDefaultPosition, wxSize(240, -1));
  m_user->SetMaxLength(kel::CImportOptionsForm::MAX_USER);
  grid->Add(m_user, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Broker/Dealer"), 0, wxALIGN_CENTER_VERTICAL);
  m_dealers = new wxChoice(this, IDC_DEALERS);
  for (const kel::BrokerDealer& row : kel::BrokerDealerTable()) {
    if (row.name != nullptr) m_dealers->Append(ToWx(row.name));
  }
  grid->Add(m_dealers, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "ID"), 0, wxALIGN_CENTER_VERTICAL);
  m_firmId = new wxTextCtrl(this, IDC_FIRM_ID, "", wxDefaultPosition, wxSize(60, -1));
  m_firmId->SetMaxLength(kel::CImportOptionsForm::MAX_FIRM_ID);
  grid->Add(m_firmId, 0);
  top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  top->Add(new wxStaticText(this, wxID_ANY, "Import information details (name, address, etc.) for:"), 0,
           wxLEFT | wxTOP, 8);
  for (int i = 0; i < CImportOptions::SERVICE_FLAG_COUNT; ++i) {
    if (i == CImportOptions::CLIENT_HOLDINGS) top->Add(new wxStaticText(this, wxID_ANY, "Import Account Holdings for:"), 0, wxLEFT | wxTOP, 8);
    m_flags[static_cast<std::size_t>(i)] = new wxCheckBox(this, IDC_FIRST_FLAG + i, FLAG_LABELS[i]);
    top->Add(m_flags[static_cast<std::size_t>(i)], 0, wxLEFT | wxTOP, 4);
  }
  m_trace = new wxCheckBox(this, IDC_TRACE, "Generate XML trace file");
  top->Add(m_trace, 0, wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  Bind(wxEVT_RADIOBUTTON, &CDialogOptionsFileImport::OnSourceChanged, this, IDC_ALBRIDGE);
  Bind(wxEVT_RADIOBUTTON, &CDialogOptionsFileImport::OnSourceChanged, this, IDC_DBCAMS);
  Bind(wxEVT_CHOICE, &CDialogOptionsFileImport::OnDealerChanged, this, IDC_DEALERS);
  Bind(wxEVT_BUTTON, &CDialogOptionsFileImport::OnOk, this, wxID_OK);
  UpdateControls();
}

bool CDialogOptionsFileImport::Run(wxWindow* parent, CAppSettings& app, ISettings& settings,
                                   IMessageService& messages) {
  CDialogOptionsFileImport dialog(parent, messages, app.GetImportOptions());
  if (dialog.ShowModal() != wxID_OK) return false;
  app.ApplyImportOptions(settings, dialog.GetOptions());
  return true;
}

void CDialogOptionsFileImport::ReadControls() {
  m_form.SetUser(FromWx(m_user->GetValue()));
  m_form.SetFirmId(FromWx(m_firmId->GetValue()));
  for (int i = 0; i < CImportOptions::SERVICE_FLAG_COUNT; ++i) {
    m_form.SetFlag(i, m_flags[static_cast<std::size_t>(i)]->GetValue());
  }
  m_form.SetFlag(CImportOptions::TRACE_XML, m_trace->GetValue());
}

void CDialogOptionsFileImport::UpdateControls() {
  const CImportOptions& options = m_form.GetOptions();
  // What is shown is what OK saves: with no source neither button is chosen.
  const int source = m_form.GetSourceIndex();
  (source == 0 ? m_albridge : source == 1 ? m_dbcams : m_noSource)->SetValue(true);
  m_user->ChangeValue(ToWx(options.user));
  m_dealers->SetSelection(m_form.GetSelectedDealer());
  m_firmId->ChangeValue(ToWx(options.firmId));
  m_firmId->SetEditable(m_form.IsFirmIdEditable());
  for (int i = 0; i < CImportOptions::SERVICE_FLAG_COUNT; ++i) {
    m_flags[static_cast<std::size_t>(i)]->SetValue(options.flags[static_cast<std::size_t>(i)] != 0);
  }
  m_trace->SetValue(options.flags[CImportOptions::TRACE_XML] != 0);
  bool service = m_form.AreServiceControlsEnabled();
  m_user->Enable(service);
  m_firmId->Enable(service);
  m_dealers->Enable(service);
  for (wxCheckBox* flag : m_flags) flag->Enable(service);
}

void CDialogOptionsFileImport::OnSourceChanged(wxCommandEvent&) {
  ReadControls();
  m_form.SetSourceIndex(m_albridge->GetValue() ? 0 : m_dbcams->GetValue() ? 1 : -1);
  UpdateControls();
}

void CDialogOptionsFileImport::OnDealerChanged(wxCommandEvent&) {
  ReadControls();
  m_form.SelectDealer(m_dealers->GetSelection());
  UpdateControls();
}

void CDialogOptionsFileImport::OnOk(wxCommandEvent& event) {
  ReadControls();
  std::string refusal = m_form.Validate();
  if (!refusal.empty()) {
    m_messages.Error(refusal);
    return;
  }
  event.Skip();
}
