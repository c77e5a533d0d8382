// Data files of the program folder are read only when regular: a FIFO, a
// folder or a missing file read as nothing at once, and reads stay within
// the file and the caller's limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/RegularFile.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(RegularFileTest, ReadsOnlyRegularFilesWithinTheirEndAndTheLimit) {
  const std::filesystem::path folder = kel::test::ScratchFolder("regular-file");
  std::ofstream(folder / "table", std::ios::binary) << "0123456789";
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  struct Case {
    const char* name;
    std::uint64_t offset;
    std::size_t length;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"table", 0, 100, "0123456789"},  // the whole file
      {"table", 0, 4, "0123"},          // cut at the limit
      {"table", 8, 8, "89"},            // the file ends first
      {"table", 10, 8, ""},             // at the end
      {"table", 1u << 31, 8, ""},       // far past it
      {"fifo", 0, 8, std::nullopt},     // not waited on
      {"folder", 0, 8, std::nullopt},
      {"missing", 0, 8, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kel::ReadRegularFileRange(folder / c.name, c.offset, c.length), c.expected) << c.name << " " << c.offset;
}

}  // namespace
