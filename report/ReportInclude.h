// Where an include file of a report may come from: a plain relative name
// (no absolute path, no "..", no drive letter) resolved inside the report's
// own folder or the program's Reports folder, and still inside that folder
// once symbolic links are followed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The path to read for name inside folder, or nothing when the name is not
// a plain relative name, the file does not exist or it resolves outside the
// folder.  Backslashes of Windows-written names count as '/'.
std::optional<std::string> ResolveIncludePath(std::string_view name, const std::string& folder);
