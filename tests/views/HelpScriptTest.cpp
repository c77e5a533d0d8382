// Help templates turned into scripts: literal text, code and expression
// blocks, the line feed a whole-line code block takes with it, the index
// line, and string escaping, as tables of template -> script.
#include <gtest/gtest.h>

#include "views/HelpScript.h"

namespace {

struct ScriptCase {
  const char* topic;
  const char* templateText;
  const char* script;
};

class HelpTemplateToScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(HelpTemplateToScriptTest, WritesTheTemplateAsStatements) {
  const ScriptCase& c = GetParam();
  EXPECT_EQ(kel::HelpTemplateToScript(c.topic, c.templateText), c.script) << c.templateText;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTemplateToScriptTest,
    testing::Values(
        ScriptCase{"F_GLOBAL", "", "var i = 0;\n"},
        ScriptCase{"i.`CHILD_NAME[3]", "x", "var i = 3;\nResponse.Write(\"x\");"},
        ScriptCase{"A[-2]B", "", "var i = -2;\n"},
        // literal, expression, escaped line feed: one script line
        ScriptCase{"T", "Age: <%= Document.Value(\"CLIENT_AGE\") %>\n",
                   "var i = 0;\nResponse.Write(\"Age: \");Response.Write(Document.Value(\"CLIENT_AGE\") );"
                   "Response.Write(\"\\n\");\n"},
        // a whole-line code block leaves no empty line
        ScriptCase{"T", "a\n<% if (x) { %>\nb\n<% } %>\nc\n",
                   "var i = 0;\nResponse.Write(\"a\\n\");\nif (x) { \nResponse.Write(\"b\\n\");\n} \n"
                   "Response.Write(\"c\\n\");\n"},
        // a block inside a line keeps the line's feed in the text
        ScriptCase{"T", "a <% f(); %>\n", "var i = 0;\nResponse.Write(\"a \");f(); Response.Write(\"\\n\");\n"},
        // only one blank after "<%" / "<%=" is dropped
        ScriptCase{"T", "<%=  x%>", "var i = 0;\nResponse.Write( x);"},
        ScriptCase{"T", "<%x%>y", "var i = 0;\nxResponse.Write(\"y\");"},
        // a block never closed is code to the end
        ScriptCase{"T", "a<% b", "var i = 0;\nResponse.Write(\"a\");b"},
        // '<' and '%' alone are text; quotes and backslashes escaped
        ScriptCase{"T", "5 < 6 % 7 \"q\" \\v", "var i = 0;\nResponse.Write(\"5 < 6 % 7 \\\"q\\\" \\\\v\");"},
        // "%>" outside code is text
        ScriptCase{"T", "%>", "var i = 0;\nResponse.Write(\"%>\");"}));

TEST(EscapeScriptString, EscapesTheFiveSpecialCharacters) {
  struct Case {
    const char* text;
    const char* literal;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"a\tb\nc\rd", "\"a\\tb\\nc\\rd\""},
      {"\"\\", "\"\\\"\\\\\""},
      {"caf\xE9 '", "\"caf\xE9 '\""},
  };
  for (const Case& c : cases) EXPECT_EQ(kel::EscapeScriptString(c.text), c.literal);
}

TEST(HelpScriptLineEnds, CrLfPairsBecomeLineFeeds) {
  EXPECT_EQ(kel::CrLfToLineFeeds("a\r\nb\r\r\n\r"), "a\nb\r\n\r");
}

}  // namespace
