// Paths of the trees the tests read from and write into.
#include "tests/support/TestPaths.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace kel::test {

std::string SourcePath(const std::string& relative) { return std::string(KEL_SOURCE_DIR) + "/" + relative; }
std::string BinaryPath(const std::string& relative) { return std::string(KEL_BINARY_DIR) + "/" + relative; }
std::string ProgramPath(const std::string& relative) { return std::string(KEL_PROGRAM_DIR) + "/" + relative; }

std::string ScratchFolder(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(KEL_BINARY_DIR) / "test-scratch" / name;
  // CTest runs every test in a process of its own, side by side: each test
  // gets its own folder, so one never empties another's.
  if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    std::string who = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : who) {
      if (c == '/') c = '_';
    }
    dir /= who;
  }
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace kel::test
