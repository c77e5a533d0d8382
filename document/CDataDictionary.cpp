// The dictionary view: checks of every resource when built, then lookups over
// the resource bytes in place.  All integers are signed 32-bit little-endian;
// every read below goes through Int32At on a range already checked.
#include "document/CDataDictionary.h"

#include <bit>
#include <cstring>

#include "platform/KelExceptions.h"
#include "platform/NumberText.h"

namespace {

constexpr int maxPageNumber = 255;
constexpr int maxVariableCount = 65536;
constexpr BYTE referenceByte = 0x60;  // the backquote: a 5-byte reference
constexpr std::size_t blockHeaderSize = 12;
constexpr std::size_t entrySize = 12;

std::int32_t Int32At(std::span<const BYTE> bytes, std::size_t offset) {
  if constexpr (std::endian::native == std::endian::little) {
    std::int32_t v;  // one load where the bytes are already in order
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
  }
  return static_cast<std::int32_t>(static_cast<DWORD>(bytes[offset]) | static_cast<DWORD>(bytes[offset + 1]) << 8 |
                                   static_cast<DWORD>(bytes[offset + 2]) << 16 |
                                   static_cast<DWORD>(bytes[offset + 3]) << 24);
}

bool Fits(std::span<const BYTE> bytes, std::int64_t offset, std::int64_t length) {
  return offset >= 0 && length >= 0 && offset <= static_cast<std::int64_t>(bytes.size()) &&
         length <= static_cast<std::int64_t>(bytes.size()) - offset;
}

// The NUL-terminated text at offset, or nothing when no NUL follows inside.
bool TerminatedAt(std::span<const BYTE> bytes, std::int64_t offset) {
  if (!Fits(bytes, offset, 1)) return false;
  return std::memchr(bytes.data() + offset, 0, bytes.size() - static_cast<std::size_t>(offset)) != nullptr;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string SymbPageName(std::size_t id) { return Quoted("SYMB_PAGE") + kel::FormatC(" %d", static_cast<int>(id)); }

}  // namespace

// A checked name block: the block's page, and the start of its header,
// names area and id array inside that page.
struct CDataDictionary::Block {
  std::span<const BYTE> page;
  std::size_t start = 0;
  int count = 0;
  std::size_t names = 0;
  std::size_t ids = 0;

  std::size_t EntryAt(int k) const { return start + blockHeaderSize + entrySize * static_cast<std::size_t>(k); }
  // The stored offset is signed and relative to the names area; the sum is
  // formed as a number first (and was checked to lie inside the page), so no
  // pointer ever steps outside the page on the way.
  const char* NameAt(int k) const {
    const std::int64_t at = static_cast<std::int64_t>(names) + Int32At(page, EntryAt(k));
    return reinterpret_cast<const char*>(page.data() + at);
  }
  std::string_view NameOf(int k) const { return NameAt(k); }
  // The stored name is NUL-terminated inside the page (checked when built):
  // a name as long as wanted has its NUL right after wanted's length, which
  // most other names of the block fail at once, and the bytes before it are
  // then compared at memcmp's speed.  Nothing past the page is read.  A
  // wanted name holding a NUL matches nothing, as no stored name does.
  bool NameIs(int k, std::string_view wanted) const {
    const char* stored = NameAt(k);
    const auto room = static_cast<std::size_t>(reinterpret_cast<const char*>(page.data() + page.size()) - stored);
    if (wanted.size() >= room || stored[wanted.size()] != '\0') return false;
    if (wanted.empty()) return true;
    return std::memcmp(stored, wanted.data(), wanted.size()) == 0 &&
           std::memchr(wanted.data(), '\0', wanted.size()) == nullptr;
  }
  int FirstOf(int k) const { return Int32At(page, EntryAt(k) + 4); }
  int CountOf(int k) const { return Int32At(page, EntryAt(k) + 8); }
  DWORD IdAt(int position) const { return static_cast<DWORD>(Int32At(page, ids + 4 * static_cast<std::size_t>(position))); }
};

WORD CDataDictionary::HashName(std::string_view name) {
  // Arithmetic modulo 2^32 cut to 16 bits at the end gives the hash modulo
  // 2^16 of every step, without a truncation per byte.
  std::uint32_t h = 0;
  for (char c : name) h = h * 33 + static_cast<std::uint32_t>(static_cast<signed char>(c));
  return static_cast<WORD>(h);
}

// --- building and checking ---------------------------------------------------

CDataDictionary::CDataDictionary(std::string moduleName, CDictionaryResources resources)
    : m_moduleName(std::move(moduleName)), m_res(std::move(resources)) {
  m_pageTable = ReadPageTable(m_res.contents, m_moduleName);
  m_variableCounts.assign(static_cast<std::size_t>(maxPageNumber), -1);
  for (const PageRow& row : m_pageTable) {
    if (row.pageNumber > m_pageSlots) m_pageSlots = row.pageNumber;
    bool known = row.kind >= kindCalcString && row.kind <= kindPlain;
    if (known) m_variableCounts[static_cast<std::size_t>(row.pageNumber - 1)] = row.variableCount;
  }
  CheckNameIndex();
  CheckCalcDefs();
}

void CDataDictionary::Fail(const std::string& resource, const std::string& what) const {
  throw CArchiveException(CArchiveException::genericException,
                          "Data set module " + Quoted(m_moduleName) + ": resource " + resource + ": " + what);
}

int CDataDictionary::ReadSymbolPageCount(std::span<const BYTE> symbIndex, const std::string& moduleName) {
  auto fail = [&](const std::string& what) -> int {
    throw CArchiveException(CArchiveException::genericException,
                            "Data set module " + Quoted(moduleName) + ": resource \"SYMB_INDEX\" 1: " + what);
  };
  if (symbIndex.size() < 12) return fail("shorter than its 12-byte header");
  std::int32_t hashSize = Int32At(symbIndex, 0);
  std::int32_t pageCount = Int32At(symbIndex, 8);
  if (hashSize < 1) return fail(kel::FormatC("hash size %d is not positive", hashSize));
  if (!Fits(symbIndex, 12, 4 * static_cast<std::int64_t>(hashSize)))
    return fail(kel::FormatC("%d bucket locators do not fit in %d bytes", hashSize, static_cast<int>(symbIndex.size())));
  if (pageCount < 0 || pageCount > 0xFFFF)
    return fail(kel::FormatC("name-block resource count %d is outside 0..65535", pageCount));
  return pageCount;
}

std::vector<CDataDictionary::PageRow> CDataDictionary::ReadPageTable(std::span<const BYTE> contents,
                                                                     const std::string& moduleName) {
  auto fail = [&](const std::string& what) {
    throw CArchiveException(CArchiveException::genericException,
                            "Data set module " + Quoted(moduleName) + ": resource \"CONTENTS\" \"DATA\": " + what);
  };
  std::vector<PageRow> rows;
  std::vector<bool> seen(maxPageNumber + 1, false);
  for (std::size_t at = 0;; at += 12) {
    if (!Fits(contents, static_cast<std::int64_t>(at), 12)) fail("the page table has no terminating row (page number 0)");
    PageRow row{Int32At(contents, at), Int32At(contents, at + 4), Int32At(contents, at + 8)};
    int rowNumber = static_cast<int>(at / 12) + 1;
    if (row.pageNumber == 0) break;
    if (row.pageNumber < 0 || row.pageNumber > maxPageNumber)
      fail(kel::FormatC("row %d: page number %d is outside 1..255", rowNumber, row.pageNumber));
    if (row.variableCount < 0 || row.variableCount > maxVariableCount)
      fail(kel::FormatC("row %d: variable count %d of page %d is outside 0..65536", rowNumber, row.variableCount,
                        row.pageNumber));
    if (seen[static_cast<std::size_t>(row.pageNumber)])
      fail(kel::FormatC("row %d: page %d appears twice", rowNumber, row.pageNumber));
    seen[static_cast<std::size_t>(row.pageNumber)] = true;
    rows.push_back(row);
  }
  return rows;
}

void CDataDictionary::CheckNameIndex() {
  int pageCount = ReadSymbolPageCount(m_res.symbIndex, m_moduleName);
  m_hashSize = Int32At(m_res.symbIndex, 0);
  if (static_cast<std::size_t>(pageCount) != m_res.symbPages.size())
    Fail("\"SYMB_INDEX\" 1", kel::FormatC("names %d \"SYMB_PAGE\" resources but %d were loaded", pageCount,
                                          static_cast<int>(m_res.symbPages.size())));

  std::span<const BYTE> groups = m_res.groupIndex;
  if (groups.size() < 4) Fail("\"GROUP_INDEX\" 1", "shorter than its 4-byte header");
  m_groupCount = Int32At(groups, 0);
  if (m_groupCount < 0 || !Fits(groups, 4, 4 * static_cast<std::int64_t>(m_groupCount)))
    Fail("\"GROUP_INDEX\" 1", kel::FormatC("group count %d does not fit in %d bytes", m_groupCount,
                                           static_cast<int>(groups.size())));

  for (int b = 0; b < m_hashSize; ++b) {
    auto locator = static_cast<DWORD>(Int32At(m_res.symbIndex, 12 + 4 * static_cast<std::size_t>(b)));
    if ((locator >> 16) != 0) CheckBlock(locator, "\"SYMB_INDEX\" 1", static_cast<std::size_t>(b));
  }
  for (int g = 0; g < m_groupCount; ++g) {
    auto locator = static_cast<DWORD>(Int32At(groups, 4 + 4 * static_cast<std::size_t>(g)));
    CheckBlock(locator, "\"GROUP_INDEX\" 1", static_cast<std::size_t>(g));
  }
}

void CDataDictionary::CheckBlock(DWORD locator, const char* where, std::size_t slot) {
  std::size_t pageId = locator >> 16;
  std::size_t start = locator & 0xFFFF;
  if (pageId == 0 || pageId > m_res.symbPages.size())
    Fail(where, kel::FormatC("locator %d (0x%08X) names \"SYMB_PAGE\" %d, which does not exist",
                             static_cast<int>(slot), locator, static_cast<int>(pageId)));
  std::span<const BYTE> page = m_res.symbPages[pageId - 1];
  // The texts of a failure are made only when one is found: a dictionary
  // of 20,000 names would otherwise format as many texts on every start.
  auto resource = [pageId] { return SymbPageName(pageId); };
  auto block = [start] { return kel::FormatC("block at offset %d", static_cast<int>(start)); };
  if (!Fits(page, static_cast<std::int64_t>(start), blockHeaderSize))
    Fail(resource(), block() + kel::FormatC(" does not fit in %d bytes", static_cast<int>(page.size())));
  std::int32_t count = Int32At(page, start);
  std::int64_t namesAt = static_cast<std::int64_t>(start) + Int32At(page, start + 4);
  std::int64_t idsAt = static_cast<std::int64_t>(start) + Int32At(page, start + 8);
  if (count < 0 || !Fits(page, static_cast<std::int64_t>(start + blockHeaderSize), entrySize * std::int64_t{count}))
    Fail(resource(), block() + kel::FormatC(": %d entries do not fit in the resource", count));
  if (!Fits(page, namesAt, 0)) Fail(resource(), block() + ": names offset lies outside the resource");
  if (!Fits(page, idsAt, 0)) Fail(resource(), block() + ": ids offset lies outside the resource");

  Block checked{page, start, count, static_cast<std::size_t>(namesAt), static_cast<std::size_t>(idsAt)};
  for (int k = 0; k < count; ++k) {
    auto entry = [&block, k] { return block() + kel::FormatC(", entry %d", k); };
    if (!TerminatedAt(page, namesAt + Int32At(page, checked.EntryAt(k))))
      Fail(resource(), entry() + ": name lies outside the resource or is not terminated");
    std::int64_t first = checked.FirstOf(k);
    std::int64_t elements = checked.CountOf(k);
    if (elements < 1 || elements > maxVariableCount)
      Fail(resource(), entry() + kel::FormatC(": element count %d is outside 1..65536", static_cast<int>(elements)));
    if (first < 0 || !Fits(page, idsAt + 4 * first, 4 * elements))
      Fail(resource(), entry() + ": its ids lie outside the resource");
    for (std::int64_t e = 0; e < elements; ++e) {
      DWORD id = checked.IdAt(static_cast<int>(first + e));
      if (id == 0) continue;
      std::size_t pageNumber = (id >> 16) & 0xFF;
      bool inTable = (id >> 24) == 0 && pageNumber != 0 && m_variableCounts[pageNumber - 1] > static_cast<int>(id & 0xFFFF);
      if (!inTable)
        Fail(resource(), entry() + kel::FormatC(" (%s): id 0x%08X names no variable of the page table",
                                            std::string(checked.NameOf(k)).c_str(), id));
    }
  }
}

void CDataDictionary::CheckCalcDefs() {
  m_calcDefs.assign(static_cast<std::size_t>(m_pageSlots), CalcDef{false, 0, 0, {}});
  for (const PageRow& row : m_pageTable) {
    if (!HasCalcDef(row.kind)) continue;
    std::string resource = Quoted("CALC_DEF") + kel::FormatC(" %d", row.pageNumber);
    auto found = m_res.calcDefs.find(row.pageNumber);
    if (found == m_res.calcDefs.end()) Fail(resource, "missing");
    std::span<const BYTE> bytes = found->second;
    if (!Fits(bytes, 0, 4 * std::int64_t{row.variableCount}))
      Fail(resource, kel::FormatC("%d offsets do not fit in %d bytes", row.variableCount, static_cast<int>(bytes.size())));
    for (int k = 0; k < row.variableCount; ++k) {
      std::int64_t at = Int32At(bytes, 4 * static_cast<std::size_t>(k));
      auto what = [k] { return kel::FormatC("variable %d", k); };  // made only for a failure
      if (!Fits(bytes, at, 1)) Fail(resource, what() + kel::FormatC(": offset %d lies outside the resource", static_cast<int>(at)));
      if (row.kind == kindExternal) {
        if (!TerminatedAt(bytes, at)) Fail(resource, what() + ": alias name is not terminated");
        continue;
      }
      // The evaluator walks instruction by instruction, the dependency pass
      // byte by byte looking for references; both must reach the same NUL
      // inside the resource.
      bool text = row.kind == kindCalcString;
      auto size = static_cast<std::int64_t>(bytes.size());
      std::int64_t i = at;
      for (;;) {
        if (i >= size) Fail(resource, what() + ": code does not end inside the resource");
        BYTE b = bytes[static_cast<std::size_t>(i)];
        if (b == 0) break;
        if (b == referenceByte) {
          if (i + 5 > size) Fail(resource, what() + ": reference runs past the end of the resource");
          i += 5;
        } else if (b == '~') {
          if (i + 3 > size) Fail(resource, what() + ": '~' instruction runs past the end of the resource");
          for (std::int64_t j = i + 1; j < i + 3; ++j)
            if (bytes[static_cast<std::size_t>(j)] == 0 || bytes[static_cast<std::size_t>(j)] == referenceByte)
              Fail(resource, what() + ": '~' instruction holds a zero byte or a backquote");
          i += 3;
        } else if (b == '"' && text) {
          for (++i; i < size; ++i) {
            BYTE t = bytes[static_cast<std::size_t>(i)];
            if (t == 0) break;
            if (t == referenceByte) Fail(resource, what() + ": text literal holds a backquote");
            if (t == '"') {
              ++i;
              break;
            }
            if (t == '\\' && i + 1 < size && bytes[static_cast<std::size_t>(i + 1)] != 0) ++i;
          }
        } else {
          ++i;
        }
      }
    }
    m_calcDefs[static_cast<std::size_t>(row.pageNumber - 1)] = CalcDef{true, row.kind, row.variableCount, bytes};
  }
}

// --- lookups -------------------------------------------------------------------

CDataDictionary::Block CDataDictionary::BlockAt(DWORD locator) const {
  std::span<const BYTE> page = m_res.symbPages[(locator >> 16) - 1];
  std::size_t start = locator & 0xFFFF;
  return Block{page, start, Int32At(page, start), start + static_cast<std::size_t>(Int32At(page, start + 4)),
               start + static_cast<std::size_t>(Int32At(page, start + 8))};
}

DWORD CDataDictionary::Lookup(std::string_view name, int element) const {
  std::size_t bucket = HashName(name) % static_cast<unsigned>(m_hashSize);
  auto locator = static_cast<DWORD>(Int32At(m_res.symbIndex, 12 + 4 * bucket));
  if ((locator >> 16) == 0) return 0;
  Block block = BlockAt(locator);
  for (int k = 0; k < block.count; ++k) {
    if (!block.NameIs(k, name)) continue;
    if (element < 0 || element >= block.CountOf(k)) return 0;
    return block.IdAt(block.FirstOf(k) + element);
  }
  return 0;
}

void CDataDictionary::ForEachName(const std::function<void(const NameEntry&)>& visit) const {
  for (int g = 0; g < m_groupCount; ++g) {
    Block block = BlockAt(static_cast<DWORD>(Int32At(m_res.groupIndex, 4 + 4 * static_cast<std::size_t>(g))));
    for (int k = 0; k < block.count; ++k) {
      int elements = block.CountOf(k);
      for (int e = 0; e < elements; ++e)
        visit(NameEntry{block.NameOf(k), elements > 1 ? e : -1, block.IdAt(block.FirstOf(k) + e)});
    }
  }
}

namespace {
std::string EntryText(const CDataDictionary::NameEntry& entry) {
  std::string text;
  return std::move(CDataDictionary::NameText(entry, text));
}
}  // namespace

std::string& CDataDictionary::NameText(const NameEntry& entry, std::string& out) {
  out.assign(entry.name);
  if (entry.element >= 0) {
    out += '[';
    out += std::to_string(entry.element);
    out += ']';
  }
  return out;
}

CDataDictionary::PageNames CDataDictionary::NamesByPage() const {
  PageNames pages(static_cast<std::size_t>(m_pageSlots));
  for (int p = 1; p <= m_pageSlots; ++p) {
    int count = m_variableCounts[static_cast<std::size_t>(p - 1)];
    if (count > 0) pages[static_cast<std::size_t>(p - 1)].assign(static_cast<std::size_t>(count), NameEntry{{}, -1, 0});
  }
  ForEachName([&pages](const NameEntry& entry) {
    // Checked ids name a variable of the page table; 0 is a hole.
    if (entry.id == 0) return;
    std::vector<NameEntry>& page = pages[((entry.id >> 16) & 0xFF) - 1];
    NameEntry& slot = page[entry.id & 0xFFFF];
    if (slot.id == 0) slot = entry;  // the first holder, as GetName finds it
  });
  return pages;
}

std::string CDataDictionary::GetName(DWORD id) const {
  DWORD wanted = id & 0x00FFFFFF;
  if (wanted == 0) return unknownName;  // a stored 0 is a hole, not a variable
  for (int g = 0; g < m_groupCount; ++g) {
    Block block = BlockAt(static_cast<DWORD>(Int32At(m_res.groupIndex, 4 + 4 * static_cast<std::size_t>(g))));
    for (int k = 0; k < block.count; ++k) {
      int elements = block.CountOf(k);
      for (int e = 0; e < elements; ++e)
        if (block.IdAt(block.FirstOf(k) + e) == wanted) return EntryText(NameEntry{block.NameOf(k), elements > 1 ? e : -1, wanted});
    }
  }
  return unknownName;
}

int CDataDictionary::EnumerateNames(std::vector<std::string>& names, std::vector<DWORD>& ids, int start,
                                    DWORD setTag) const {
  std::size_t from = start > 0 ? static_cast<std::size_t>(start) : 0;
  names.resize(from);
  ids.resize(from);
  ForEachName([&](const NameEntry& entry) {
    names.push_back(EntryText(entry));
    ids.push_back(entry.id == 0 ? 0 : (entry.id | setTag));
  });
  return static_cast<int>(names.size() - from);
}

const CDataDictionary::CalcDef* CDataDictionary::FindCalcDef(int pageNumber) const {
  if (pageNumber < 1 || pageNumber > m_pageSlots) return nullptr;
  const CalcDef& def = m_calcDefs[static_cast<std::size_t>(pageNumber - 1)];
  return def.present ? &def : nullptr;
}

std::string_view CDataDictionary::GetCalcDef(int pageNumber, int index) const {
  const CalcDef* def = FindCalcDef(pageNumber);
  if (def == nullptr || index < 0 || index >= def->variableCount) return {};
  auto at = static_cast<std::size_t>(Int32At(def->bytes, 4 * static_cast<std::size_t>(index)));
  return std::string_view(reinterpret_cast<const char*>(def->bytes.data() + at), def->bytes.size() - at);
}

std::string_view CDataDictionary::GetAliasName(int pageNumber, int index) const {
  const CalcDef* def = FindCalcDef(pageNumber);
  if (def == nullptr || def->kind != kindExternal) return {};
  std::string_view all = GetCalcDef(pageNumber, index);
  return all.substr(0, all.find('\0'));
}
