// An advisory lock beside a client file, so that two running copies of the
// program do not both edit and save the same file (the later save would drop
// the other's edits).  The lock is a small hidden file "." + name + ".lock"
// in the file's folder, locked (an open-file-description lock, so a second
// open inside the same program conflicts too) for as long as the object
// lives; a lock file left by a crash holds no lock and is taken over.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace kel {

class CFileLock {
 public:
  enum class Result {
    locked,        // this object holds the lock
    heldElsewhere, // another open of the file holds it
    unavailable,   // the folder takes no lock file (read-only, missing): no lock
  };

  // Tries to take the lock of the file at path; null unless locked.
  static std::unique_ptr<CFileLock> TryLock(const std::filesystem::path& path, Result& result);
  // The lock file of a client file.
  static std::filesystem::path LockPathOf(const std::filesystem::path& path);
  // Why a save over the file at path is refused while another open holds
  // its lock (cp1252), the same for the window and the headless run.
  static std::string SaveRefusedMessage(const std::filesystem::path& path);

  ~CFileLock();
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;

  // The client file this lock is for, as given.
  const std::filesystem::path& GetPath() const { return m_path; }
  // The lock is the one of the file at path (by whatever name).
  bool IsFor(const std::filesystem::path& path) const { return LockPathOf(Resolve(path)) == m_lockPath; }

 private:
  // The absolute path with links resolved as far as they exist.
  static std::filesystem::path Resolve(const std::filesystem::path& path);
  CFileLock(std::filesystem::path path, std::filesystem::path lockPath, int fd)
      : m_path(std::move(path)), m_lockPath(std::move(lockPath)), m_fd(fd) {}

  std::filesystem::path m_path;
  std::filesystem::path m_lockPath;
  int m_fd;
};

}  // namespace kel
