// Writing a compound file from a tree through libgsf's OLE2 writer into a
// memory sink: the file is complete in memory before any byte reaches the
// disk, so a failure here never touches a file.
#include "platform/WipeText.h"
#include "platform/CCompoundFileTree.h"

#include <algorithm>

#include "platform/CompoundFileGsf.h"
#include "platform/KelText.h"

namespace kel {

using compound::GsfPtr;

namespace {

constexpr std::size_t kMaxNameLength = 31;  // 32 UTF-16 units with the terminator

void CheckName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength)
    throw CInvalidArgException("A compound-file element name must have 1 to 31 characters: \"" + std::string(name) + "\"");
  for (char c : name) {
    if (c == '\0' || c == '/' || c == '\\' || c == ':' || c == '!')
      throw CInvalidArgException("A compound-file element name holds a forbidden character: \"" + std::string(name) + "\"");
  }
}

[[noreturn]] void ThrowDamaged(const std::string& what) {
  throw CArchiveException(CArchiveException::genericException, "The compound file is damaged: " + what + ".");
}

[[noreturn]] void ThrowWriteFailed() {
  throw CArchiveException(CArchiveException::genericException, "The compound file could not be written.");
}

void Close(GsfOutput* output) {
  if (!gsf_output_close(output)) ThrowWriteFailed();
}

}  // namespace

CCompoundFileTree::~CCompoundFileTree() = default;

CCompoundFileTree CCompoundFileTree::FromStorage(const CCompoundFileStorage& storage, std::size_t limit) {
  std::size_t budget = limit;
  return Copy(storage, budget, 0);
}

CCompoundFileTree CCompoundFileTree::Copy(const CCompoundFileStorage& storage, std::size_t& budget, int depth) {
  if (depth > kMaxDepth) ThrowDamaged("the storages nest too deeply");
  CCompoundFileTree tree;
  tree.m_classId = storage.GetClassId();
  for (const CCompoundFileEntry& entry : storage.GetChildren()) {
    try {
      if (entry.kind == CCompoundFileEntry::storage) {
        if (auto sub = storage.OpenStorage(entry.name)) tree.SetStorage(entry.name) = Copy(*sub, budget, depth + 1);
      } else if (auto bytes = storage.ReadStream(entry.name, budget)) {
        budget -= bytes->size();
        tree.SetStream(entry.name, std::move(*bytes));
      }
    } catch (const CInvalidArgException& e) {
      ThrowDamaged(e.what());
    }
  }
  return tree;
}

CCompoundFileTree::Element* CCompoundFileTree::Find(std::string_view name) {
  auto it = std::find_if(m_elements.begin(), m_elements.end(),
                         [&](const Element& e) { return CompareNoCase(e.name, name) == 0; });
  return it == m_elements.end() ? nullptr : &*it;
}

CCompoundFileTree::Element& CCompoundFileTree::Place(std::string_view name) {
  CheckName(name);
  Element* element = Find(name);
  if (!element) element = &m_elements.emplace_back();
  element->name = std::string(name);
  return *element;
}

void CCompoundFileTree::SetStream(std::string_view name, std::vector<BYTE> bytes) {
  Element& element = Place(name);
  element.storage.reset();
  element.bytes = std::move(bytes);
}

CCompoundFileTree& CCompoundFileTree::SetStorage(std::string_view name) {
  Element& element = Place(name);
  element.bytes.clear();
  if (!element.storage) element.storage = std::make_unique<CCompoundFileTree>();
  return *element.storage;
}

bool CCompoundFileTree::Remove(std::string_view name) {
  const Element* element = Find(name);
  if (!element) return false;
  m_elements.erase(m_elements.begin() + (element - m_elements.data()));
  return true;
}

void CCompoundFileTree::WriteChildren(GsfOutfile* dir) const {
  if (!gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(dir), m_classId.data())) ThrowWriteFailed();
  for (const Element& element : m_elements) {
    const std::string utf8 = Cp1252ToUtf8(element.name);
    GsfPtr<GsfOutput> child(gsf_outfile_new_child(dir, utf8.c_str(), element.storage ? TRUE : FALSE));
    if (!child) ThrowWriteFailed();
    if (element.storage) {
      element.storage->WriteChildren(GSF_OUTFILE(child.get()));
    } else if (!element.bytes.empty() && !gsf_output_write(child.get(), element.bytes.size(), element.bytes.data())) {
      ThrowWriteFailed();
    }
    Close(child.get());
  }
}

std::vector<BYTE> CCompoundFileTree::Write() const {
  GsfPtr<GsfOutput> sink(gsf_output_memory_new());
  GsfPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
  if (!sink || !root) ThrowWriteFailed();
  WriteChildren(root.get());
  Close(GSF_OUTPUT(root.get()));
  if (!gsf_output_is_closed(sink.get())) Close(sink.get());
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  const gsf_off_t size = gsf_output_size(sink.get());
  if (!data || size <= 0) ThrowWriteFailed();
  std::vector<BYTE> bytes(data, data + size);
  // The buffer belongs to the sink, which frees it with itself.
  WipeMemory(const_cast<guint8*>(data), static_cast<std::size_t>(size));
  return bytes;
}

void CCompoundFileTree::WipeStreams() {
  for (Element& element : m_elements) {
    WipeBytes(element.bytes);
    if (element.storage) element.storage->WipeStreams();
  }
}

}  // namespace kel
