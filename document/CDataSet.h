// A data set: one data-set module's worth of variables, numbered 1, 2, ... in
// the document.  Built from the module's dictionary resources, which its
// resource list keeps loaded as long as the set; one page per row of the page
// table, page number k in slot k-1.  A slot the table leaves out (or of an
// unknown kind) stays empty and is never dereferenced.  A set made without a
// module has no dictionary and no pages (the pages' tests use it).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/CDataDictionary.h"
#include "document/CDataPage.h"
#include "document/CResourceList.h"
#include "document/DataSetRecords.h"
#include "document/VariableId.h"
#include "platform/KelTypes.h"

class CArchive;
class CKelDoc32;
class CPeModule;

class CDataSet {
 public:
  CDataSet(CKelDoc32* document, int setNumber, std::string setName);
  // Loads the dictionary of module and creates its pages (not initialised).
  // A module that lacks a resource, or whose dictionary is damaged, is
  // refused with a CArchiveException whose text names the module.
  CDataSet(CKelDoc32* document, const CPeModule& module, int setNumber, std::string setName);
  // The same with the dictionary a set of this module built and checked
  // before (the document's contents are rebuilt on every open).
  CDataSet(CKelDoc32* document, const CPeModule& module, int setNumber, std::string setName,
           std::shared_ptr<const CDataDictionary> checked);
  virtual ~CDataSet();
  CDataSet(const CDataSet&) = delete;
  CDataSet& operator=(const CDataSet&) = delete;

  CKelDoc32* GetDocument() const { return m_document; }
  DWORD GetSetTag() const { return m_setTag; }
  const std::string& GetSetName() const { return m_setName; }
  const CDataDictionary* GetDictionary() const { return m_dictionary.get(); }
  const std::shared_ptr<const CDataDictionary>& ShareDictionary() const { return m_dictionary; }
  // The module the set was built from; null without one.
  const CPeModule* GetModule() const { return m_module; }

  // The id of element k of NAME (k = 0 for a plain variable) with the set
  // tag; 0 when the name, the element or the stored id is not there.
  VariableId Lookup(std::string_view name, int element = 0) const;
  // NAME, or NAME[k] for element k of an array; "UNKNOWN!" for an id that no
  // dictionary entry holds (only its low 24 bits are compared).
  virtual std::string& GetName(VariableId id, std::string& out);
  // Cuts both arrays to start, appends every name with its full id and
  // returns the number appended.
  int EnumerateNames(std::vector<std::string>& names, std::vector<DWORD>& ids, int start) const;

  // The page of the id's page byte: CInvalidArgException when that byte is 0
  // or above the page count; null for an empty slot.
  CDataPage* GetPage(VariableId id) const;
  // Page slots (the highest page number); GetPageAt(k) is page k or null.
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CDataPage* GetPageAt(int pageNumber) const;

  void InitializePages();
  void InvalidateCalculations();

  // Storing writes every page's records in page order, the unlisted
  // records, then the end record; loading reads records into the document
  // by name up to the end record.  A record whose name no data set lists is
  // kept as unlisted when the document keeps unrecognised data (a file of
  // this or a newer version), so saving writes it back as it was read.
  void Serialize(CArchive& ar);
  const std::vector<DataSetRecord>& GetUnlistedRecords() const { return m_unlistedRecords; }

  static WORD HashName(std::string_view name) { return CDataDictionary::HashName(name); }

  // While the set writes its records: the record name of variable index of
  // page pageNumber (GetName's text) in out, from a table built once per
  // save; FALSE at any other time, when the caller asks GetName itself.
  BOOL GetRecordName(int pageNumber, std::size_t index, std::string& out) const;

 private:
  void CreatePages(const CDictionaryResources& resources);

  CKelDoc32* m_document;
  DWORD m_setTag;
  std::string m_setName;
  CResourceList m_resources;
  const CPeModule* m_module = nullptr;
  std::shared_ptr<const CDataDictionary> m_dictionary;
  std::vector<std::unique_ptr<CDataPage>> m_pages;  // slot k is page k + 1
  // The dictionary's names by page, only while storing: the linear GetName
  // per record made a save quadratic in the number of values.
  CDataDictionary::PageNames m_recordNames;
  std::vector<DataSetRecord> m_unlistedRecords;
};
