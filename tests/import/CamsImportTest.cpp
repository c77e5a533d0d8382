// The dbCAMS files: lines, the code rules, and the whole import into the
// sample client file, saved and reopened.
#include "import/CCamsImport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>

#include "document/CDate.h"
#include "tests/import/SampleImportDocument.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/CamsRecordSource.h"

namespace kel {
namespace {

TEST(CamsLines, QuotesCommasLineEndsAndMalformedLines) {
  CamsFile file = ParseCamsText(
      "a,\"b, c\",d\r\n"
      "\r\n"
      "   \n"
      "x,\"open\n"
      "1,2\n" +
          std::string(kCamsMaxLine + 1, 'z') + "\n" + std::string("n\0l", 3) + "\nlast,line",
      "cam-ast.txt");
  ASSERT_EQ(file.lines.size(), 3u);
  EXPECT_EQ(file.lines[0].Field(1), "a");
  EXPECT_EQ(file.lines[0].Field(2), "b, c");
  EXPECT_EQ(file.lines[0].Field(3), "d") << "the line end is no part of the last field";
  // Fields are numbered from 1; number 0 and a number past the last field give an empty string and
  // no error.
  EXPECT_EQ(file.lines[0].Field(4), "");
  EXPECT_EQ(file.lines[0].Field(0), "");
  EXPECT_EQ(file.lines[1].LineNumber(), 5);
  EXPECT_EQ(file.lines[2].Field(2), "line");
  ASSERT_EQ(file.problems.size(), 3u);
  EXPECT_EQ(file.problems[0], "cam-ast.txt, line 4: a quoted field is not closed; the line was skipped.");
  EXPECT_EQ(file.problems[1], "cam-ast.txt, line 6: the line is too long; the line was skipped.");
  EXPECT_EQ(file.problems[2], "cam-ast.txt, line 7: the line holds a zero byte; the line was skipped.");
}

TEST(CamsCodes, TheCodeRules) {
  // The type comes from what stands before the separator, which may be a dot, a hyphen or a slash:
  // AA and YY give the small letters a and y, ZZ gives Z, and "zz" and 0 give none. The class
  // comes from what follows, so C2 gives 2, c3 gives 3, S1 gives 4 and SR gives U. A lone C, or a
  // field without a separator, has no class.
  struct Case {
    const char* field;
    const char* type;
    const char* cls;
  } classes[] = {
      {"AA.C2", "a", "2"}, {"3-SR", "3", "U"}, {"0.E", "", "E"}, {"B/S1", "B", "4"},  {"zz.O", "", "O"},
      {"5.CI", "5", "Y"},  {"9.SK", "9", "P"}, {"A.C", "A", ""}, {"ABC", "A", ""},    {"", "", ""},
      {"Q.X", "Q", ""},    {"1.c3", "1", "3"}, {"YY.R", "y", "R"}, {"ZZ.E", "Z", "E"},
  };
  for (const Case& c : classes) {
    EXPECT_EQ(GetCamsTypeCode(c.field), c.type) << c.field;
    EXPECT_EQ(GetCamsClassCode(c.field), c.cls) << c.field;
  }
  // The letter codes count in either case, and the numbers by value, so "0" and "00" are the same
  // owner. 50 and 99 both give T, while 20 and 100 give an empty code.
  const char* insurance[][2] = {{"CL", "Y"}, {"cl", "Y"}, {"0", "Y"}, {"00", "Y"}, {"SP", "S"}, {"10", "S"},
                                {"CP", "C"}, {"15", "C"}, {"JS", "J"}, {"16", "J"}, {"TR", "T"}, {"50", "T"},
                                {"99", "T"}, {"100", "", }, {"20", ""}, {"", ""},   {"XX", ""}};
  for (auto& c : insurance) EXPECT_EQ(InsuranceOwnerCode(c[0]), c[1]) << c[0];
  EXPECT_EQ(InsuranceOwnerCode(" SP "), "S") << "blanks around a code do not count";
  const char* years[][2] = {{"2012", "2012"}, {" 2012 ", "2012"}, {"abcd", ""}, {"12", ""}, {"201a", ""}, {"", ""}};
  for (auto& c : years) EXPECT_EQ(CamsYear(c[0]), c[1]) << c[0];
  // Unlike the insurance codes, the numeric owner codes of holdings need three digits: "010" is S
  // but "10" is unknown. Letter case and surrounding blanks make no difference here either.
  const char* assets[][2] = {{"000", "Y"}, {"010", "S"}, {"015", "C"}, {"016", "J"}, {"020", ""}, {"ABC", ""},
                             {"CL", "Y"},  {"sp", "S"},  {"CP", "C"},  {"JS", "J"},  {"10", ""},  {"", ""},
                             {"SP ", "S"}, {" 010", "S"}, {"0a0", ""}};
  for (auto& c : assets) EXPECT_EQ(AssetOwnerCode(c[0]), c[1]) << c[0];
  // Eight digits that form a real day become month/day/year. 20230229 is no such day, 2023 being
  // no leap year, and comes back unchanged. A date already written with slashes is kept, whereas
  // 1968-05-12 or plain words give an empty string.
  const char* dates[][2] = {{"19680512", "5/12/1968"}, {"20240229", "2/29/2024"}, {"20230229", "20230229"},
                            {"5/12/1968", "5/12/1968"}, {"1968-05-12", ""},        {"garbage", ""},
                            {"", ""}};
  for (auto& c : dates) EXPECT_EQ(GetCamsDate(c[0]), c[1]) << c[0];
  // A last letter with its full stop is cut off; a second name such as Marie stays.
  const char* names[][2] = {{"David M.", "David"}, {" M.", ""}, {"Jo", "Jo"}, {"Ann Marie", "Ann Marie"}};
  for (auto& c : names) EXPECT_EQ(StripMiddleInitial(c[0]), c[1]) << c[0];
  // The pair decides, not one code alone: N gives N after C but O after an empty code, and the
  // pair X and Q gives its second code back.
  const char* sources[][3] = {{"C", "N", "N"}, {"", "N", "O"}, {"R", "B", "E"}, {"C", "Y", "D"}, {"X", "Q", "Q"}};
  for (auto& c : sources) EXPECT_EQ(CamsIncomeSource(c[0], c[1]), c[2]) << c[0] << c[1];
}

class CamsImport : public SampleImportDocument {
 protected:
  // Writes the files of a record source into a fresh folder; the path of
  // its cam-ast.txt.
  std::string WriteFiles(const std::string& source, const std::string& folderName) {
    // The folder is kept in the member so that a test can add or overwrite raw files there before
    // it imports.
    folder = test::ScratchFolder(folderName);
    for (const auto& [name, text] : keltools::CompileCamsRecords(source, "test.records")) {
      std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
    // The path is returned even when the source defines no cam-ast.txt; the tests of a missing
    // file depend on that.
    return folder + "/cam-ast.txt";
  }
  std::string SampleRecords() {
    std::ifstream in(test::SourcePath("sample/import/dbcams.records"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string folder;
};

TEST_F(CamsImport, TheSampleExportFillsThePlanAndSurvivesSaveAndReopen) {
  // The export is the Delgados', the plan the Samples': the user agrees.
  messages.Answer(MsgResult::Yes);
  CCamsImport import(*doc, &messages);
  EXPECT_TRUE(import.ImportCamsFiles(WriteFiles(SampleRecords(), "cams-sample")));
  ASSERT_EQ(messages.Messages().size(), 2u);
  // The first message is the question about the other household, which the queued Yes answers; the
  // second is the summary.
  EXPECT_EQ(messages.Messages()[0].buttons, MsgButtons::YesNo);
  // The number of fields is taken from the import's own summary, and the check below asks for no
  // more than a lower bound, so a small change to the sample's fields need not touch this text.
  EXPECT_EQ(messages.Messages()[1].text,
            "Import from dbCAMS completed.\n\nFields set: " + std::to_string(import.Summary().FieldsChanged()) +
                "\nLife-insurance policies (INSURANCE): 2 rows added, 0 replaced, 0 removed.\n"
                "Holdings (INVESTMENTS2): 5 rows added, 0 replaced, 0 removed.\n");
  EXPECT_GT(import.Summary().FieldsChanged(), 20);
  EXPECT_TRUE(doc->IsModified());

  // The SSN of child n stands in DMGR[23 + n]. The third child's name and number are checked to be
  // empty, so two children fill two slots and nothing of the old plan is left in the next one.
  struct Expect {
    const char* name;
    const char* text;
  } texts[] = {
      {"CLIENT_FIRST_NAME", "David"},     {"CLIENT_LAST_NAME", "Delgado"}, {"DMGR[2]", "2718 Willow Bend Court"},
      {"DMGR[3]", "Apt 4"},               {"DMGR[4]", "Dublin"},           {"HOME_STATE", "OH"},
      {"DMGR[5]", "43017"},               {"DMGR[6]", "614-555-0133"},     {"CLIENT_SEX", "M"},
      {"DMGR[21]", "614-555-0187 ext. 204"}, {"DMGR[0]", "123-45-6789"},   {"SPOUSE_FIRST_NAME", "Elena"},
      {"DMGR[1]", "234 56 7890"},         {"SPOUSE_SEX", "F"},             {"DMGR[22]", "614-555-0190"},
      {"CHILD_NAME[0]", "Sofia"},         {"DMGR[23]", "345-67-8901"},     {"CHILD_NAME[1]", "Mateo"},
      {"DMGR[24]", "456-78-9012"},        {"CHILD_NAME[2]", ""},           {"DMGR[25]", ""},
  };
  for (const Expect& e : texts) EXPECT_EQ(Text(e.name), e.text) << e.name;
  EXPECT_EQ(Number("CLN_BIRTH_DATE"), DayNumberFromYMD(1968, 5, 12));
  EXPECT_EQ(Number("SPS_BIRTH_DATE"), DayNumberFromYMD(1971, 2, 3));
  EXPECT_EQ(Number("CHILD_DOB[1]"), DayNumberFromYMD(2005, 6, 22));
  EXPECT_TRUE(IsMissing(Number("CHILD_DOB[2]")));

  auto insurance = Rows("INSURANCE");
  ASSERT_EQ(insurance.size(), 2u) << "the policy on someone else and the non-life line add no row";
  EXPECT_EQ(insurance[0][0], "Y");
  EXPECT_EQ(insurance[0][1], "Buckeye Mutual Life");
  EXPECT_EQ(insurance[0][3], "2012");
  EXPECT_EQ(insurance[0][4], "500000");
  // 12 times 103.33 is 1239.96, which is rounded to the nearest dollar and stored as 1240.00.
  EXPECT_EQ(insurance[0][5], "1240.00") << "12 premiums of 103.33, whole dollars";
  EXPECT_EQ(insurance[1][0], "S");
  EXPECT_EQ(insurance[1][1], "Great Lakes Assurance, Inc.");
  EXPECT_EQ(insurance[1][8], "S");
  EXPECT_EQ(insurance[1][10], "5000.00");
  EXPECT_EQ(insurance[1][13], "41250.00");

  auto holdings = Rows("INVESTMENTS2");
  ASSERT_EQ(holdings.size(), 5u);
  // Columns 7, 8, 9 and 18 hold the type, owner, class and income source as letters or digits of
  // the code rules tested above.
  EXPECT_EQ(holdings[0][2], "Total Stock Market Index");
  EXPECT_EQ(holdings[0][3], "VTSAX");
  EXPECT_EQ(holdings[0][7], "a");
  EXPECT_EQ(holdings[0][8], "Y");
  EXPECT_EQ(holdings[0][9], "E");
  EXPECT_EQ(holdings[0][18], "D");
  EXPECT_EQ(holdings[2][8], "Y") << "three-digit owner code 000";
  EXPECT_EQ(holdings[2][18], "O");
  EXPECT_EQ(holdings[3][9], "U");
  EXPECT_EQ(holdings[3][8], "S");
  EXPECT_EQ(holdings[4][8], "J");
  EXPECT_EQ(holdings[4][9], "1");

  std::string copy = test::ScratchFolder("cams-saved") + "/Delgado.kel";
  ASSERT_TRUE(doc->OnSaveDocument(copy));
  // A second document reads the file back, so the values checked here come from the saved file and
  // not from the memory of the first.
  CTvqQuvDoc back(&messages, &host);
  ASSERT_TRUE(back.OnOpenDocument(copy));
  std::string name;
  back.GetStringByName("SPOUSE_FIRST_NAME", name);
  EXPECT_EQ(name, "Elena");
  ItemizeId id = back.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = back.GetItemization(id, "INVESTMENTS2");
  EXPECT_EQ(store.GetDataRowCount(), 5);
  EXPECT_EQ(store.GetCellText(1, 3), "VBTLX");
  back.ReleaseItemization(id);
}

TEST_F(CamsImport, AnImportStoppedByAnErrorGivesBackTheCursorAndTheItemizations) {
  // This view throws when the document reports changed itemization rows, which stops the import
  // midway through its work.
  CThrowingView view(HINT_ITEMIZE_ROWS);
  doc->AddView(&view);
  messages.Answer(MsgResult::Yes);  // the Delgados' export into the Samples' plan
  CCamsImport import(*doc, &messages);
  EXPECT_THROW(import.ImportCamsFiles(WriteFiles(SampleRecords(), "cams-stopped")), std::runtime_error);
  // The view is a local object, so it is taken out of the document before it goes out of scope.
  doc->RemoveView(&view);
  EXPECT_EQ(host.waitCursors, 0);
  EXPECT_EQ(ReferencesOf("INSURANCE"), 0) << "the rows taken when the view threw are given back";
  EXPECT_EQ(ReferencesOf("INVESTMENTS2"), 0);
}

TEST_F(CamsImport, MissingOrUnusableFilesLeaveTheRowsTheUserHas) {
  AddRow("INSURANCE", {{0, "Y"}, {1, "Typed by hand"}});
  AddRow("INVESTMENTS2", {{2, "Typed holding"}, {3, "ABC"}});
  // No cam-ins.txt; a cam-ast.txt whose only line is malformed.
  std::string path = WriteFiles("file cam-name.txt\nline 2=Zoe 3=Quinn 10=P\nfile cam-clt.txt\n", "cams-partial");
  std::ofstream(folder + "/cam-ast.txt", std::ios::binary) << "CL,\"unclosed\r\n";
  // Answers are queued in the order the messages appear: the missing file is reported before the
  // household is asked about.
  messages.Answer(MsgResult::Ok);   // the missing cam-ins.txt
  messages.Answer(MsgResult::Yes);  // Zoe Quinn is not the plan's Robert Sample
  CCamsImport import(*doc, &messages);
  import.ImportCamsFiles(path);

  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "Zoe");
  ASSERT_EQ(Rows("INSURANCE").size(), 1u);
  EXPECT_EQ(Rows("INSURANCE")[0][1], "Typed by hand");
  ASSERT_EQ(Rows("INVESTMENTS2").size(), 1u);
  EXPECT_EQ(Rows("INVESTMENTS2")[0][2], "Typed holding");
  ASSERT_EQ(messages.Messages().size(), 3u);
  EXPECT_EQ(messages.Messages()[0].text, "Failed to open file\n\n" + folder + "/cam-ins.txt");
  EXPECT_EQ(messages.Messages()[1].buttons, MsgButtons::YesNo);
  EXPECT_NE(messages.Messages()[2].text.find("cam-ast.txt, line 1: a quoted field is not closed"),
            std::string::npos);
  // A file whose lines are all unusable counts as giving nothing, so the typed holding is kept and
  // not wiped out by an empty import.
  EXPECT_NE(messages.Messages()[2].text.find("cam-ast.txt gave no holdings; the holdings of the plan (INVESTMENTS2) "
                                             "were kept."),
            std::string::npos);
}

TEST_F(CamsImport, ChildrenAndFileNamesInAnyCase) {
  std::string records = "file CAM-CLT.TXT\n";
  // The eleven children are numbered 0 to 10. The first ten fill CHILD_NAME[0] to [9] and DMGR[23]
  // to [32]; without the limit the last would write its number into DMGR[33].
  for (int i = 0; i < 11; ++i) records += "line 2=CH 4=SSN" + std::to_string(i) + " 7=Child" + std::to_string(i) + "\n";
  std::string path = WriteFiles(records, "cams-children");
  CCamsImport import(*doc, &messages);
  import.ImportCamsFiles(path);
  EXPECT_EQ(Text("CHILD_NAME[9]"), "Child9");
  EXPECT_EQ(Text("DMGR[32]"), "SSN9");
  EXPECT_EQ(Text("DMGR[33]"), "") << "the eleventh child is ignored";
  ASSERT_EQ(messages.Messages().size(), 4u) << "the three other files are missing, then the summary";
  EXPECT_NE(messages.Messages()[3].text.find("cam-clt.txt: 1 children beyond the plan's ten were not imported."),
            std::string::npos);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// One small export: its files (record source, then raw texts), and what the
// plan must hold and the closing message must say afterwards.  The plan is
// the sample household with one typed policy and one typed holding.
struct CamsCase {
  // Serves as the test's name and as part of its folder's name, so it must be unique and made of
  // characters GoogleTest accepts in a name.
  const char* name;
  const char* records;
  // These are written after the compiled files, byte for byte, which allows content such as an
  // unclosed quote.
  std::vector<std::pair<const char*, std::string>> raw;
  std::vector<std::pair<const char*, const char*>> texts;
  int policies;  // data rows of INSURANCE afterwards
  int holdings;  // data rows of INVESTMENTS2 afterwards
  std::vector<std::tuple<const char*, int, int, const char*>> cells;  // itemization, row, column, text
  std::vector<const char*> said;     // in this order in the closing message
  std::vector<const char*> notSaid;
};

// Robert Sample is the client of the sample plan, so this file raises no household question; 10=P
// marks the primary line.
const char* const NAME_ROBERT = "file cam-name.txt\nline 2=Robert 3=Sample 10=P\n";

std::vector<CamsCase> SmallCamsExports() {
  // The plan starts with one typed row in each itemization, so a count of 1 means either kept or
  // replaced, and the cells or the message tell which. With the padded codes, three lines replace
  // one row and add two. In LinesOfOnlyCommasAddNoRow the first two lines hold nothing but commas,
  // quotes and blanks, and the third has Fund as field 8: that makes 0 rows added and 1 replaced.
  return {
      {"AnEmptyFamilyFileKeepsTheChildren", "file cam-clt.txt\n", {}, {{"CHILD_NAME[0]", "Anna"}, {"CHILD_NAME[1]", "Paul"}},
       1, 1, {}, {"cam-clt.txt gave no family lines; the SSNs, the spouse and the children were kept."}, {}},
      {"AFamilyWithoutChildrenKeepsThem", "file cam-clt.txt\nline 2=CL 4=111-22-3333\n", {},
       {{"DMGR[0]", "111-22-3333"}, {"CHILD_NAME[0]", "Anna"}}, 1, 1, {},
       {"cam-clt.txt gave no children; the plan's children were kept."}, {}},
      {"TwoChildrenEmptyTheOtherSlots", "file cam-clt.txt\nline 2=CH 7=Ana\n", {},
       {{"CHILD_NAME[0]", "Ana"}, {"CHILD_NAME[1]", ""}}, 1, 1, {}, {"Fields set: "}, {"gave no"}},
      {"PaddedAndUnknownOwnerCodes", "file cam-ast.txt\nline 2=\"SP \" 8=Fund\nline 2=ABC 8=Other\nline 2=010 8=Third\n",
       {}, {}, 1, 3,
       {{"INVESTMENTS2", 0, 8, "S"}, {"INVESTMENTS2", 1, 8, ""}, {"INVESTMENTS2", 2, 8, "S"}},
       {"Some values were not understood and were left blank:",
        "cam-ast.txt, line 2: the owner code \"ABC\" is not known; the owner was left blank."},
       {"line 1:", "line 3:"}},
      {"AnUnreadableIssueYear", "file cam-ins.txt\nline 8=abcd 10=L 13=Acme 25=CL 26=XY\nline 8=2012 10=L 25=SP\n", {},
       {}, 2, 1, {{"INSURANCE", 0, 3, ""}, {"INSURANCE", 0, 1, "Acme"}, {"INSURANCE", 1, 3, "2012"}},
       {"cam-ins.txt, line 1: the issue year \"abcd\" is not a year; the policy has no issue year.",
        "cam-ins.txt, line 1: the owner code \"XY\" is not known"},
       {"line 2:"}},
      {"LinesOfOnlyCommasAddNoRow", nullptr, {{"cam-ast.txt", ",,,,,\r\n\"\",\" \",,\r\nCL,,,,,,,Fund\r\n"}}, {}, 1, 1,
       {{"INVESTMENTS2", 0, 2, "Fund"}}, {"Holdings (INVESTMENTS2): 0 rows added, 1 replaced, 0 removed."},
       {"could not be read", "gave no"}},
      {"EachNoteUnderItsOwnWords", nullptr, {{"cam-ast.txt", "CL,\"open\r\n"}, {"cam-ins.txt", "x,y\r\n"}}, {}, 1, 1, {},
       {"Some lines could not be read and were skipped:\n  cam-ast.txt, line 1: a quoted field is not closed",
        "Some files or replies gave nothing to import, so the plan kept what it had:\n"
        "  cam-ins.txt gave no life-insurance policies; the life-insurance policies of the plan (INSURANCE) were kept.\n"
        "  cam-ast.txt gave no holdings"},
       {}},
      {"ANameFileWithoutItsPrimaryLine", "file cam-name.txt\nline 2=Zed 3=Other 10=A\n", {},
       {{"CLIENT_FIRST_NAME", "Robert"}, {"CLIENT_MI", "J"}}, 1, 1, {},
       {"cam-name.txt gave no primary name line; the client's name and address were kept."}, {}},
      {"TheSameClientKeepsHisMiddleInitial", NAME_ROBERT, {}, {{"CLIENT_MI", "J"}, {"CLIENT_LAST_NAME", "Sample"}}, 1,
       1, {}, {"Fields set: "}, {}},
  };
}

class CamsCases : public CamsImport, public ::testing::WithParamInterface<CamsCase> {};

TEST_P(CamsCases, GiveTheirRowsFieldsAndMessages) {
  const CamsCase& c = GetParam();
  AddRow("INSURANCE", {{0, "Y"}, {1, "Typed by hand"}});
  AddRow("INVESTMENTS2", {{2, "Typed holding"}});
  // A null pointer must not reach the std::string parameter, which cannot be built from one, so an
  // empty source takes its place.
  std::string path = WriteFiles(c.records != nullptr ? c.records : "", std::string("cams-") + c.name);
  for (const auto& [name, text] : c.raw) std::ofstream(folder + "/" + name, std::ios::binary) << text;
  // Four answers are enough even if all four files are missing; a case that brings some of them
  // leaves answers unused.
  for (int i = 0; i < 4; ++i) messages.Answer(MsgResult::Ok);  // the files that are missing
  CCamsImport import(*doc, &messages);
  ASSERT_TRUE(import.ImportCamsFiles(path));

  for (const auto& [name, text] : c.texts) EXPECT_EQ(Text(name), text) << name;
  EXPECT_EQ(Rows("INSURANCE").size(), static_cast<std::size_t>(c.policies));
  EXPECT_EQ(Rows("INVESTMENTS2").size(), static_cast<std::size_t>(c.holdings));
  for (const auto& [itemization, row, column, text] : c.cells) {
    auto rows = Rows(itemization);
    // Ends the test before the next line can index a row that is not there.
    ASSERT_LT(static_cast<std::size_t>(row), rows.size()) << itemization;
    EXPECT_EQ(rows[row][column], text) << itemization << " row " << row << " column " << column;
  }
  ASSERT_FALSE(messages.Messages().empty());
  const std::string& last = messages.Messages().back().text;
  ASSERT_EQ(last.rfind("Import from dbCAMS completed.\n\n", 0), 0u) << last;
  // Each search starts where the last text was found, which checks the order. A text not found
  // leaves the position as it was, so the ones after it are still looked for.
  std::size_t at = 0;
  for (const char* text : c.said) {
    std::size_t found = last.find(text, at);
    EXPECT_NE(found, std::string::npos) << "\"" << text << "\" (in this order) in:\n" << last;
    if (found != std::string::npos) at = found;
  }
  for (const char* text : c.notSaid) EXPECT_EQ(last.find(text), std::string::npos) << text << " in:\n" << last;
}

INSTANTIATE_TEST_SUITE_P(SmallExports, CamsCases, ::testing::ValuesIn(SmallCamsExports()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamsImport, AnotherHouseholdIsImportedOnlyWhenTheUserSaysSo) {
  AddRow("INVESTMENTS2", {{2, "Robert's fund"}});
  AddRow("INVESTMENTS2", {{2, "Maria's fund"}});
  std::string path = WriteFiles(SampleRecords(), "cams-other-household");
  // The plan gets an SSN of its own, so the question can show the numbers of both households.
  doc->SetTextByName("DMGR[0]", "999-88-7777");

  messages.Answer(MsgResult::No);
  CCamsImport declined(*doc, &messages);
  EXPECT_FALSE(declined.ImportCamsFiles(path));
  ASSERT_EQ(messages.Messages().size(), 1u) << "nothing more after No";
  EXPECT_EQ(messages.Messages()[0].text,
            "These dbCAMS files are for David Delgado (SSN 123-45-6789), but this plan is for Robert Sample (SSN "
            "999-88-7777).\n\nImport them into this plan anyway?  The plan's client, family, life-insurance policies "
            "and holdings would be replaced by those of the files.");
  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "Robert");
  EXPECT_EQ(Rows("INVESTMENTS2").size(), 2u);

  messages.Clear();
  messages.Answer(MsgResult::Yes);
  CCamsImport accepted(*doc, &messages);
  EXPECT_TRUE(accepted.ImportCamsFiles(path));
  // No half of Robert or of Maria stays with David and Elena.
  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "David");
  EXPECT_EQ(Text("CLIENT_MI"), "M") << "the initial the first name carried";
  EXPECT_EQ(Text("DMGR[0]"), "123-45-6789");
  EXPECT_EQ(Text("SPOUSE_FIRST_NAME"), "Elena");
  EXPECT_EQ(Text("SPOUSE_LAST_NAME"), "");
  ASSERT_EQ(messages.Messages().size(), 2u);
  // The five holdings of the sample go over the two typed ones: 2 replaced and 3 added, so none of
  // the old rows is left beside the new.
  EXPECT_NE(messages.Messages()[1].text.find("Holdings (INVESTMENTS2): 3 rows added, 2 replaced, 0 removed."),
            std::string::npos)
      << messages.Messages()[1].text;
}

TEST_F(CamsImport, TheSameHouseholdIsNotAskedAbout) {
  // The name matches and the file's SSN is empty, which does not count as a difference.
  std::string path = WriteFiles(std::string(NAME_ROBERT) + "file cam-clt.txt\nline 2=CL 4=\"\"\n", "cams-same");
  for (int i = 0; i < 2; ++i) messages.Answer(MsgResult::Ok);
  CCamsImport import(*doc, &messages);
  EXPECT_TRUE(import.ImportCamsFiles(path));
  for (const auto& shown : messages.Messages()) EXPECT_NE(shown.buttons, MsgButtons::YesNo) << shown.text;
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// What an import of a strange file may add to the peak: the bounded file and
// the rows kept, with room for the sanitizers' quarantine and shadow memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthLimitKb = 800 * 1024;
#else
constexpr long kGrowthLimitKb = 200 * 1024;
#endif

// On Linux ru_maxrss is in kilobytes and is the highest value so far: it does not fall when memory
// is freed. The difference of two calls is thus the growth of the peak, and a later case that
// stays below an earlier one's peak shows 0.
long MaxResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Writes count bytes of the pattern, repeated, into path.
void WriteRepeated(const std::string& path, const std::string& pattern, std::size_t count) {
  // The pattern is repeated until the chunk reaches 1 MiB, so large files take few writes. The
  // last write is cut to what is left of count and may end inside the pattern: a line of 60001
  // bytes gives chunks of 18 lines, 1080018 bytes, and 15 MiB takes 14 of them and a part.
  std::string chunk;
  while (chunk.size() < (1u << 20)) chunk += pattern;
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < count; written += chunk.size()) {
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), count - written)));
  }
}

// Strange things named cam-ast.txt: each import ends soon, with a message
// naming the file, the plan's holdings kept and memory near what is kept.
TEST_F(CamsImport, HugeOrStrangeFilesEndSoonWithAClearMessage) {
  // A fifo without a writer would block a plain open, and /dev/zero has no end, so both must be
  // refused by their kind before reading. The files of 20 and 100 MiB exceed the size limit, while
  // those of 15 MiB are read: quotes15 has 15728640 / 2 = 7864320 lines, of which 20 are listed
  // and 7864300 counted.
  struct Strange {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* said;
  } cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "it is not a regular file"},
      {"zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, "it is not a regular file"},
      {"quotes20", [](const std::string& p) { WriteRepeated(p, "\"\n", 20u << 20); }, "it is larger than 16 MB"},
      {"commas100", [](const std::string& p) { WriteRepeated(p, ",", 100u << 20); }, "it is larger than 16 MB"},
      {"quotes15", [](const std::string& p) { WriteRepeated(p, "\"\n", 15u << 20); },
       "cam-ast.txt, line 20: a quoted field is not closed; the line was skipped.\n  (and 7864300 more)"},
      {"commaLines", [](const std::string& p) { WriteRepeated(p, std::string(60000, ',') + "\n", 15u << 20); },
       "cam-ast.txt gave no holdings"},
  };
  for (const Strange& c : cases) {
    SCOPED_TRACE(c.name);
    // The records hold just the name file, so the path of cam-ast.txt is still free; mkfifo and
    // symlink would fail on an existing one.
    std::string path = WriteFiles(NAME_ROBERT, std::string("cams-strange-") + c.name);
    AddRow("INVESTMENTS2", {{2, "Typed holding"}});
    c.make(folder + "/cam-ast.txt");
    messages.Clear();
    for (int i = 0; i < 4; ++i) messages.Answer(MsgResult::Ok);
    long before = MaxResidentKb();
    auto done = std::async(std::launch::async, [&] {
      CCamsImport import(*doc, &messages);
      return import.ImportCamsFiles(path);
    });
    // The import runs in its own thread so that a hang can be noticed from here. The future of
    // std::async waits for its thread when destroyed, so leaving the test normally would hang as
    // well; abort ends the process.
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the import hangs";
      std::abort();
    }
    EXPECT_TRUE(done.get());
    EXPECT_LT(MaxResidentKb() - before, kGrowthLimitKb) << "kilobytes more than before";
    std::string all;
    for (const std::string& text : messages.Texts()) all += text + "\n";
    EXPECT_NE(all.find(c.said), std::string::npos) << all;
    ASSERT_FALSE(Rows("INVESTMENTS2").empty());
    EXPECT_EQ(Rows("INVESTMENTS2")[0][2], "Typed holding");
    // The cases share one document, so the rows are removed here; otherwise the next case would
    // start with a second typed holding.
    while (!Rows("INVESTMENTS2").empty()) {
      ItemizeId id = doc->FindItemization("INVESTMENTS2", TRUE);
      CKelItemizeData& store = doc->GetItemization(id, "INVESTMENTS2");
      store.DeleteRows(0, store.GetDataRowCount());
      doc->ReleaseItemization(id);
    }
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// A base module without the investment and insurance itemizations: the
// import says which one the plan lacks, the rest still comes in.
TEST(CamsImportWithoutItemizations, SaysWhichItemizationThePlanLacks) {
  // The host keeps bare pointers to data and base, so both are declared before it and outlive the
  // host and the document that uses it.
  auto data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = PackItemizations(kItemizeSource);
  CItemizeHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  doc.OnNewDocument();
  std::string folder = test::ScratchFolder("cams-no-itemizations");
  // All four files are present and the new plan names no client to differ from, so the three
  // messages are the two missing itemizations and the summary.
  for (const auto& [name, text] : keltools::CompileCamsRecords(
           "file cam-name.txt\nline 2=Ann 3=Lee 10=P\nfile cam-clt.txt\nline 2=CL 4=1\nfile cam-ins.txt\n"
           "line 10=L 25=CL\nfile cam-ast.txt\nline 2=CL 8=Fund\n",
           "test.records")) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
  }
  CCamsImport import(doc, &messages);
  // A missing itemization does not make the import fail: it returns true, and the client's name
  // still comes in, as the last check shows.
  ASSERT_TRUE(import.ImportCamsFiles(folder + "/cam-ast.txt"));
  std::vector<std::string> texts = messages.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Cannot find itemization for INSURANCE");
  EXPECT_EQ(texts[1], "Cannot find itemization for INVESTMENTS2");
  EXPECT_NE(texts[2].find("cam-ast.txt: the plan has no itemization INVESTMENTS2."), std::string::npos) << texts[2];
  std::string first;
  doc.GetStringByName("CLIENT_FIRST_NAME", first);
  EXPECT_EQ(first, "Ann");
}

}  // namespace
}  // namespace kel
