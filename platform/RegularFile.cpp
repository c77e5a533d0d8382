// Bounded reads of outside files.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kel {

namespace {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  ~FileDescriptor() { Reset(-1); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  void Reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }
  int Get() const { return m_fd; }

 private:
  int m_fd = -1;
};

// Opens path without waiting and checks that it is a regular file.
FileReadResult OpenRegular(const char* path, FileDescriptor& fd, struct stat& status) {
  fd.Reset(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
  if (::fstat(fd.Get(), &status) != 0) return FileReadResult::Failed;
  return S_ISREG(status.st_mode) ? FileReadResult::Read : FileReadResult::NotRegular;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& text) {
  text.clear();
  FileDescriptor fd;
  struct stat status {};
  if (FileReadResult opened = OpenRegular(path.c_str(), fd, status); opened != FileReadResult::Read) return opened;
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) return FileReadResult::TooLarge;
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags != -1) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  // The file may grow while it is read: one byte beyond the bound tells.
  text.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (text.size() > maxBytes) {
        text.clear();
        text.shrink_to_fit();
        return FileReadResult::TooLarge;
      }
      text.resize(std::min(maxBytes + 1, text.size() * 2));
    }
    ssize_t n = ::read(fd.Get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      text.clear();
      return FileReadResult::Failed;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) {
    text.clear();
    text.shrink_to_fit();
    return FileReadResult::TooLarge;
  }
  text.resize(have);
  return FileReadResult::Read;
}

std::string DescribeFileRead(FileReadResult result, std::size_t maxBytes) {
  switch (result) {
    case FileReadResult::Read: return {};
    case FileReadResult::Missing: return "the file does not exist";
    case FileReadResult::NotRegular: return "it is not a regular file";
    case FileReadResult::TooLarge:
      return "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB, more than any export holds";
    case FileReadResult::Failed: break;
  }
  return "it cannot be read";
}

std::optional<std::string> ReadRegularFileRange(const std::filesystem::path& path, std::uint64_t offset,
                                                std::size_t length) {
  FileDescriptor fd;
  struct stat status {};
  if (OpenRegular(path.c_str(), fd, status) != FileReadResult::Read) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
  std::string bytes(static_cast<std::size_t>(offset >= size ? 0 : std::min<std::uint64_t>(length, size - offset)), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd.Get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace kel
