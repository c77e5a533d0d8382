// The profile file over wxFileConfig: values come back as written, the file
// is private, a write keeps what another copy wrote, and a damaged or
// hand-edited file reads as defaults without a message.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/CFrameSettings.h"
#include "platform/SettingKeys.h"
#include "shell/CWxConfigSettings.h"
#include "tests/support/TestPaths.h"

namespace {

class ConfigSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    m_folder = kel::test::ScratchFolder("ConfigSettings-" + name);
    m_path = m_folder + "/config/Taviq Systems/Quvaro.conf";
  }
  void WriteRaw(const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path());
    std::ofstream(m_path, std::ios::binary) << bytes;
  }
  std::string m_folder;
  std::string m_path;
};

int ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

}  // namespace

TEST_F(ConfigSettingsTest, ValuesComeBackAsWritten) {
  const char* texts[] = {
      "plain", "", "  leading and trailing  ", "quote \" and backslash \\ and \\n", "line\nbreak\ttab",
      "$HOME and ${PATH}", "a=b # not a comment ; nor this", "[not a section]", "caf\xC3\xA9 \xE2\x82\xAC",
  };
  {
    CWxConfigSettings settings(m_path);
    int i = 0;
    for (const char* text : texts) settings.WriteText("User", "Text" + std::to_string(i++), text);
    settings.WriteInt("Settings", "ZoomScale", -2);
  }
  CWxConfigSettings again(m_path);
  int i = 0;
  for (const char* text : texts) EXPECT_EQ(again.ReadText("User", "Text" + std::to_string(i++)), text);
  EXPECT_EQ(again.ReadInt("Settings", "ZoomScale"), -2);
  EXPECT_EQ(again.ReadText("User", "Missing"), std::nullopt);
  EXPECT_EQ(again.ReadText("Other", "Text0"), std::nullopt);
}

TEST_F(ConfigSettingsTest, TheFileIsPrivateAndNoTemporaryFileIsLeft) {
  CWxConfigSettings settings(m_path);
  EXPECT_FALSE(std::filesystem::exists(m_path));  // opening writes nothing
  settings.WriteText("User", "Name", "Jo");
  EXPECT_EQ(ModeOf(m_path), 0600);
  EXPECT_EQ(ModeOf(m_folder + "/config/Taviq Systems"), 0700);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/config/Taviq Systems")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(ConfigSettingsTest, AWriteKeepsWhatAnotherCopyWrote) {
  CWxConfigSettings first(m_path);
  CWxConfigSettings second(m_path);
  first.WriteInt("Settings", "FormTreeWidth", 200);
  second.WriteInt("Settings", "ZoomScale", 75);
  CWxConfigSettings third(m_path);
  EXPECT_EQ(third.ReadInt("Settings", "FormTreeWidth"), 200);
  EXPECT_EQ(third.ReadInt("Settings", "ZoomScale"), 75);
}

// The recent-file list is stored as one write of several keys: each comes
// back as written (a byte that is not UTF-8 as its cp1252 character, an
// empty text as empty) and what another copy wrote stays.
TEST_F(ConfigSettingsTest, SeveralKeysWrittenAtOnceComeBackAndKeepTheOthers) {
  CWxConfigSettings first(m_path);
  CWxConfigSettings second(m_path);
  first.WriteInt("Settings", "FormTreeWidth", 200);
  second.WriteTexts("Recent File List", {{"File1", "/a/Sample.kel"}, {"File2", "/b/Jos\xE9.kel"}, {"File3", ""}});
  CWxConfigSettings third(m_path);
  EXPECT_EQ(third.ReadInt("Settings", "FormTreeWidth"), 200);
  EXPECT_EQ(third.ReadText("Recent File List", "File1"), "/a/Sample.kel");
  EXPECT_EQ(third.ReadText("Recent File List", "File2"), "/b/Jos\xC3\xA9.kel");
  EXPECT_EQ(third.ReadText("Recent File List", "File3"), "");
  EXPECT_FALSE(third.ReadText("Recent File List", "File4"));
}

TEST_F(ConfigSettingsTest, DamagedFilesReadAsDefaults) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xFF);
  const std::string files[] = {
      garbage,
      std::string("\0\0\0\0[Settings]\nZoomScale=\0", 26),
      "[Settings\nZoomScale=150\n",
      "[Settings]\nZoomScale\n=\n==\nFormTreeWidth=-40\nAutosaveInterval=1e9\n",
      "[Settings]\nZoomScale=\"unterminated\n[GridLayout]\nFontSize=abc\n",
      "[]\n[a/b]\n[Settings]]\n=value\n =x\nkey with space=1\n[Settings]\nFormTreeWidth\\=5\n\\=\n",
      "[Settings]\r\nZoomScale=150\r\nFormTreeWidth=1e3\r\n[GridLayout]\r\nFontSize=\"120\r\n",
      std::string(2 << 20, 'x'),  // far larger than any profile
  };
  for (const std::string& bytes : files) {
    WriteRaw(bytes);
    CWxConfigSettings settings(m_path);
    CFrameSettings frame = CFrameSettings::Load(settings);
    EXPECT_TRUE(frame.zoomScale == -1 || frame.zoomScale == 150) << frame.zoomScale;
    EXPECT_EQ(frame.formTreeWidth, 160);
    EXPECT_EQ(frame.gridFontSize, 120);
    EXPECT_EQ(kel::ReadIntSetting(settings, "Settings", "AutosaveInterval"), 0);
    // And the file can be written again.
    frame.SetZoomScale(settings, 50);
    EXPECT_EQ(CFrameSettings::Load(CWxConfigSettings(m_path)).zoomScale, 50);
  }
}

TEST_F(ConfigSettingsTest, AHandEditInLatin1IsReadAsLatin1) {
  WriteRaw("[User]\nName=Ren\xE9\n");
  CWxConfigSettings settings(m_path);
  EXPECT_EQ(settings.ReadText("User", "Name"), "Ren\xC3\xA9");
  EXPECT_EQ(kel::ReadTextSetting(settings, "User", "Name"), "Ren\xE9");
}

// Groups named again (in any case), lines ended by a lone CR and repeated
// keys: read as the parser reads them, without its assertion (which would
// stop the start with a dialog), and written back as one group each.
TEST_F(ConfigSettingsTest, RepeatedGroupsAndLoneCrLinesAreMerged) {
  struct Case {
    const char* what;
    const char* bytes;
    int zoom;
    int tree;
    int font;
  };
  const Case cases[] = {
      {"group twice", "[Settings]\nZoomScale=150\n[GridLayout]\nFontSize=90\n[Settings]\nFormTreeWidth=200\n", 150, 200, 90},
      {"group twice in other cases", "[settings]\nZoomScale=150\n[SETTINGS]\nFormTreeWidth=200\n", 150, 200, 120},
      {"lone CR line ends", "[Settings]\rZoomScale=150\r[GridLayout]\rFontSize=90\r[Settings]\rFormTreeWidth=200\r", 150, 200, 90},
      {"lone CR inside a value", "[GridLayout]\nFont=Arial\r[Settings]\rZoomScale=150\n", 150, 160, 120},
      {"mixed line ends", "[Settings]\r\nZoomScale=150\r[Settings]\nFormTreeWidth=200\r\n", 150, 200, 120},
      {"key twice", "[Settings]\nZoomScale=150\nzoomscale=75\nZoomScale=50\n", 150, 160, 120},
  };
  for (const Case& c : cases) {
    WriteRaw(c.bytes);
    CWxConfigSettings settings(m_path);
    CFrameSettings frame = CFrameSettings::Load(settings);
    EXPECT_EQ(frame.zoomScale, c.zoom) << c.what;
    EXPECT_EQ(frame.formTreeWidth, c.tree) << c.what;
    EXPECT_EQ(frame.gridFontSize, c.font) << c.what;
    frame.SetGridLines(settings, 0);
    std::ifstream in(m_path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.find('\r'), std::string::npos) << c.what;
    std::size_t groups = 0;
    for (std::size_t at = 0; (at = written.find("ettings]", at)) != std::string::npos; ++at) ++groups;
    EXPECT_EQ(groups, 1u) << c.what << ":\n" << written;
    EXPECT_EQ(CFrameSettings::Load(CWxConfigSettings(m_path)).zoomScale, c.zoom) << c.what;
  }
}

// A FIFO, a device or a folder where the file belongs is not read (a FIFO
// would block the start); the profile reads as defaults.
TEST_F(ConfigSettingsTest, ASpecialFileIsNotRead) {
  std::filesystem::create_directories(std::filesystem::path(m_path).parent_path());
  ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  EXPECT_EQ(CFrameSettings::Load(CWxConfigSettings(m_path)).zoomScale, -1);
  std::filesystem::remove(m_path);
  std::filesystem::create_symlink("/dev/zero", m_path);
  EXPECT_EQ(CFrameSettings::Load(CWxConfigSettings(m_path)).zoomScale, -1);
}

// The failures are made by the file system's own rules, which bind root too:
// a folder that is a regular file, and a file-size limit.
TEST_F(ConfigSettingsTest, AFailedWriteIsReportedOnceAndLeavesTheOldFile) {
  const std::string blocker = m_folder + "/not a folder";
  std::ofstream(blocker) << "a file";
  CWxConfigSettings settings(blocker + "/Quvaro.conf");
  std::vector<std::string> reports;
  settings.SetWriteFailureHandler([&](const std::string& message) { reports.push_back(message); });
  settings.WriteInt("Settings", "ZoomScale", 150);
  settings.WriteInt("Settings", "ZoomScale", 75);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "The settings cannot be saved to \"" + blocker + "/Quvaro.conf\": Not a directory.");

  {
    CWxConfigSettings first(m_path);
    first.WriteInt("Settings", "ZoomScale", 75);
  }
  CWxConfigSettings limited(m_path);
  limited.SetWriteFailureHandler([&](const std::string& message) { reports.push_back(message); });
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 8;  // smaller than the profile
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  limited.WriteInt("Settings", "ZoomScale", 150);
  const bool saved = limited.Save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[1].find("File too large"), std::string::npos) << reports[1];
  EXPECT_EQ(CWxConfigSettings(m_path).ReadInt("Settings", "ZoomScale"), 75);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_path).parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file left
  limited.WriteInt("Settings", "ZoomScale", 50);  // a success re-arms the report
  EXPECT_EQ(CWxConfigSettings(m_path).ReadInt("Settings", "ZoomScale"), 50);
}

TEST_F(ConfigSettingsTest, KeysWithAPathSeparatorAreRefused) {
  CWxConfigSettings settings(m_path);
  EXPECT_ANY_THROW(settings.WriteText("Settings/..", "x", "y"));
  EXPECT_ANY_THROW(settings.ReadText("Settings", "a/b"));
}

namespace {

std::string Base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::string bytes;
  int bits = 0;
  int buffer = 0;
  for (char c : text) {
    int v = value(c);
    if (v < 0) continue;
    buffer = (buffer << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace

// Bytes that are not UTF-8 (a hand edit in Latin-1, a damaged file) are read
// as cp1252 characters, and the profile is written again without the
// writer's assertion, keeping every other key and group.
TEST_F(ConfigSettingsTest, BytesThatAreNotUtf8ReadAndWriteCleanly) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string read;  // UTF-8, as ReadText gives it
  };
  const Case cases[] = {
      {"Latin-1 name", "Jos\xE9", "Jos\xC3\xA9"},
      {"lone continuation bytes", "a\x80\xBF", "a\xE2\x82\xAC\xC2\xBF"},
      {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\xA4\xAA\x8C", "\xC3\xB4\xC2\xA4\xC2\xAA\xC5\x92"},
      {"valid UTF-8 beside them", "S\xC3\xA3o \xE9", "S\xC3\xA3o \xC3\xA9"},
  };
  for (const Case& c : cases) {
    WriteRaw("[Settings]\nZoomScale=150\n[Recent\\ File\\ List]\nFile1=/home/a/Sample.kel\n[User]\nName=" + c.bytes +
             "\nEmail=ann@example.com\n");
    {
      CWxConfigSettings settings(m_path);
      EXPECT_EQ(settings.ReadText("User", "Name"), c.read) << c.what;
      settings.WriteText("User", "Phone", "555-0100");  // re-reads and writes the whole file
      settings.WriteText("User", "Name2", c.bytes);     // and a value that is not UTF-8 itself
    }
    CWxConfigSettings again(m_path);
    EXPECT_EQ(again.ReadText("User", "Name"), c.read) << c.what;
    EXPECT_EQ(again.ReadText("User", "Name2"), c.read) << c.what;
    EXPECT_EQ(again.ReadText("User", "Email"), "ann@example.com") << c.what;
    EXPECT_EQ(again.ReadText("User", "Phone"), "555-0100") << c.what;
    EXPECT_EQ(again.ReadInt("Settings", "ZoomScale"), 150) << c.what;
    EXPECT_EQ(again.ReadText("Recent File List", "File1"), "/home/a/Sample.kel") << c.what;
  }
}

// The input on which the settings fuzzer found the writer's assertion.
TEST_F(ConfigSettingsTest, TheFuzzersProfileIsWrittenAgain) {
  WriteRaw(Base64Decode(
      "W1NldHRpbmdzXQpab29tU2EwbDAxZWM9CkZvcm1UcmVlV2lkdGg9MTYwCkNsaWVudHNEaXJlY3Rvcnk9L2hvbWUvYQBubi9DbGllbnRzCkZvb3Rl"
      "cj0yLDEsTlVNQkVSLERURwptYXhpbWl6dD00NTAKW0dyaWRMYXlvdXRdCkZvbnQ9QXJpYWxib3R0b21pemU9MTJHcmlkTGF5b3V0XQpGb250PUFy"
      "aWFsCkZvbnVTaXplPTEyMApSb3dIZWlnaHQ9MTIwCkxpbj0x9KSqjGVyXQpOYW1lPUFubiBMZWUKRW1haWw9YW5uQGV4YW1wbGUuY29tCg=="));
  CWxConfigSettings settings(m_path);
  EXPECT_EQ(settings.ReadText("GridLayout", "Lin"), "1\xC3\xB4\xC2\xA4\xC2\xAA\xC5\x92" "er]");
  EXPECT_EQ(settings.ReadText("GridLayout", "Name"), "Ann Lee");
  EXPECT_EQ(settings.ReadText("Settings", "Footer"), "2,1,NUMBER,DTG");
  EXPECT_TRUE(settings.Save());
  CWxConfigSettings again(m_path);
  EXPECT_EQ(again.ReadText("GridLayout", "Email"), "ann@example.com");
  EXPECT_EQ(again.ReadInt("Settings", "FormTreeWidth"), 160);
}

// Every group the program writes, in the spelling wxFileConfig gives it and
// in other cases, keeps its keys through a load and a save: the recent-file
// list was lost at every start when its escaped header was dropped.
TEST_F(ConfigSettingsTest, TheProgramsGroupsSurviveALoadAndASave) {
  std::vector<std::string> groups = {"Recent File List"};
  for (const kel::SettingKey& key : kel::AllSettingKeys())
    if (std::find(groups.begin(), groups.end(), key.section) == groups.end()) groups.push_back(key.section);
  auto swapCase = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
    return text;
  };
  {
    CWxConfigSettings settings(m_path);
    for (const std::string& group : groups) settings.WriteText(group, "Probe", group);
  }
  for (int pass = 0; pass < 2; ++pass) {
    CWxConfigSettings settings(m_path);
    for (const std::string& group : groups) {
      EXPECT_EQ(settings.ReadText(group, "Probe"), group) << "pass " << pass;
      EXPECT_EQ(settings.ReadText(swapCase(group), "probe"), group) << "pass " << pass;
    }
    settings.WriteText(swapCase(groups.back()), "Pass", std::to_string(pass));
  }
  std::ifstream in(m_path, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("[Recent\\ File\\ List]\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("ecent\\ file"), std::string::npos) << written;
}
