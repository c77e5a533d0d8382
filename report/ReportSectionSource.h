// Where the section of a report file may come from.  A custom report names,
// in each "..section" line, the file its section was copied from; that text
// comes from a file and is trusted only when it names a file inside one of
// the report folders (the program's Reports folder, the user's reports
// folder).  Symbolic links are followed before the test, so a link placed in
// a report folder cannot lead out of it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// True when path ('\' read as '/', absolute) names a file below one of the
// folders.
bool IsInsideReportFolders(std::string_view path, const std::vector<std::string>& folders);

}  // namespace kel
