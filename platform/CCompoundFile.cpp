// Reading compound files through libgsf.  libgsf hands out child names in
// UTF-8 and compares them case-sensitively; this layer turns them into cp1252
// and does its own case-insensitive lookup.  Every stream is read in bounded
// chunks into a buffer no larger than the file that holds it.
#include "platform/CCompoundFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/CompoundFileGsf.h"
#include "platform/KelText.h"

namespace kel {

using compound::CGError;
using compound::GsfPtr;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void ThrowDamaged(const std::string& what) {
  throw CArchiveException(CArchiveException::genericException, what);
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

GsfPtr<GsfInput> ChildAt(GsfInfile* infile, int index, std::string_view name) {
  GsfPtr<GsfInput> child(gsf_infile_child_by_index(infile, index));
  if (!child) ThrowDamaged("The compound file is damaged: the element " + Quoted(name) + " cannot be opened.");
  return child;
}

bool IsStorage(GsfInput* child) { return GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0; }

CCompoundFile OpenSource(GsfPtr<GsfInput> source) {
  const gsf_off_t size = gsf_input_size(source.get());
  CGError error;
  CompoundFileInfilePtr infile(gsf_infile_msole_new(source.get(), error.Out()));
  if (!infile) ThrowDamaged("Not a valid compound file: " + error.Text("unreadable header") + ".");
  return CCompoundFile(CCompoundFileStorage(std::move(infile), static_cast<std::uint64_t>(std::max<gsf_off_t>(size, 0))));
}

}  // namespace

void CompoundFileUnref::operator()(GsfInfile* object) const { compound::GObjectUnref()(object); }

CCompoundFileStorage::CCompoundFileStorage(CompoundFileInfilePtr infile, std::uint64_t fileSize)
    : m_infile(std::move(infile)), m_fileSize(fileSize) {}

CCompoundFileEntry CCompoundFileStorage::EntryAt(int index) const {
  const char* utf8 = gsf_infile_name_by_index(m_infile.get(), index);
  CCompoundFileEntry entry;
  entry.name = Utf8ToCp1252(utf8 ? utf8 : "");
  GsfPtr<GsfInput> child = ChildAt(m_infile.get(), index, entry.name);
  if (IsStorage(child.get())) {
    entry.kind = CCompoundFileEntry::storage;
  } else {
    entry.size = static_cast<std::uint64_t>(std::max<gsf_off_t>(gsf_input_size(child.get()), 0));
  }
  return entry;
}

std::vector<CCompoundFileEntry> CCompoundFileStorage::GetChildren() const {
  std::vector<CCompoundFileEntry> entries;
  const int count = gsf_infile_num_children(m_infile.get());
  for (int i = 0; i < count; ++i) entries.push_back(EntryAt(i));
  return entries;
}

int CCompoundFileStorage::IndexOf(std::string_view name) const {
  const int count = gsf_infile_num_children(m_infile.get());
  for (int i = 0; i < count; ++i) {
    const char* utf8 = gsf_infile_name_by_index(m_infile.get(), i);
    if (utf8 && CompareNoCase(Utf8ToCp1252(utf8), name) == 0) return i;
  }
  return -1;
}

std::optional<CCompoundFileEntry> CCompoundFileStorage::FindChild(std::string_view name) const {
  const int index = IndexOf(name);
  if (index < 0) return std::nullopt;
  return EntryAt(index);
}

std::optional<CCompoundFileStorage> CCompoundFileStorage::OpenStorage(std::string_view name) const {
  const int index = IndexOf(name);
  if (index < 0) return std::nullopt;
  GsfPtr<GsfInput> child = ChildAt(m_infile.get(), index, name);
  if (!IsStorage(child.get())) return std::nullopt;
  return CCompoundFileStorage(CompoundFileInfilePtr(GSF_INFILE(child.release())), m_fileSize);
}

std::optional<std::vector<BYTE>> CCompoundFileStorage::ReadStream(std::string_view name, std::size_t limit) const {
  const int index = IndexOf(name);
  if (index < 0) return std::nullopt;
  GsfPtr<GsfInput> child = ChildAt(m_infile.get(), index, name);
  if (IsStorage(child.get())) return std::nullopt;

  const gsf_off_t declared = gsf_input_size(child.get());
  if (declared < 0 || static_cast<std::uint64_t>(declared) > m_fileSize)
    ThrowDamaged("The compound file is damaged: the stream " + Quoted(name) + " is declared larger than the file.");
  if (static_cast<std::uint64_t>(declared) > limit)
    ThrowDamaged("The stream " + Quoted(name) + " is too large to be read.");

  std::vector<BYTE> bytes(static_cast<std::size_t>(declared));
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t chunk = std::min(kReadChunk, bytes.size() - done);
    if (!gsf_input_read(child.get(), chunk, bytes.data() + done))
      ThrowDamaged("The compound file is damaged: the stream " + Quoted(name) + " cannot be read to its end.");
    done += chunk;
  }
  return bytes;
}

CompoundFileClassId CCompoundFileStorage::GetClassId() const {
  CompoundFileClassId id{};
  if (GSF_IS_INFILE_MSOLE(m_infile.get()) && !gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(m_infile.get()), id.data()))
    id.fill(0);
  return id;
}

CCompoundFile CCompoundFile::Open(const std::filesystem::path& path) {
  // Opened without waiting (a FIFO would block until a writer comes) and
  // read only when it is a regular file: a device, a FIFO or a link to
  // /dev/zero has no size to bound the read by.
  const std::string shown = Quoted(path.string());
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) ThrowDamaged("Cannot open the file " + shown + ": " + std::generic_category().message(errno) + ".");
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    ThrowDamaged("Cannot open the file " + shown + ": it is not a regular file.");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    ThrowDamaged("Cannot open the file " + shown + ": " + std::generic_category().message(errno) + ".");
  }
  // libgsf owns the stream from here and closes it with its input.
  GsfPtr<GsfInput> source(gsf_input_stdio_new_FILE(path.c_str(), file, FALSE));
  if (!source) {
    std::fclose(file);
    ThrowDamaged("Cannot open the file " + shown + ".");
  }
  return OpenSource(std::move(source));
}

CCompoundFile CCompoundFile::OpenMemory(std::span<const BYTE> bytes) {
  if (bytes.empty()) ThrowDamaged("Not a valid compound file: the file is empty.");
  GsfPtr<GsfInput> source(gsf_input_memory_new_clone(bytes.data(), static_cast<gsf_off_t>(bytes.size())));
  if (!source) throw std::bad_alloc();
  return OpenSource(std::move(source));
}

}  // namespace kel
