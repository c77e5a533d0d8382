// The lock file is opened, locked without waiting, and kept only when the
// name still leads to the locked file: a holder that let go unlinks it while
// it still holds the lock, so a taker that opened the old file tries again.
#include "platform/CFileLock.h"

#include "platform/KelText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

namespace {

constexpr int kAttempts = 10;

// Locks the whole file for writing; 0, or the error.
int LockWhole(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

std::string CFileLock::SaveRefusedMessage(const std::filesystem::path& path) {
  return "Failed to save document.\n\nThe file \"" + Utf8ToCp1252(path.filename().string()) +
         "\" is open in another copy of the program.  Close it there first, or save under another name.";
}

std::filesystem::path CFileLock::LockPathOf(const std::filesystem::path& path) {
  std::filesystem::path lock = path;
  lock.replace_filename("." + path.filename().string() + ".lock");
  return lock;
}

std::filesystem::path CFileLock::Resolve(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  return target.empty() ? path : target;
}

std::unique_ptr<CFileLock> CFileLock::TryLock(const std::filesystem::path& path, Result& result) {
  // The lock belongs to the file, not to the name it was opened by.
  const std::filesystem::path lockPath = LockPathOf(Resolve(path));
  result = Result::unavailable;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    const int error = LockWhole(fd);
    if (error == EAGAIN || error == EACCES) {
      ::close(fd);
      result = Result::heldElsewhere;
      return nullptr;
    }
    if (error != 0) {
      ::close(fd);
      return nullptr;
    }
    if (SameFile(fd, lockPath)) {
      result = Result::locked;
      return std::unique_ptr<CFileLock>(new CFileLock(path, lockPath, fd));
    }
    ::close(fd);  // let go and unlinked meanwhile: take the new one
  }
  return nullptr;
}

CFileLock::~CFileLock() {
  // Unlinked while still held, so nobody locks the old file believing it current.
  ::unlink(m_lockPath.c_str());
  ::close(m_fd);
}

}  // namespace kel
