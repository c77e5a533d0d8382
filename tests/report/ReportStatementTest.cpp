// Statements, sections, macros, subroutines, packages and EXECUTE blocks,
// every script error with its place and call chain, the limits that end in
// a script error, and the confinement of include files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/report/ReportFixture.h"

namespace {

struct OutputCase {
  const char* script;
  const char* output;
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.script; }

class ReportStatementTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ReportStatementTest, WritesTheExpectedText) {
  ReportFixture fixture;
  EXPECT_EQ(fixture.Run(GetParam().script), GetParam().output);
  EXPECT_TRUE(fixture.errors.empty()) << (fixture.errors.empty() ? "" : fixture.errors[0]);
}

const OutputCase kStatements[] = {
    {"IF 1 THEN PRINT \"a\" ELSE PRINT \"b\" ENDIF", "a"},
    {"IF 0 THEN PRINT \"a\" ELSEIF 1 THEN PRINT \"b\" ELSEIF 1 THEN PRINT \"c\" ELSE PRINT \"d\" ENDIF", "b"},
    {"IF 0 THEN PRINT \"a\" ELSEIF 0 THEN PRINT \"b\" ELSE PRINT \"d\" ENDIF", "d"},
    // Inactive code never writes: an ELSE inside an inactive IF or an empty FOR.
    {"IF 0 THEN IF 0 THEN PRINT \"x\" ELSE PRINT \"y\" ENDIF ENDIF PRINT \"z\"", "z"},
    {"IF 0 THEN IF 1 THEN ELSEIF 1 THEN PRINT \"y\" ENDIF ENDIF", ""},
    {"FOR i = 3, 1 DO IF 0 THEN ELSE PRINT \"y\" ENDIF ENDFOR", ""},
    {"IF 0 THEN NUMBER x ENDIF SET x = 4 PRINT x", "4.00"},
    {"FOR i = 1, 3 DO PRINT i \" \" ENDFOR", "1.00 2.00 3.00 "},
    {"FOR i = 1, 3 DO SET i = 10 PRINT i ENDFOR", "10.0010.0010.00"},
    {"FOR i = 1, 2 DO FOR j = 1, 2 DO PRINT i * 10 + j AS \"%.0f \" ENDFOR ENDFOR", "11 12 21 22 "},
    {"FOR i = 0, 1 DO PRINT CHILD_NAME[i] \";\" ENDFOR", "Anna;Paul;"},
    {"FOR i = 1, 2 DO ENDFOR FOR i = 5, 5 DO PRINT i ENDFOR", "5.00"},
    {"NUMBER total[2]\nSET total[2] = 7\nPRINT total[2]", "7.00"},
    {"STRING s\nSET s = \"Dear \" NAME\nPRINT s", "Dear Robert Sample"},
    {"GLOBAL NUMBER g\nSET g = 1\nPRINT g", "1.00"},
    {"DEFINE GREETING \"Hello\"\nPRINT GREETING \", \" NAME", "Hello, Robert Sample"},
    {"DEFINE TWO 1+1\nPRINT 2*TWO", "3.00"},  // textual: 2*1+1
    {"DEFINE A B\nDEFINE B 5\nPRINT A", "5.00"},
    {"DEFINE A 1\nREDEFINE A 2\nPRINT A", "2.00"},
    {"IF 0 THEN DEFINE A 1\nENDIF PRINT \"ok\"", "ok"},
    {"SUBROUTINE show(x, y)\nPRINT x \"-\" y\nENDSUBROUTINE\nshow(1, \"a\")", "1.00-a"},
    {"SUBROUTINE twice(v)\nPRINT 2*v\nENDSUBROUTINE\ntwice(1+1)", "3.00"},  // 2*1+1
    {"SUBROUTINE none()\nPRINT \"n\"\nENDSUBROUTINE\nnone() none()", "nn"},
    {"SUBROUTINE f(n)\nNUMBER k\nSET k = n\nIF k > 0 THEN PRINT k AS \"%.0f\" f(n-1) ENDIF\nENDSUBROUTINE\nf(3)", "321"},
    {"SUBROUTINE outer(a)\ninner(a, \"(x, y)\")\nENDSUBROUTINE\nSUBROUTINE inner(p, q)\nPRINT p q\nENDSUBROUTINE\nouter(\"z\")", "z(x, y)"},
    {"NUMBER n\nSUBROUTINE s()\nNUMBER n\nSET n = 5\nENDSUBROUTINE\nSET n = 1\ns()\nPRINT n", "1.00"},
    {"SUBROUTINE r(v)\nIF v THEN PRINT \"t\" RETURN 0 ENDIF\nPRINT \"after\"\nENDSUBROUTINE\nr(1)", "tafter"},
    {"PACKAGE p()\nPRINT \"[\" arg \"]\"\nENDPACKAGE\nSUBROUTINE s(arg)\np()\nENDSUBROUTINE\ns(\"A\")", "[A]"},
    {"SUBROUTINE s()\nPRINT 1\nENDSUBROUTINE\nREPLACEMENT SUBROUTINE s()\nPRINT 2\nENDSUBROUTINE\ns()", "2.00"},
    {"SUBROUTINE s()\nPRINT 1\nENDSUBROUTINE // not the end\nPRINT 3\nENDSUBROUTINE\ns()", "1.00"},
    {"DEFINE CALL s() PRINT \"b\"\nSUBROUTINE s()\nPRINT \"a\"\nENDSUBROUTINE\nCALL PRINT \"c\"", "abc"},
    {"EXECUTE \"PRINT \" 1+1 \";\" ;", "2.00"},
    {"EXECUTE \"DEFINE M 7\\n\" ; PRINT M", "7.00"},
    // A subroutine defined inside a block outlives the block's text.
    {"EXECUTE \"SUBROUTINE s()\\nPRINT 9\\nENDSUBROUTINE\\n\" ; s() s()", "9.009.00"},
    {"FOR i = 0, 1 DO EXECUTE \"PRINT CHILD_NAME[\" i AS \"%.0f\" \"]\" ; ENDFOR", "AnnaPaul"},
    // Document text reaches an EXECUTE block as a string constant, never as code.
    {"EXECUTE \"PRINT \" HOSTILE ;", "\"; PRINT \"owned"},
    {"STRING s\nSET s = HOSTILE\nEXECUTE \"PRINT \" s ;", "\"; PRINT \"owned"},
    {"EXECUTE \"PRINT \" TOUPPER(HOSTILE) \";\" ;", "\"; PRINT \"OWNED"},
    {"PRINT \"a\"\n..version QUV2026.0\n..itemizeForm F_X\nPRINT \"b\"", "ab"},
    {"PRINT \"a\"\x1APRINT \"b\"", "a"},
    {"/* PRINT 1 */ PRINT 2 // PRINT 3\nPRINT 4", "2.004.00"},
    {"INVESTMENTS BOX 1, 1, 7, 2\nFOOTERDEF \"f\"\nFOOTER\nITEMIZATIONS BOX 1, 1, 7, 2\nPRINT \"x\"", "fx"},
};
INSTANTIATE_TEST_SUITE_P(Statements, ReportStatementTest, ::testing::ValuesIn(kStatements));

// --- sections -------------------------------------------------------------------------

const char* kSections =
    "PRINT \"0\"\n"
    "..section One\n"
    "PRINT \"1\"\n"
    "..section Two\n"
    "PRINT \"2\"\n"
    "..section Three\n"
    "PRINT \"3\"\n"
    " ..section Not a boundary\n"
    "PRINT \"4\"\n";

TEST(ReportSectionTest, OnlySelectedSectionsRunAndReadingStopsAfterTheLast) {
  struct Case {
    std::vector<WORD> flags;
    int last;
    const char* output;
  } cases[] = {
      {{}, 0, "0123"},  // no selection at all: everything
      {{1, 0, 1, 0}, 2, "02"},
      {{1, 0, 0, 0}, 0, "0"},
      {{1, 1, 0, 1}, 3, "013"},
  };
  for (const Case& c : cases) {
    ReportFixture fixture;
    fixture.flags = c.flags;
    fixture.lastSelected = c.last;
    // A " ..section" line is no boundary; "4" is read as part of section 3,
    // after a syntax error at the blank-led line.
    std::string out = fixture.Run(kSections);
    EXPECT_EQ(out.substr(0, std::string(c.output).size()), c.output);
  }
}

TEST(ReportSectionTest, SkippingASectionLooksAtNoCommentOrString) {
  ReportFixture fixture;
  fixture.flags = {1, 0, 1};
  fixture.lastSelected = 2;
  EXPECT_EQ(fixture.Run("..section A\nPRINT \"a\" /* \"\n..section B\nPRINT \"b\"\n"), "b");
  EXPECT_TRUE(fixture.errors.empty());
}

TEST(ReportSectionTest, AReportWithNoTitledSectionRunsWholeWhenAllSectionsRun) {
  ReportFixture fixture;
  fixture.flags = {1, 1};
  fixture.lastSelected = 0;
  fixture.allSections = TRUE;
  EXPECT_EQ(fixture.Run("PRINT \"a\"\n..section \nPRINT \"b\"\n"), "ab");
}

TEST(ReportSectionTest, SectionLinesInIncludeFilesAreNoBoundaries) {
  const std::string folder = kel::test::ScratchFolder("report-sections") + "/";
  std::ofstream(folder + "part.inc") << "PRINT \"i\"\n..section Inner\nPRINT \"j\"\n";
  ReportFixture fixture;
  fixture.flags = {1, 1, 0};
  fixture.lastSelected = 1;
  EXPECT_EQ(fixture.Run("..section A\n#include <part.inc>\nPRINT \"a\"\n..section B\nPRINT \"b\"\n", folder), "ija");
  EXPECT_TRUE(fixture.errors.empty());
}

// --- errors ------------------------------------------------------------------------------

struct ErrorCase {
  const char* script;
  const char* message;  // the whole first message
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.script; }

class ReportErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReportErrorTest, ReportsTheMessageAtItsPlace) {
  ReportFixture fixture;
  fixture.Run(GetParam().script);
  ASSERT_FALSE(fixture.errors.empty());
  EXPECT_EQ(fixture.errors[0], GetParam().message);
}

const ErrorCase kErrors[] = {
    {"PRINT \"open", "Missing \" on string constant in test.win at line 1, column 7"},
    {"#include <missing.inc>", "Failed to open include file in test.win at line 1, column 1"},
    {"PRINT KIDS[zz]", "Undefined subscript in test.win at line 1, column 7"},
    {"PRINT 1 + NAME", "Invalid data type for expression in test.win at line 1, column 11"},
    {"STRING s\nPRINT 1 + s", "String variable not allowed in expression in test.win at line 2, column 11"},
    {"PRINT (1 + 2", "Missing ')' in test.win at line 1, column 14"},
    {"PRINT (+)", "Illegal expression in test.win at line 1, column 9"},
    {"PRINT 1 *", "Illegal expression in test.win at line 1, column 10"},
    {"PRINT 1 * -2", "Illegal expression in test.win at line 1, column 11"},
    {"PRINT 1 < ", "Illegal condition in test.win at line 1, column 11"},
    {"PRINT INT 2", "Missing '(' for function in test.win at line 1, column 11"},
    {"PRINT INT(2", "Missing ')' for function in test.win at line 1, column 13"},
    {"PRINT COUNT(2)", "Missing ')' for function in test.win at line 1, column 13"},
    {"PRINT POW(2 3)", "Missing comma in test.win at line 1, column 13"},
    {"PRINT STRFIND(AGE, \"x\")", "String data item expected in test.win at line 1, column 15"},
    {"PRINT STRFIND(NAME, AGE)", "String data item expected in test.win at line 1, column 21"},
    {"PRINT TRANSLATE(AGE, \"A;x\")", "String data item expected in test.win at line 1, column 17"},
    {"PRINT TOUPPER(AGE)", "String data item expected in test.win at line 1, column 15"},
    {"PRINT ATOF(AGE)", "String data item expected in test.win at line 1, column 12"},
    {"PRINT STRFIND(NAME, 3)", "String constant expected in test.win at line 1, column 21"},
    {"PRINT TRANSLATE(NAME, TOUPPER)", "Missing '(' for function in test.win at line 1, column 30"},
    {"PRINT 1 AS 5", "Missing format string in test.win at line 1, column 12"},
    {"PRINT 1 AS \"%s\"", "Invalid format string in test.win at line 1, column 12"},
    {"PRINT 1 AS \"%f %f\"", "Invalid format string in test.win at line 1, column 12"},
    {"PRINT 1 AS \"%999.2f\"", "Invalid format string in test.win at line 1, column 12"},
    {"PRINT 1 AS \"%n\"", "Invalid format string in test.win at line 1, column 12"},
    {"PRINT DOB AS DATE(5)", "Missing DATE format in test.win at line 1, column 19"},
    {"PRINT DOB AS DATE(\"%Y\" 5", "Missing ')' for DATE format in test.win at line 1, column 24"},
    {"PRINT STRVAL(\"AGE\")", "Number variable referenced in STRVAL: 'AGE' in test.win at line 1, column 14"},
    {"PRINT NUMVAL(\"NAME\")", "String variable referenced in NUMVAL: 'NAME' in test.win at line 1, column 14"},
    {"PRINT STRVAL(\"nothing\")", "Unknown variable referenced in STRVAL: 'nothing' in test.win at line 1, column 14"},
    {"PRINT NUMVAL(\"nothing\")", "Unknown variable referenced in NUMVAL: 'nothing' in test.win at line 1, column 14"},
    {"PRINT REGEXP(NAME, \"{a\", \"\")", "Invalid regular expression in test.win at line 1, column 20"},
    // Quantifiers on quantifiers backtrack exponentially: refused.
    {"PRINT REGEXP(NAME, \"^a**b\", \"\")", "Invalid regular expression in test.win at line 1, column 20"},
    {"PRINT REGEXP(NAME, \"{a+}*\", \"\")", "Invalid regular expression in test.win at line 1, column 20"},
    {"PRINT REGEXP(NAME, \"({x}*)+\", \"\")", "Invalid regular expression in test.win at line 1, column 20"},
    {"PRINT REGEXP(NAME, NAME, \"\")", "String constant expected in test.win at line 1, column 20"},
    {"ENDIF", "Unrecognized statement in test.win at line 1, column 1"},
    {"NUMBER 5", "Missing identifier in test.win at line 1, column 8"},
    {"NUMBER a\nNUMBER a", "Missing identifier in test.win at line 2, column 8"},
    {"SUBROUTINE s()\nNUMBER a\nNUMBER a\nENDSUBROUTINE\ns()", "Duplicate variable definition in test.win at line 3, column 8\nFrom: test.win at line 5, column 2"},
    {"SET AGE = 1", "Missing variable in test.win at line 1, column 5"},
    {"NUMBER a\nSET a 1", "Missing '=' in test.win at line 2, column 7"},
    {"IF THEN ENDIF", "Invalid condition in IF statement in test.win at line 1, column 4"},
    {"IF 0 THEN ELSEIF THEN ENDIF", "Invalid condition in ELSEIF in test.win at line 1, column 18"},
    {"IF 1 PRINT 1 ENDIF", "Missing THEN in test.win at line 1, column 6"},
    {"IF 1 THEN PRINT 1", "Missing ENDIF in test.win at line 1, column 19"},
    {"FOR 5 = 1, 2 DO ENDFOR", "Missing identifier in test.win at line 1, column 5"},
    {"FOR i = 1, 2 DO PRINT i", "Missing ENDFOR in test.win at line 1, column 25"},
    {"REDEFINE Q 1", "Missing existing macro name in test.win at line 1, column 10"},
    {"DEFINE M 1\nDEFINE M 2", "Missing identifier in test.win at line 2, column 9"},
    {"SUBROUTINE 5()", "Missing subroutine name in test.win at line 1, column 12"},
    {"SUBROUTINE s\n", "Missing '(' for subroutine in test.win at line 2, column 1"},
    {"SUBROUTINE s(,a)\nENDSUBROUTINE", "Missing argument in test.win at line 1, column 14"},
    {"SUBROUTINE s(a,)\nENDSUBROUTINE", "Missing argument in test.win at line 1, column 16"},
    {"SUBROUTINE s(a b)\nENDSUBROUTINE", "Missing comma between arguments in test.win at line 1, column 16"},
    {"SUBROUTINE s(5)\nENDSUBROUTINE", "Missing argument for subroutine in test.win at line 1, column 14"},
    {"SUBROUTINE s()\nENDSUBROUTINE\nSUBROUTINE s()\nENDSUBROUTINE", "Duplicate subroutine definition in test.win at line 3, column 12"},
    {"REPLACEMENT SUBROUTINE s()\nENDSUBROUTINE", "Missing base subroutine definition in test.win at line 1, column 24"},
    {"SUBROUTINE s()\nPRINT 1", "Missing ENDSUBROUTINE in test.win at line 2, column 1"},
    {"PACKAGE 5()", "Missing package name in test.win at line 1, column 9"},
    {"PACKAGE p)", "Missing '(' for package in test.win at line 1, column 10"},
    {"PACKAGE p(x)", "Missing ')' for package in test.win at line 1, column 11"},
    {"PACKAGE p()\nENDPACKAGE\nPACKAGE p()\nENDPACKAGE", "Duplicate package definition in test.win at line 3, column 9"},
    {"REPLACEMENT PACKAGE p()\nENDPACKAGE", "Missing base package definition in test.win at line 1, column 21"},
    {"PACKAGE p()\nPRINT 1", "Missing ENDPACKAGE in test.win at line 2, column 1"},
    {"REPLACEMENT PRINT 1", "Missing SUBROUTINE following REPLACEMENT keyword in test.win at line 1, column 13"},
    {"SUBROUTINE s()\nENDSUBROUTINE\ns PRINT 1", "Missing '(' for function in test.win at line 3, column 3\nFrom: test.win at line 3, column 2"},
    {"SUBROUTINE s(a, b)\nENDSUBROUTINE\ns(1)", "Argument count mismatch in test.win at line 3, column 1\nFrom: test.win at line 3, column 2"},
    {"SUBROUTINE s()\nRETURN 1\nPRINT 2\nENDSUBROUTINE\ns()", "Unknown end of subroutine in test.win at line 3, column 1\nFrom: test.win at line 5, column 2"},
    {"PACKAGE p()\nRETURN 1\nPRINT 2\nENDPACKAGE\np()", "RETURN found outside a subroutine in test.win at line 2, column 1\nFrom: test.win at line 5, column 2"},
    {"RETURN 1", "RETURN found outside a subroutine in test.win at line 1, column 1"},
    {"SUBROUTINE s()\nRETURN\nENDSUBROUTINE\ns()", "Illegal expression in test.win at line 3, column 1\nFrom: test.win at line 4, column 2"},
    {"EXECUTE \"PRINT 1\"", "Missing ; to end EXECUTE in test.win at line 1, column 18\nFrom: test.win at line 1, column 8"},
    {"EXECUTE \"PRINT 1 + ;\" ;", "Illegal expression in ExecuteCodeBlock at line 1, column 11\nFrom: test.win at line 1, column 8"},
    {"MULTILINE AGE", "Data item must be a string in test.win at line 1, column 11"},
    // Document text inside a string the block builds would end that string.
    {"EXECUTE \"PRINT \\\"Dear \" NAME \"\\\"\" ;",
     "The text of a data item cannot be part of a string in a code block; use a variable in test.win at line 1, column 25\nFrom: test.win at line 1, column 8"},
    {"PRINT 1\n PRINT 2 <", "Illegal condition in test.win at line 2, column 12"},
    {"DEFINE LOOP LOOP\nPRINT LOOP", "Macro expansion too deep in test.win at line 2, column 12"},
    // A parameter whose argument is its own name, re-read from the text each time.
    {"SUBROUTINE s(a)\nPRINT a\nENDSUBROUTINE\ns(a)", "Macro expansion too deep in test.win at line 2, column 8\nFrom: test.win at line 4, column 2"},
    {"DEFINE GROW 1 GROW\nPRINT GROW", "Macro expansion too deep in test.win at line 2, column 12"},
};
INSTANTIATE_TEST_SUITE_P(Errors, ReportErrorTest, ::testing::ValuesIn(kErrors));

// A statement an error stops is skipped to the next statement at the top
// level, but ends the statement list it stands in: the IF then misses its
// ENDIF and the rest is read again at the top level.
TEST(ReportErrorRecoveryTest, AFailedStatementIsSkippedAtTheTopAndEndsTheListItStandsIn) {
  ReportFixture top;
  EXPECT_EQ(top.Run("SET AGE = 1 PRINT \"a\""), "a");
  EXPECT_EQ(top.errors, (std::vector<std::string>{"Missing variable in test.win at line 1, column 5"}));

  ReportFixture inList;
  EXPECT_EQ(inList.Run("IF 1 THEN SET AGE = 1 PRINT \"b\" ENDIF PRINT \"c\""), "bc");
  // The missing ENDIF and the unknown statement at AGE are not said again:
  // one message a place.
  EXPECT_EQ(inList.errors, (std::vector<std::string>{"Missing variable in test.win at line 1, column 15",
                                                     "Unrecognized statement in test.win at line 1, column 33"}));
}

TEST(ReportErrorChainTest, AnErrorInANestedCallNamesEveryCallerInnermostFirst) {
  ReportFixture fixture;
  fixture.Run(
      "SUBROUTINE inner()\n"
      "PRINT 1 +\n"
      "ENDSUBROUTINE\n"
      "SUBROUTINE outer()\n"
      "  inner()\n"
      "ENDSUBROUTINE\n"
      "outer()\n");
  ASSERT_EQ(fixture.errors.size(), 1u);
  EXPECT_EQ(fixture.errors[0],
            "Illegal expression in test.win at line 3, column 1\n"
            "From: test.win at line 5, column 8\n"
            "From: test.win at line 7, column 6");
}

TEST(ReportErrorChainTest, AnErrorAtOnePlaceIsShownOnceAndCancelEndsTheRun) {
  ReportFixture fixture;
  fixture.Run("FOR i = 1, 3 DO PRINT 1 + NAME ENDFOR PRINT \"end\"");
  EXPECT_EQ(fixture.errors.size(), 1u);

  ReportFixture cancelled;
  cancelled.doc.messages.Answer(MsgResult::Cancel);
  EXPECT_EQ(cancelled.Run("PRINT \"a\" 1 + NAME\nPRINT 1 *\nPRINT \"b\""), "a");
  EXPECT_FALSE(cancelled.finished);
  EXPECT_EQ(cancelled.errors.size(), 1u);
  ASSERT_EQ(cancelled.doc.messages.Messages().size(), 1u);
  EXPECT_EQ(cancelled.doc.messages.Messages()[0].buttons, MsgButtons::OkCancel);
}

TEST(ReportLimitTest, RunawayScriptsEndInAScriptError) {
  const char* scripts[] = {
      "SUBROUTINE f()\nf()\nENDSUBROUTINE\nf()",
      "PRINT ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
      "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((",
      "DEFINE AGAIN EXECUTE \"AGAIN\\n\" ;\nAGAIN",
  };
  for (const char* script : scripts) {
    ReportFixture fixture;
    fixture.Run(script);
    EXPECT_FALSE(fixture.errors.empty()) << script << fixture.raw;
  }
  ReportFixture doubling;
  doubling.Run("SUBROUTINE s(a)\ns(a a)\nENDSUBROUTINE\ns(x)");
  ASSERT_FALSE(doubling.errors.empty());
  EXPECT_EQ(doubling.errors[0].substr(0, 56), "Argument text too long in test.win at line 2, column 2\nF");
  ReportFixture bounded;
  bounded.tokenLimit = 1000;
  bounded.Run("FOR i = 1, 2000000000 DO PRINT i ENDFOR");
  ASSERT_FALSE(bounded.errors.empty());
  EXPECT_EQ(bounded.errors.back().substr(0, 35), "Report stopped after too many steps");
  EXPECT_FALSE(bounded.finished);
}

// Limits of the whole run, each ending it with one message and no question.
TEST(ReportLimitTest, TheWholeRunIsBoundedInOutputSubstitutionsAndSteps) {
  // A macro that writes and names itself again writes without end.
  const char* endless = "DEFINE X PRINT \"aaaaaaaaaaaaaaaaaaaa\" X\nX";
  ReportFixture large;
  large.outputLimit = 1 << 20;
  large.Run(endless);
  ASSERT_EQ(large.errors.size(), 1u);
  EXPECT_EQ(large.errors[0].substr(0, 25), "The report is too large i");
  EXPECT_FALSE(large.finished);
  EXPECT_LE(large.raw.size(), (1u << 20) + 64);
  EXPECT_TRUE(large.doc.messages.Texts().size() == 1);
  // Below the size limit, the substitutions of the run end it.
  ReportFixture substituted;
  substituted.Run("DEFINE X Y\nDEFINE Y X\nNUMBER n\nFOR i = 1, 100000000 DO SET n = X ENDFOR");
  ASSERT_FALSE(substituted.errors.empty());
  EXPECT_NE(substituted.errors.back().find("too many macro substitutions"), std::string::npos) << substituted.errors.back();
  EXPECT_FALSE(substituted.finished);
  // The progress function sees the run go on and may cancel it: no message.
  ReportFixture cancelled;
  std::uint64_t seen = 0;
  cancelled.progress = [&](std::uint64_t tokens) {
    seen = tokens;
    return tokens < 40000;
  };
  cancelled.Run("FOR i = 0, 2147483647 DO PRINT i ENDFOR");
  EXPECT_EQ(seen, 40960u);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.finished);
  EXPECT_TRUE(cancelled.errors.empty());
}

TEST(ReportLimitTest, AnIncludeFileThatIncludesItselfStopsAtTheDepthLimit) {
  const std::string folder = kel::test::ScratchFolder("report-self") + "/";
  std::ofstream(folder + "self.inc") << "#include <self.inc>\n";
  ReportFixture fixture;
  fixture.Run("#include <self.inc>\nPRINT \"after\"", folder);
  ASSERT_FALSE(fixture.errors.empty());
  EXPECT_EQ(fixture.errors[0].substr(0, 30), "Include files nested too deepl");
}

// --- include files ------------------------------------------------------------------------

TEST(ReportIncludeTest, IncludesComeFromTheReportFolderOrTheProgramReportsFolderOnly) {
  namespace fs = std::filesystem;
  const std::string root = kel::test::ScratchFolder("report-include");
  const std::string folder = root + "/reports/";
  fs::create_directories(folder + "sub");
  fs::create_directories(root + "/program/Reports");
  std::ofstream(folder + "local.inc") << "PRINT \"local\"\n";
  std::ofstream(folder + "sub/deeper.inc") << "PRINT \"deeper\"\n";
  std::ofstream(root + "/program/Reports/common.inc") << "PRINT \"common\"\n";
  std::ofstream(root + "/secret.inc") << "PRINT \"secret\"\n";
  fs::create_symlink(root + "/secret.inc", folder + "link.inc");
  fs::create_symlink(root + "/program/Reports/common.inc", folder + "inside.inc");

  struct Case {
    const char* name;
    const char* output;
  } cases[] = {
      {"local.inc", "local"},     {"sub/deeper.inc", "deeper"}, {"sub\\deeper.inc", "deeper"},
      {"common.inc", "common"},   {"../secret.inc", ""},        {"sub/../local.inc", ""},
      {"link.inc", ""},           {"/etc/passwd", ""},          {"C:\\secret.inc", ""},
      {"inside.inc", ""},  // a link out of the report folder, even into the Reports folder
  };
  for (const Case& c : cases) {
    ReportFixture fixture;
    struct ProgramHost : CFakeHost {
      std::string folder;
      std::string GetProgramFolder() const override { return folder; }
    };
    ProgramHost host;
    host.folder = root + "/program/";
    host.modules = fixture.host.modules;
    CMiniOpsDoc doc(host);
    doc.DeleteContents();
    CReportGenerator generator(doc);
    std::ostringstream out;
    generator.RunText(std::string("#include <") + c.name + ">\n", "test.win", folder, out);
    EXPECT_EQ(out.str(), c.output) << c.name;
    if (*c.output == 0) {
      ASSERT_EQ(generator.GetErrors().size(), 1u) << c.name;
      EXPECT_EQ(generator.GetErrors()[0], "Failed to open include file in test.win at line 1, column 1");
    }
  }
}

TEST(ReportIncludeTest, AReportNameHoldingAnAngleBracketRunsAndIncludesCountTheirOwnLines) {
  const std::string folder = kel::test::ScratchFolder("report-name") + "/";
  std::ofstream(folder + "odd>name.win") << "PRINT \"start\"\n#include <part.inc>\nPRINT \"end\"\n";
  std::ofstream(folder + "part.inc") << "\n\nPRINT 1 * ;\x1A PRINT \"never\"";
  ReportFixture fixture;
  CReportGenerator generator(fixture.doc);
  std::ostringstream out;
  EXPECT_TRUE(generator.Generate(folder + "odd>name.win", out, FALSE));
  EXPECT_EQ(out.str(), "startend");
  ASSERT_EQ(generator.GetErrors().size(), 1u);
  EXPECT_EQ(generator.GetErrors()[0], "Illegal expression in part.inc at line 3, column 11");
}

TEST(ReportRunTest, GenerateWritesTheFileWithItsFooterAndStepsProgressUpTo100) {
  const std::string folder = kel::test::ScratchFolder("report-run") + "/";
  std::ofstream(folder + "plan.win") << "PRINT \"a\\n\"\nFOR i = 1, 3 DO\nPRINT i\nENDFOR\nPRINT \"\\n\"\n";
  struct ProgressHost : CFakeHost {
    mutable std::vector<int> steps;
    void StepProgress(int target) override { steps.push_back(target); }
  };
  ProgressHost host;
  ReportFixture base;
  host.modules = base.host.modules;
  CMiniOpsDoc doc(host);
  doc.DeleteContents();
  CReportGenerator generator(doc);
  generator.SetLineCount(3);  // fewer than the file has: progress stops at 100
  generator.SetFooterSetting("1,2,NUMBER");
  ASSERT_TRUE(generator.Generate(folder + "plan.win", folder + "out.txt", TRUE));
  std::ifstream in(folder + "out.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "a\r\n1.002.003.00\r\nFOOTER 1,2,NUMBER\r\n");
  EXPECT_EQ(host.steps, (std::vector<int>{66, 100}));
}

}  // namespace
