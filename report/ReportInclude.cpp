// Confinement of report include files to their folders.
#include "report/ReportInclude.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> ResolveIncludePath(std::string_view name, const std::string& folder) {
  if (name.empty() || folder.empty()) return std::nullopt;
  std::string relative(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
    if (c == '\0') return std::nullopt;
  }
  if (relative.front() == '/' || (relative.size() > 1 && relative[1] == ':')) return std::nullopt;
  fs::path path(relative);
  for (const fs::path& part : path)
    if (part == "..") return std::nullopt;
  std::error_code error;
  const fs::path base = fs::canonical(fs::path(folder), error);
  if (error) return std::nullopt;
  const fs::path target = fs::canonical(base / path, error);
  if (error || !fs::is_regular_file(target, error)) return std::nullopt;
  // Symbolic links may lead anywhere: the resolved file must stay below base.
  auto [baseEnd, targetIt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  if (baseEnd != base.end()) return std::nullopt;
  return target.string();
}
