// Help lines as the help view shows them: markup hidden, links found and
// highlighted where a click finds them, DOS line-drawing characters mapped,
// and live fields filled in with the sample document's values, fitted to
// their width.  Field definitions that do not parse give the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CEvalStacks.h"
#include "views/CHyperText.h"
#include "tests/views/FormFixture.h"

namespace {

// Columns count from 0 in the visible text, after the markup has been removed, so they compare
// directly with CCrossRef and with a click position.
struct Link {
  int column;
  int length;
  const char* target;
};

struct DisplayCase {
  const char* line;
  const char* visible;
  const char* linkMask;  // '1' where the attribute is the link's
  std::vector<Link> links;
};

class HelpDisplayLine : public testing::TestWithParam<DisplayCase> {};

TEST_P(HelpDisplayLine, ShowsTheVisibleTextAndItsLinks) {
  const DisplayCase& c = GetParam();
  CHyperText help;
  help.SetText(c.line);
  std::string text;
  std::vector<BYTE> attributes;
  const int length = help.GetDisplayLine(0, text, attributes);
  ASSERT_EQ(length, static_cast<int>(text.size()));
  EXPECT_EQ(text, c.visible);
  std::string mask;
  // Any attribute other than the link's or 0 turns into '?' and fails the comparison. The mask
  // also proves that there is one attribute for each visible character.
  for (BYTE a : attributes) mask += a == CHyperText::kLinkAttribute ? '1' : a == 0 ? '0' : '?';
  EXPECT_EQ(mask, c.linkMask);
  // Fatal on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(help.GetCrossRefs().size(), c.links.size());
  for (std::size_t i = 0; i < c.links.size(); ++i) {
    const CCrossRef& ref = help.GetCrossRefs()[i];
    EXPECT_EQ(ref.column, c.links[i].column) << i;
    EXPECT_EQ(ref.length, c.links[i].length) << i;
    EXPECT_EQ(ref.target, c.links[i].target) << i;
    // A click finds the link on every column of its text and nowhere beside it.
    for (int col = ref.column; col < ref.column + ref.length; ++col) {
      const CCrossRef* found = help.FindCrossRef(0, col);
      ASSERT_NE(found, nullptr) << col;
      EXPECT_EQ(found->target, ref.target);
    }
    EXPECT_EQ(help.FindCrossRef(1, ref.column), nullptr);
  }
}

// A target stands hidden between two \v marks and the link covers the word before it. A \a moves
// the start back over several words, so "See the totals" gives length 14. In the third case the
// hidden targets take no columns: "Total" starts at 2 and "X Y" at 9. An empty or unclosed target
// makes no link, and '~' hides the rest of the line with any link in it. Line-drawing characters
// map one to one, which keeps the columns in step.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpDisplayLine,
    testing::Values(
        DisplayCase{"Total\\vTOTAL_HELP\\v", "Total", "11111", {{0, 5, "TOTAL_HELP"}}},
        DisplayCase{"\\aSee the totals\\vTOTAL_HELP\\v now", "See the totals now", "111111111111110000",
                    {{0, 14, "TOTAL_HELP"}}},
        DisplayCase{"a Total\\vT\\v b\\aX Y\\vU\\v", "a Total bX Y", "001111100111", {{2, 5, "T"}, {9, 3, "U"}}},
        DisplayCase{"\\vT\\v lead", " lead", "00000", {{0, 0, "T"}}},  // no word before: nothing to click
        DisplayCase{"x\\v\\vy", "xy", "00", {}},
        DisplayCase{"x\\vnever closed", "x", "0", {}},
        DisplayCase{"\\ano target", "no target", "000000000", {}},
        DisplayCase{"a\\b \\z", "a\\b \\z", "000000", {}},
        DisplayCase{"\xB3\xB4\xBA\xBB\xC4\xCD\xF9\xFA\xC5\xD9 \xE9", "|||+-=\xB7\x85++ \xE9", "000000000000", {}},
        DisplayCase{"shown~hidden \\vX\\v", "shown", "00000", {}}));

TEST(HelpDisplayLine, LongLinesAreCut) {
  CHyperText help;
  help.SetText(std::string(600, 'x') + "\n");
  std::string text;
  std::vector<BYTE> attributes;
  // The 600 characters are cut to the limit and the returned length is that of the cut text. A
  // line number past the end gives length 0 and not an error.
  EXPECT_EQ(help.GetDisplayLine(0, text, attributes), CHyperText::kMaxLineLength);
  EXPECT_EQ(help.GetDisplayLine(5, text, attributes), 0);
}

TEST(HelpFieldPicture, FromTheTypeLetterAndItsFlags) {
  struct Case {
    const char* type;
    const char* picture;
  };
  // The first letter chooses the kind and the flags after it build the picture: in "N$,.2" the '$'
  // leads, ',' adds the grouping and ".2" the two decimals, giving "$#,##0.00". Text has no
  // picture, whatever its flags. An unknown letter or an empty type is treated as a number.
  const Case cases[] = {{"N", "0"},     {"N$,.2", "$#,##0.00"}, {"N%", "0%"},     {"N.0", "0"},
                        {"N.1%", "0.0%"}, {"D", "mm/dd/yy"},    {"S$", ""},       {"X,", "#,##0"},
                        {"", "0"}};
  for (const Case& c : cases) EXPECT_EQ(CHyperTextField::PictureOf(c.type), c.picture) << c.type;
}

class HelpLiveFields : public testing::Test {
 protected:
  // The document is set before a test calls SetText, since field names are looked up in it.
  void SetUp() override { m_help.SetDocument(&m_sample.doc); }
  std::string Line(int line) {
    std::string text;
    std::vector<BYTE> attributes;
    m_help.GetDisplayLine(line, text, attributes);
    return text;
  }
  formtest::CSampleDocument m_sample;
  CHyperText m_help;
};

TEST_F(HelpLiveFields, ValuesAreFittedToTheirWidth) {
  struct Case {
    double value;
    const char* shown;
  };
  // The field "~7,5" starts at column 7, counted from 1, and is 5 wide, so it ends just before the
  // '|' in column 12. 12 is right-aligned behind three blanks, 12345 fits exactly, and 123456
  // needs six places and shows as stars and not as a shortened, wrong number.
  const Case cases[] = {{12, "Cash:    12|"}, {123456, "Cash: *****|"}, {12345, "Cash: 12345|"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(m_sample.doc.SetNumberByName("CASH_ACCOUNTS", c.value));
    m_help.SetText("Cash:      |~7,5`CASH_ACCOUNTS,N\n");
    EXPECT_EQ(Line(0), c.shown) << c.value;
  }
  ASSERT_TRUE(m_sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann"));
  // CASH_ACCOUNTS still holds 12345 from the last case. The visible text is only "x", so blanks
  // are added up to column 12, where the second field begins. Text is left-aligned in its field,
  // unlike numbers.
  m_help.SetText("x~3,6`CLIENT_FIRST_NAME,S~12,7`CASH_ACCOUNTS,N$,\n");
  EXPECT_EQ(Line(0), "x Ann      $12,345") << "the line is padded out to the last field";
  EXPECT_TRUE(m_sample.messages.Messages().empty());
}

TEST_F(HelpLiveFields, FieldsAreListedForTheQueueAndTheirLines) {
  m_help.SetText("a\nb~1,5`CASH_ACCOUNTS,N~8,5`CLIENT_FIRST_NAME,S\nc~1,5`CASH_ACCOUNTS,N\n");
  const VariableId cash = m_sample.doc.FindData("CASH_ACCOUNTS");
  EXPECT_FALSE(m_help.IsFieldOnLine(0, cash));
  EXPECT_TRUE(m_help.IsFieldOnLine(1, cash));
  EXPECT_TRUE(m_help.IsFieldOnLine(2, cash));
  EXPECT_FALSE(m_help.IsFieldOnLine(2, m_sample.doc.FindData("CLIENT_FIRST_NAME")));
  CDWordStack queue;
  // One entry per field and not per variable: cash is counted for both of its lines. It is the
  // first field and also the last, so the Pop gives it whichever end was pushed last.
  EXPECT_EQ(m_help.CollectFieldVariables(queue), 3);
  EXPECT_EQ(queue.Pop(), cash);
}

TEST_F(HelpLiveFields, AFieldThatDoesNotParseGivesTheMessage) {
  const std::string longName(64, 'A');
  struct Case {
    std::string line;
    std::string message;
  };
  // The message counts lines from 1 and repeats the definition as written after the '~'. The cases
  // are an unknown name, a 64-character name that is unknown too, a field without a type and one
  // without a width.
  const Case cases[] = {
      {"a\nb~1,5`NO_SUCH_NAME,N", "Error at line 2 parsing help field 1,5`NO_SUCH_NAME,N"},
      {"~1,5`" + longName + ",N", "Error at line 1 parsing help field 1,5`" + longName + ",N"},
      {"~1,5`CASH_ACCOUNTS", "Error at line 1 parsing help field 1,5`CASH_ACCOUNTS"},
      {"~15", "Error at line 1 parsing help field 15"},
  };
  for (const Case& c : cases) {
    // The whole message list is compared below, so messages of the previous case must be gone.
    m_sample.messages.Clear();
    m_help.SetText(c.line);
    ASSERT_EQ(m_sample.messages.Texts(), std::vector<std::string>{c.message}) << c.line;
    EXPECT_EQ(m_help.GetFields().size(), 1u) << "the field stays listed";
    std::string text;
    std::vector<BYTE> attributes;
    // The failed field is still drawn with its line, so drawing has to cope with a field that has
    // no usable variable.
    m_help.GetDisplayLine(m_help.GetFields()[0].line, text, attributes);  // shows blanks, no crash
  }
}

}  // namespace
