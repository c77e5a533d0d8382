// Report file paths on a case-sensitive file system.  Report files and the
// custom reports that name their sources were written where '\' separates
// folders and letter case does not matter ("Reports" or "reports"): a path
// is taken with '/' for '\', and each part that exists only in another
// letter case is taken in that case.
#pragma once
#include <string>
#include <string_view>

namespace kel {

// The path as the file system names it; a part that does not exist at all
// is kept as written (the path then names the missing file for messages).
std::string ResolveReportPath(std::string_view path);
// True when the path (resolved as above) names an existing regular file.
bool ReportFileExists(std::string_view path);
// The part after the last '/' or '\' (the whole text without one).
std::string ReportFileName(std::string_view path);
// A plain file name: not empty, no separator, not "." or "..".
bool IsPlainReportName(std::string_view name);

}  // namespace kel
