// The generator's own lines over the program's document, written through the
// CR LF file and rendered by quv-report: the PDF (read with pdftotext) holds
// the table title, headings and the rows' values, the recommendations, and
// the footer on every page.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "report/CPageDescriptionStatements.h"
#include "report/CReportGenerator.h"
#include "report/CReportTables.h"
#include "tests/document/ItemizationFixture.h"
#include "tests/support/TestPaths.h"

namespace {

std::string Capture(const std::string& command, int& status) {
  std::string out;
  const std::string options = "LSAN_OPTIONS='suppressions=" + kel::test::SourcePath("tests/lsan-gui.supp") + ":print_suppressions=0' ";
  FILE* pipe = ::popen((options + command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(ReportOutputPdfTest, SampleDocumentTablesReachThePdf) {
  auto data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  host.folder = "/nonexistent";
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  doc.OnNewDocument();
  const ItemizeId id = pdout::ItemizationOfDataItem(doc, doc.GetInvestmentItemizationName());
  ASSERT_NE(id, 0);
  {
    std::string name;
    doc.GetItemizationName(id, name);
    CKelItemizeData& rows = doc.GetItemization(id, name);
    rows.InsertRows(0, 60);
    for (int r = 0; r < 60; ++r) {
      rows.AssignCell(r, 0, "Holding " + std::to_string(r + 1));
      rows.AssignCell(r, 4, "10");
      rows.AssignCell(r, 5, "12.50");
    }
    doc.ReleaseItemization(id);
  }
  const std::string advice = "Rebalance the portfolio every year.";
  doc.SetDocumentText("RECOMMENDATIONS", advice.data(), advice.size());

  const std::string folder = kel::test::ScratchFolder("report-output");
  const std::string path = folder + "/~KELsample.tmp";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  CPageDescriptionFile file(fd);
  auto out = [&file](std::string_view t) { file.Write(t); };
  CPageDescriptionStatements statements(doc, out, [&](const std::string& definition) { file.Write(definition); });
  statements.FooterDef("TEXT 0.75, 10.25, \\arial8 Prepared for the Sample household\n");
  out("PAGE User\nBOX 0.75, 1.0, 7.75, 10.0\nBOXTEXT \\b Recommendations\nBOXTEXT \\newline\n");
  statements.Recommendations();
  statements.Investments("BOX 0.75, 2.0, 7.75, 9.5");
  pdout::WriteFooterLine(out, "2,1,NUMBER");
  ASSERT_TRUE(file.Close());

  int status = -1;
  const std::string pdf = folder + "/sample.pdf";
  const std::string run = Capture("'" + kel::test::ProgramPath("quv-report") + "' -o '" + pdf + "' '" + path + "'", status);
  ASSERT_EQ(status, 0) << run;
  const std::string text = Capture("pdftotext -layout '" + pdf + "' -", status);
  ASSERT_EQ(status, 0);
  std::string description;
  doc.GetItemizationDescription(id, description);
  for (const std::string& expected : {std::string("Recommendations"), advice, description, std::string("Units"),
                                      std::string("Holding 1"), std::string("Holding 60"), std::string("12.50"),
                                      std::string("Prepared for the Sample household")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text.substr(0, 3000);
  const std::string info = Capture("pdfinfo '" + pdf + "'", status);
  // 61 rows of 45 a page (7.5 inches) over the column pages the 7-inch box needs.
  const std::size_t pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos);
  const int pages = std::stoi(info.substr(pagesAt + 6));
  EXPECT_GE(pages, 2);
  EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
}

}  // namespace

namespace {

// The sample plan summary from script to PDF: Report > Create's road without
// the window (the generator into a page-description file, then quv-report).
TEST(ReportOutputPdfTest, SamplePlanSummaryFromScriptToPdf) {
  auto data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  host.folder = KEL_PROGRAM_DIR;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  doc.FinishPendingWork();
  const std::string report = KEL_PROGRAM_DIR "/Reports/PlanSummary.win";
  const std::string folder = kel::test::ScratchFolder("report-plan-summary");
  CReportGenerator generator(doc);
  ASSERT_TRUE(generator.PrepareAll(report, TRUE, TRUE));
  generator.SetFooterSetting("2,1,NUMBER,DTG");
  ASSERT_TRUE(generator.Generate(report, folder + "/~KELplan.tmp", TRUE));
  EXPECT_TRUE(generator.GetErrors().empty());
  int status = -1;
  const std::string run = Capture("'" + kel::test::ProgramPath("quv-report") + "' '" + folder + "/~KELplan.tmp'", status);
  ASSERT_EQ(status, 0) << run;
  EXPECT_EQ(run.find("unknown line type"), std::string::npos) << run;  // every line the report writes is known
  const std::string text = Capture("pdftotext -layout '" + folder + "/~KELplan.pdf' -", status);
  for (const char* expected : {"Your Financial Plan", "Robert and Maria Sample", "Net Worth", "$85,000", "$310,000", "Investment holdings",
                               "Life insurance policies", "Prepared for Robert and Maria Sample", "Page 1 of"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text.substr(0, 4000);
}

}  // namespace
