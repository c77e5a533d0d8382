// The profile's table and its validated readers: a fresh profile gives the
// defaults, a damaged or hand-edited one gives the defaults of the bad keys.
#include <gtest/gtest.h>

#include <set>

#include "platform/CMemorySettings.h"
#include "platform/KelExceptions.h"
#include "platform/SettingKeys.h"

using namespace kel;

TEST(SettingInt, ParsesWholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"0", 0},           {" 42 ", 42},      {"-2", -2},          {"+7", 7},
      {"2147483647", 2147483647},            {"-2147483648", -2147483647 - 1},
      {"2147483648", {}}, {"99999999999999999999", {}},           {"", {}},
      {"-", {}},          {"12abc", {}},     {"1.5", {}},         {"0x10", {}},
      {"1 2", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSettingInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SettingKeys, EveryKeyIsListedOnceAndItsDefaultIsValid) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const SettingKey& entry : AllSettingKeys()) {
    EXPECT_TRUE(seen.insert({entry.section, entry.key}).second) << entry.section << "/" << entry.key;
    if (entry.type == SettingType::Integer || entry.type == SettingType::Flag) {
      EXPECT_TRUE(IsValidSettingInt(entry, entry.defaultInt)) << entry.key;
    }
  }
  EXPECT_EQ(seen.size(), 39u);
  EXPECT_THROW(FindSettingKey("Settings", "zoomscale"), CInvalidArgException);
  EXPECT_THROW(FindSettingKey("Other", "Font"), CInvalidArgException);
}

TEST(SettingKeys, AFreshProfileGivesTheDefaults) {
  CMemorySettings fresh;
  struct Case {
    const char* section;
    const char* key;
    int expected;
  } cases[] = {
      {"Settings", "AutosaveInterval", 0}, {"Settings", "ZoomScale", -1},    {"Settings", "FormTreeWidth", 160},
      {"Settings", "maximize", 0},         {"Settings", "top", 0},           {"GridLayout", "FontSize", 120},
      {"GridLayout", "RowHeight", 120},    {"GridLayout", "Lines", 1},       {"EditLayout", "FontSize", 120},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadIntSetting(fresh, c.section, c.key), c.expected) << c.key;
  EXPECT_EQ(ReadTextSetting(fresh, "GridLayout", "Font"), "Arial");
  EXPECT_EQ(ReadTextSetting(fresh, "EditLayout", "Font"), "Arial");
  EXPECT_EQ(ReadTextSetting(fresh, "User", "Email"), "");
  EXPECT_EQ(ReadTextSetting(fresh, "Settings", "Footer"), "2,1,NUMBER,DTG");
}

TEST(SettingKeys, DamagedValuesGiveTheDefault) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    int expected;
  } cases[] = {
      {"Settings", "ZoomScale", "150", 150},           {"Settings", "ZoomScale", "-2", -2},
      {"Settings", "ZoomScale", "25", 25},             {"Settings", "ZoomScale", "200", 200},
      {"Settings", "ZoomScale", "24", -1},             {"Settings", "ZoomScale", "201", -1},
      {"Settings", "ZoomScale", "0", -1},              {"Settings", "ZoomScale", "-3", -1},
      {"Settings", "ZoomScale", "big", -1},            {"Settings", "FormTreeWidth", "-5", 160},
      {"Settings", "FormTreeWidth", "0", 0},           {"Settings", "FormTreeWidth", "99999", 160},
      {"Settings", "AutosaveInterval", "999", 999},    {"Settings", "AutosaveInterval", "1000", 0},
      {"Settings", "AutosaveInterval", "-1", 0},       {"Settings", "AutosaveInterval", "5 min", 0},
      {"Settings", "maximize", "7", 1},                {"Settings", "maximize", "yes", 0},
      {"Settings", "top", "-200", -200},               {"Settings", "right", "2147483647", 0},
      {"GridLayout", "FontSize", "0", 120},            {"GridLayout", "FontSize", "-90", 120},
      {"GridLayout", "RowHeight", "0", 0},             {"GridLayout", "RowHeight", "-1", 120},
      {"GridLayout", "Lines", "0", 0},                 {"GridLayout", "Lines", "", 1},
      {"EditLayout", "FontSize", "100000", 120},
  };
  for (const Case& c : cases) {
    CMemorySettings settings;
    settings.Preset(c.section, c.key, c.stored);
    EXPECT_EQ(ReadIntSetting(settings, c.section, c.key), c.expected) << c.key << "=" << c.stored;
  }
}

TEST(SettingKeys, FaceNamesMustFitAFontDescription) {
  CMemorySettings settings;
  settings.Preset("GridLayout", "Font", "");
  EXPECT_EQ(ReadTextSetting(settings, "GridLayout", "Font"), "Arial");
  settings.Preset("GridLayout", "Font", std::string(32, 'x'));
  EXPECT_EQ(ReadTextSetting(settings, "GridLayout", "Font"), "Arial");
  settings.Preset("GridLayout", "Font", std::string(31, 'x'));
  EXPECT_EQ(ReadTextSetting(settings, "GridLayout", "Font"), std::string(31, 'x'));
}

TEST(SettingKeys, TextsAreCp1252InTheProgramAndUtf8InTheProfile) {
  CMemorySettings settings;
  WriteTextSetting(settings, "User", "Name", "Ren\xE9");
  EXPECT_EQ(settings.ReadText("User", "Name"), "Ren\xC3\xA9");
  EXPECT_EQ(ReadTextSetting(settings, "User", "Name"), "Ren\xE9");
  // Folders are paths: the file system's bytes, never converted.
  WriteTextSetting(settings, "Settings", "ClientsDirectory", "/home/r\xC3\xA9/\xE2\x82\xAC");
  EXPECT_EQ(ReadTextSetting(settings, "Settings", "ClientsDirectory"), "/home/r\xC3\xA9/\xE2\x82\xAC");
}

TEST(SettingKeys, ReadersRefuseAKeyOfTheOtherType) {
  CMemorySettings settings;
  EXPECT_THROW(ReadIntSetting(settings, "GridLayout", "Font"), CInvalidArgException);
  EXPECT_THROW(ReadTextSetting(settings, "Settings", "ZoomScale"), CInvalidArgException);
  EXPECT_THROW(WriteIntSetting(settings, "User", "Name", 1), CInvalidArgException);
  EXPECT_TRUE(settings.Writes().empty());
}
