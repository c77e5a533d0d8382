// Scanning a section's forms for the itemizations its tables may print.
#include "report/CItemizeDir.h"

#include <algorithm>

#include "platform/CPeModule.h"
#include "platform/KelExceptions.h"
#include "views/CFormDef.h"

CItemizeDir::CItemizeDir(CKelDoc32& document, std::vector<const CPeModule*> formLibraries)
    : m_doc(document), m_formLibraries(std::move(formLibraries)) {}

void CItemizeDir::ScanForm(const std::string& formName) {
  if (m_slots.empty()) AddSlot();
  auto& slot = m_slots.back();
  if (!slot) slot.emplace();
  for (std::size_t i = m_formLibraries.size(); i-- > 0;) {
    if (!m_formLibraries[i]) continue;
    ResourceData data = m_formLibraries[i]->Find(CResName("FORM_DEF"), CResName(formName));
    if (!data) continue;
    try {
      const CFormDef form = CFormDef::Read(data.Bytes(), formName);
      for (const FrField* field : form.GetFields()) {
        const VariableId id = m_doc.FindData(field->dataName);
        if (id == 0) continue;
        const ItemizeId itemization = m_doc.GetItemizationOfVariable(id);
        if (itemization != 0 && m_doc.IsItemized(id) &&
            std::find(slot->begin(), slot->end(), itemization) == slot->end())
          slot->push_back(itemization);
      }
    } catch (const CArchiveException&) {
      // A damaged form lists nothing.
    }
    return;
  }
}

const std::vector<ItemizeId>* CItemizeDir::GetSlot(int index) const {
  if (index < 0 || index >= GetSlotCount() || !m_slots[static_cast<std::size_t>(index)]) return nullptr;
  return &*m_slots[static_cast<std::size_t>(index)];
}
