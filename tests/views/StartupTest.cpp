// The start-up sequence on copies of the sample program folder with files
// missing or damaged: every file is tried, each failure is shown once with
// its full path, and start-up fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "views/CKelStartup.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const char* const kProgramFiles[] = {"QUVFRM1.DLL", "QUVFRM2.DLL", "QUVFRM3.DLL",
                                     "QUVDBS.DLL",  "QUVBASE.DLL", "QUVHELP.HLP"};

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs every case in its own process at once: one folder per case.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    m_folder = kel::test::ScratchFolder("startup_program_" + name) + "/";
    for (const char* name : kProgramFiles) fs::copy_file(kel::test::ProgramPath(name), m_folder + name);
    m_dataHome = kel::test::ScratchFolder("startup_data_" + name);
    setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }

  std::string m_folder;
  std::string m_dataHome;
  CScriptedMessages m_messages;
  CMemorySettings m_settings;
};

TEST_F(StartupTest, CompleteFolderLoadsEveryFileInOrder) {
  CKelStartup startup(m_folder, "Quv", m_messages, m_settings);
  ASSERT_TRUE(startup.Run());
  EXPECT_TRUE(m_messages.Texts().empty());
  const CProgramModules& modules = startup.GetModules();
  ASSERT_EQ(modules.GetFormLibraryCount(), 3u);
  EXPECT_EQ(modules.GetFormLibrary(2).GetPath(), m_folder + "QUVFRM3.DLL");
  ASSERT_EQ(modules.GetDataSetLibraryCount(), 1u);
  EXPECT_EQ(modules.GetDataSetName(0), "QUVDBS");
  EXPECT_NE(modules.GetBaseLibrary(), nullptr);
  EXPECT_EQ(modules.GetHelpFilePath(), m_folder + "QUVHELP.HLP");
  EXPECT_THROW(modules.GetFormLibrary(3), CInvalidArgException);
  EXPECT_EQ(startup.GetVersionTag(), "QUV2026.0");
  EXPECT_EQ(startup.GetFirstViewContext().Path(), "Data Entry\\F_GLOBAL");
  // The per-user folders exist after start-up.
  EXPECT_TRUE(fs::is_directory(m_dataHome + "/Quv/Clients"));
  EXPECT_TRUE(fs::is_directory(m_dataHome + "/Quv/Reports"));
}

struct BrokenCase {
  const char* label;
  std::vector<std::string> missing;
  std::vector<std::string> damaged;  // replaced by bytes that are no module
};

class StartupFailureTest : public StartupTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(StartupFailureTest, EveryFailingFileIsShownOnceAndStartupFails) {
  const BrokenCase& broken = GetParam();
  for (const std::string& name : broken.missing) fs::remove(m_folder + name);
  for (const std::string& name : broken.damaged) std::ofstream(m_folder + name, std::ios::binary) << "MZ not a module";
  CKelStartup startup(m_folder, "Quv", m_messages, m_settings);
  EXPECT_FALSE(startup.Run());

  // One message per failing file, in load order.
  std::vector<std::string> expected;
  for (const char* name : kProgramFiles) {
    bool fails = std::count(broken.missing.begin(), broken.missing.end(), name) +
                     std::count(broken.damaged.begin(), broken.damaged.end(), name) > 0;
    if (fails) expected.push_back("Cannot load " + m_folder + name);
  }
  EXPECT_EQ(m_messages.Texts(), expected);
  for (const auto& shown : m_messages.Messages()) {
    EXPECT_EQ(shown.buttons, MsgButtons::Ok);
    EXPECT_EQ(shown.icon, MsgIcon::None);
  }
  // Files after the failing ones were still loaded.
  std::size_t formsLoaded = 3;
  for (const std::string& name : broken.missing) formsLoaded -= name.starts_with("QUVFRM");
  for (const std::string& name : broken.damaged) formsLoaded -= name.starts_with("QUVFRM");
  EXPECT_EQ(startup.GetModules().GetFormLibraryCount(), formsLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, StartupFailureTest,
    testing::Values(BrokenCase{"SecondFormLibrary", {"QUVFRM2.DLL"}, {}},
                    BrokenCase{"FirstAndHelp", {"QUVFRM1.DLL", "QUVHELP.HLP"}, {}},
                    BrokenCase{"Everything", {"QUVFRM1.DLL", "QUVFRM2.DLL", "QUVFRM3.DLL", "QUVDBS.DLL", "QUVBASE.DLL", "QUVHELP.HLP"}, {}},
                    BrokenCase{"DamagedDataSet", {}, {"QUVDBS.DLL"}},
                    BrokenCase{"DamagedBaseAndMissingThird", {"QUVFRM3.DLL"}, {"QUVBASE.DLL"}}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.label; });

TEST_F(StartupTest, HelpDatabaseThatIsAFolderCannotBeLoaded) {
  fs::remove(m_folder + "QUVHELP.HLP");
  fs::create_directory(m_folder + "QUVHELP.HLP");
  CKelStartup startup(m_folder, "Quv", m_messages, m_settings);
  EXPECT_FALSE(startup.Run());
  EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Cannot load " + m_folder + "QUVHELP.HLP"});
}

TEST_F(StartupTest, NamedModulesAreCachedOnlyWhenTheyLoad) {
  CProgramModules modules;
  const CPeModule* first = modules.LoadLibraryCached(m_folder, "QUVBASE.DLL");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(modules.LoadLibraryCached(m_folder, "QUVBASE.DLL"), first);
  EXPECT_EQ(modules.LoadLibraryCached(m_folder, "PICTURES.DLL"), nullptr);
  std::ofstream(m_folder + "PICTURES.DLL", std::ios::binary) << "damaged";
  EXPECT_EQ(modules.LoadLibraryCached(m_folder, "PICTURES.DLL"), nullptr);
}

}  // namespace
