// The sample lint: what counts as writing a variable, and the file:line of
// each finding.  The real sample sources pass it (the build runs it too).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TestPaths.h"
#include "tools/lib/DictionaryCompiler.h"
#include "tools/lib/SampleLint.h"

namespace {

using keltools::LintSample;
using keltools::LintSource;
using keltools::SampleSources;

constexpr const char* kDictionary =
    "page 1 number\n"
    "  TYPED\n"            // 2: an input field
    "  PRESET_ONE\n"       // 3: a preset
    "  FED[2]\n"           // 4: an itemization feed
    "  CALC_TARGET\n"      // 5: an itemization calculator's field
    "  PROG_WRITTEN\n"     // 6: the program's list
    "  NOBODY\n"           // 7
    "  SHOWN_ONLY\n"       // 8: on a form, display only
    "page 2 calcnumber\n"
    "  SUM = @TYPED @PRESET_ONE + @FED[1] + \\\n"
    "        @CALC_TARGET + @PROG_WRITTEN + @SUM2\n"  // 10-11
    "  SUM2 = 1\n"
    "  BAD = @NOBODY `NOBODY ~B? @NOBODY\n"           // 13
    "  SHOWS_MISSING = @SHOWN_ONLY # comment @NOBODY\n";  // 14

constexpr const char* kItems =
    "itemization \"A\"\n"
    "  feeds FED[0] FED[1]\n"
    "  calc \"CALC_TARGET=select_sum(1,2,Y)\"\n"
    "  calc \"footer(0,1)=sum(1)\"\n"
    "preset PRESET_ONE \"3\"\n";

// Supplies the writers other than input fields, which come from the form text of each test. PROG_*
// has to match PROG_WRITTEN, or SUM would be reported as well.
SampleSources Sources(const std::string& form) {
  SampleSources s;
  s.dictionary = {"T.dict", kDictionary};
  s.itemizations = {"T.items", kItems};
  s.programWrites = {"T.writes", "# the program\nPROG_*\n"};
  s.forms = {{"T.frm", form}};
  return s;
}

TEST(SampleLintTest, ReportsWhatNobodyWritesWithFileAndLine) {
  // The quoted prompt holds the word display; TYPED must still count as an input field, or SUM
  // would lose a writer and be reported too.
  const std::string form =
      "form F_T\n"
      "page\n"
      "field TYPED 1 1 2 2 framed prompt=\"not display here\"\n"  // 3: an input
      "field SUM 1 1 2 2 display\n"                               // 4: calculated: fine
      "field SHOWN_ONLY 1 1 2 2 display\n"                        // 5
      "field NO_SUCH 1 1 2 2 readonly\n";                         // 6
  // The whole list is compared, so order and wording count: dictionary findings by line, then
  // those of the form. SHOWN_ONLY appears twice, for the formula that reads it and for the display
  // field, since displaying a variable does not write it.
  const std::vector<std::string> expected = {
      "T.dict:13: formula BAD reads NOBODY, which no input field, preset, itemization, formula or program write gives a value",
      "T.dict:14: formula SHOWS_MISSING reads SHOWN_ONLY, which no input field, preset, itemization, formula or program write gives a value",
      "T.frm:5: results field SHOWN_ONLY shows a variable no formula computes",
      "T.frm:6: field NO_SUCH names no variable of the dictionary",
  };
  EXPECT_EQ(LintSample(Sources(form)), expected);
}

TEST(SampleLintTest, AnInputFieldAnywhereWritesTheVariable) {
  const std::string form =
      "form F_T\npage\n"
      "field TYPED 1 1 2 2\n"
      "field NOBODY 1 1 2 2 framed\n"
      "field SHOWN_ONLY 1 1 2 2\n"
      "form F_U\npage\n"
      "field SHOWN_ONLY 1 1 2 2 display\n";
  EXPECT_TRUE(LintSample(Sources(form)).empty());
}

TEST(SampleLintTest, AnElementNeedsItsOwnWriter) {
  SampleSources s = Sources("form F\npage\nfield TYPED 1 1 2 2\nfield NOBODY 1 1 2 2\nfield SHOWN_ONLY 1 1 2 2\n");
  // FED[1] loses its feed while FED[0] keeps one; a writer of one element must not cover the whole
  // array.
  s.itemizations.text = "itemization \"A\"\n  feeds FED[0]\n  calc \"CALC_TARGET=sum(1)\"\npreset PRESET_ONE \"3\"\n";
  const std::vector<std::string> findings = LintSample(s);
  ASSERT_EQ(findings.size(), 1u);
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the rest
  // of the message open.
  EXPECT_EQ(findings[0].rfind("T.dict:10: formula SUM reads FED[1],", 0), 0u) << findings[0];
}

// A coded column or field gives each code a description: a bare name would
// be read as a list of its own letters.
TEST(SampleLintTest, ChoiceSpecsDescribeEveryCode) {
  SampleSources s = Sources("form F\npage\nfield TYPED 1 1 2 2\nfield NOBODY 1 1 2 2\nfield SHOWN_ONLY 1 1 2 2\n");
  s.itemizations.text = std::string(kItems) +
                        "itemization \"B\"\n"
                        "  column \"Owner\" \"\" 720 left \"OWNER\"\n"                    // 7
                        "  column \"Kind\" \"\" 720 left \"LIG;Liquid,Income,Growth\"\n"  // 8: fine
                        "  column \"Two\" \"\" 720 left \"YNY;Yes,No,Again\"\n"          // 9
                        "  column \"Few\" \"\" 720 left \"ABC;One,Two\"\n"               // 10
                        "  column \"Names\" \"\" 720 left \"AB;`N[0-1]\"\n"             // 11: fine
                        "  column \"Min\" \"#,##0\" 720 right \">=0\"\n"                // 12: fine
                        "  column \"Plain\" \"\" 720 left\n";                           // 13: fine
  s.forms[0].text += "field TYPED 1 1 2 2 framed choices=\"MF\"\n";                       // 6
  const std::vector<std::string> expected = {
      "T.items:7: column \"Owner\": choice spec \"OWNER\" has no descriptions: each of its letters would be a code "
      "shown as itself",
      "T.items:9: column \"Two\": choice spec \"YNY;Yes,No,Again\" repeats the code 'Y'",
      "T.items:10: column \"Few\": choice spec \"ABC;One,Two\" describes 2 of its 3 codes",
      "T.frm:6: field TYPED: choice spec \"MF\" has no descriptions: each of its letters would be a code shown as "
      "itself",
  };
  EXPECT_EQ(LintSample(s), expected);
}

// A write of the program names a variable and an element the dictionary
// declares: the document drops anything else.
TEST(SampleLintTest, ProgramWritesStayWithinTheDeclaredArrays) {
  SampleSources s = Sources("form F\npage\nfield TYPED 1 1 2 2\nfield NOBODY 1 1 2 2\nfield SHOWN_ONLY 1 1 2 2\n");
  // FED[2] declares elements 0 and 1, so the write to FED[1] passes and the one to FED[2] is one
  // past the end. PROG_* stays in the list to keep PROG_WRITTEN written.
  s.programWrites.text = "PROG_*\nFED[1]\nFED[2]\nNO_SUCH\nTYPED\n";
  const std::vector<std::string> expected = {
      "T.writes:3: program write FED[2] lies beyond the declared FED[2]",
      "T.writes:4: program write NO_SUCH names no variable of the dictionary",
  };
  EXPECT_EQ(LintSample(s), expected);
}

// A source the lint cannot read is refused with its place, not a crash.
TEST(SampleLintTest, ADamagedDictionaryIsRefusedWithItsPlace) {
  // The cases are a page line without its kind, an element count that is no number, a bracket left
  // open, and a count beyond 2147483647, the largest 32-bit int.
  struct Case {
    const char* dictionary;
    const char* place;
  } const cases[] = {
      {"page 1\n", "T.dict:1"},
      {"page 1 number\n  A[x]\n", "T.dict:2"},
      {"page 1 number\n  A[\n", "T.dict:2"},
      {"page 1 number\n  A[99999999999]\n", "T.dict:2"},
  };
  for (const Case& c : cases) {
    SampleSources s = Sources("");
    s.dictionary.text = c.dictionary;
    try {
      LintSample(s);
      // Reached only if the damaged text was accepted; an exception of another type leaves the try
      // block and fails the test through gtest.
      ADD_FAILURE() << c.dictionary;
    } catch (const keltools::DictionaryError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.place, 0), 0u) << e.what();
    }
  }
}

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for text.
std::string ReadSource(const std::string& path) {
  std::ifstream in(kel::test::SourcePath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SampleLintTest, TheSampleSourcesPass) {
  SampleSources s;
  s.dictionary = {"QUVDBS.dict", ReadSource("sample/dbs/QUVDBS.dict")};
  s.itemizations = {"QUVBASE.items", ReadSource("sample/base/QUVBASE.items")};
  s.programWrites = {"QUVDBS.writes", ReadSource("sample/dbs/QUVDBS.writes")};
  for (const char* f : {"QUVFRM1.frm", "QUVFRM2.frm", "QUVFRM3.frm"})
    s.forms.push_back({f, ReadSource(std::string("sample/forms/") + f)});
  ASSERT_FALSE(s.dictionary.text.empty());
  // Comparing with an empty list, rather than testing empty(), makes gtest print the findings on
  // failure.
  EXPECT_EQ(LintSample(s), std::vector<std::string>{});
}

}  // namespace
