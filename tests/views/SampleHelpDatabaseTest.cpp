// The sample QUVHELP.HLP as the build writes it into the program folder: the
// program's reader opens it, finds the form and field topics, and every
// variable its field topics and live fields name is in the sample dictionary.
#include <gtest/gtest.h>

#include <regex>

#include "document/CDataDictionary.h"
#include "platform/ProgramFolder.h"
#include "views/CFormDef.h"
#include "views/CHyperText.h"
#include "views/HelpDatabaseFormat.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

class SampleHelpDatabase : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_help.Open(nullptr, kel::test::ProgramPath(kel::kHelpDatabase))) << m_help.GetLastProblem(); }
  CHyperText m_help;
};

TEST_F(SampleHelpDatabase, HoldsTheGlobalFormAndItsFieldTopics) {
  const char* names[] = {"globalInclude", "F_GLOBAL", "i.`CLIENT_FIRST_NAME", "i.`CLIENT_LAST_NAME", "i.`CLN_BIRTH_DATE",
                         "i.`SPOUSE_FIRST_NAME", "i.`SPS_BIRTH_DATE", "i.`FILING_STATUS", "i.`HOME_STATE", "i.`CHILD_NAME[4]",
                         // F1 on a datasheet: the itemization, or LAYOUT.Column_Heading
                         "INVESTMENTS2", "Investments.Units", "Investments.Date_Purchased", "INSURANCE",
                         "Insurance.Face_Amount", "Insurance.Cash_Value_Growth"};
  for (const char* name : names) {
    EXPECT_TRUE(m_help.LoadTopic(name)) << name << ": " << m_help.GetLastProblem();
    EXPECT_FALSE(m_help.GetRawText().empty()) << name;
  }
}

TEST_F(SampleHelpDatabase, EveryFieldTopicAndLiveFieldNamesAKnownVariable) {
  const std::vector<keltools::CompiledResource> files = keltools::ReadManifest(kel::test::BinaryPath("sample/dbs/QUVDBS.manifest"));
  CDataDictionary dictionary("QUVDBS", keltools::AsDictionaryResources(files));
  // NAME or NAME[i] / NAME[k]: the index placeholder stands for element 0.
  const std::regex variable(R"(([A-Z][A-Z0-9_]*)(\[(i|[0-9]+)\])?)");
  const std::regex liveField("~[0-9]+,[0-9]+`([^,]*),");
  auto known = [&](const std::string& text) {
    std::smatch m;
    if (!std::regex_match(text, m, variable)) return false;
    const int element = m[3].matched && m[3] != "i" ? std::stoi(m[3]) : 0;
    return dictionary.Lookup(m[1].str(), element) != 0;
  };
  const int count = m_help.GetIndexNameCount();
  ASSERT_GT(count, 10);
  for (int n = 0; n < count; ++n) {
    ASSERT_TRUE(m_help.LoadTopicByIndex(n)) << n << ": " << m_help.GetLastProblem();
    const std::string& name = m_help.GetTopicName();
    if (name.starts_with(kel::kHelpFieldTopicPrefix)) {
      EXPECT_TRUE(known(name.substr(kel::kHelpFieldTopicPrefix.size()))) << name;
    }
    const std::string& text = m_help.GetRawText();
    for (std::sregex_iterator it(text.begin(), text.end(), liveField), end; it != end; ++it)
      EXPECT_TRUE(known((*it)[1])) << name << " shows " << (*it)[1];
  }
}

// Every sample form has its help page, and every field of every form finds
// its field topic the way the help view looks for it (NAME[k] falling back
// to NAME[i]).
TEST_F(SampleHelpDatabase, EveryFormAndEveryFieldHasItsTopic) {
  int forms = 0;
  int fields = 0;
  for (const char* library : {"QUVFRM1", "QUVFRM2", "QUVFRM3"}) {
    const std::string manifest = kel::test::BinaryPath(std::string("sample/forms/") + library + "/" + library + ".manifest");
    for (const keltools::CompiledResource& resource : keltools::ReadManifest(manifest)) {
      if (resource.type != "FORM_DEF") continue;
      ++forms;
      EXPECT_TRUE(m_help.LoadTopic(resource.name)) << "form " << resource.name;
      const CFormDef form = CFormDef::Read(resource.bytes, resource.name);
      for (const FrField* field : form.GetFields()) {
        ++fields;
        const std::string topic = std::string(kel::kHelpFieldTopicPrefix) + field->dataName;
        EXPECT_TRUE(m_help.LoadTopic(topic)) << resource.name << ": " << topic;
      }
    }
  }
  EXPECT_GE(forms, 19);
  EXPECT_GE(fields, 200);
}

}  // namespace
