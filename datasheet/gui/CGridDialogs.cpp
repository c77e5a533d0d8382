// The dialogs only show the choices and pass the user's actions on; every
// decision is in CGridFormatChoices.
#include "datasheet/gui/CGridDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shell/widgets/WxText.h"

CStandardValueDialog::CStandardValueDialog(wxWindow* parent, const Texts& texts, CStandardValueChoice choice,
                                           Accept accept)
    : wxDialog(parent, wxID_ANY, ToWx(texts.caption)), m_choice(std::move(choice)), m_accept(std::move(accept)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, ToWx(texts.label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_text = new wxTextCtrl(this, wxID_ANY, ToWx(m_choice.Text()));
  row->Add(m_text, 1);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_standard = new wxCheckBox(this, wxID_ANY, ToWx(texts.standard));
  m_standard->SetValue(m_choice.IsStandard());
  top->Add(m_standard, 0, wxLEFT | wxRIGHT, 10);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!m_updating) TypeText(FromWx(m_text->GetValue()));
  });
  m_standard->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { ClickStandard(e.IsChecked()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryAccept()) EndModal(wxID_OK);
  }, wxID_OK);
  m_text->SetFocus();
  m_text->SelectAll();
}

void CStandardValueDialog::TypeText(const std::string& text) {
  m_choice.OnTextChanged(text);
  if (FromWx(m_text->GetValue()) != text) {
    m_updating = true;
    m_text->ChangeValue(ToWx(text));
    m_updating = false;
  }
  m_standard->SetValue(m_choice.IsStandard());
}

void CStandardValueDialog::ClickStandard(bool ticked) {
  m_choice.OnStandardClicked(ticked);
  m_standard->SetValue(m_choice.IsStandard());
  m_updating = true;
  m_text->ChangeValue(ToWx(m_choice.Text()));
  m_updating = false;
}

bool CStandardValueDialog::TryAccept() { return !m_accept || m_accept(m_choice); }

// --- Unhide Columns ----------------------------------------------------------------------

CDialogUnhideColumns::CDialogUnhideColumns(wxWindow* parent, const std::vector<UnhideEntry>& entries,
                                           std::function<void(int, bool)> show)
    : wxDialog(parent, wxID_ANY, "Unhide Columns"), m_show(std::move(show)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Co&lumn:"), 0, wxLEFT | wxTOP | wxRIGHT, 10);
  m_list = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 200));
  for (const UnhideEntry& entry : entries) {
    const int index = m_list->Append(ToWx(entry.title));
    m_list->Check(static_cast<unsigned>(index), entry.shown);
  }
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* close = new wxButton(this, wxID_CLOSE, "&Close");
  top->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CLOSE);
  m_list->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
    const int index = e.GetInt();
    if (m_show) m_show(index, m_list->IsChecked(static_cast<unsigned>(index)));
  });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
}

void CDialogUnhideColumns::Toggle(int index) {
  const auto item = static_cast<unsigned>(index);
  m_list->Check(item, !m_list->IsChecked(item));
  if (m_show) m_show(index, m_list->IsChecked(item));
}

// --- Sort --------------------------------------------------------------------------------

CDialogSort::CDialogSort(wxWindow* parent, const CSortChoice& choice) : wxDialog(parent, wxID_ANY, "Sort") {
  wxArrayString entries;
  for (const std::string& entry : choice.Entries()) entries.Add(ToWx(entry));
  auto* top = new wxBoxSizer(wxVERTICAL);
  const char* captions[2] = {"&Sort By", "&Then By"};
  for (int k = 0; k < 2; ++k) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(captions[k]));
    wxWindow* owner = box->GetStaticBox();
    KeyControls& c = m_keys[k];
    c.column = new wxChoice(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries);
    box->Add(c.column, 0, wxEXPAND | wxALL, 4);
    auto* order = new wxBoxSizer(wxHORIZONTAL);
    c.ascending = new wxRadioButton(owner, wxID_ANY, "&Ascending", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    c.descending = new wxRadioButton(owner, wxID_ANY, "&Descending");
    order->Add(c.ascending, 0, wxRIGHT, 10);
    order->Add(c.descending);
    box->Add(order, 0, wxALL, 4);
    c.blankLines = new wxCheckBox(owner, wxID_ANY, "&Insert blank line between groups");
    box->Add(c.blankLines, 0, wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  }
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  Centre();
}

SortKeyChoice CDialogSort::Key(int key) const {
  const KeyControls& c = m_keys[key];
  SortKeyChoice out;
  out.index = c.column->GetSelection();
  out.order = c.descending->GetValue() ? 1 : (c.ascending->GetValue() ? 0 : -1);
  out.blankLines = c.blankLines->GetValue();
  return out;
}

void CDialogSort::ChooseKey(int key, int index, bool descending, bool blankLines) {
  KeyControls& c = m_keys[key];
  c.column->SetSelection(index);
  (descending ? c.descending : c.ascending)->SetValue(true);
  c.blankLines->SetValue(blankLines);
}
