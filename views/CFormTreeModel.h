// The form tree without its control: the groups and forms of the form
// directory (group "Testing" left out), the "Itemizations" node's children
// sorted by their texts, the path of every selectable item, and the order of
// Next and Previous form (forms in tree order, then the itemizations).
// Groups and the "Itemizations" node have no path and never navigate.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/VariableId.h"
#include "platform/KelTypes.h"
#include "views/CFormDirectory.h"
#include "views/CKelNavigator.h"

using ItemizeId = WORD;

// What the tree asks the document about its itemizations.
class IItemizationSource {
 public:
  virtual ~IItemizationSource() = default;
  // The existing itemizations, in the document's order.
  virtual std::vector<ItemizeId> GetItemizationIds() const = 0;
  virtual std::string GetItemizeName(ItemizeId id) const = 0;
  // The description shown in the tree; titleVariable is the variable it
  // comes from, or 0.
  virtual std::string GetItemizeDescription(ItemizeId id, VariableId& titleVariable) const = 0;
};

struct FormTreeForm {
  std::string title;
  ViewPath path;
};

struct FormTreeGroup {
  std::string name;
  std::vector<FormTreeForm> forms;
};

struct FormTreeItemization {
  std::string text;
  ViewPath path;
};

class CFormTreeModel : public IFormOrder {
 public:
  // The document's update hints the tree follows (the same numbers as the
  // document's hints).
  static constexpr int kHintVariableChanged = 2;
  static constexpr int kHintDocumentOpened = 9;
  static constexpr int kHintItemizeCreated = 13;
  static constexpr int kHintItemizeClosed = 14;
  static constexpr std::string_view kTestingGroup = "Testing";

  // What a hint did.  Removed: the item of removedPath left the tree; the
  // caller deletes its control item, then the frame's history entries of
  // that path (CKelNavigator::RemoveContexts).
  struct HintResult {
    enum Kind { None, Rebuilt, Removed } kind = None;
    ViewPath removedPath;
  };

  // Builds the form part from the directory bytes (none: no groups); throws
  // CArchiveException on a damaged directory, leaving the model empty.
  void Build(std::span<const BYTE> directory);
  // Takes the document's itemizations: items of new ones are added, texts
  // from title variables refreshed, the children sorted, the order renewed.
  void RebuildItemizations(const IItemizationSource& source);
  HintResult OnUpdate(int hint, DWORD hintValue, const IItemizationSource& source);

  const std::vector<FormTreeGroup>& GetGroups() const { return m_groups; }
  const std::vector<FormTreeItemization>& GetItemizations() const { return m_itemizations; }
  bool IsBuilt() const { return m_built; }
  // Whether an item navigates to the path (the item a path selects).
  bool HasPath(std::string_view path) const { return m_paths.contains(std::string(path)); }
  // The text of the item of a path; empty when there is none.
  std::string GetItemText(std::string_view path) const;

  bool QualifyFormName(std::string& path) const override;
  ViewPath NextFormPath(std::string_view currentPath) const override;
  ViewPath PreviousFormPath(std::string_view currentPath) const override;

 private:
  struct OrderEntry {
    std::string group;
    std::string name;
  };
  void RenewItemizationOrder();
  bool Matches(const OrderEntry& entry, std::string_view path) const;

  bool m_built = false;
  std::vector<FormTreeGroup> m_groups;
  std::vector<FormTreeItemization> m_itemizations;
  std::unordered_map<std::string, std::string> m_paths;  // path -> item text
  std::vector<VariableId> m_titleVariables;
  std::vector<OrderEntry> m_order;
  std::size_t m_formCount = 0;
};
