// The form tree control: items built from the model, selection routed to
// the navigator, the itemization children kept in the model's order.
#include "shell/CFormTree.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

#include "shell/WxBitmaps.h"
#include "shell/widgets/WxText.h"
#include "views/CKelNavigator.h"

namespace {

// Item data: the view path an item navigates to.
class CPathData : public wxTreeItemData {
 public:
  explicit CPathData(std::string path) : path(std::move(path)) {}
  std::string path;
};

// Images of the tree's image list.
enum { IMAGE_FOLDER, IMAGE_FOLDER_OPEN, IMAGE_FORM };

}  // namespace

wxBEGIN_EVENT_TABLE(CFormTree, wxTreeCtrl)
  EVT_TREE_SEL_CHANGING(wxID_ANY, CFormTree::OnSelChanging)
  EVT_TREE_ITEM_EXPANDING(wxID_ANY, CFormTree::OnExpanding)
  EVT_TREE_ITEM_COLLAPSING(wxID_ANY, CFormTree::OnExpanding)
  // Items show their whole text (the tree is made wide enough): no tool tip
  // that would cover the entry below.
  EVT_TREE_ITEM_GETTOOLTIP(wxID_ANY, CFormTree::OnGetToolTip)
wxEND_EVENT_TABLE()

CFormTree::CFormTree(wxWindow* parent, CKelNavigator& navigator)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN),
      m_navigator(navigator) {
  AddRoot(wxString());
  const wxSize size(16, 16);
  static constexpr const char* kArt[] = {wxART_FOLDER, wxART_FOLDER_OPEN, wxART_NORMAL_FILE};
  // Clear images first: loading the icon theme is the longest step before
  // the frame can be shown, and the icons are not needed before it is.
  auto* images = new wxImageList(size.x, size.y, true, static_cast<int>(std::size(kArt)));
  for (std::size_t i = 0; i < std::size(kArt); ++i) images->Add(kel::ClearBitmap(size));
  AssignImageList(images);
  CallAfter([this, size] {
    wxImageList* list = GetImageList();
    if (list == nullptr) return;
    for (std::size_t i = 0; i < std::size(kArt); ++i)
      list->Replace(static_cast<int>(i), wxArtProvider::GetBitmap(kArt[i], wxART_OTHER, size));
    Refresh();
  });
}

void CFormTree::OnGetToolTip(wxTreeEvent& event) { event.Veto(); }

void CFormTree::OnExpanding(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  const int image = event.GetEventType() == wxEVT_TREE_ITEM_EXPANDING ? IMAGE_FOLDER_OPEN : IMAGE_FOLDER;
  SetItemImage(item, image, wxTreeItemIcon_Normal);
  SetItemImage(item, image, wxTreeItemIcon_Selected);
}

void CFormTree::Build(std::span<const BYTE> directory, const IItemizationSource* itemizations) {
  m_model.Build(directory);
  m_itemizations = itemizations;
  DeleteChildren(GetRootItem());
  m_items.clear();
  for (const FormTreeGroup& group : m_model.GetGroups()) {
    const wxTreeItemId node = AppendItem(GetRootItem(), ToWx(group.name), IMAGE_FOLDER, IMAGE_FOLDER);
    for (const FormTreeForm& form : group.forms) {
      const wxTreeItemId item = AppendItem(node, ToWx(form.title), IMAGE_FORM, IMAGE_FORM, new CPathData(form.path));
      m_items.emplace(form.path, item);
    }
  }
  m_itemizationsNode = AppendItem(GetRootItem(), ToWx(std::string(viewpath::kItemizationsGroup)), IMAGE_FOLDER, IMAGE_FOLDER);
  if (m_itemizations != nullptr) m_model.RebuildItemizations(*m_itemizations);
  SyncItemizations();
}

void CFormTree::OnDocumentHint(int hint, DWORD hintValue) {
  if (m_itemizations == nullptr || !m_itemizationsNode.IsOk()) return;
  const CFormTreeModel::HintResult result = m_model.OnUpdate(hint, hintValue, *m_itemizations);
  if (result.kind == CFormTreeModel::HintResult::Rebuilt) SyncItemizations();
  if (result.kind != CFormTreeModel::HintResult::Removed) return;
  auto it = m_items.find(result.removedPath);
  if (it != m_items.end()) {
    const wxTreeItemId item = it->second;
    m_items.erase(it);
    Delete(item);
  }
  // May go Back, which destroys the content view and selects another item.
  m_navigator.RemoveContexts(result.removedPath);
}

// The "Itemizations" children are remade in the model's sorted order.
void CFormTree::SyncItemizations() {
  if (!m_itemizationsNode.IsOk()) return;
  for (auto it = m_items.begin(); it != m_items.end();) {
    it = viewpath::GroupOf(it->first) == viewpath::kItemizationsGroup && GetItemParent(it->second) == m_itemizationsNode
             ? m_items.erase(it)
             : std::next(it);
  }
  m_selectingCurrent = true;
  DeleteChildren(m_itemizationsNode);
  m_selectingCurrent = false;
  for (const FormTreeItemization& item : m_model.GetItemizations()) {
    m_items[item.path] = AppendItem(m_itemizationsNode, ToWx(item.text), IMAGE_FORM, IMAGE_FORM, new CPathData(item.path));
  }
  SelectCurrentForm(m_navigator.GetCurrentViewContext().GetPath());
}

void CFormTree::SelectCurrentForm(const std::string& path) {
  const wxTreeItemId item = FindItem(path);
  m_selectingCurrent = true;
  if (item.IsOk()) {
    SelectItem(item);
  } else {
    Unselect();
  }
  m_selectingCurrent = false;
}

wxTreeItemId CFormTree::FindItem(const std::string& path) const {
  auto it = m_items.find(path);
  return it == m_items.end() ? wxTreeItemId() : it->second;
}

std::string CFormTree::PathOf(const wxTreeItemId& item) const {
  if (!item.IsOk()) return {};
  const auto* data = dynamic_cast<const CPathData*>(GetItemData(item));
  return data == nullptr ? std::string() : data->path;
}

void CFormTree::OnSelChanging(wxTreeEvent& event) {
  if (m_selectingCurrent) return;
  const std::string path = PathOf(event.GetItem());
  if (path.empty()) return;
  if (!m_navigator.Navigate(path)) event.Veto();
}

int CFormTree::GetFittingWidth() {
  int widest = 0;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  const int indent = static_cast<int>(GetIndent());
  for (const FormTreeGroup& group : m_model.GetGroups()) {
    widest = std::max(widest, dc.GetTextExtent(ToWx(group.name)).GetWidth());
    for (const FormTreeForm& form : group.forms)
      widest = std::max(widest, indent + dc.GetTextExtent(ToWx(form.title)).GetWidth());
  }
  // Expander, image, gaps and the vertical scroll bar.
  return widest + indent + 16 + 3 * 4 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}
