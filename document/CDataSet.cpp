// Building a data set from its module: load every dictionary resource into
// the set's resource list (a missing one refuses the module), let the
// dictionary view check them, then make one page per page-table row.
#include "document/CDataSet.h"

#include <utility>

#include "document/CCalcPage.h"
#include "document/CExternalPage.h"
#include "document/CKelDoc32.h"
#include "document/CNumberPage.h"
#include "document/CStringPage.h"
#include "document/DataSetRecords.h"
#include "platform/CArchive.h"
#include "platform/CPeModule.h"
#include "platform/KelExceptions.h"
#include "platform/NumberText.h"

namespace {

// The module's name in messages: its path, else the set's name.
std::string ModuleLabel(const CPeModule& module, const std::string& setName) {
  return module.GetPath().empty() ? setName : module.GetPath();
}

}  // namespace

CDataSet::CDataSet(CKelDoc32* document, int setNumber, std::string setName)
    : m_document(document),
      m_setTag(SetTagOf(static_cast<std::uint32_t>(setNumber) & 0x7F)),
      m_setName(std::move(setName)) {}

CDataSet::CDataSet(CKelDoc32* document, const CPeModule& module, int setNumber, std::string setName)
    : CDataSet(document, setNumber, std::move(setName)) {
  const std::string label = ModuleLabel(module, m_setName);
  auto load = [&](const CResName& type, const CResName& name) {
    ResourceData data = m_resources.AddResource(&module, name, type);
    if (!data)
      throw CArchiveException(CArchiveException::genericException,
                              "Data set module \"" + label + "\" lacks the resource \"" + type.Display() + "\" " +
                                  (name.IsId() ? kel::FormatC("%d", name.GetId()) : "\"" + name.GetText() + "\""));
    return data.Bytes();
  };
  CDictionaryResources resources;
  resources.symbIndex = load("SYMB_INDEX", 1);
  resources.groupIndex = load("GROUP_INDEX", 1);
  int symbPages = CDataDictionary::ReadSymbolPageCount(resources.symbIndex, label);
  for (int p = 1; p <= symbPages; ++p) {
    if (p > 0xFFFF)
      throw CArchiveException(CArchiveException::genericException,
                              "Data set module \"" + label + "\": too many \"SYMB_PAGE\" resources");
    resources.symbPages.push_back(load("SYMB_PAGE", p));
  }
  resources.contents = load("CONTENTS", "DATA");
  for (const CDataDictionary::PageRow& row : CDataDictionary::ReadPageTable(resources.contents, label))
    if (CDataDictionary::HasCalcDef(row.kind) && !resources.calcDefs.contains(row.pageNumber))
      resources.calcDefs[row.pageNumber] = load("CALC_DEF", row.pageNumber);
  m_dictionary = std::make_shared<const CDataDictionary>(label, resources);
  m_module = &module;
  CreatePages(resources);
}

CDataSet::CDataSet(CKelDoc32* document, const CPeModule& module, int setNumber, std::string setName,
                   std::shared_ptr<const CDataDictionary> checked)
    : CDataSet(document, setNumber, std::move(setName)) {
  // The dictionary's spans point into the module's bytes, which the
  // application keeps loaded as long as any document.
  m_dictionary = std::move(checked);
  m_module = &module;
  CreatePages(m_dictionary->GetResources());
}

CDataSet::~CDataSet() = default;

void CDataSet::CreatePages(const CDictionaryResources& resources) {
  m_pages.resize(static_cast<std::size_t>(m_dictionary->GetPageSlotCount()));
  for (const CDataDictionary::PageRow& row : m_dictionary->GetPageTable()) {
    const auto count = static_cast<DWORD>(row.variableCount);
    const int n = row.pageNumber;
    std::unique_ptr<CDataPage> page;
    auto calcDef = [&] { return resources.calcDefs.at(n); };
    switch (row.kind) {
      case CDataDictionary::kindExternal: page = std::make_unique<CExternalPage>(m_document, this, n, count, calcDef()); break;
      case CDataDictionary::kindNumber: page = std::make_unique<CNumberPage>(m_document, this, n, count); break;
      case CDataDictionary::kindString: page = std::make_unique<CStringPage>(m_document, this, n, count); break;
      case CDataDictionary::kindPlain: page = std::make_unique<CDataPage>(m_document, this, n, count); break;
      case CDataDictionary::kindCalcNumber:
        page = std::make_unique<CCalcNumberPage>(m_document, this, n, count, calcDef());
        break;
      case CDataDictionary::kindCalcString:
        page = std::make_unique<CCalcStringPage>(m_document, this, n, count, calcDef());
        break;
      default: continue;  // an unknown kind leaves its slot empty
    }
    m_pages[static_cast<std::size_t>(n - 1)] = std::move(page);
  }
}

VariableId CDataSet::Lookup(std::string_view name, int element) const {
  if (!m_dictionary) return 0;
  DWORD id = m_dictionary->Lookup(name, element);
  return id == 0 ? 0 : id | m_setTag;
}

std::string& CDataSet::GetName(VariableId id, std::string& out) {
  out = m_dictionary ? m_dictionary->GetName(id & 0xFFFFFF) : CDataDictionary::unknownName;
  return out;
}

int CDataSet::EnumerateNames(std::vector<std::string>& names, std::vector<DWORD>& ids, int start) const {
  if (m_dictionary) return m_dictionary->EnumerateNames(names, ids, start, m_setTag);
  names.resize(static_cast<std::size_t>(start));
  ids.resize(static_cast<std::size_t>(start));
  return 0;
}

CDataPage* CDataSet::GetPage(VariableId id) const {
  std::uint32_t page = PageNumberOf(id);
  if (page == 0 || page > m_pages.size()) throw CInvalidArgException("page number outside the data set");
  return m_pages[page - 1].get();
}

CDataPage* CDataSet::GetPageAt(int pageNumber) const {
  if (pageNumber < 1 || pageNumber > GetPageCount()) return nullptr;
  return m_pages[static_cast<std::size_t>(pageNumber - 1)].get();
}

void CDataSet::InitializePages() {
  for (auto& page : m_pages)
    if (page) page->Initialize();
}

void CDataSet::InvalidateCalculations() {
  for (auto& page : m_pages)
    if (page) page->InvalidateCalculations();
}

void CDataSet::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) {
    if (m_document)
      LoadDataSetRecords(ar, *m_document, m_document->KeepsUnrecognisedData() ? &m_unlistedRecords : nullptr);
    return;
  }
  // The table lives only for this save, so no later change of the pages
  // can leave it stale.
  struct Table {
    CDataDictionary::PageNames& names;
    ~Table() { names.clear(); }
  } table{m_recordNames};
  if (m_dictionary) m_recordNames = m_dictionary->NamesByPage();
  for (auto& page : m_pages)
    if (page) page->Serialize(ar);
  for (const DataSetRecord& record : m_unlistedRecords) WriteRecord(ar, record);
  WriteEndRecord(ar);
}

BOOL CDataSet::GetRecordName(int pageNumber, std::size_t index, std::string& out) const {
  if (pageNumber < 1 || static_cast<std::size_t>(pageNumber) > m_recordNames.size()) return FALSE;
  const std::vector<CDataDictionary::NameEntry>& page = m_recordNames[static_cast<std::size_t>(pageNumber - 1)];
  if (index >= page.size()) return FALSE;
  if (page[index].id == 0)
    out = CDataDictionary::unknownName;
  else
    CDataDictionary::NameText(page[index], out);
  return TRUE;
}
