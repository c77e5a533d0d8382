// The text library dialog.  Check boxes are state images drawn by the
// platform's renderer; a click on one, or the space key, toggles it.
#include "shell/CDialogTextLibrary.h"

#include <algorithm>

#include <wx/settings.h>

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "shell/widgets/WxText.h"

namespace {

constexpr int UNTICKED = 0;
constexpr int TICKED = 1;

wxBitmap CheckBoxImage(wxWindow* window, bool ticked) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, 14, 14), ticked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

CDialogTextLibrary::CDialogTextLibrary(wxWindow* parent, CTextLibrary library)
    : wxDialog(parent, wxID_ANY, "Text Library", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_library(std::move(library)) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_tree = new wxTreeCtrl(this, IDC_TREE, wxDefaultPosition, wxSize(280, 360),
                          wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
  m_text = new wxTextCtrl(this, IDC_TEXT, "", wxDefaultPosition, wxSize(380, 360),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  row->Add(m_tree, 0, wxEXPAND | wxRIGHT, 8);
  row->Add(m_text, 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 1, wxEXPAND | wxALL, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);

  auto* states = new wxImageList(16, 16, true, 2);
  states->Add(CheckBoxImage(this, false));
  states->Add(CheckBoxImage(this, true));
  m_tree->AssignStateImageList(states);
  auto* images = new wxImageList(16, 16, true, 2);
  images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
  images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
  m_tree->AssignImageList(images);

  wxTreeItemId root = m_tree->AddRoot("Text Library");
  for (const CTextLibrary::Section& section : m_library.Sections()) {
    m_sectionItems.push_back(m_tree->AppendItem(root, ToWx(section.title), 0));
  }
  for (const CTextLibrary::Entry& entry : m_library.Entries()) {
    m_entryItems.push_back(
        m_tree->AppendItem(m_sectionItems[static_cast<std::size_t>(entry.section)], ToWx(entry.title), 1));
  }
  for (const wxTreeItemId& item : m_sectionItems) m_tree->Expand(item);
  ShowTicks();
  FitTreeToEntries();
  SetSizerAndFit(top);

  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CDialogTextLibrary::OnSelected, this);
  m_tree->Bind(wxEVT_LEFT_DOWN, &CDialogTextLibrary::OnMouse, this);
  m_tree->Bind(wxEVT_TREE_KEY_DOWN, &CDialogTextLibrary::OnKey, this);
}

void CDialogTextLibrary::FitTreeToEntries() {
  // An entry sits two indents in, behind its tick box and its picture; the
  // tree is as wide as the widest, up to half the screen.
  int widest = 0;
  for (const CTextLibrary::Entry& entry : m_library.Entries())
    widest = std::max(widest, m_tree->GetTextExtent(ToWx(entry.title)).x);
  for (const CTextLibrary::Section& section : m_library.Sections())
    widest = std::max(widest, m_tree->GetTextExtent(ToWx(section.title)).x - static_cast<int>(m_tree->GetIndent()));
  const int chrome = 2 * static_cast<int>(m_tree->GetIndent()) + 2 * 16 + 4 * 6 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  const int limit = std::max(280, wxGetDisplaySize().x / 2);
  m_tree->SetMinSize(wxSize(std::clamp(widest + chrome, 280, limit), 360));
}

void CDialogTextLibrary::ShowTicks() {
  for (std::size_t i = 0; i < m_sectionItems.size(); ++i) {
    m_tree->SetItemState(m_sectionItems[i], m_library.Sections()[i].ticked ? TICKED : UNTICKED);
  }
  for (std::size_t i = 0; i < m_entryItems.size(); ++i) {
    m_tree->SetItemState(m_entryItems[i], m_library.Entries()[i].ticked ? TICKED : UNTICKED);
  }
}

void CDialogTextLibrary::ToggleItem(const wxTreeItemId& item) {
  for (std::size_t i = 0; i < m_sectionItems.size(); ++i) {
    if (m_sectionItems[i] == item) m_library.ToggleSection(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < m_entryItems.size(); ++i) {
    if (m_entryItems[i] == item) m_library.ToggleEntry(static_cast<int>(i));
  }
  ShowTicks();
}

void CDialogTextLibrary::OnSelected(wxTreeEvent& event) {
  std::string text;
  for (std::size_t i = 0; i < m_entryItems.size(); ++i) {
    if (m_entryItems[i] == event.GetItem()) text = m_library.Entries()[i].text;
  }
  m_text->ChangeValue(ToWx(text));
}

void CDialogTextLibrary::OnMouse(wxMouseEvent& event) {
  int flags = 0;
  wxTreeItemId item = m_tree->HitTest(event.GetPosition(), flags);
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) {
    ToggleItem(item);
    return;
  }
  event.Skip();
}

void CDialogTextLibrary::OnKey(wxTreeEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE && m_tree->GetSelection().IsOk()) {
    ToggleItem(m_tree->GetSelection());
    return;
  }
  event.Skip();
}
