// Finding programs on PATH and the texts of failing starts.
#include "platform/ExternalPrograms.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace kel {

std::optional<std::string> FindOnPath(std::string_view name, std::string_view path) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view folder = path.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder.front() != '/') continue;  // relative folders are never searched
    std::string candidate = std::string(folder) + "/" + std::string(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  return FindOnPath(name, path ? path : "");
}

const std::vector<std::string>& CalculatorPrograms() {
  static const std::vector<std::string> programs = {"gnome-calculator", "kcalc",        "galculator",
                                                    "mate-calc",        "qalculate-gtk", "xcalc"};
  return programs;
}

std::string OpenFailureMessage(const std::string& path, OpenFailure reason) {
  std::string text = "Failed to start " + path;
  switch (reason) {
    case OpenFailure::FileNotFound: return text + "\nFile not found.";
    case OpenFailure::NoApplication: return text + "\nNo application for this file type.";
    case OpenFailure::Unknown: break;
  }
  return text + "\nUnknown error.";
}

std::string StartFailureMessage(const std::string& program, int code) {
  return "Failed to start " + program + " - error " + std::to_string(code);
}

}  // namespace kel
