// Finding the desktop's programs on PATH without a shell, and the texts of
// a failed start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ExternalPrograms.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(ExternalPrograms, FindsOnlyExecutableFilesInAbsoluteFolders) {
  const std::string dir = kel::test::ScratchFolder("external_programs");
  std::filesystem::create_directories(dir + "/a");
  std::filesystem::create_directories(dir + "/b/tool");  // a folder of that name
  std::ofstream(dir + "/a/plain") << "x";                 // not executable
  std::ofstream(dir + "/b/calc") << "#!/bin/sh\n";
  std::filesystem::permissions(dir + "/b/calc", std::filesystem::perms::owner_all);
  const std::string path = dir + "/a::relative:" + dir + "/b";
  struct Case {
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {"calc", dir + "/b/calc"}, {"plain", std::nullopt}, {"tool", std::nullopt},
      {"missing", std::nullopt}, {"", std::nullopt},      {"b/calc", std::nullopt},  // no paths in names
  };
  for (const Case& c : cases) EXPECT_EQ(kel::FindOnPath(c.name, path), c.expected) << c.name;
  EXPECT_EQ(kel::FindOnPath("calc", ""), std::nullopt);
}

TEST(ExternalPrograms, FailureTextsNameTheFileAndTheReason) {
  EXPECT_EQ(kel::OpenFailureMessage("/p/Documents/UsersManual.pdf", kel::OpenFailure::FileNotFound),
            "Failed to start /p/Documents/UsersManual.pdf\nFile not found.");
  EXPECT_EQ(kel::OpenFailureMessage("x.pdf", kel::OpenFailure::NoApplication),
            "Failed to start x.pdf\nNo application for this file type.");
  EXPECT_EQ(kel::OpenFailureMessage("x.pdf", kel::OpenFailure::Unknown), "Failed to start x.pdf\nUnknown error.");
  EXPECT_EQ(kel::StartFailureMessage("xcalc", 13), "Failed to start xcalc - error 13");
}

}  // namespace
