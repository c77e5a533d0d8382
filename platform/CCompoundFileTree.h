// The content of a compound file to be written: streams and sub-storages in
// the order they are added, and a class identifier per storage.  Names are
// cp1252, unique in their storage without regard to case, 1 to 31 characters,
// none of / \ : ! or NUL.  Write turns the tree into the bytes of a compound file.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CCompoundFile.h"

typedef struct _GsfOutfile GsfOutfile;

namespace kel {

class CCompoundFileTree {
 public:
  CCompoundFileTree() = default;
  CCompoundFileTree(CCompoundFileTree&&) noexcept = default;
  CCompoundFileTree& operator=(CCompoundFileTree&&) noexcept = default;
  ~CCompoundFileTree();

  // The whole content of a storage read from a file, sub-storages included.
  // Throws CArchiveException when the streams hold more than limit bytes in
  // all (a damaged file may let many entries share one chain of sectors) or
  // the storages nest deeper than kMaxDepth.
  static constexpr int kMaxDepth = 32;
  static CCompoundFileTree FromStorage(const CCompoundFileStorage& storage,
                                       std::size_t limit = CCompoundFileStorage::kDefaultStreamLimit);

  // Adds the stream, or replaces the element of that name.  Throws
  // CInvalidArgException for a name a compound file cannot hold.
  void SetStream(std::string_view name, std::vector<BYTE> bytes);
  // The sub-storage of that name; an element of that name that is no storage
  // is replaced by a new empty storage.
  CCompoundFileTree& SetStorage(std::string_view name);
  // Removes the element of that name; false when there is none.
  bool Remove(std::string_view name);

  void SetClassId(const CompoundFileClassId& id) { m_classId = id; }
  const CompoundFileClassId& GetClassId() const { return m_classId; }

  // The compound file holding this tree as its root storage.  Throws
  // CArchiveException when libgsf fails.  The library's own buffer of the
  // file is wiped before it is freed: the streams may hold a secret.
  std::vector<BYTE> Write() const;
  // Wipes every stream's bytes (sub-storages included) and empties them.
  void WipeStreams();

 private:
  struct Element;
  static CCompoundFileTree Copy(const CCompoundFileStorage& storage, std::size_t& budget, int depth);
  Element* Find(std::string_view name);
  Element& Place(std::string_view name);
  void WriteChildren(GsfOutfile* dir) const;

  std::vector<Element> m_elements;
  CompoundFileClassId m_classId{};
};

struct CCompoundFileTree::Element {
  std::string name;
  std::vector<BYTE> bytes;                     // a stream's content
  std::unique_ptr<CCompoundFileTree> storage;  // set for a storage
};

}  // namespace kel
