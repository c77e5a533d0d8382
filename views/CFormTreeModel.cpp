// The form tree's model: building from the directory, the itemization
// rebuild the hints ask for, and the linear searches of the order arrays.
#include "views/CFormTreeModel.h"

#include <algorithm>

#include "platform/KelText.h"

// Keeps the tree nodes, a map from path to item text and one flat order array side by side. Build
// starts from an empty model and fills the form part; RebuildItemizations then merges in the
// document's itemizations and does nothing until Build has succeeded. The order array holds the
// forms first and the itemizations behind them, split at m_formCount, so the tail can be renewed
// without touching the forms. OnUpdate turns document hints into a rebuild or a removal, and the
// path searches at the end read the order array.
void CFormTreeModel::Build(std::span<const BYTE> directory) {
  *this = CFormTreeModel();
  const CFormDirectory parsed = CFormDirectory::Parse(directory);
  for (const FormDirectoryGroup& group : parsed.GetGroups()) {
    if (group.name == kTestingGroup) continue;
    FormTreeGroup node{group.name, {}};
    for (const FormDirectoryEntry& entry : group.entries) {
      ViewPath path = viewpath::Make(group.name, entry.name);
      m_paths.emplace(path, entry.title);
      // The path is moved away here, so the map entry above has to be made first.
      node.forms.push_back({entry.title, std::move(path)});
      m_order.push_back({group.name, entry.name});
    }
    m_groups.push_back(std::move(node));
  }
  // Marks where the forms end; RenewItemizationOrder cuts the order back to this length.
  m_formCount = m_order.size();
  m_built = true;
}

void CFormTreeModel::RebuildItemizations(const IItemizationSource& source) {
  if (!m_built) return;
  // Collected afresh, so a variable that no longer supplies a title stops causing rebuilds.
  m_titleVariables.clear();
  for (ItemizeId id : source.GetItemizationIds()) {
    VariableId titleVariable = 0;
    std::string description = source.GetItemizeDescription(id, titleVariable);
    ViewPath path = viewpath::Make(viewpath::kItemizationsGroup, source.GetItemizeName(id));
    auto item = std::find_if(m_itemizations.begin(), m_itemizations.end(),
                             [&path](const FormTreeItemization& i) { return i.path == path; });
    // A path found in the map but not among the itemizations belongs to a form. Nothing is added
    // then, and item stays at the end, which the next test checks.
    if (item == m_itemizations.end() && !m_paths.contains(path)) {
      m_paths.emplace(path, description);
      m_itemizations.push_back({description, path});
      // push_back may invalidate iterators, so item is taken anew.
      item = m_itemizations.end() - 1;
    }
    // With no title variable, an item that already exists keeps its earlier text.
    if (titleVariable != 0 && item != m_itemizations.end()) {
      m_titleVariables.push_back(titleVariable);
      item->text = description;
      m_paths[path] = description;
    }
  }
  std::stable_sort(m_itemizations.begin(), m_itemizations.end(),
                   [](const FormTreeItemization& a, const FormTreeItemization& b) {
                     return kel::CompareNoCase(a.text, b.text) < 0;
                   });
  // Runs after the sort so that Next and Previous follow the displayed order.
  RenewItemizationOrder();
}

void CFormTreeModel::RenewItemizationOrder() {
  // With 12 forms and 3 itemizations, 15 entries shrink to 12 before the current itemizations are
  // appended.
  m_order.resize(m_formCount);
  for (const FormTreeItemization& item : m_itemizations) {
    if (!viewpath::IsQualified(item.path)) continue;
    m_order.push_back({std::string(viewpath::kItemizationsGroup), viewpath::NameOf(item.path)});
  }
}

CFormTreeModel::HintResult CFormTreeModel::OnUpdate(int hint, DWORD hintValue, const IItemizationSource& source) {
  HintResult result;
  switch (hint) {
    case kHintVariableChanged:
      if (std::find(m_titleVariables.begin(), m_titleVariables.end(), hintValue) == m_titleVariables.end()) break;
      RebuildItemizations(source);
      result.kind = HintResult::Rebuilt;
      break;
    case kHintDocumentOpened:
    case kHintItemizeCreated:
      RebuildItemizations(source);
      result.kind = HintResult::Rebuilt;
      break;
    case kHintItemizeClosed: {
      // Items are known by path, so the source must still be able to name the closed itemization
      // when this hint arrives.
      ViewPath path =
          viewpath::Make(viewpath::kItemizationsGroup, source.GetItemizeName(static_cast<ItemizeId>(hintValue)));
      auto item = std::find_if(m_itemizations.begin(), m_itemizations.end(),
                               [&path](const FormTreeItemization& i) { return i.path == path; });
      if (item == m_itemizations.end()) break;
      m_itemizations.erase(item);
      m_paths.erase(path);
      // Next and Previous must not lead to the discarded itemization.
      RenewItemizationOrder();
      result.kind = HintResult::Removed;
      result.removedPath = std::move(path);
      break;
    }
    default:
      break;
  }
  return result;
}

std::string CFormTreeModel::GetItemText(std::string_view path) const {
  auto it = m_paths.find(std::string(path));
  return it == m_paths.end() ? std::string() : it->second;
}

bool CFormTreeModel::Matches(const OrderEntry& entry, std::string_view path) const {
  return viewpath::IsQualified(path) && entry.group == viewpath::GroupOf(path) && entry.name == viewpath::NameOf(path);
}

bool CFormTreeModel::QualifyFormName(std::string& path) const {
  // Forms come first in the order, so a form wins over an itemization of the same name. Without a
  // match the path is left unchanged.
  for (const OrderEntry& entry : m_order) {
    if (entry.name != path) continue;
    path = viewpath::Make(entry.group, entry.name);
    return true;
  }
  return false;
}

ViewPath CFormTreeModel::NextFormPath(std::string_view currentPath) const {
  for (std::size_t i = m_order.size(); i-- > 0;) {
    if (!Matches(m_order[i], currentPath)) continue;
    // The last entry has no successor: the search does not wrap around.
    if (i + 1 >= m_order.size()) return {};
    return viewpath::Make(m_order[i + 1].group, m_order[i + 1].name);
  }
  return {};
}

ViewPath CFormTreeModel::PreviousFormPath(std::string_view currentPath) const {
  // Starts at 1 because the first entry has no predecessor; an order of one entry or none gives an
  // empty path.
  for (std::size_t i = 1; i < m_order.size(); ++i) {
    if (Matches(m_order[i], currentPath)) return viewpath::Make(m_order[i - 1].group, m_order[i - 1].name);
  }
  return {};
}
