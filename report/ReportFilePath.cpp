// Resolving report paths part by part, without regard to case when the
// exact name is missing.
#include "report/ReportFilePath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/KelText.h"

namespace fs = std::filesystem;

namespace kel {

std::string ResolveReportPath(std::string_view path) {
  std::string name(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::error_code ec;
  if (name.empty() || fs::exists(fs::path(name), ec)) return name;
  std::string result = name[0] == '/' ? "/" : "";
  bool found = true;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const fs::path folder = result.empty() ? fs::path(".") : fs::path(result);
    if (found && part != "." && part != ".." && !fs::exists(folder / part, ec)) {
      found = false;
      for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, part, CaseFold::Ascii)) {
          part = entry;
          found = true;
          break;
        }
      }
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += part;
  }
  if (!name.empty() && name.back() == '/') result += '/';
  return result;
}

bool ReportFileExists(std::string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(fs::path(ResolveReportPath(path)), ec);
}

std::string ReportFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsPlainReportName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace kel
