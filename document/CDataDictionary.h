// A read-only view of a data set's dictionary: the names ("SYMB_INDEX",
// "GROUP_INDEX", "SYMB_PAGE"), the page table ("CONTENTS"/"DATA") and the code
// or alias names of each calculated or external page ("CALC_DEF").  Every
// offset, count, string and id is checked against its resource once, when the
// view is built; afterwards lookups read the resource bytes in place and can
// never step outside them.  The view owns no bytes: the caller keeps the
// resources alive as long as the view.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"

// The dictionary resources of one data-set module, as loaded.
struct CDictionaryResources {
  std::span<const BYTE> symbIndex;               // "SYMB_INDEX" 1
  std::span<const BYTE> groupIndex;              // "GROUP_INDEX" 1
  std::vector<std::span<const BYTE>> symbPages;  // "SYMB_PAGE" 1..P: element k is id k + 1
  std::span<const BYTE> contents;                // "CONTENTS" "DATA"
  std::map<int, std::span<const BYTE>> calcDefs; // "CALC_DEF" by page number (pages of kind 0, -1, -2)
};

class CDataDictionary {
 public:
  // Kinds of the page table.
  enum PageKind : int {
    kindExternal = 0,     // CExternalPage: alias names in "CALC_DEF"
    kindNumber = 1,       // CNumberPage
    kindString = 2,       // CStringPage
    kindPlain = 3,        // CDataPage (names only)
    kindCalcNumber = -1,  // CCalcNumberPage: number code in "CALC_DEF"
    kindCalcString = -2,  // CCalcStringPage: text code in "CALC_DEF"
  };

  // One row of the page table.
  struct PageRow {
    int pageNumber;     // 1..255
    int kind;           // a PageKind, or any other value (no page is made)
    int variableCount;  // 0..65536
  };

  // One name of the dictionary, as enumerated: element is -1 for a plain
  // variable, else the 0-based index of an array element.
  struct NameEntry {
    std::string_view name;
    int element;
    DWORD id;  // page-local VariableId (0 = no variable)
  };

  static constexpr const char* unknownName = "UNKNOWN!";

  // Checks every resource and refuses a damaged dictionary with a
  // CArchiveException whose text names the module and the resource.
  CDataDictionary(std::string moduleName, CDictionaryResources resources);

  // What a loader must know before it can gather the resources: the number
  // of "SYMB_PAGE" resources, and the page table (to know which pages need
  // a "CALC_DEF").  Both check what they read the same way.
  static int ReadSymbolPageCount(std::span<const BYTE> symbIndex, const std::string& moduleName);
  static std::vector<PageRow> ReadPageTable(std::span<const BYTE> contents, const std::string& moduleName);
  // TRUE for the kinds whose page carries a "CALC_DEF".
  static bool HasCalcDef(int kind) { return kind == kindExternal || kind == kindCalcNumber || kind == kindCalcString; }

  // h = (h * 33 + c) mod 65536 over the bytes, each read as signed.
  static WORD HashName(std::string_view name);

  // The page-local id of element k of NAME (k = 0 for a plain variable); 0
  // when the name is unknown, k is outside the element count or the stored
  // id is 0.  Case-sensitive.
  DWORD Lookup(std::string_view name, int element = 0) const;

  // NAME or NAME[k] of the variable whose page-local id equals the low 24
  // bits of id; "UNKNOWN!" when no entry holds it (or those bits are 0: a
  // stored 0 marks no variable).  Linear over the whole
  // dictionary (display and diagnostics only).
  std::string GetName(DWORD id) const;

  // Every variable's entry by page and index, found in one pass over the
  // names: element [p - 1][i] is the entry GetName names variable i of page
  // p by (the first in enumeration order); an id of 0 marks an index no
  // entry holds.  The writer of a client file names its records from it.
  using PageNames = std::vector<std::vector<NameEntry>>;
  PageNames NamesByPage() const;
  // "NAME" or "NAME[k]" of an entry.
  static std::string& NameText(const NameEntry& entry, std::string& out);

  // Every name, block by block in group order, entry by entry, element by
  // element.
  void ForEachName(const std::function<void(const NameEntry&)>& visit) const;

  // The enumeration as texts ("NAME", "NAME[k]") and ids: both arrays are
  // cut or grown to start, then every name is appended with its id ORed with
  // setTag (an id of 0 stays 0).  Returns the number of names appended.
  int EnumerateNames(std::vector<std::string>& names, std::vector<DWORD>& ids, int start, DWORD setTag) const;

  const std::vector<PageRow>& GetPageTable() const { return m_pageTable; }
  // The highest page number of the table (the size of the page array).
  int GetPageSlotCount() const { return m_pageSlots; }

  // The code (kinds -1, -2) or alias target name (kind 0) of variable index
  // of page pageNumber: from its first byte to the end of the "CALC_DEF"
  // resource, since compiled references contain zero bytes.  The code ends
  // with a zero byte at an instruction boundary inside the view (checked when
  // the dictionary was built).  Empty for any other page or index.
  std::string_view GetCalcDef(int pageNumber, int index) const;
  // The alias target name of an external page's variable (up to its NUL).
  std::string_view GetAliasName(int pageNumber, int index) const;

  const std::string& GetModuleName() const { return m_moduleName; }
  // The resources the view was built on (and checked).
  const CDictionaryResources& GetResources() const { return m_res; }

 private:
  struct Block;
  struct CalcDef {
    bool present;
    int kind;
    int variableCount;
    std::span<const BYTE> bytes;
  };

  Block BlockAt(DWORD locator) const;
  void CheckNameIndex();
  void CheckBlock(DWORD locator, const char* where, std::size_t slot);
  void CheckCalcDefs();
  [[noreturn]] void Fail(const std::string& resource, const std::string& what) const;
  const CalcDef* FindCalcDef(int pageNumber) const;

  std::string m_moduleName;
  CDictionaryResources m_res;
  int m_hashSize = 0;
  int m_groupCount = 0;
  std::vector<PageRow> m_pageTable;
  int m_pageSlots = 0;
  std::vector<CalcDef> m_calcDefs;  // indexed by page number - 1
  std::vector<int> m_variableCounts;  // indexed by page number - 1; -1 = no page
};
