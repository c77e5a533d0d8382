// A resource module read as a data file: a Windows PE image (PE32 or PE32+)
// whose resource directory (type, name, language) is checked completely when
// the module is read.  Every entry's bytes lie inside the file, so a lookup
// hands out a pointer and size that can be trusted.  Code is never run.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/CResName.h"
#include "platform/KelExceptions.h"
#include "platform/KelTypes.h"

// The bytes of one resource inside a loaded module (data is null when the
// resource is missing; a found resource may have size 0).
struct ResourceData {
  const BYTE* data = nullptr;
  std::size_t size = 0;

  explicit operator bool() const { return data != nullptr; }
  std::span<const BYTE> Bytes() const { return {data, size}; }
};

// A module that cannot be read or whose image is damaged.  what() is the
// program's message "Cannot load " + the full path; GetReason() says why.
class CModuleLoadException : public CArchiveException {
 public:
  CModuleLoadException(const std::string& path, const std::string& reason)
      : CArchiveException(CArchiveException::badSchema, "Cannot load " + path), m_path(path), m_reason(reason) {}
  const std::string& GetPath() const { return m_path; }
  const std::string& GetReason() const { return m_reason; }

 private:
  std::string m_path;
  std::string m_reason;
};

struct CPeResourceEntry {
  CResName type;
  CResName name;
  WORD language = 0;
  DWORD codePage = 0;
  std::size_t offset = 0;  // in the file
  std::size_t size = 0;
  bool nameUsable = true;  // false when a text has no cp1252 form
};

class CPeModule {
 public:
  // Reads the file and checks its image; throws CModuleLoadException.
  static std::unique_ptr<CPeModule> Load(const std::string& path);
  // Checks an image in memory; throws CArchiveException (badSchema or
  // endOfFile) whose text says what is damaged.
  explicit CPeModule(std::vector<BYTE> image, std::string path = "");

  CPeModule(const CPeModule&) = delete;
  CPeModule& operator=(const CPeModule&) = delete;

  const std::string& GetPath() const { return m_path; }
  bool IsPe32Plus() const { return m_pe32Plus; }
  // Every resource in directory order (types, then names, then languages).
  const std::vector<CPeResourceEntry>& GetEntries() const { return m_entries; }

  // The resource of that type and name.  Without a language the neutral one
  // (0) is preferred, then US English (0x409), then the first listed.
  ResourceData Find(const CResName& type, const CResName& name, std::optional<WORD> language = std::nullopt) const;

  // Modules larger than this are refused.
  static constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;

 private:
  struct Section {
    DWORD virtualAddress;
    DWORD virtualSize;
    DWORD rawSize;
    DWORD rawOffset;
  };

  void Parse();
  void ParseSections(std::size_t at, unsigned count);
  // The file offset of rva and the bytes readable from there within its section.
  std::optional<std::pair<std::size_t, std::size_t>> MapRva(DWORD rva) const;
  void ReadDirectory(std::size_t dir, int level, const CResName* type, const CResName* name, bool usable,
                     std::unordered_set<std::size_t>& visited);
  CResName ReadEntryName(DWORD field, bool* usable) const;
  void AddData(std::size_t entry, const CResName& type, const CResName& name, WORD language, bool usable);

  std::vector<BYTE> m_image;
  std::string m_path;
  bool m_pe32Plus = false;
  std::vector<Section> m_sections;
  std::size_t m_resourceStart = 0;  // file offset of the resource directory
  std::size_t m_resourceEnd = 0;    // end of its section's bytes in the file
  std::size_t m_entryBudget = 0;    // directory entries the section can still hold
  std::vector<CPeResourceEntry> m_entries;
  // (type, name) in upper case -> indexes of m_entries, in directory order.
  std::unordered_multimap<std::string, std::size_t> m_index;
};
