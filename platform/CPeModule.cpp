// Reading the PE resource directory.  The image is parsed once: headers,
// section table, then the three directory levels, each offset and size
// checked against the file before it is used.  A directory may be reached
// only once, so a loop or shared subtree is refused as damage.
#include "platform/CPeModule.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <unordered_set>

#include "platform/KelText.h"

namespace {

constexpr WORD kMagicPe32 = 0x10B;
constexpr WORD kMagicPe32Plus = 0x20B;
constexpr unsigned kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;
constexpr DWORD kHighBit = 0x80000000u;
constexpr WORD kLangNeutral = 0, kLangUsEnglish = 0x409;

[[noreturn]] void Damaged(const std::string& what) {
  throw CArchiveException(CArchiveException::badSchema, "damaged module: " + what);
}

// The lookup key of a type and name: ids and upper-cased texts kept apart.
std::string LookupKey(const CResName& type, const CResName& name) {
  auto part = [](const CResName& n) {
    if (n.IsId()) return std::string{'\x01', static_cast<char>(n.GetId() & 0xFF), static_cast<char>(n.GetId() >> 8)};
    return "\x02" + kel::UpperCp1252(n.GetText());
  };
  return part(type) + '\0' + part(name);
}

bool Fits(std::size_t offset, std::size_t length, std::size_t limit) {
  return offset <= limit && length <= limit - offset;
}

}  // namespace

std::unique_ptr<CPeModule> CPeModule::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw CModuleLoadException(path, "the file cannot be opened");
  std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > kMaxFileSize)
    throw CModuleLoadException(path, "the file is too large for a module");
  std::vector<BYTE> image(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(image.data()), size))
    throw CModuleLoadException(path, "the file cannot be read");
  try {
    return std::make_unique<CPeModule>(std::move(image), path);
  } catch (const CArchiveException& e) {
    throw CModuleLoadException(path, e.what());
  } catch (const std::bad_alloc&) {
    throw CModuleLoadException(path, "the module does not fit in memory");
  }
}

CPeModule::CPeModule(std::vector<BYTE> image, std::string path) : m_image(std::move(image)), m_path(std::move(path)) {
  Parse();
}

namespace {

class Reader {
 public:
  explicit Reader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
  WORD U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<WORD>(m_bytes[at] | m_bytes[at + 1] << 8);
  }
  DWORD U32(std::size_t at) const {
    Need(at, 4);
    return DWORD{m_bytes[at]} | DWORD{m_bytes[at + 1]} << 8 | DWORD{m_bytes[at + 2]} << 16 |
           DWORD{m_bytes[at + 3]} << 24;
  }
  void Need(std::size_t at, std::size_t length) const {
    if (!Fits(at, length, m_bytes.size()))
      throw CArchiveException(CArchiveException::endOfFile, "damaged module: the file ends inside its headers");
  }

 private:
  const std::vector<BYTE>& m_bytes;
};

}  // namespace

void CPeModule::Parse() {
  Reader r(m_image);
  if (m_image.size() < 64 || m_image[0] != 'M' || m_image[1] != 'Z') Damaged("no MZ header");
  const std::size_t pe = r.U32(0x3C);
  r.Need(pe, 24);
  if (m_image[pe] != 'P' || m_image[pe + 1] != 'E' || m_image[pe + 2] != 0 || m_image[pe + 3] != 0)
    Damaged("no PE signature");
  const unsigned sectionCount = r.U16(pe + 6);
  const std::size_t optionalSize = r.U16(pe + 20);
  const std::size_t optional = pe + 24;
  r.Need(optional, optionalSize);
  const WORD magic = r.U16(optional);
  if (magic != kMagicPe32 && magic != kMagicPe32Plus) Damaged("unknown optional header");
  m_pe32Plus = magic == kMagicPe32Plus;
  const std::size_t countAt = m_pe32Plus ? 108 : 92;
  if (optionalSize < countAt + 4) Damaged("optional header too short");
  const DWORD directoryCount = r.U32(optional + countAt);
  const std::size_t directories = optional + countAt + 4;
  ParseSections(optional + optionalSize, sectionCount);
  if (directoryCount <= kResourceDirectoryIndex) return;  // no resource directory
  const std::size_t resourceAt = directories + 8 * kResourceDirectoryIndex;
  if (resourceAt + 8 > optional + optionalSize) Damaged("data directories beyond the optional header");
  const DWORD resourceRva = r.U32(resourceAt);
  if (resourceRva == 0) return;
  auto mapped = MapRva(resourceRva);
  if (!mapped) Damaged("resource directory outside the file");
  m_resourceStart = mapped->first;
  m_resourceEnd = mapped->first + mapped->second;
  std::unordered_set<std::size_t> visited;
  // Directories that overlap (not an exact loop) can list each other's bytes
  // over and over; entries that do not overlap fit in the section 8 bytes
  // each, so more than that is damage.
  m_entryBudget = (m_resourceEnd - m_resourceStart) / kDirectoryEntrySize;
  ReadDirectory(m_resourceStart, 0, nullptr, nullptr, true, visited);
}

void CPeModule::ParseSections(std::size_t at, unsigned count) {
  Reader r(m_image);
  r.Need(at, count * kSectionHeaderSize);
  for (unsigned i = 0; i < count; ++i) {
    std::size_t s = at + i * kSectionHeaderSize;
    m_sections.push_back({r.U32(s + 12), r.U32(s + 8), r.U32(s + 16), r.U32(s + 20)});
  }
}

std::optional<std::pair<std::size_t, std::size_t>> CPeModule::MapRva(DWORD rva) const {
  for (const Section& s : m_sections) {
    if (rva < s.virtualAddress) continue;
    std::size_t within = rva - s.virtualAddress;
    if (within >= std::max(s.virtualSize, s.rawSize)) continue;
    if (within >= s.rawSize || s.rawOffset >= m_image.size()) return std::nullopt;  // not stored in the file
    std::size_t rawEnd = std::min<std::size_t>(std::size_t{s.rawOffset} + s.rawSize, m_image.size());
    std::size_t offset = std::size_t{s.rawOffset} + within;
    if (offset >= rawEnd) return std::nullopt;
    return std::make_pair(offset, rawEnd - offset);
  }
  return std::nullopt;
}

void CPeModule::ReadDirectory(std::size_t dir, int level, const CResName* type, const CResName* name, bool usable,
                              std::unordered_set<std::size_t>& visited) {
  if (!visited.insert(dir).second) Damaged("a loop in the resource directory");
  if (!Fits(dir, kDirectoryHeaderSize, m_resourceEnd)) Damaged("resource directory outside its section");
  Reader r(m_image);
  const std::size_t count = std::size_t{r.U16(dir + 12)} + r.U16(dir + 14);
  if (!Fits(dir + kDirectoryHeaderSize, count * kDirectoryEntrySize, m_resourceEnd))
    Damaged("resource directory entries outside its section");
  if (count > m_entryBudget) Damaged("resource directories overlap: more entries than the section holds");
  m_entryBudget -= count;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = dir + kDirectoryHeaderSize + i * kDirectoryEntrySize;
    bool keyUsable = usable;
    CResName key = ReadEntryName(r.U32(e), &keyUsable);
    const DWORD target = r.U32(e + 4);
    const bool isDirectory = (target & kHighBit) != 0;
    const std::size_t offset = m_resourceStart + (target & ~kHighBit);
    if (level == 2) {
      if (isDirectory) Damaged("resource directory nested too deep");
      if (!key.IsId()) Damaged("resource language given as a name");
      AddData(offset, *type, *name, key.GetId(), keyUsable);
    } else if (!isDirectory) {
      Damaged("resource data where a directory belongs");
    } else if (level == 0) {
      ReadDirectory(offset, 1, &key, nullptr, keyUsable, visited);
    } else {
      ReadDirectory(offset, 2, type, &key, keyUsable, visited);
    }
  }
}

CResName CPeModule::ReadEntryName(DWORD field, bool* usable) const {
  if (!(field & kHighBit)) return CResName::FromId(static_cast<WORD>(field & 0xFFFF));
  const std::size_t at = m_resourceStart + (field & ~kHighBit);
  if (!Fits(at, 2, m_resourceEnd)) Damaged("resource name outside its section");
  Reader r(m_image);
  const std::size_t length = r.U16(at);
  if (!Fits(at + 2, 2 * length, m_resourceEnd)) Damaged("resource name outside its section");
  std::u16string text(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(r.U16(at + 2 + 2 * i));
  auto cp1252 = CResName::TextFromUtf16(text);
  if (!cp1252) {
    *usable = false;
    return CResName::FromText("?");
  }
  return CResName::FromText(*cp1252);
}

void CPeModule::AddData(std::size_t entry, const CResName& type, const CResName& name, WORD language, bool usable) {
  if (!Fits(entry, kDataEntrySize, m_resourceEnd)) Damaged("resource data entry outside its section");
  Reader r(m_image);
  const DWORD rva = r.U32(entry);
  const DWORD size = r.U32(entry + 4);
  CPeResourceEntry item{type, name, language, r.U32(entry + 8), 0, size, usable};
  if (size > 0) {
    auto mapped = MapRva(rva);
    if (!mapped || mapped->second < size) Damaged("resource data outside the file");
    item.offset = mapped->first;
  } else {
    auto mapped = MapRva(rva);
    item.offset = mapped ? mapped->first : m_resourceStart;
  }
  if (usable) m_index.emplace(LookupKey(type, name), m_entries.size());
  m_entries.push_back(std::move(item));
}

ResourceData CPeModule::Find(const CResName& type, const CResName& name, std::optional<WORD> language) const {
  const CPeResourceEntry* chosen = nullptr;
  auto rank = [&](WORD lang) {
    if (language) return lang == *language ? 0 : 99;
    return lang == kLangNeutral ? 0 : lang == kLangUsEnglish ? 1 : 2;
  };
  auto [first, last] = m_index.equal_range(LookupKey(type, name));
  for (auto it = first; it != last; ++it) {
    const CPeResourceEntry& e = m_entries[it->second];
    int r = rank(e.language);
    if (r == 99) continue;
    if (!chosen || r < rank(chosen->language) || (r == rank(chosen->language) && &e < chosen)) chosen = &e;
  }
  if (!chosen) return {};
  return {m_image.data() + chosen->offset, chosen->size};
}
