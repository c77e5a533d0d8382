// Tools > Text Library: the prepared paragraphs of the program folder's
// Reports/TextLibrary.txt in a tree with check boxes; the selected entry's
// text shows beside it; OK gives the ticked entries as one text.
#pragma once
#include <map>

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include "views/CTextLibrary.h"

class wxTextCtrl;

class CDialogTextLibrary : public wxDialog {
 public:
  enum { IDD = 189, IDC_TEXT = 1004, IDC_TREE = 1033 };

  CDialogTextLibrary(wxWindow* parent, CTextLibrary library);
  CTextLibrary& GetLibrary() { return m_library; }
  std::string GetResult() const { return m_library.Result(); }
  wxTreeCtrl* GetTree() const { return m_tree; }
  // A click on an item's check box (as the mouse handler does).
  void ToggleItem(const wxTreeItemId& item);

 private:
  // Widens the tree so that no entry's title is cut off.
  void FitTreeToEntries();
  void ShowTicks();
  void OnSelected(wxTreeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxTreeEvent& event);

  CTextLibrary m_library;
  wxTreeCtrl* m_tree = nullptr;
  wxTextCtrl* m_text = nullptr;
  std::vector<wxTreeItemId> m_sectionItems;
  std::vector<wxTreeItemId> m_entryItems;
};
