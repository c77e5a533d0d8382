// The new content is written to a file without a name (O_TMPFILE) and linked
// in under a hidden, unique name beside the target only once it is complete
// and flushed; where the file system has no unnamed files it is written under
// that name from the start.  Either way a guard deletes the name unless the
// rename has consumed it, and each save removes the stale temporaries of the
// same file that a crashed save left behind.
#include "platform/CCompoundFileSaver.h"

#include <cerrno>
#include <cctype>
#include <ctime>
#include <optional>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/KelExceptions.h"
#include "platform/NumberText.h"

namespace kel {

namespace {

constexpr int kNameAttempts = 100;
// A client file holds a household's whole plan: a new one is the user's only.
constexpr mode_t kNewFileMode = 0600;

[[noreturn]] void ThrowSaveFailed(const std::filesystem::path& path, const std::string& reason) {
  throw CArchiveException(CArchiveException::genericException, "Cannot save the file \"" + path.string() + "\": " + reason + ".");
}

[[noreturn]] void ThrowSaveFailed(const std::filesystem::path& path, int error) {
  ThrowSaveFailed(path, std::generic_category().message(error));
}

std::string TemporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

// "." name "." eight hex digits ".tmp": the names this saver gives.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + 8; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes the temporaries of target that this user's earlier saves left
// behind: regular files of ours, untouched for longer than any save takes.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  std::filesystem::directory_iterator it(target.parent_path(), error);
  if (error) return;
  const std::time_t now = std::time(nullptr);
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!IsTemporaryName(name, prefix)) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now - st.st_mtime < CCompoundFileSaver::kStaleTemporarySeconds) continue;
    ::unlink(entry.path().c_str());
  }
}

// The temporary file beside the target: its descriptor and, once it has
// one, its name, which is deleted unless released.
class CTemporaryFile {
 public:
  CTemporaryFile(const CTemporaryFile&) = delete;
  CTemporaryFile& operator=(const CTemporaryFile&) = delete;
  CTemporaryFile(const std::filesystem::path& target, int unnamedFd) : m_target(target), m_fd(unnamedFd) {}
  ~CTemporaryFile() {
    Close();
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }

  // A named file, created empty.
  void CreateNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::filesystem::path candidate = NewName();
      m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
      if (m_fd >= 0) {
        m_path = candidate;
        return;
      }
      if (errno != EEXIST) break;
    }
    ThrowSaveFailed(m_target, errno);
  }

  // Gives the unnamed file its name; false (errno set) when the system
  // cannot link it in.
  bool LinkIn() {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::filesystem::path candidate = NewName();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        m_path = candidate;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  int Fd() const { return m_fd; }
  const std::filesystem::path& Path() const { return m_path; }
  // Closes the file; the error of the close, or 0.
  int Close() {
    if (m_fd < 0) return 0;
    const int result = ::close(m_fd);
    m_fd = -1;
    return result == 0 ? 0 : errno;
  }
  // The file has been renamed to the target: nothing to delete.
  void Release() { m_path.clear(); }

 private:
  std::filesystem::path NewName() {
    std::filesystem::path name = m_target;
    name.replace_filename(TemporaryPrefix(m_target) + FormatC("%08x.tmp", static_cast<unsigned>(m_random())));
    return name;
  }

  std::filesystem::path m_target;
  std::filesystem::path m_path;
  int m_fd = -1;
  std::random_device m_random;
};

// Gives the new file the old one's owner, group and permission bits, as far
// as the user may: the group alone when the owner cannot be kept.
void KeepOwnerAndMode(int fd, const struct stat* old, const std::filesystem::path& path) {
  if (!old) return;
  if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
  }
  if (::fchmod(fd, old->st_mode & 07777) != 0) ThrowSaveFailed(path, errno);
}

// Flushes the folder's entry of the renamed file; a failure here cannot undo
// the save and is not reported.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ssize_t CCompoundFileSaver::WriteSome(int fd, const BYTE* data, std::size_t size) { return ::write(fd, data, size); }

int CCompoundFileSaver::SyncFile(int fd) { return ::fsync(fd); }

int CCompoundFileSaver::RenameFile(const char* from, const char* to) { return ::rename(from, to); }

int CCompoundFileSaver::OpenUnnamed(const char* folder, mode_t mode) {
#ifdef O_TMPFILE
  return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
  (void)folder;
  (void)mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

void CCompoundFileSaver::WriteAndSync(int fd, const std::filesystem::path& path, std::span<const BYTE> bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ThrowSaveFailed(path, written == 0 ? EIO : errno);
    done += static_cast<std::size_t>(written);
  }
  if (SyncFile(fd) != 0) ThrowSaveFailed(path, errno);
}

void CCompoundFileSaver::Save(const std::filesystem::path& path, std::span<const BYTE> bytes) {
  std::error_code ignored;
  std::filesystem::path target =
      std::filesystem::is_symlink(path, ignored) ? std::filesystem::canonical(path, ignored) : path;
  if (target.empty()) ThrowSaveFailed(path, ENOENT);
  target = std::filesystem::absolute(target, ignored);

  // A file the user may not write is not replaced, though the folder would
  // allow the rename: its owner marked it read-only.
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) ThrowSaveFailed(path, "it is not a regular file");
    if ((old.st_mode & 0222) == 0) ThrowSaveFailed(path, "the file is read-only");
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ThrowSaveFailed(path, errno);
  }
  RemoveStaleTemporaries(target);

  std::optional<CTemporaryFile> temporary;
  temporary.emplace(target, OpenUnnamed(target.parent_path().c_str(), kNewFileMode));
  bool named = false;
  if (temporary->Fd() >= 0) {
    KeepOwnerAndMode(temporary->Fd(), exists ? &old : nullptr, path);
    WriteAndSync(temporary->Fd(), path, bytes);
    named = temporary->LinkIn();
    if (!named) temporary.emplace(target, -1);  // no way to link it in: write it under a name
  }
  if (!named) {
    temporary->CreateNamed();
    KeepOwnerAndMode(temporary->Fd(), exists ? &old : nullptr, path);
    WriteAndSync(temporary->Fd(), path, bytes);
  }
  if (const int error = temporary->Close()) ThrowSaveFailed(path, error);
  if (RenameFile(temporary->Path().c_str(), target.c_str()) != 0) ThrowSaveFailed(path, errno);
  const std::filesystem::path folder = temporary->Path().parent_path();
  temporary->Release();
  SyncFolder(folder);
}

}  // namespace kel
