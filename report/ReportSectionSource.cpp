// The report-folder test of section sources: both sides made absolute with
// symbolic links resolved as far as the path exists, then compared part by
// part (so "Reports2" is not inside "Reports").
#include "report/ReportSectionSource.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Slashes(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool IsBelow(const fs::path& full, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
  if (ec) return false;
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // the trailing separator of "dir/"
    if (f == full.end() || *f != *b) return false;
  }
  // Something below the folder, not the folder itself.
  for (; f != full.end(); ++f)
    if (!f->empty()) return true;
  return false;
}

}  // namespace

namespace kel {

bool IsInsideReportFolders(std::string_view path, const std::vector<std::string>& folders) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(fs::path(Slashes(path)), ec);
  if (ec || full.is_relative()) return false;
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) { return IsBelow(full, folder); });
}

}  // namespace kel
