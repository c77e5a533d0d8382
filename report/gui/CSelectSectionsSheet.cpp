// The selection sheet's windows: lists filled from the model, selections
// passed back to it, optional pages added and removed as it decides.
#include "report/gui/CSelectSectionsSheet.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "shell/widgets/WxText.h"

namespace {

using Page = CSelectSectionsModel::Page;
constexpr Page kOptionalPages[] = {CSelectSectionsModel::kInvestmentsPage, CSelectSectionsModel::kItemizationsPage,
                                   CSelectSectionsModel::kInsurancePage};

std::vector<bool> Selections(const wxListBox* list) {
  std::vector<bool> selected(list->GetCount());
  for (unsigned i = 0; i < list->GetCount(); ++i) selected[i] = list->IsSelected(static_cast<int>(i));
  return selected;
}

}  // namespace

CSelectSectionsSheet::CSelectSectionsSheet(wxWindow* parent, CSelectSectionsModel& model)
    : wxDialog(parent, wxID_ANY, "Select Sections", wxDefaultPosition, wxSize(460, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(model) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_notebook = new wxNotebook(this, wxID_ANY);
  sizer->Add(m_notebook, 1, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  MakePage(CSelectSectionsModel::kSectionsPage, "Sections");
  MakePage(CSelectSectionsModel::kItemizationsPage, "Itemizations");
  MakePage(CSelectSectionsModel::kInvestmentsPage, "Investments");
  MakePage(CSelectSectionsModel::kInsurancePage, "Insurance");
  AddPage(CSelectSectionsModel::kSectionsPage, true);
  FillPage(CSelectSectionsModel::kSectionsPage);
  UpdateOptionalPages();
  m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CSelectSectionsSheet::OnPageChanged, this);
}

void CSelectSectionsSheet::MakePage(Page page, const char* title) {
  PageWindows& windows = Windows(page);
  windows.panel = new wxPanel(m_notebook, wxID_ANY);
  windows.panel->SetName(title);
  windows.list = new wxListBox(windows.panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
  auto* all = new wxButton(windows.panel, wxID_ANY, "Select &All");
  auto* none = new wxButton(windows.panel, wxID_ANY, "Select &None");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(all, 0, wxRIGHT, 8);
  buttons->Add(none, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(windows.list, 1, wxEXPAND | wxALL, 6);
  sizer->Add(buttons, 0, wxALL, 6);
  windows.panel->SetSizer(sizer);
  // Kept out of sight until the notebook holds it; a page must be shown
  // again before it is added, or GTK leaves it (and its tab) hidden.
  windows.panel->Hide();
  windows.list->Bind(wxEVT_LISTBOX, [this, page](wxCommandEvent&) { OnListChanged(page); });
  windows.list->Bind(wxEVT_LEFT_DOWN, [this, page](wxMouseEvent& event) { OnListClick(page, event); });
  all->Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { SelectAll(page, true); });
  none->Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { SelectAll(page, false); });
}

void CSelectSectionsSheet::AddPage(Page page, bool select) {
  PageWindows& windows = Windows(page);
  windows.shown = true;
  windows.panel->Show();
  m_notebook->AddPage(windows.panel, windows.panel->GetName(), select);
}

wxListBox* CSelectSectionsSheet::GetList(Page page) const { return m_pages[static_cast<std::size_t>(page)].list; }

void CSelectSectionsSheet::FillPage(Page page) {
  wxListBox* list = Windows(page).list;
  list->Clear();
  if (page == CSelectSectionsModel::kSectionsPage) {
    const auto& titles = m_model.GetSectionTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
      list->Append(ToWx(titles[i]));
      if (m_model.IsSectionSelected(i)) list->SetSelection(static_cast<int>(i));
    }
  } else if (page == CSelectSectionsModel::kItemizationsPage) {
    m_model.ActivateItemizations();
    const auto& entries = m_model.GetItemizationEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      list->Append(ToWx(entries[i].description));
      if (entries[i].selected) list->SetSelection(static_cast<int>(i));
    }
  } else {
    const auto& offered = m_model.GetOfferedColumns(page);
    for (std::size_t i = 0; i < offered.size(); ++i) {
      list->Append(ToWx(offered[i]));
      if (m_model.IsColumnChosen(page, i)) list->SetSelection(static_cast<int>(i));
    }
  }
  if (list->GetCount() > 0) list->SetFirstItem(0);
}

void CSelectSectionsSheet::SelectAll(Page page, bool all) {
  wxListBox* list = Windows(page).list;
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    if (all) list->SetSelection(static_cast<int>(i));
    else list->Deselect(static_cast<int>(i));
  }
  OnListChanged(page);
}

// A multiple-selection list: a click ticks or unticks one item and leaves
// the others as they are (GTK's own list would replace the selection).
void CSelectSectionsSheet::OnListClick(Page page, wxMouseEvent& event) {
  wxListBox* list = Windows(page).list;
  const int item = list->HitTest(event.GetPosition());
  if (item == wxNOT_FOUND || event.ShiftDown()) {
    event.Skip();
    return;
  }
  list->SetFocus();
  if (list->IsSelected(item)) list->Deselect(item);
  else list->SetSelection(item);
  OnListChanged(page);
}

void CSelectSectionsSheet::OnListChanged(Page page) {
  const std::vector<bool> selected = Selections(Windows(page).list);
  if (page == CSelectSectionsModel::kSectionsPage) {
    m_model.SetSectionSelections(selected);
    UpdateOptionalPages();
  } else if (page == CSelectSectionsModel::kItemizationsPage) {
    m_model.SetItemizationSelections(selected);
  } else {
    m_model.SetColumnSelections(page, selected);
  }
}

void CSelectSectionsSheet::UpdateOptionalPages() {
  for (Page page : kOptionalPages) {
    PageWindows& windows = Windows(page);
    const bool wanted = m_model.IsPageShown(page);
    if (wanted == windows.shown) continue;
    windows.shown = wanted;
    if (wanted) {
      FillPage(page);
      AddPage(page, false);
    } else {
      const int index = m_notebook->FindPage(windows.panel);
      if (index != wxNOT_FOUND) m_notebook->RemovePage(static_cast<size_t>(index));
      windows.panel->Hide();
    }
  }
}

void CSelectSectionsSheet::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  const int index = event.GetSelection();
  if (index == wxNOT_FOUND) return;
  wxWindow* shown = m_notebook->GetPage(static_cast<size_t>(index));
  for (Page page : kOptionalPages)
    if (Windows(page).panel == shown) FillPage(page);
}

bool CWxSelectSectionsUi::ShowSelectSections(CSelectSectionsModel& model) {
  CSelectSectionsSheet sheet(m_parent, model);
  return sheet.ShowModal() == wxID_OK;
}
