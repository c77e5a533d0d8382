// The private report output folder.
#include "report/CReportTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/CKelFolders.h"

CReportTempFolder::CReportTempFolder(std::string parent) : m_parent(std::move(parent)) {
  if (m_parent.empty()) m_parent = CKelFolders::GetTempFolder();
  if (!m_parent.empty() && m_parent.back() != '/') m_parent += '/';
}

CReportTempFolder::~CReportTempFolder() { Remove(); }

const std::string& CReportTempFolder::GetPath() {
  if (!m_path.empty()) return m_path;
  std::string pattern = m_parent + "quv-reports-" + std::to_string(::getuid()) + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) != nullptr) m_path = std::string(buffer.data()) + "/";
  return m_path;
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
  if (m_path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(m_path), ec);
  m_path.clear();
}
