// The custom report composer's lists and writer: sections taken from base
// reports and put back at their place, duplicates refused with the
// message, moves, button states, suggested names, and the written report
// (version line, the first base report's opening text, each section with
// its source) which then passes the version check and runs.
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
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CustomizeReportTest : public testing::Test {
 protected:
  CustomizeReportTest()
      : program(kel::test::ScratchFolder("customize-program") + "/"),
        user(kel::test::ScratchFolder("customize-user") + "/"),
        files(messages, program, "QUV2026.0"),
        model(files, messages) {
    fs::create_directories(program + "reports");  // found as "Reports" too
    std::ofstream(program + "reports/A.win") << "..version QUV2026.0\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\n"
                                                "..section One\nPRINT \"a1\"\n..section Two\nPRINT \"a2\"\n..section Three\nPRINT \"a3\"\n";
    std::ofstream(program + "reports/B.win") << "..version QUV2026.0\nPRINT \"b0\"\n..section One\nPRINT \"b1\"\n";
    std::ofstream(program + "reports/notes.txt") << "x";
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    for (const auto& entry : model.GetEntries()) texts.push_back(entry.Text());
    return texts;
  }

  std::string program, user;
  CScriptedMessages messages;
  CReportFiles files;
  CCustomizeReportModel model;
};

TEST_F(CustomizeReportTest, SectionsMoveBetweenTheListsKeepingTheReportsOrder) {
  EXPECT_EQ(model.ListBaseReports(), (std::vector<std::string>{"A.win", "B.win"}));
  model.SetBaseReport("A.win");
  EXPECT_EQ(model.GetBaseList(), (std::vector<std::string>{"One", "Two", "Three"}));
  model.Add({0, 2}, {});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[A.win] One", "[A.win] Three"}));
  EXPECT_EQ(model.GetBaseList(), (std::vector<std::string>{"Two"}));
  model.SetBaseReport("B.win");
  model.Add({0}, {1});  // before the selected entry
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[A.win] One", "[B.win] One", "[A.win] Three"}));
  model.SetBaseReport("A.win");  // the full list again
  EXPECT_EQ(model.GetBaseList(), (std::vector<std::string>{"One", "Two", "Three"}));
  model.Add({0}, {});
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Section \"One\"already exists in the new report."}));
  EXPECT_EQ(model.GetBaseList(), (std::vector<std::string>{"Two", "Three"}));
  model.Remove({0, 1});  // A's One goes back before Two; B's just leaves
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[A.win] Three"}));
  EXPECT_EQ(model.GetBaseList(), (std::vector<std::string>{"One", "Two", "Three"}));

  struct {
    std::vector<int> base, entries;
    bool add, remove, up, down;
  } cases[] = {{{}, {}, false, false, false, false}, {{1}, {0}, true, true, false, false}};
  for (const auto& c : cases) {
    const auto b = model.GetButtons(c.base, c.entries);
    EXPECT_EQ(b.add, c.add);
    EXPECT_EQ(b.remove, c.remove);
    EXPECT_EQ(b.moveUp, c.up);
    EXPECT_EQ(b.moveDown, c.down);
    EXPECT_TRUE(b.addAll && b.save && b.removeAll);
  }
  model.Add({1}, {});
  EXPECT_EQ(model.MoveUp(1), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"[A.win] Two", "[A.win] Three"}));
  EXPECT_EQ(model.MoveDown(1), 1);
}

TEST_F(CustomizeReportTest, TheWrittenReportNamesItsSourcesAndPassesTheCheck) {
  model.SetBaseReport("A.win");
  model.Add({2, 0}, {});
  model.SetBaseReport("B.win");
  model.Add({0}, {});
  ASSERT_TRUE(model.WriteCustomReport(user + "Mine.win"));
  const std::string a = program + "reports/A.win", b = program + "reports/B.win";
  EXPECT_EQ(ReadAll(user + "Mine.win"),
            "..version QUV2026.0 custom\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\n..section One \"" + a +
                "\"\nPRINT \"a1\"\n..section Three \"" + a + "\"\nPRINT \"a3\"\n..section One \"" + b + "\"\nPRINT \"b1\"\n");
  EXPECT_TRUE(files.CheckReportFile(user + "Mine.win"));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(CCustomizeReportModel::SuggestName(user), "Report1.win");
  std::ofstream(user + "Report1.win") << "x";
  EXPECT_EQ(CCustomizeReportModel::SuggestName(user), "Report2.win");
  EXPECT_FALSE(model.WriteCustomReport(user + "Mine.txt"));  // only .win files
}

}  // namespace
