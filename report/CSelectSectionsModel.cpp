// The selection sheet's decisions.
#include "report/CSelectSectionsModel.h"

#include <algorithm>

#include "report/CItemizeDir.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& title) {
  return std::find(list.begin(), list.end(), title) != list.end();
}

}  // namespace

CSelectSectionsModel::CSelectSectionsModel(CKelDoc32& document, const CItemizeDir& directory, Setup setup)
    : m_doc(document), m_directory(directory), m_setup(std::move(setup)) {
  m_selected.resize(m_setup.titles.size());
  for (std::size_t i = 0; i < m_setup.titles.size(); ++i)
    m_selected[i] = Contains(m_setup.rememberedSections, m_setup.titles[i]);
  m_chosenItemizations = m_setup.rememberedItemizations;
  m_rememberedItemizations = m_setup.rememberedItemizations;
}

void CSelectSectionsModel::SetSectionSelections(const std::vector<bool>& selected) {
  for (std::size_t i = 0; i < m_selected.size(); ++i) m_selected[i] = i < selected.size() && selected[i];
}

bool CSelectSectionsModel::IsPageShown(Page page) const {
  if (page == kSectionsPage) return true;
  for (std::size_t i = 0; i < m_selected.size(); ++i) {
    if (!m_selected[i]) continue;
    auto type = m_setup.pageTypes.find(static_cast<int>(i));
    if (type != m_setup.pageTypes.end() && type->second == page) return true;
  }
  return false;
}

void CSelectSectionsModel::ActivateItemizations() {
  m_entries.clear();
  for (std::size_t i = 0; i < m_selected.size(); ++i) {
    if (!m_selected[i] || i >= m_setup.sectionNumbers.size()) continue;
    const std::vector<ItemizeId>* slot = m_directory.GetSlot(m_setup.sectionNumbers[i]);
    if (!slot) continue;
    for (ItemizeId id : *slot) {
      if (std::any_of(m_entries.begin(), m_entries.end(), [id](const ItemizationEntry& e) { return e.id == id; })) continue;
      ItemizationEntry entry;
      entry.id = id;
      m_doc.GetItemizationDescription(id, entry.description);
      entry.selected = std::find(m_rememberedItemizations.begin(), m_rememberedItemizations.end(), id) !=
                       m_rememberedItemizations.end();
      m_entries.push_back(std::move(entry));
    }
  }
  RewriteChosenItemizations();
}

void CSelectSectionsModel::SetItemizationSelections(const std::vector<bool>& selected) {
  for (std::size_t k = 0; k < m_entries.size(); ++k) m_entries[k].selected = k < selected.size() && selected[k];
  RewriteChosenItemizations();
}

void CSelectSectionsModel::RewriteChosenItemizations() {
  m_chosenItemizations.clear();
  for (const ItemizationEntry& entry : m_entries)
    if (entry.selected) m_chosenItemizations.push_back(entry.id);
  m_rememberedItemizations = m_chosenItemizations;
}

const std::vector<std::string>& CSelectSectionsModel::GetOfferedColumns(Page page) const {
  return page == kInsurancePage ? m_setup.insuranceColumns : m_setup.investmentColumns;
}

const std::vector<std::string>& CSelectSectionsModel::GetChosenColumns(Page page) const {
  return page == kInsurancePage ? m_setup.rememberedInsurance : m_setup.rememberedInvestments;
}

bool CSelectSectionsModel::IsColumnChosen(Page page, std::size_t index) const {
  const std::vector<std::string>& offered = GetOfferedColumns(page);
  return index < offered.size() && Contains(GetChosenColumns(page), offered[index]);
}

void CSelectSectionsModel::SetColumnSelections(Page page, const std::vector<bool>& selected) {
  const std::vector<std::string>& offered = GetOfferedColumns(page);
  std::vector<std::string>& chosen = page == kInsurancePage ? m_setup.rememberedInsurance : m_setup.rememberedInvestments;
  chosen.clear();
  for (std::size_t k = 0; k < offered.size(); ++k)
    if (k < selected.size() && selected[k]) chosen.push_back(offered[k]);
}

std::vector<WORD> CSelectSectionsModel::GetColumnFlags(Page page) const {
  std::vector<WORD> flags;
  for (std::size_t k = 0; k < GetOfferedColumns(page).size(); ++k) flags.push_back(IsColumnChosen(page, k) ? 1 : 0);
  return flags;
}
