// The program's arguments: files, the program folder, --help, --version.
#include <gtest/gtest.h>

#include "views/CQuvCommandLineInfo.h"

namespace {

struct ArgsCase {
  std::vector<std::string> args;
  std::vector<std::string> files;
  std::string programDir;  // "" when none
  bool help, version;
  bool error;
};

class CommandLineTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineTest, Parses) {
  const ArgsCase& c = GetParam();
  CQuvCommandLineInfo info = CQuvCommandLineInfo::Parse(c.args);
  EXPECT_EQ(info.files, c.files);
  // A missing folder and an empty one look the same here, since value_or turns both into an empty
  // string.
  EXPECT_EQ(info.programDir.value_or(""), c.programDir);
  EXPECT_EQ(info.showHelp, c.help);
  EXPECT_EQ(info.showVersion, c.version);
  // Only the presence of an error is compared, so the wording of the message can change freely.
  EXPECT_EQ(!info.error.empty(), c.error);
}

// A leading slash does not make an option, so /p is a file, and so is a lone dash. After --
// everything is a file, even --help. An unknown option sets the error but does not stop the
// parsing: a.kel is still collected. The program folder may follow as its own argument or after an
// equals sign.
INSTANTIATE_TEST_SUITE_P(Args, CommandLineTest,
                         testing::Values(ArgsCase{{}, {}, "", false, false, false},
                                         ArgsCase{{"a.kel", "b.kel"}, {"a.kel", "b.kel"}, "", false, false, false},
                                         ArgsCase{{"/p", "x.kel"}, {"/p", "x.kel"}, "", false, false, false},
                                         ArgsCase{{"--program-dir", "/opt/q", "c.kel"}, {"c.kel"}, "/opt/q", false, false, false},
                                         ArgsCase{{"--program-dir=/opt/q"}, {}, "/opt/q", false, false, false},
                                         ArgsCase{{"--help"}, {}, "", true, false, false},
                                         ArgsCase{{"--version"}, {}, "", false, true, false},
                                         ArgsCase{{"--", "--help"}, {"--help"}, "", false, false, false},
                                         ArgsCase{{"--frobnicate", "a.kel"}, {"a.kel"}, "", false, false, true},
                                         ArgsCase{{"-"}, {"-"}, "", false, false, false}));

}  // namespace
