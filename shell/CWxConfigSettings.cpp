// The profile file: reading it leniently, replacing it atomically.
#include "shell/CWxConfigSettings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/KelExceptions.h"
#include "platform/ProfileText.h"

namespace {

// The file is a few kilobytes; anything far larger is not ours.
constexpr std::uintmax_t MAX_PROFILE_BYTES = 1 << 20;

wxString EntryPath(const std::string& section, const std::string& key) {
  if (section.empty() || key.empty() || section.find('/') != std::string::npos || key.find('/') != std::string::npos)
    throw CInvalidArgException("bad settings key: " + section + "/" + key);
  return "/" + wxString::FromUTF8(section) + "/" + wxString::FromUTF8(key);
}

// The file's bytes; empty when it is missing, unreadable, not a regular file
// (a FIFO or a device is never waited on or read without end) or too large.
std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "";
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= MAX_PROFILE_BYTES) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return bytes;
}

// Creates the folder and its missing parents, private to the user.
void CreatePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
  CreatePrivateFolder(folder.parent_path());
  ::mkdir(folder.c_str(), 0700);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Replaces path with data: a new file (mode 0600) beside it, synced, then
// renamed over the old one, then the folder synced.  0, or the error.
int ReplaceFile(const std::string& path, const char* data, size_t size) {
  std::filesystem::path target(path);
  CreatePrivateFolder(target.parent_path());
  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return errno;
  int error = 0;
  if (!WriteAll(fd, data, size) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(name.data(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(name.data());
    return error;
  }
  int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace

CWxConfigSettings::CWxConfigSettings(std::string path) : m_path(std::move(path)) { Load(); }

CWxConfigSettings::~CWxConfigSettings() = default;

void CWxConfigSettings::Load() {
  wxLogNull quiet;  // the parser reports bad lines through the log: not to the user
  std::string text = kel::WellFormedProfile(kel::ValidUtf8(ReadWholeFile(m_path)));
  wxMemoryInputStream stream(text.data(), text.size());
  m_config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
  m_config->SetExpandEnvVars(false);  // a folder may hold a '$'
}

std::optional<std::string> CWxConfigSettings::ReadText(const std::string& section, const std::string& key) const {
  wxString value;
  if (!m_config->Read(EntryPath(section, key), &value)) return std::nullopt;
  wxScopedCharBuffer utf8 = value.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

void CWxConfigSettings::WriteText(const std::string& section, const std::string& key, const std::string& value) {
  WriteTexts(section, {{key, value}});
}

void CWxConfigSettings::WriteTexts(const std::string& section, const Entries& entries) {
  Load();  // keep what another running copy wrote since
  for (const auto& [key, value] : entries) {
    // Bytes a caller got from outside (a path, a pasted name) may not be UTF-8:
    // the writer would assert on them, so they are kept as cp1252 characters.
    const std::string text = kel::ValidUtf8(value);
    m_config->Write(EntryPath(section, key), wxString::FromUTF8(text.data(), text.size()));
  }
  if (Save()) {
    m_failureReported = false;
    return;
  }
  // Said once until a write succeeds again: every zoom step must not ask.
  if (m_failureReported || !m_onWriteFailed) return;
  m_failureReported = true;
  m_onWriteFailed("The settings cannot be saved to \"" + m_path + "\": " +
                  std::generic_category().message(m_lastError) + ".");
}

bool CWxConfigSettings::Save() {
  wxMemoryOutputStream stream;
  if (!m_config->Save(stream, wxConvUTF8)) {
    m_lastError = EIO;
    return false;
  }
  std::vector<char> data(stream.GetSize());
  stream.CopyTo(data.data(), data.size());
  m_lastError = ReplaceFile(m_path, data.data(), data.size());
  return m_lastError == 0;
}
