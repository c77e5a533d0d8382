// The form tree over wxTreeCtrl: one node per form group with its forms, and
// the "Itemizations" node, mirroring CFormTreeModel.  Selecting an item with
// a path navigates the frame; a refused navigation vetoes the selection.
// Group nodes select without navigating.
#pragma once
#include <string>
#include <unordered_map>

#include <wx/treectrl.h>

#include "views/CFormTreeModel.h"

class CKelNavigator;

class CFormTree : public wxTreeCtrl {
 public:
  CFormTree(wxWindow* parent, CKelNavigator& navigator);

  // Builds the tree from the form directory (throws CArchiveException when
  // it is damaged) and the document's itemizations.
  void Build(std::span<const BYTE> directory, const IItemizationSource* itemizations);
  // A document hint; a closed itemization also leaves the frame's history.
  void OnDocumentHint(int hint, DWORD hintValue);
  // Selects the item of the path, or nothing when it has none.
  void SelectCurrentForm(const std::string& path);

  const CFormTreeModel& GetModel() const { return m_model; }
  wxTreeItemId FindItem(const std::string& path) const;
  std::string PathOf(const wxTreeItemId& item) const;
  wxTreeItemId GetItemizationsNode() const { return m_itemizationsNode; }
  // The width that shows the text of every group and form whole (indent and
  // image included).  A document's itemizations come and go with it and are
  // not counted: the width is chosen once for the frame.
  int GetFittingWidth();

 private:
  void SyncItemizations();
  void OnSelChanging(wxTreeEvent& event);
  // Groups show an open folder while expanded.
  void OnExpanding(wxTreeEvent& event);
  void OnGetToolTip(wxTreeEvent& event);

  CKelNavigator& m_navigator;
  CFormTreeModel m_model;
  const IItemizationSource* m_itemizations = nullptr;
  wxTreeItemId m_itemizationsNode;
  std::unordered_map<std::string, wxTreeItemId> m_items;
  bool m_selectingCurrent = false;

  wxDECLARE_EVENT_TABLE();
};
