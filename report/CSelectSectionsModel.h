// What the "Select Sections" sheet decides, without a window: the section
// choices and which optional pages (Itemizations, Investments, Insurance)
// they bring, the itemizations offered for the chosen sections with the
// remembered ones selected, and the chosen columns of the two tables.  The
// sheet only shows the lists and passes the user's selections in.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "document/CKelDoc32.h"

class CItemizeDir;

class CSelectSectionsModel {
 public:
  enum Page { kSectionsPage = 0, kItemizationsPage = 2, kInvestmentsPage = 1, kInsurancePage = 3 };

  struct Setup {
    std::vector<std::string> titles;    // the titled sections in file order
    std::vector<int> sectionNumbers;    // their section numbers (directory slots)
    std::map<int, int> pageTypes;       // title index -> page (1, 2, 3)
    std::vector<std::string> rememberedSections;
    std::vector<ItemizeId> rememberedItemizations;
    std::vector<std::string> investmentColumns;  // offered, in display order
    std::vector<std::string> rememberedInvestments;
    std::vector<std::string> insuranceColumns;
    std::vector<std::string> rememberedInsurance;
  };
  struct ItemizationEntry {
    ItemizeId id = 0;
    std::string description;
    bool selected = false;
  };

  CSelectSectionsModel(CKelDoc32& document, const CItemizeDir& directory, Setup setup);

  // --- sections page ---
  const std::vector<std::string>& GetSectionTitles() const { return m_setup.titles; }
  bool IsSectionSelected(std::size_t index) const { return index < m_selected.size() && m_selected[index]; }
  // The list's selection (one flag per title); decides the optional pages.
  void SetSectionSelections(const std::vector<bool>& selected);
  bool IsPageShown(Page page) const;

  // --- itemizations page ---
  // The page became active: the itemizations of the selected sections, each
  // once at its first place, selected when chosen before.
  void ActivateItemizations();
  const std::vector<ItemizationEntry>& GetItemizationEntries() const { return m_entries; }
  void SetItemizationSelections(const std::vector<bool>& selected);
  // Until the page is first shown, the remembered itemizations.
  const std::vector<ItemizeId>& GetChosenItemizations() const { return m_chosenItemizations; }

  // --- investments and insurance pages ---
  const std::vector<std::string>& GetOfferedColumns(Page page) const;
  bool IsColumnChosen(Page page, std::size_t index) const;
  // The list's selection: the chosen titles in list order.
  void SetColumnSelections(Page page, const std::vector<bool>& selected);
  const std::vector<std::string>& GetChosenColumns(Page page) const;
  // One flag per offered column: 1 when its title is chosen.
  std::vector<WORD> GetColumnFlags(Page page) const;

 private:
  void RewriteChosenItemizations();

  CKelDoc32& m_doc;
  const CItemizeDir& m_directory;
  Setup m_setup;
  std::vector<bool> m_selected;
  std::vector<ItemizationEntry> m_entries;
  std::vector<ItemizeId> m_chosenItemizations;
  std::vector<ItemizeId> m_rememberedItemizations;
};
