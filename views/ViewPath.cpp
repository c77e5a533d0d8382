// View paths: joining and splitting at the last backslash.
#include "views/ViewPath.h"

namespace viewpath {

// Builds and splits path strings without checking or escaping the parts, so a name that itself
// contains a backslash does not come back whole from NameOf.
ViewPath Make(std::string_view group, std::string_view name) {
  ViewPath path;
  path.reserve(group.size() + 1 + name.size());
  path.append(group).append(1, '\\').append(name);
  return path;
}

bool IsQualified(std::string_view path) { return path.find('\\') != std::string_view::npos; }

std::string GroupOf(std::string_view path) {
  const auto at = path.rfind('\\');
  if (at == std::string_view::npos) return std::string(kMissingPart);
  return std::string(path.substr(0, at));
}

std::string NameOf(std::string_view path) {
  const auto at = path.rfind('\\');
  if (at == std::string_view::npos) return std::string(kMissingPart);
  // For a path ending in a backslash, at + 1 equals the size, which substr accepts, giving an
  // empty name.
  return std::string(path.substr(at + 1));
}

}  // namespace viewpath
