// Finding the program folder and looking up Windows file names in it.
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/KelText.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The entry of dir named part, exactly or else in another case.
std::optional<std::string> FindEntry(const fs::path& dir, const std::string& part) {
  std::error_code error;
  if (fs::exists(dir / part, error)) return part;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (EqualsNoCase(name, part, CaseFold::Ascii)) matches.push_back(name);
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> TakeProgramDirOption(std::vector<std::string>& args) {
  std::optional<std::string> folder;
  const std::string option = kProgramDirOption;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == option && i + 1 < args.size()) {
      folder = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].rfind(option + "=", 0) == 0) {
      folder = args[i].substr(option.size() + 1);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return folder;
}

std::string FindProgramFolder(const std::optional<std::string>& commandLineFolder) {
  if (commandLineFolder && !commandLineFolder->empty()) return WithSlash(*commandLineFolder);
  if (const char* variable = std::getenv(kProgramDirVariable); variable && *variable) return WithSlash(variable);
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return WithSlash(fs::current_path(error).string());
  return WithSlash(exe.parent_path().string());
}

std::string ResolveProgramFile(const std::string& folder, std::string_view windowsName) {
  std::string name = Cp1252ToUtf8(windowsName);
  std::replace(name.begin(), name.end(), '\\', '/');
  fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  bool found = true;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::optional<std::string> entry = found ? FindEntry(path, part) : std::nullopt;
    if (!entry) found = false;
    path /= entry ? *entry : part;
  }
  return path.string();
}

}  // namespace kel
