// The dbCAMS files: lines, the code rules, and the whole import into the
// sample client file, saved and reopened.
#include "import/CCamsImport.h"

#include <gtest/gtest.h>

#include <filesystem>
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
  const char* insurance[][2] = {{"CL", "Y"}, {"cl", "Y"}, {"0", "Y"}, {"00", "Y"}, {"SP", "S"}, {"10", "S"},
                                {"CP", "C"}, {"15", "C"}, {"JS", "J"}, {"16", "J"}, {"TR", "T"}, {"50", "T"},
                                {"99", "T"}, {"100", "", }, {"20", ""}, {"", ""},   {"XX", ""}};
  for (auto& c : insurance) EXPECT_EQ(InsuranceOwnerCode(c[0]), c[1]) << c[0];
  EXPECT_EQ(InsuranceOwnerCode(" SP "), "S") << "blanks around a code do not count";
  const char* years[][2] = {{"2012", "2012"}, {" 2012 ", "2012"}, {"abcd", ""}, {"12", ""}, {"201a", ""}, {"", ""}};
  for (auto& c : years) EXPECT_EQ(CamsYear(c[0]), c[1]) << c[0];
  const char* assets[][2] = {{"000", "Y"}, {"010", "S"}, {"015", "C"}, {"016", "J"}, {"020", ""}, {"ABC", ""},
                             {"CL", "Y"},  {"sp", "S"},  {"CP", "C"},  {"JS", "J"},  {"10", ""},  {"", ""},
                             {"SP ", "S"}, {" 010", "S"}, {"0a0", ""}};
  for (auto& c : assets) EXPECT_EQ(AssetOwnerCode(c[0]), c[1]) << c[0];
  const char* dates[][2] = {{"19680512", "5/12/1968"}, {"20240229", "2/29/2024"}, {"20230229", "20230229"},
                            {"5/12/1968", "5/12/1968"}, {"1968-05-12", ""},        {"garbage", ""},
                            {"", ""}};
  for (auto& c : dates) EXPECT_EQ(GetCamsDate(c[0]), c[1]) << c[0];
  const char* names[][2] = {{"David M.", "David"}, {" M.", ""}, {"Jo", "Jo"}, {"Ann Marie", "Ann Marie"}};
  for (auto& c : names) EXPECT_EQ(StripMiddleInitial(c[0]), c[1]) << c[0];
  const char* sources[][3] = {{"C", "N", "N"}, {"", "N", "O"}, {"R", "B", "E"}, {"C", "Y", "D"}, {"X", "Q", "Q"}};
  for (auto& c : sources) EXPECT_EQ(CamsIncomeSource(c[0], c[1]), c[2]) << c[0] << c[1];
}

class CamsImport : public SampleImportDocument {
 protected:
  // Writes the files of a record source into a fresh folder; the path of
  // its cam-ast.txt.
  std::string WriteFiles(const std::string& source, const std::string& folderName) {
    folder = test::ScratchFolder(folderName);
    for (const auto& [name, text] : keltools::CompileCamsRecords(source, "test.records")) {
      std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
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
  EXPECT_EQ(messages.Messages()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(messages.Messages()[1].text,
            "Import from dbCAMS completed.\n\nFields set: " + std::to_string(import.Summary().FieldsChanged()) +
                "\nLife-insurance policies (INSURANCE): 2 rows added, 0 replaced, 0 removed.\n"
                "Holdings (INVESTMENTS2): 5 rows added, 0 replaced, 0 removed.\n");
  EXPECT_GT(import.Summary().FieldsChanged(), 20);
  EXPECT_TRUE(doc->IsModified());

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
  EXPECT_EQ(insurance[0][5], "1240.00") << "12 premiums of 103.33, whole dollars";
  EXPECT_EQ(insurance[1][0], "S");
  EXPECT_EQ(insurance[1][1], "Great Lakes Assurance, Inc.");
  EXPECT_EQ(insurance[1][8], "S");
  EXPECT_EQ(insurance[1][10], "5000.00");
  EXPECT_EQ(insurance[1][13], "41250.00");

  auto holdings = Rows("INVESTMENTS2");
  ASSERT_EQ(holdings.size(), 5u);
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

TEST_F(CamsImport, MissingOrUnusableFilesLeaveTheRowsTheUserHas) {
  AddRow("INSURANCE", {{0, "Y"}, {1, "Typed by hand"}});
  AddRow("INVESTMENTS2", {{2, "Typed holding"}, {3, "ABC"}});
  // No cam-ins.txt; a cam-ast.txt whose only line is malformed.
  std::string path = WriteFiles("file cam-name.txt\nline 2=Zoe 3=Quinn 10=P\nfile cam-clt.txt\n", "cams-partial");
  std::ofstream(folder + "/cam-ast.txt", std::ios::binary) << "CL,\"unclosed\r\n";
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
  EXPECT_NE(messages.Messages()[2].text.find("cam-ast.txt gave no holdings; the holdings of the plan (INVESTMENTS2) "
                                             "were kept."),
            std::string::npos);
}

TEST_F(CamsImport, ChildrenAndFileNamesInAnyCase) {
  std::string records = "file CAM-CLT.TXT\n";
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
