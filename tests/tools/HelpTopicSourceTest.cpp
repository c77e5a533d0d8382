// The readable help topic sources: sections, aliases, names without topics,
// the "@@@" escape, line ends, and the errors that name file and line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/KelExceptions.h"
#include "views/CHyperText.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/HelpTopicSource.h"

namespace {

using kel::tools::CHelpTopicSection;
using kel::tools::ParseHelpTopicSource;

TEST(HelpTopicSource, SplitsSectionsWithTheirNamesAndTexts) {
  const std::string source =
      "# a comment\n"
      "\n"
      "@@ i.`CLIENT_FIRST_NAME i.`CLIENT_MI\r\n"
      " FIRST NAME\r\n"
      "@@@@ not a marker\n"
      "  \n"
      "\n"
      "@@ EMPTY\n"
      "@@- NO_TOPIC OTHER\n"
      "\n"
      "@@ LAST\n"
      "caf\xC3\xA9 <%= i %>";  // UTF-8, no final line feed
  const std::vector<CHelpTopicSection> sections = ParseHelpTopicSource(source, "t.topics");
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].names, (std::vector<std::string>{"i.`CLIENT_FIRST_NAME", "i.`CLIENT_MI"}));
  EXPECT_EQ(sections[0].text, " FIRST NAME\n@@@ not a marker\n");
  EXPECT_EQ(sections[0].line, 3);
  EXPECT_EQ(sections[1].text, "");
  EXPECT_TRUE(sections[1].hasTopic);
  EXPECT_FALSE(sections[2].hasTopic);
  EXPECT_EQ(sections[2].names, (std::vector<std::string>{"NO_TOPIC", "OTHER"}));
  EXPECT_EQ(sections[3].text, "caf\xE9 <%= i %>\n");
}

TEST(HelpTopicSource, RefusesDamagedSourcesNamingTheLine) {
  struct Case {
    const char* source;
    const char* where;
  };
  const Case cases[] = {
      {"text first\n@@ A\n", "t.topics:1:"},
      {"@@ A\n@@x B\n", "t.topics:2:"},
      {"@@ A\n@@\n", "t.topics:2:"},
      {"@@- A\ntext\n", "t.topics:2:"},
      {"@@ A\n\xE2\x82\xAC ok\n\xE4\xB8\x80 no\n", "t.topics:3:"},  // the euro sign exists in cp1252, a CJK character does not
      // templates: a block never closed, live fields that would not parse
      {"@@ A\nok\n<% if (x) {\n", "t.topics:3:"},
      {"@@ A\nok ~3,4`X,N\nbad ~3,4X,N\n", "t.topics:3:"},
      {"@@ A\n\n<% f(); %> ~3`X,N\n", "t.topics:3:"},
      {"@@ A\n~0,4`X,N\n", "t.topics:2:"},
      {"@@ A\n~1,4`X,\n", "t.topics:2:"},
      {"@@ A\n~1,4`,N\n", "t.topics:2:"},
      {"@@ A\nx~1,4`X,N~2,2`X\n", "t.topics:2:"},
  };
  for (const Case& c : cases) {
    try {
      ParseHelpTopicSource(c.source, "t.topics");
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const CArchiveException& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.where)) << e.what();
    }
  }
}

TEST(HelpTopicSource, FilesOfAFolderBuildADatabaseTheReaderReads) {
  const std::string folder = kel::test::ScratchFolder("help-source");
  std::ofstream(folder + "/b.topics") << "@@ B\nsecond\n";
  std::ofstream(folder + "/a.topics") << "@@ A\nfirst\n@@- GONE\n";
  std::ofstream(folder + "/notes.txt") << "not a topics file\n";
  ASSERT_EQ(kel::tools::ListHelpTopicFiles(folder), (std::vector<std::string>{folder + "/a.topics", folder + "/b.topics"}));

  kel::tools::CHelpDatabaseWriter writer;
  kel::tools::AddHelpTopicFiles(writer, {folder});
  EXPECT_EQ(writer.GetTopicCount(), 2u);
  EXPECT_EQ(writer.GetNameCount(), 3u);
  const std::vector<BYTE> bytes = writer.Build();
  std::ofstream(folder + "/out.hlp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  CHyperText help;
  ASSERT_TRUE(help.Open(nullptr, folder + "/out.hlp"));
  ASSERT_TRUE(help.FindTopic("B"));
  EXPECT_EQ(help.GetRawText(), "second\n");
  EXPECT_FALSE(help.FindTopic("GONE"));

  std::ofstream(folder + "/c.topics") << "\n@@ A\nagain\n";
  kel::tools::CHelpDatabaseWriter twice;
  try {
    kel::tools::AddHelpTopicFiles(twice, {folder});
    ADD_FAILURE() << "a repeated name was accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(std::string(e.what()), folder + "/c.topics:2: the help topic name A is given twice");
  }
}

}  // namespace
