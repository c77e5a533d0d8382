// Choice lists: the ChoiceSpec grammar as a table of specifications with the
// codes, descriptions and translation they give; variable items read from a
// scripted document; codes and descriptions translated both ways.
#include <gtest/gtest.h>

#include <map>

#include "document/CChoiceTable.h"

namespace {

// A document of named texts; ids are positions + 1, reads are counted.
class FakeDocument : public IChoiceDocument {
 public:
  void Set(const std::string& name, const std::string& text) {
    auto [it, added] = m_ids.try_emplace(name, static_cast<VariableId>(m_texts.size() + 1));
    if (added) m_texts.push_back(text);
    else m_texts[it->second - 1] = text;
  }
  VariableId FindData(const std::string& name) override {
    auto it = m_ids.find(name);
    return it == m_ids.end() ? 0 : it->second;
  }
  std::string GetString(VariableId id) override {
    ++reads;
    return m_texts.at(id - 1);
  }
  int reads = 0;

 private:
  std::map<std::string, VariableId> m_ids;
  std::vector<std::string> m_texts;
};

using Texts = std::vector<std::string>;

struct SpecCase {
  const char* spec;
  Texts codes;
  Texts descriptions;
  bool translated;
};

class ChoiceSpecGrammar : public testing::TestWithParam<SpecCase> {
 protected:
  ChoiceSpecGrammar() {
    doc.Set("CLIENT_FIRST_NAME", "Ann");
    doc.Set("SPOUSE_FIRST_NAME", "");
    for (int i = 0; i < 3; ++i) doc.Set("CHILD_NAME[" + std::to_string(i) + "]", i == 1 ? "" : "Kid" + std::to_string(i));
  }
  FakeDocument doc;
};

TEST_P(ChoiceSpecGrammar, GivesCodesAndDescriptions) {
  const SpecCase& c = GetParam();
  CChoiceTable table(&doc, "", c.spec);
  EXPECT_EQ(table.GetCodes(), c.codes) << c.spec;
  EXPECT_EQ(table.GetDescriptions(), c.descriptions) << c.spec;
  EXPECT_EQ(table.IsTranslated() != FALSE, c.translated) << c.spec;
}

const SpecCase kSpecs[] = {
    {"MF;Male,Female", {"M", "F"}, {"Male", "Female"}, true},
    {"MF", {"M", "F"}, {"M", "F"}, true},                            // no ';': codes describe themselves
    {"123;Single", {"1", "2", "3"}, {"Single", "2", "3"}, true},    // three codes, one description
    {"YN;Yes,No,Maybe", {"Y", "N"}, {"Yes", "No", "Maybe"}, true},  // more descriptions than codes
    {"AB;First,;Ignored", {"A", "B"}, {"First", "B"}, true},        // an item beginning with ';' ends the list
    {"AB;,Second", {"A", "B"}, {"", "Second"}, true},               // an empty item is an empty description
    {"AB;", {"A", "B"}, {"A", "B"}, true},
    {";;Any,Text", {}, {"Any", "Text"}, false},                     // untranslated
    {"XY;;Ex,Why", {"X", "Y"}, {"Ex", "Why"}, false},
    {"C;`CLIENT_FIRST_NAME", {"C"}, {"Ann"}, true},
    {"CS;`CLIENT_FIRST_NAME's,`SPOUSE_FIRST_NAME's", {"C", "S"}, {"Ann's", ""}, true},  // suffix only with text
    {";;`CLIENT_FIRST_NAME (client)", {}, {"Ann (client)"}, false},
    {";;`CHILD_NAME[0-2]", {}, {"Kid0", "", "Kid2"}, false},
    {";;`CHILD_NAME[2-0]", {}, {}, false},                          // empty range
    {";;`UNKNOWN_NAME", {}, {""}, false},                           // unknown variables read empty
    {"12;`CHILD_NAME[1-1],Two", {"1", "2"}, {"", "Two"}, true},
    {";", {}, {}, true},
};
INSTANTIATE_TEST_SUITE_P(Specs, ChoiceSpecGrammar, testing::ValuesIn(kSpecs));

TEST(CChoiceTable, OnlyFieldsWithAListParseTheirSpecification) {
  EXPECT_TRUE(CChoiceTable::HasChoiceList("", "MF;Male,Female"));
  EXPECT_TRUE(CChoiceTable::HasChoiceList("@_)", "MF;Male,Female"));
  EXPECT_FALSE(CChoiceTable::HasChoiceList("#,##0", "MF;Male,Female"));
  EXPECT_FALSE(CChoiceTable::HasChoiceList("", ""));
  CChoiceTable numeric(nullptr, "#,##0", ">=100");
  EXPECT_TRUE(numeric.GetCodes().empty());
  EXPECT_TRUE(numeric.GetSpec().empty());
}

TEST(CChoiceTable, VariableItemsRecordTheirIdsAndReparse) {
  FakeDocument doc;
  doc.Set("CHILD_NAME[0]", "Amy");
  doc.Set("CHILD_NAME[1]", "Ben");
  doc.Set("HOME_STATE", "OH");
  CChoiceTable table(&doc, "", "AB;`CHILD_NAME[0-1]");
  EXPECT_TRUE(table.ReferencesVariable(doc.FindData("CHILD_NAME[1]")));
  EXPECT_FALSE(table.ReferencesVariable(doc.FindData("HOME_STATE")));
  doc.Set("CHILD_NAME[1]", "Bea");
  table.Reparse();
  EXPECT_EQ(table.GetDescriptions(), (Texts{"Amy", "Bea"}));
  EXPECT_EQ(table.GetVariableIds().size(), 2u);
}

TEST(CChoiceTable, EmptyAccountListsShowTheirPlaceholder) {
  FakeDocument doc;
  for (int i = 0; i < 60; ++i) doc.Set("ACCOUNT_NAME[" + std::to_string(i) + "]", "");
  CChoiceTable names(&doc, "", ";;`ACCOUNT_NAME[0-59]");
  ASSERT_EQ(names.GetDescriptions().size(), 60u);
  EXPECT_EQ(names.GetDescriptions()[0], "<Enter account names on CQ3>");
  CChoiceTable numbers(&doc, "", ";;`ACCOUNT_NUMBER[0-59]");
  EXPECT_EQ(numbers.GetDescriptions()[0], "<Enter account numbers on CQ3>");
  doc.Set("ACCOUNT_NAME[7]", "Brokerage");
  names.Reparse();
  EXPECT_EQ(names.GetDescriptions()[0], "");
  CChoiceTable plain(&doc, "", "AB;,,");  // empty plain descriptions stay empty
  EXPECT_EQ(plain.GetDescriptions(), (Texts{"", ""}));
}

TEST(CChoiceTable, RangesAreBounded) {
  FakeDocument doc;
  CChoiceTable table(&doc, "", ";;`X[0-999999999]");
  EXPECT_EQ(table.GetDescriptions().size(), static_cast<std::size_t>(CChoiceTable::kMaxRangeItems));
}

TEST(CChoiceTable, TranslatesCodesAndDescriptions) {
  CChoiceTable table(nullptr, "", "1234;Single,Married filing jointly,Married filing separately,Head of household");
  EXPECT_EQ(table.GetDescription("2"), "Married filing jointly");
  EXPECT_EQ(table.GetDescription("9"), "");
  EXPECT_EQ(table.GetCode("Head of household"), "4");
  EXPECT_EQ(table.GetCode("head OF household"), "4");
  EXPECT_EQ(table.GetCode("Widow"), "");
  EXPECT_EQ(table.GetCode(""), "");
  const ChoiceListLines list = table.GetListLines();
  EXPECT_FALSE(list.codeMode);
  EXPECT_EQ(list.lines.size(), 4u);
}

TEST(CChoiceTable, UntranslatedTablesKeepWhatWasTyped) {
  CChoiceTable table(nullptr, "", "MF;;Male,Female");
  EXPECT_EQ(table.GetCode("Male"), "Male");
  EXPECT_EQ(table.GetDescription("M"), "M");
  const ChoiceListLines list = table.GetListLines();
  EXPECT_TRUE(list.codeMode);
  EXPECT_EQ(list.lines, (Texts{"M - Male", "F - Female"}));
}

TEST(CChoiceTable, DescriptionsPastTheLastCodeHaveNoCode) {
  CChoiceTable table(nullptr, "", "Y;Yes,No");
  EXPECT_EQ(table.GetCode("No"), "");
  CChoiceTable untranslated(nullptr, "", "Y;;Yes,No");
  EXPECT_EQ(untranslated.GetListLines().lines, (Texts{"Y - Yes", "No"}));
}

}  // namespace
