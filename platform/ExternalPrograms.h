// The desktop's programs the shell starts: found by name on PATH (never
// through a shell), the calculators it tries in order, and the texts shown
// when opening a file with its program fails.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// The full path of an executable file of that name in one of the PATH
// folders (path: the PATH text, ':'-separated; empty parts are skipped, as
// the current folder is never searched); nullopt when none.
std::optional<std::string> FindOnPath(std::string_view name, std::string_view path);
// The same for the process's PATH.
std::optional<std::string> FindProgram(std::string_view name);

// The desktop calculators tried by Tools > Calculator, in order.
const std::vector<std::string>& CalculatorPrograms();

// Why opening a file with its program failed.
enum class OpenFailure { FileNotFound, NoApplication, Unknown };
// "Failed to start <path>" and the reason on a line of its own.
std::string OpenFailureMessage(const std::string& path, OpenFailure reason);
// "Failed to start <program> - error <code>".
std::string StartFailureMessage(const std::string& program, int code);

}  // namespace kel
