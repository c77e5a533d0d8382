// Reading the form directory: one cursor over the bytes, every text taken
// only when its terminating zero lies inside them.
#include "views/CFormDirectory.h"

#include <cstring>
#include <string_view>

#include "platform/KelExceptions.h"

namespace {

// Parses nested lists with one forward cursor: Parse takes a group name, then title, name and note
// in turn, and an empty text closes first the group and then the directory. Next steps past each
// text it returns, so the order of the calls is the format itself. Any failure throws, which
// discards the groups gathered so far.
class CTextCursor {
 public:
  explicit CTextCursor(std::span<const BYTE> bytes) : m_bytes(bytes) {}

  bool AtEnd() const { return m_at >= m_bytes.size(); }

  // The next zero-terminated text; what names it is used in the error.
  std::string Next(const char* what) {
    if (AtEnd()) Fail(std::string("it ends before ") + what);
    const BYTE* start = m_bytes.data() + m_at;
    const std::size_t left = m_bytes.size() - m_at;
    const void* zero = std::memchr(start, 0, left);
    if (zero == nullptr) Fail(std::string(what) + " has no terminating zero");
    const std::size_t length = static_cast<const BYTE*>(zero) - start;
    // The zero is skipped as well: "AB" moves the cursor by 3, an empty text by 1.
    m_at += length + 1;
    return std::string(reinterpret_cast<const char*>(start), length);
  }

  [[noreturn]] static void Fail(const std::string& problem) {
    throw CArchiveException(CArchiveException::endOfFile, "The form directory is damaged: " + problem + ".");
  }

 private:
  std::span<const BYTE> m_bytes;
  std::size_t m_at = 0;
};

}  // namespace

CFormDirectory CFormDirectory::Parse(std::span<const BYTE> bytes) {
  CFormDirectory directory;
  if (bytes.empty()) return directory;
  CTextCursor cursor(bytes);
  for (;;) {
    std::string groupName = cursor.Next("a group name");
    // Bytes after the closing text are not examined.
    if (groupName.empty()) break;
    FormDirectoryGroup group{std::move(groupName), {}};
    for (;;) {
      std::string title = cursor.Next("the end of a group");
      // Only an empty title ends the group; an empty form name or note is kept.
      if (title.empty()) break;
      std::string name = cursor.Next("a form name");
      std::string note = cursor.Next("a form note");
      group.entries.push_back({std::move(title), std::move(name), std::move(note)});
    }
    directory.m_groups.push_back(std::move(group));
  }
  return directory;
}
