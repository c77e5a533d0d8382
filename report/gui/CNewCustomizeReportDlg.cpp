// The composer's window: controls laid out with sizers, every change passed
// to the model and the lists shown again.
#include "report/gui/CNewCustomizeReportDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "report/CReportFiles.h"
#include "shell/widgets/WxText.h"

CNewCustomizeReportDlg::CNewCustomizeReportDlg(wxWindow* parent, CCustomizeReportModel& model, std::string userReportsFolder)
    : wxDialog(parent, wxID_ANY, "Customize Report", wxDefaultPosition, wxSize(720, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(model),
      m_userFolder(std::move(userReportsFolder)) {
  m_combo = new wxChoice(this, wxID_ANY);
  for (const std::string& name : m_model.ListBaseReports()) m_combo->Append(wxString::FromUTF8(name));
  auto* browse = new wxButton(this, wxID_ANY, "&Browse...");
  m_baseList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
  m_newList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
  m_add = new wxButton(this, wxID_ANY, "&Add >");
  m_addAll = new wxButton(this, wxID_ANY, "Add A&ll >>");
  m_remove = new wxButton(this, wxID_ANY, "< &Remove");
  m_removeAll = new wxButton(this, wxID_ANY, "<< Remove All");
  m_up = new wxButton(this, wxID_ANY, "Move &Up");
  m_down = new wxButton(this, wxID_ANY, "Move &Down");
  m_save = new wxButton(this, wxID_OK, "&Save As...");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Base Report:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  top->Add(m_combo, 1, wxRIGHT, 6);
  top->Add(browse, 0);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  for (wxButton* button : {m_add, m_addAll, m_remove, m_removeAll}) middle->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Sections to choose from:"), 0, wxBOTTOM, 4);
  left->Add(m_baseList, 1, wxEXPAND);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, wxID_ANY, "Sections in new report:"), 0, wxBOTTOM, 4);
  right->Add(m_newList, 1, wxEXPAND);
  auto* moves = new wxBoxSizer(wxHORIZONTAL);
  moves->Add(m_up, 0, wxRIGHT, 6);
  moves->Add(m_down, 0);
  right->Add(moves, 0, wxTOP, 6);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(left, 1, wxEXPAND | wxRIGHT, 8);
  lists->Add(middle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  lists->Add(right, 1, wxEXPAND);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->AddStretchSpacer();
  bottom->Add(m_save, 0, wxRIGHT, 6);
  bottom->Add(cancel, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 0, wxEXPAND | wxALL, 8);
  sizer->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(bottom, 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseBase(std::string(m_combo->GetStringSelection().utf8_str())); });
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  m_baseList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  m_newList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  m_baseList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(false); });
  m_newList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnRemove(false); });
  m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(false); });
  m_addAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(true); });
  m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(false); });
  m_removeAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(true); });
  m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); });
  m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); });
  m_save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (SaveAs()) EndModal(wxID_OK);
  });
  UpdateButtons();
  m_combo->SetFocus();
}

std::vector<int> CNewCustomizeReportDlg::Selections(const wxListBox* list) {
  wxArrayInt selected;
  list->GetSelections(selected);
  return std::vector<int>(selected.begin(), selected.end());
}

void CNewCustomizeReportDlg::ChooseBase(const std::string& base) {
  if (base == m_model.GetBaseReport()) return;
  wxBusyCursor wait;
  m_model.SetBaseReport(base);
  Refill();
}

void CNewCustomizeReportDlg::Refill() {
  m_baseList->Clear();
  for (const std::string& title : m_model.GetBaseList()) m_baseList->Append(ToWx(title));
  m_newList->Clear();
  for (const auto& entry : m_model.GetEntries()) m_newList->Append(ToWx(entry.Text()));
  UpdateButtons();
}

void CNewCustomizeReportDlg::UpdateButtons() {
  if (Selections(m_baseList).empty() && m_baseList->GetCount() > 0) m_baseList->SetSelection(0);
  const auto buttons = m_model.GetButtons(Selections(m_baseList), Selections(m_newList));
  m_add->Enable(buttons.add);
  m_addAll->Enable(buttons.addAll);
  m_remove->Enable(buttons.remove);
  m_removeAll->Enable(buttons.removeAll);
  m_save->Enable(buttons.save);
  m_up->Enable(buttons.moveUp);
  m_down->Enable(buttons.moveDown);
}

void CNewCustomizeReportDlg::OnAdd(bool all) {
  std::vector<int> base = Selections(m_baseList);
  if (all) {
    base.clear();
    for (unsigned i = 0; i < m_baseList->GetCount(); ++i) base.push_back(static_cast<int>(i));
  }
  if (base.empty()) return;
  const int last = base.back() - static_cast<int>(base.size()) + 1;
  m_model.Add(base, Selections(m_newList));
  Refill();
  if (m_baseList->GetCount() > 0)
    m_baseList->SetSelection(std::min(last, static_cast<int>(m_baseList->GetCount()) - 1));
  (m_baseList->GetCount() > 0 ? static_cast<wxWindow*>(m_baseList) : m_newList)->SetFocus();
  UpdateButtons();
}

void CNewCustomizeReportDlg::OnRemove(bool all) {
  std::vector<int> entries = Selections(m_newList);
  if (all) {
    entries.clear();
    for (unsigned i = 0; i < m_newList->GetCount(); ++i) entries.push_back(static_cast<int>(i));
  }
  if (entries.empty()) return;
  const int first = entries.front();
  m_model.Remove(entries);
  Refill();
  if (m_newList->GetCount() > 0) m_newList->SetSelection(std::min(first, static_cast<int>(m_newList->GetCount()) - 1));
  (m_newList->GetCount() > 0 ? static_cast<wxWindow*>(m_newList) : m_baseList)->SetFocus();
  UpdateButtons();
}

void CNewCustomizeReportDlg::OnMove(bool up) {
  const std::vector<int> selected = Selections(m_newList);
  if (selected.size() != 1) return;
  const int moved = up ? m_model.MoveUp(selected[0]) : m_model.MoveDown(selected[0]);
  Refill();
  m_newList->SetSelection(moved);
  UpdateButtons();
}

void CNewCustomizeReportDlg::OnBrowse() {
  wxFileDialog dialog(this, "Report Select", wxString::FromUTF8(m_model.BasePath("")), "", "Report Files (*.win)|*.win",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string name = m_model.BaseName(std::string(dialog.GetPath().utf8_str()));
  const wxString shown = wxString::FromUTF8(name);
  int index = m_combo->FindString(shown);
  if (index == wxNOT_FOUND) index = m_combo->Append(shown);
  m_combo->SetSelection(index);
  ChooseBase(name);
}

bool CNewCustomizeReportDlg::SaveAs() {
  const std::string suggested = CCustomizeReportModel::SuggestName(m_userFolder);
  std::optional<std::string> path;
  if (m_saveChooser) {
    path = m_saveChooser(m_userFolder, suggested);
  } else {
    wxFileDialog dialog(this, "Save Custom Report As", wxString::FromUTF8(m_userFolder), wxString::FromUTF8(suggested),
                        "Report Files (*.win)|*.win", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK) path = std::string(dialog.GetPath().utf8_str());
  }
  if (!path) return false;
  if (path->size() < 4 || path->substr(path->size() - 4) != ".win") *path += ".win";
  wxBusyCursor wait;
  return m_model.WriteCustomReport(*path) != FALSE;
}
