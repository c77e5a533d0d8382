// The zoom dialog over CZoomChoice.
#include "shell/CDialogZoom.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/IMessageService.h"

namespace {
constexpr int RADIO_IDS[CZoomChoice::RADIO_COUNT] = {CDialogZoom::IDC_200, CDialogZoom::IDC_100, CDialogZoom::IDC_75,
                                                     CDialogZoom::IDC_PAGE_WIDTH, CDialogZoom::IDC_WHOLE_PAGE};
constexpr const char* RADIO_LABELS[CZoomChoice::RADIO_COUNT] = {"&200%", "&100%", "&75%", "&Page width",
                                                                "&Whole page"};
// What Shift+F1 shows for each control.
constexpr const char* RADIO_HELP[CZoomChoice::RADIO_COUNT] = {
    "Shows the forms at twice their printed size.", "Shows the forms at their printed size.",
    "Shows the forms at three quarters of their printed size.", "Fits the width of a page into the window.",
    "Fits a whole page into the window."};
constexpr const char* PERCENT_HELP = "Any size from 25 to 200 percent of the printed size.";
}  // namespace

CDialogZoom::CDialogZoom(wxWindow* parent, IMessageService& messages, int zoomMode)
    : wxDialog(parent, wxID_ANY, "Zoom"), m_messages(messages), m_choice(zoomMode) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Zoom to");
  for (int i = 0; i < CZoomChoice::RADIO_COUNT; ++i) {
    m_radios[static_cast<std::size_t>(i)] = new wxRadioButton(group->GetStaticBox(), RADIO_IDS[i], RADIO_LABELS[i],
                                                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    m_radios[static_cast<std::size_t>(i)]->SetHelpText(RADIO_HELP[i]);
    group->Add(m_radios[static_cast<std::size_t>(i)], 0, wxALL, 3);
    Bind(wxEVT_RADIOBUTTON, &CDialogZoom::OnRadio, this, RADIO_IDS[i]);
  }
  m_none = new wxRadioButton(group->GetStaticBox(), wxID_ANY, "");
  m_none->Hide();
  auto* percent = new wxBoxSizer(wxHORIZONTAL);
  percent->Add(new wxStaticText(this, wxID_ANY, "P&ercent:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_edit = new wxTextCtrl(this, IDC_PERCENT, "", wxDefaultPosition, wxSize(60, -1));
  percent->Add(m_edit, 0, wxALIGN_CENTER_VERTICAL);
  m_spin = new wxSpinButton(this, IDC_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  m_spin->SetRange(CZoomChoice::MIN_PERCENT, CZoomChoice::MAX_PERCENT);
  m_edit->SetHelpText(PERCENT_HELP);
  m_spin->SetHelpText(PERCENT_HELP);
  percent->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 8);
  top->Add(percent, 0, wxLEFT | wxRIGHT, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);

  m_edit->Bind(wxEVT_TEXT, &CDialogZoom::OnEdit, this);
  m_spin->Bind(wxEVT_SPIN, &CDialogZoom::OnSpin, this);
  Bind(wxEVT_BUTTON, &CDialogZoom::OnOk, this, wxID_OK);
  ShowChoice();
  m_edit->ChangeValue(wxString::FromUTF8(m_choice.GetEditText()));
  if (m_choice.GetZoom() > 0) m_spin->SetValue(m_choice.GetZoom());
  m_ready = true;
}

void CDialogZoom::ShowChoice() {
  for (int i = 0; i < CZoomChoice::RADIO_COUNT; ++i) {
    if (i == m_choice.GetRadio()) m_radios[static_cast<std::size_t>(i)]->SetValue(true);
  }
  if (m_choice.GetRadio() < 0) m_none->SetValue(true);
}

void CDialogZoom::OnRadio(wxCommandEvent& event) {
  for (int i = 0; i < CZoomChoice::RADIO_COUNT; ++i) {
    if (event.GetId() == RADIO_IDS[i]) m_choice.ChooseRadio(i);
  }
  m_edit->ChangeValue(wxString::FromUTF8(m_choice.GetEditText()));
}

void CDialogZoom::OnEdit(wxCommandEvent&) {
  if (!m_ready) return;
  const wxString value = m_edit->GetValue();
  wxScopedCharBuffer text = value.utf8_str();
  if (m_choice.EditChanged(std::string(text.data(), text.length()))) ShowChoice();
}

void CDialogZoom::OnSpin(wxCommandEvent&) { m_edit->SetValue(wxString::Format("%d", m_spin->GetValue())); }

void CDialogZoom::OnOk(wxCommandEvent& event) {
  std::string refusal = m_choice.Validate();
  if (!refusal.empty()) {
    m_messages.Error(refusal);
    return;
  }
  event.Skip();
}
