// The zoom dialog's controls over CZoomChoice.
#include "shell/CDialogZoom.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/IMessageService.h"
#include "shell/WxText.h"

CDialogZoom::CDialogZoom(wxWindow* parent, int zoom, IMessageService& messages)
    : wxDialog(parent, wxID_ANY, "Zoom"), m_choice(zoom), m_messages(messages), m_zoom(zoom) {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Zoom to");
  const char* labels[5] = {"&200%", "&100%", "&75%", "&Page width", "&Whole page"};
  for (int i = 0; i < 5; ++i) {
    m_radios[i] = new wxRadioButton(group->GetStaticBox(), wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
    group->Add(m_radios[i], 0, wxALL, 3);
    m_radios[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
      m_choice.Choose(static_cast<CZoomChoice::Choice>(i));
      ShowChoice();
    });
  }
  auto* percent = new wxBoxSizer(wxHORIZONTAL);
  percent->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "P&ercent:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_edit = new wxTextCtrl(group->GetStaticBox(), wxID_ANY);
  m_spin = new wxSpinButton(group->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  m_spin->SetRange(CZoomChoice::kMinimum, CZoomChoice::kMaximum);
  percent->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
  percent->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
  group->Add(percent, 0, wxEXPAND | wxALL, 3);
  m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_updating) return;
    m_choice.SetText(FromWx(m_edit->GetValue()));
    ShowChoice();
  });
  m_spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) { m_edit->SetValue(wxString::Format("%d", event.GetPosition())); });

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(group, 0, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(sizer);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (TryOk()) EndModal(wxID_OK); }, wxID_OK);
  ShowChoice();
}

void CDialogZoom::ShowChoice() {
  m_updating = true;
  const int choice = m_choice.GetChoice();
  for (int i = 0; i < 5; ++i) m_radios[i]->SetValue(i == choice);
  if (FromWx(m_edit->GetValue()) != m_choice.GetText()) m_edit->ChangeValue(ToWx(m_choice.GetText()));
  if (m_choice.GetZoom() >= CZoomChoice::kMinimum && m_choice.GetZoom() <= CZoomChoice::kMaximum)
    m_spin->SetValue(m_choice.GetZoom());
  m_updating = false;
}

bool CDialogZoom::TryOk() {
  std::string refusal;
  std::optional<int> zoom = m_choice.Accept(refusal);
  if (!zoom) {
    m_messages.Show(refusal, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    m_edit->SetFocus();
    return false;
  }
  m_zoom = *zoom;
  return true;
}

std::optional<int> CDialogZoom::Run(wxWindow* parent, int zoom, IMessageService& messages) {
  CDialogZoom dialog(parent, zoom, messages);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetZoom();
}
