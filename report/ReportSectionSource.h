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

// True when path ('\' read as '/') names a file below one of the folders.
bool IsInsideReportFolders(std::string_view path, const std::vector<std::string>& folders);

// The source a section of holder may name: the source when it lies inside
// one of the folders (a relative name is taken in the first folder), else
// holder itself, the file that holds the section.  An empty source is holder.
std::string ConfineSectionSource(std::string_view source, const std::string& holder,
                                 const std::vector<std::string>& folders);

}  // namespace kel
