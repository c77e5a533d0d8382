// The private report output folder.
#include "report/CReportTempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/CKelFolders.h"

CReportTempFolder::CReportTempFolder(std::string parent) : m_parent(std::move(parent)) {
  if (m_parent.empty()) m_parent = CKelFolders::GetTempFolder();
  if (!m_parent.empty() && m_parent.back() != '/') m_parent += '/';
}

CReportTempFolder::~CReportTempFolder() { Remove(); }

namespace {

constexpr const char* kOwnerFile = ".owner";

std::string FolderPrefix() { return "quv-reports-" + std::to_string(::getuid()) + "-"; }

// Opens a file and takes its lock without waiting: the descriptor, or -1
// when another process holds the lock or the file cannot be opened.  Not
// inherited by the renderer the program starts.
int LockFile(const std::string& path, bool create) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT | O_EXCL : 0), 0600);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The owner file of a new folder, locked before it gets its name, so that
// no sweep ever finds it unlocked while its program lives.
int CreateOwnerFile(const std::string& folder) {
  const std::string made = folder + kOwnerFile + "-new";
  const int fd = LockFile(made, true);
  if (fd >= 0 && ::rename(made.c_str(), (folder + kOwnerFile).c_str()) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

const std::string& CReportTempFolder::GetPath() {
  if (!m_path.empty()) return m_path;
  RemoveAbandoned(m_parent);
  std::string pattern = m_parent + FolderPrefix() + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return m_path;
  m_path = std::string(buffer.data()) + "/";
  m_lock = CreateOwnerFile(m_path);
  return m_path;
}

int CReportTempFolder::RemoveAbandoned(const std::string& parent) {
  namespace fs = std::filesystem;
  const std::string prefix = FolderPrefix();
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(parent.empty() ? std::string(".") : parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // Only a real folder of this user: never a link someone put there.
    struct stat info {};
    const std::string folder = it->path().string() + "/";
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    struct stat owner {};
    bool abandoned = false;
    if (::lstat((folder + kOwnerFile).c_str(), &owner) == 0) {
      const int fd = LockFile(folder + kOwnerFile, false);
      abandoned = fd >= 0;  // nobody holds it: its program is gone
      if (fd >= 0) ::close(fd);
    } else {
      abandoned = std::time(nullptr) - info.st_mtime > kUnlockedAgeSeconds;
    }
    if (!abandoned) continue;
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
    if (!removeError) ++removed;
  }
  return removed;
}

std::optional<std::string> CReportTempFolder::CreateOutputFile(int& error) {
  error = 0;
  const std::string& folder = GetPath();
  if (folder.empty()) {
    error = errno ? errno : EACCES;
    return std::nullopt;
  }
  std::string pattern = folder + "~KELXXXXXX.rep";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), 4);  // mode 0600
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  ::close(fd);
  return std::string(buffer.data());
}

void CReportTempFolder::Remove() {
  if (m_lock >= 0) ::close(m_lock);
  m_lock = -1;
  if (m_path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(m_path), ec);
  m_path.clear();
}
