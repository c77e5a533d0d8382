// The itemizations each section of a report file refers to: one slot per
// section (slot 0 for the text before the first "..section" line), each
// empty or listing the itemizations of the section's "..itemizeForm" forms
// in the order they first appear there.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "document/CKelDoc32.h"

class CPeModule;

class CItemizeDir {
 public:
  // formLibraries: searched from the last to the first for a form.
  CItemizeDir(CKelDoc32& document, std::vector<const CPeModule*> formLibraries);

  // A new, empty slot for the next section.
  void AddSlot() { m_slots.emplace_back(); }
  // Adds to the latest slot the itemizations of the form's fields whose
  // data items are itemized, each once.  A missing or damaged form adds
  // nothing (the slot still gets its list).
  void ScanForm(const std::string& formName);
  int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
  // The slot's itemizations; null for an empty slot or an index outside.
  const std::vector<ItemizeId>* GetSlot(int index) const;

 private:
  CKelDoc32& m_doc;
  std::vector<const CPeModule*> m_formLibraries;
  std::vector<std::optional<std::vector<ItemizeId>>> m_slots;
};
