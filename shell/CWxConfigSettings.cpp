// The profile file: reading it leniently, replacing it atomically.
#include "shell/CWxConfigSettings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/KelExceptions.h"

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

// The file's text as UTF-8: as written, or, when it is not valid UTF-8 (a
// hand edit in Latin-1), each byte read as a Latin-1 character rather than
// the whole file dropped.
std::string DecodeProfile(const std::string& bytes) {
  wxString asUtf8 = wxString::FromUTF8(bytes.data(), bytes.size());
  if (!asUtf8.empty() || bytes.empty()) return bytes;
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

bool IsName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsNameChar(c)) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A line wxFileConfig parses without complaint: blank, a comment, "[name]" or
// "name=value" with a plain name (its parser asserts on some malformed lines,
// e.g. an entry without a name).
bool IsWellFormedLine(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) return false;
  line = Trim(line);
  if (line.empty() || line.front() == '#' || line.front() == ';') return true;
  if (line.front() == '[') return line.back() == ']' && IsName(Trim(line.substr(1, line.size() - 2)));
  size_t equals = line.find('=');
  return equals != std::string_view::npos && IsName(Trim(line.substr(0, equals)));
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// One group of the profile as it is handed to wxFileConfig.
struct ProfileGroup {
  std::string name;  // empty for the entries before the first group
  std::vector<std::string> lines;
  std::vector<std::string> keys;  // lower case, to drop repeats
};

// The profile rebuilt so that wxFileConfig parses it without complaint:
// every malformed line left out, a line ended by LF, CR LF or a lone CR
// (its parser ends lines at CR too), and a group named more than once (in
// any case: it compares names without case) merged into its first place,
// each key kept at its first value, as the parser would read it.
std::string WellFormedLines(const std::string& text) {
  std::vector<ProfileGroup> groups(1);
  std::size_t current = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text.data() + start, end - start));
    start = end + 1;
    if (line.empty() || !IsWellFormedLine(line)) continue;
    if (line.front() == '[') {
      std::string name(Trim(line.substr(1, line.size() - 2)));
      auto same = [&](const ProfileGroup& g) { return !g.name.empty() && LowerAscii(g.name) == LowerAscii(name); };
      auto found = std::find_if(groups.begin(), groups.end(), same);
      current = static_cast<std::size_t>(found - groups.begin());
      if (found == groups.end()) groups.push_back({name, {}, {}});
      continue;
    }
    ProfileGroup& group = groups[current];
    if (line.front() != '#' && line.front() != ';') {
      std::string key = LowerAscii(Trim(line.substr(0, line.find('='))));
      if (std::find(group.keys.begin(), group.keys.end(), key) != group.keys.end()) continue;
      group.keys.push_back(key);
    }
    group.lines.emplace_back(line);
  }
  std::string kept;
  for (const ProfileGroup& group : groups) {
    if (!group.name.empty()) kept.append("[").append(group.name).append("]\n");
    for (const std::string& line : group.lines) kept.append(line).append("\n");
  }
  return kept;
}

}  // namespace

CWxConfigSettings::CWxConfigSettings(std::string path) : m_path(std::move(path)) { Load(); }

CWxConfigSettings::~CWxConfigSettings() = default;

void CWxConfigSettings::Load() {
  wxLogNull quiet;  // the parser reports bad lines through the log: not to the user
  std::string text = WellFormedLines(DecodeProfile(ReadWholeFile(m_path)));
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
  wxString entry = EntryPath(section, key);
  Load();  // keep what another running copy wrote since
  m_config->Write(entry, wxString::FromUTF8(value.data(), value.size()));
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
