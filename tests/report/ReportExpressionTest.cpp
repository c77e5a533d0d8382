// Values of expressions, print lists, formats and every built-in function,
// as tables of script text and the page-description text it writes.
#include <gtest/gtest.h>

#include "tests/report/ReportFixture.h"

namespace {

struct OutputCase {
  const char* script;
  const char* output;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.script; }

class ReportOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ReportOutputTest, WritesTheExpectedText) {
  ReportFixture fixture;
  EXPECT_EQ(fixture.Run(GetParam().script), GetParam().output) << GetParam().script;
  EXPECT_TRUE(fixture.errors.empty()) << GetParam().script << "\n" << (fixture.errors.empty() ? "" : fixture.errors[0]);
}

const OutputCase kExpressions[] = {
    {"PRINT 1+2*3", "7.00"},
    {"PRINT (1+2)*3", "9.00"},
    {"PRINT -2*3+1", "-5.00"},
    {"PRINT 5/0", "0.00"},
    {"PRINT 7%0.5", "0.00"},
    {"PRINT 7%2", "1.00"},
    {"PRINT -7%2", "-1.00"},
    {"PRINT MOD(-7, 2)", "-1.00"},
    {"PRINT MOD(7, 0.9)", "0.00"},
    {"PRINT MOD(-2147483648, -1)", "0.00"},
    {"PRINT -0.001", "0.00"},
    {"PRINT -0.001 AS \"%.3f\"", "-0.001"},
    {"PRINT -0.5", "-0.50"},
    {"PRINT 12.", "12.00"},
    {"PRINT (1 < 2) + (2 <= 2) + (3 >= 4) + (1 == 1) + (1 != 1)", "3.00"},
    {"PRINT (1 AND 0) + (1 OR 0) + (0 OR 0)", "1.00"},
    {"PRINT (!0) + (!5)", "1.00"},
    {"PRINT (!0*5) (!2*5)", "1.000.00"},
    {"PRINT (!1+2)", "2.00"},
    {"PRINT INT(-3.7) INT(3.7)", "-3.003.00"},
    {"PRINT POW(2, 10)", "1024.00"},
    {"PRINT MIN(3, 2) MAX(3, 2)", "2.003.00"},
    {"PRINT AGE + 1", "57.00"},
    {"PRINT DOUBLE_SALARY", "2469.00"},
    {"PRINT KIDS[1]", "20.00"},
    {"NUMBER i\nSET i = 2\nPRINT KIDS[i] CHILD_NAME[i]", "30.00"},
    {"PRINT BIG", "*****"},
    {"PRINT -BIG", "*****"},
    {"PRINT EMPTY_NUMBER", ""},
    {"PRINT 65 AS \"%c\"", "A"},
    {"PRINT 1234567.891 AS \",%12.2f\"", "1,234,567.89"},
    {"PRINT 1234.6 AS \",%.0f\"", "1,235"},
    {"PRINT 0.25 AS \"%5.1f%%\"", "  0.2%"},
    {"PRINT SALARY AS \"$%.2f\"", "$1234.50"},
    {"PRINT DOB AS DATE", "01/01/00"},
    {"PRINT DOB AS DATE4", "01/01/2000"},
    {"PRINT DOB AS DATE STRING", "January 1, 2000"},
    {"PRINT DOB AS DATE4 (\"%d.%m.%Y\")", "01.01.2000"},
    {"PRINT 0 AS DATE", ""},
    {"PRINT \"a\\tb\\\\c\\\"d\\re\\Rf\"", "a\tb\\c\"de\\Rf"},
    {"PRINT \"x\" NAME \"y\"", "xRobert Sampley"},
    {"PRINT EQUAL(\"\", \"\") EQUAL(\"a\", \"A\") NOTEQUAL(\"a\", \"A\")", "1.000.001.00"},
    {"PRINT EQUAL(NAME, \"Robert \" \"Sample\")", "1.00"},
    {"PRINT BLANK(EMPTY_NUMBER) BLANK(AGE) ENTERED(AGE) BLANK(EMPTY_TEXT)", "1.000.001.001.00"},
    {"PRINT OVERRIDDEN(AGE) OVERRIDDEN(DOUBLE_SALARY)", "0.000.00"},
    {"PRINT STRFIND(NAME, \"Sam\") STRFIND(NAME, \"sam\") STRFIND(NAME, EMPTY_TEXT)", "1.000.000.00"},
    {"PRINT TODAY()", "2461000.00"},
    {"PRINT REGRESSIONTESTING() PARAMETER(\"x\")", "0.000.00"},
    {"PRINT ATOF(CODE) ATOF(NAME)", "0.000.00"},
    {"PRINT NUMVAL(\"AGE\") NUMVAL(\"KIDS[2]\")", "56.0030.00"},
    {"NUMBER n\nSET n = 4\nPRINT NUMVAL(\"n\")", "4.00"},
    {"PRINT STRVAL(\"NAME\")", "Robert Sample"},
    {"PRINT TRANSLATE(CODE, \"AB;First choice,Second\")", "Second"},
    {"PRINT TRANSLATE(NAME, \"AB;First choice,Second\", \"none\")", "none"},
    {"PRINT REPLACE(\"a-b-c\", \"-\", \"+\") REPLACE(\"abc\", \"\", \"x\")", "a+b+cabc"},
    {"PRINT STRINGIZE(\"a b\")", "a\xA0" "b"},
    {"PRINT STRINGIZEX(EMPTY_TEXT \"x\") STRINGIZEX(NAME)", "Robert\xA0Sample"},
    {"PRINT TOUPPER(NAME)", "ROBERT SAMPLE"},
    {"PRINT MAKEPHRASE(\"a\", \"Investment Plan\", 1)", "an Investment plan"},
    {"PRINT MAKEPHRASE(\"A\", \"IRA rollover\", 2)", "An IRA rollover"},
    {"PRINT MAKEPHRASE(\"\", \"McDonald trust\", 2)", "McDonald trust"},
    {"PRINT MAKEPHRASE(\"a\", \"Old House\", 3)", "an Old House"},
    {"PRINT REGEXP(NAME, \"^Rob\", \"\") REGEXP(NAME, \"^Sam\", \"\") REGEXP(NAME, \"Sam\", \"\")", "1.000.001.00"},
    {"PRINT REGEXP(NAME, \"^ROB\", \"i\") REGEXP(NAME, \"^ROB\", \"\")", "1.000.00"},
    {"PRINT REGEXP(\"Plan 2026\", \"\\d\\d\\d\\d$\", \"\") REGEXP(\"abc\", \"\\d\", \"\")", "1.000.00"},
    {"PRINT REGEXP(\"x = 42\", \"\\w\\\\b=\\\\b\\z\", \"\") REGEXP(\"AB\", \"{a}{b}\", \"i\")", "1.001.00"},
    {"PRINT REGEXP(\"ab\", \"a!c\", \"\") REGEXP(\"ac\", \"a!c\", \"\")", "1.000.00"},
    {"PRINT REGEXP(\"a.b\", \"a\\.b\", \"\") REGEXP(\"axb\", \"a\\.b\", \"\") REGEXP(\"a{b\", \"a\\{b\", \"\")", "1.000.001.00"},
    {"PRINT REGEXP(\"x1\", \"\\D\", \"i\") REGEXP(\"xd\", \"\\D\", \"i\")", "0.001.00"},  // \D: a letter D
    {"TRACE \"hidden\" 5\nPRINT \"shown\"", "shown"},
    {"DEBUGGER ; ; PRINT 1", "1.00"},
};
INSTANTIATE_TEST_SUITE_P(Expressions, ReportOutputTest, ::testing::ValuesIn(kExpressions));

TEST(ReportOutputTest, LineEndsAreCrLfOnceEvenForCrLfText) {
  ReportFixture fixture;
  fixture.Run("PRINT \"a\\n\" \"b\r\\n\"");
  EXPECT_EQ(fixture.raw, "a\r\nb\r\n");
}

TEST(ReportOutputTest, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  ReportFixture fixture;
  EXPECT_EQ(fixture.Run("PRINT 1.5 1234.5 AS \",%.1f\""), "1.501,234.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!switched) GTEST_SKIP() << "no German locale installed; formatting checked in the C locale only";
}

}  // namespace
