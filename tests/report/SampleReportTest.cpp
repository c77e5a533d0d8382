// The sample reports of the program folder run over the sample client file
// without a script error and write the plan's figures.
#include <gtest/gtest.h>

#include <sstream>

#include "document/CTvqQuvDoc.h"
#include "report/CReportGenerator.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/report/ReportFixture.h"

#include <fstream>

namespace {

class SampleReportTest : public ::testing::TestWithParam<const char*> {
 protected:
  SampleReportTest() : module(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")) {
    host.modules = {{module.get(), "QUVDBS"}};
  }
  std::unique_ptr<CPeModule> module;
  CFakeHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
};

TEST_P(SampleReportTest, RunsOverTheSamplePlanWithoutAScriptError) {
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  doc.FinishPendingWork();
  CReportGenerator generator(doc);
  generator.SetAllSections(TRUE);
  std::ostringstream out;
  EXPECT_TRUE(generator.Generate(std::string(KEL_PROGRAM_DIR "/Reports/") + GetParam(), out, TRUE));
  for (const std::string& error : generator.GetErrors()) ADD_FAILURE() << error;
  const std::string text = out.str();
  EXPECT_NE(text.find(" Robert and Maria Sample\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("FOOTER "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Reports, SampleReportTest, ::testing::Values("PlanSummary.win", "Retirement.win"));

TEST_F(SampleReportTest, ThePlanSummaryWritesTheHouseholdsFigures) {
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  doc.FinishPendingWork();
  CReportGenerator generator(doc);
  generator.SetAllSections(TRUE);
  std::ostringstream out;
  generator.Generate(KEL_PROGRAM_DIR "/Reports/PlanSummary.win", out, TRUE);
  const std::string text = out.str();
  for (const char* expected : {"ROW Cash and savings\t$85,000\r\n", "ROW Mortgage\t$310,000\r\n",
                               "BOXTEXT Filing status: Married\xA0" "filing\xA0jointly\r\n", "BOXTEXT State of residence: WA\r\n",
                               "BOXTEXT     Anna, born 06/21/2001", "BOX 0.75, 1.0, 7.75, 10.0\r\n",
                               "BOXTEXT With your bequest and charitable goals: "})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace

namespace {

TEST(ReportPrepareTest, NamedSectionsRunWithTheTextBeforeThemAndUntitledReportsRunWhole) {
  const std::string folder = kel::test::ScratchFolder("report-prepare") + "/";
  std::ofstream(folder + "plan.win") << "PRINT \"0\"\n..section One\nPRINT \"1\"\n..section Two\nINVESTMENTS BOX 1, 1, 2, 2\n"
                                        "PRINT \"2\"\n..section Three\nPRINT \"3\"\n";
  std::ofstream(folder + "plain.win") << "PRINT \"a\"\n..section \nPRINT \"b\"\n";
  const CReportGenerator::ReportFileScan scan = CReportGenerator::ScanReportFile(folder + "plan.win");
  EXPECT_EQ(scan.lines, 8);
  EXPECT_EQ(scan.titles, (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(scan.pageTypes, (std::map<int, int>{{1, 1}}));

  struct Case {
    const char* file;
    const char* names;
    const char* output;
  } cases[] = {
      {"plan.win", "two", "02"},
      {"plan.win", "One;Three", "013"},
      {"plan.win", "", "0"},
      {"plain.win", "", "ab"},
  };
  for (const Case& c : cases) {
    ReportFixture fixture;
    CReportGenerator generator(fixture.doc);
    ASSERT_TRUE(generator.PrepareSections(folder + c.file, c.names));
    std::ostringstream out;
    generator.Generate(folder + c.file, out, FALSE);
    EXPECT_EQ(out.str(), c.output) << c.file << " " << c.names;
  }
  ReportFixture all;
  CReportGenerator generator(all.doc);
  ASSERT_TRUE(generator.PrepareAll(folder + "plan.win"));
  std::ostringstream out;
  generator.Generate(folder + "plan.win", out, FALSE);
  EXPECT_EQ(out.str(), "0123");
}

}  // namespace
