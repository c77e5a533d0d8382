// Where tests find the source tree, the build tree and the sample program
// folder (fixed at configure time).
#pragma once
#include <string>

namespace kel::test {
std::string SourcePath(const std::string& relative);
std::string BinaryPath(const std::string& relative);
std::string ProgramPath(const std::string& relative);
// A fresh empty folder under the build tree's test scratch space, one for
// each running test (tests run side by side).
std::string ScratchFolder(const std::string& name);
}  // namespace kel::test
