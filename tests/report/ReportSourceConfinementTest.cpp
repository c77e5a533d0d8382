// Section sources named by report files never lead outside the report
// folders: a file elsewhere (named directly, through "..", or through a link
// placed in a report folder) is not read by the recreation of a custom report
// and is not named by a custom report the composer writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IMessageService.h"
#include "report/CCustomizeReportModel.h"
#include "report/CReportFiles.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReportSourceConfinement : public testing::Test {
 protected:
  ReportSourceConfinement()
      : program(kel::test::ScratchFolder("source-confinement-program") + "/"),
        user(kel::test::ScratchFolder("source-confinement-user") + "/"),
        elsewhere(kel::test::ScratchFolder("source-confinement-elsewhere") + "/"),
        files(messages, program, "QUV2026.0") {
    fs::create_directories(program + "Reports");
    std::ofstream(program + "Reports/Base.win") << "..version QUV2026.0\n..section Cover\nPRINT \"cover\"\n";
    std::ofstream(elsewhere + "Private.win") << "..version QUV2026.0\n..section Cover\nPRINT \"private\"\n";
    fs::create_symlink(elsewhere + "Private.win", program + "Reports/Link.win");
    files.SetUserReportFolders({user});
  }
  std::string program, user, elsewhere;
  CScriptedMessages messages;
  CReportFiles files;
};

TEST_F(ReportSourceConfinement, SourcesElsewhereAreDroppedWhenSectionsAreRead) {
  const std::string custom = user + "Mine.win";
  const struct {
    std::string source;
    std::string expected;  // what the section's source becomes
  } cases[] = {
      {elsewhere + "Private.win", ""},
      {program + "Reports/" + fs::relative(elsewhere, program + "Reports").string() + "/Private.win", ""},
      {program + "Reports/Link.win", ""},
      {program + "Reports/Base.win", program + "Reports/Base.win"},
      {user + "Mine.win", user + "Mine.win"},
      {"/nonexistent/Gone.win", "/nonexistent/Gone.win"},  // reads nothing; said missing when used
  };
  for (const auto& c : cases) {
    std::ofstream(custom) << "..version QUV2026.0 custom\n..section Cover \"" << c.source << "\"\n";
    std::vector<std::string> titles, sources;
    ASSERT_TRUE(files.ReadReportSections(custom, titles, sources)) << c.source;
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0], c.expected) << c.source;
    files.ClearReportAliases();
  }
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
}

TEST_F(ReportSourceConfinement, RecreationNeverCopiesAFileElsewhere) {
  const std::string custom = user + "Old.win";
  std::ofstream(custom) << "..version QUV2003.1 custom\n..section Cover \"" << elsewhere << "Private.win\"\n";
  messages.Answer(MsgResult::Yes);  // recreate
  messages.Answer(MsgResult::Ok);   // the section names no source
  messages.Answer(MsgResult::No);   // do not use it anyway
  EXPECT_FALSE(files.CheckReportFile(custom));
  const auto texts = messages.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1], "Missing file name for section \"Cover\" in file " + custom + ". Processing stopped.");
  EXPECT_EQ(ReadAll(custom).find("private"), std::string::npos);
}

TEST_F(ReportSourceConfinement, TheComposerNamesTheFileHoldingTheSection) {
  const std::string base = user + "Shared.win";
  std::ofstream(base) << "..version QUV2026.0 custom\n..section Cover \"" << elsewhere << "Private.win\"\nPRINT \"shared\"\n";
  CCustomizeReportModel model(files, messages);
  model.SetBaseReport(base);
  ASSERT_EQ(model.GetBaseList(), std::vector<std::string>{"Cover"});
  model.Add({0}, {});
  ASSERT_TRUE(model.WriteCustomReport(user + "New.win"));
  const std::string text = ReadAll(user + "New.win");
  EXPECT_NE(text.find("\"" + base + "\"\nPRINT \"shared\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(elsewhere), std::string::npos) << text;
}

}  // namespace
