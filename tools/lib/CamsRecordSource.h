// The readable source of dbCAMS export files: "file NAME" starts a file,
// "line N=VALUE ..." adds one line of it (fields numbered from 1, a value in
// double quotes may hold blanks).  Used by kelcams and by tests that need
// export files.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace keltools {

// File name -> the file's text (comma-separated, fields holding a comma or
// a blank quoted, CR LF line ends).  Throws std::runtime_error naming
// "source:line" for a line it cannot read.
std::map<std::string, std::string> CompileCamsRecords(std::string_view source, const std::string& sourceName);

}  // namespace keltools
