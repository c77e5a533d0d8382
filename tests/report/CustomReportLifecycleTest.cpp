// A custom report over its life: composed and saved by one version of the
// program, then, after a later version brings changed base reports, recreated
// at its first check from the sections of the new base reports, in the
// composed order, and used without a question afterwards.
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

void Base(const std::string& path, const std::string& tag, const std::string& cover, const std::string& estate) {
  std::ofstream(path) << "..version " << tag << "\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\n"
                      << "..section Cover\nPRINT \"" << cover << "\"\n..section Estate\nPRINT \"" << estate << "\"\n";
}

TEST(CustomReportLifecycle, ComposedSavedThenRecreatedFromNewBaseReports) {
  const std::string program = kel::test::ScratchFolder("custom-life-program") + "/";
  const std::string user = kel::test::ScratchFolder("custom-life-user") + "/";
  fs::create_directories(program + "Reports");
  const std::string plan = program + "Reports/Plan.win", estate = program + "Reports/Estate.win";
  Base(plan, "QUV2025.0", "old cover", "old plan estate");
  Base(estate, "QUV2025.0", "old estate cover", "old estate");
  const std::string custom = user + "Mine.win";
  {
    CScriptedMessages messages;
    CReportFiles files(messages, program, "QUV2025.0");
    files.SetUserReportFolders({user});
    CCustomizeReportModel model(files, messages);
    model.SetBaseReport("Estate.win");
    model.Add({1}, {});  // Estate
    model.SetBaseReport("Plan.win");
    model.Add({0}, {});  // Cover, after it
    ASSERT_TRUE(model.WriteCustomReport(custom));
    EXPECT_TRUE(messages.Texts().empty());
  }
  const std::string composed = ReadAll(custom);
  EXPECT_EQ(composed.rfind("..version QUV2025.0 custom\n", 0), 0u);
  EXPECT_LT(composed.find("old estate\""), composed.find("old cover\""));

  // The next version of the program with changed base reports.
  Base(plan, "QUV2026.0", "new cover", "new plan estate");
  Base(estate, "QUV2026.0", "new estate cover", "new estate");
  CScriptedMessages messages;
  CReportFiles files(messages, program, "QUV2026.0");
  files.SetUserReportFolders({user});
  messages.Answer(MsgResult::Yes);  // recreate it
  ASSERT_TRUE(files.CheckReportFile(custom));
  const std::string recreated = ReadAll(custom);
  EXPECT_EQ(recreated.rfind("..version QUV2026.0 custom\n#include <ReportCommon.inc>\n", 0), 0u) << recreated;
  EXPECT_NE(recreated.find("PRINT \"new estate\""), std::string::npos) << recreated;
  EXPECT_NE(recreated.find("PRINT \"new cover\""), std::string::npos) << recreated;
  EXPECT_EQ(recreated.find("old"), std::string::npos) << recreated;
  EXPECT_LT(recreated.find("new estate\""), recreated.find("new cover\""));
  EXPECT_EQ(recreated.find("new plan estate"), std::string::npos);
  // Current now: no question the next time.
  messages.Clear();
  EXPECT_TRUE(files.CheckReportFile(custom));
  EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
