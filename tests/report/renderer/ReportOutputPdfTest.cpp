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
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"
#include "report/CReportRunner.h"
#include "report/CReportTables.h"
#include "report/CReportTempFolder.h"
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

// The sample program's modules, for documents read as the program reads them.
struct SampleProgram {
  std::unique_ptr<CPeModule> data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  CItemizeHost Host(const char* folder = KEL_PROGRAM_DIR) const {
    CItemizeHost host;
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    host.folder = folder;
    return host;
  }
};

TEST(ReportOutputPdfTest, SampleDocumentTablesReachThePdf) {
  const SampleProgram program;
  CItemizeHost host = program.Host("/nonexistent");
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
  const SampleProgram program;
  CItemizeHost host = program.Host();
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  doc.FinishPendingWork();
  const std::string report = KEL_PROGRAM_DIR "/Reports/PlanSummary.win";
  const std::string folder = kel::test::ScratchFolder("report-plan-summary");
  CReportGenerator generator(doc);
  ASSERT_TRUE(generator.PrepareAll(report));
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

namespace {

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The page of pdftotext's output (pages end in a form feed) holding what.
std::string PageHolding(const std::string& text, const std::string& what) {
  const std::size_t at = text.find(what);
  if (at == std::string::npos) return {};
  const std::size_t start = text.rfind('\f', at);
  const std::size_t begin = start == std::string::npos ? 0 : start + 1;
  return text.substr(begin, text.find('\f', at) - begin);
}

// The plan summary of each sample client as the windowless run makes it
// (quv --run-script): the two tables each fit one page across with the
// columns a client reads, amounts carry their separators, and every page
// has its footer once.
TEST(ReportOutputPdfTest, SamplePlanSummaryTablesFitThePage) {
  const SampleProgram program;
  CItemizeHost host = program.Host();
  struct Case {
    const char* client;
    const char* household;
    const char* total;  // the holdings' total as the table shows it
  } cases[] = {{"Sample", "Robert and Maria Sample", "1,513,000.00"},
               {"Retiree", "Eleanor Brooks", "860,000.00"},
               {"YoungFamily", "James and Priya Parker", "104,000.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client);
    CScriptedMessages messages;
    CTvqQuvDoc doc(&messages, &host);
    ASSERT_TRUE(doc.OnOpenDocument(std::string(KEL_PROGRAM_DIR "/Clients/") + c.client + ".kel"));
    CReportFiles files(messages, KEL_PROGRAM_DIR, "QUV2026.0");
    CReportTempFolder output(kel::test::ScratchFolder("report-tables-fit"));
    CReportRunner runner(doc, messages, files, output);
    runner.SetFooterSetting("2,3,NUMBER");
    const std::string written = runner.GenerateReport("PlanSummary.win");
    ASSERT_FALSE(written.empty());
    const std::string pdf = written + ".pdf";
    int status = -1;
    const std::string run = Capture("'" + kel::test::ProgramPath("quv-report") + "' -o '" + pdf + "' '" + written + "'", status);
    ASSERT_EQ(status, 0) << run;
    const std::string text = Capture("pdftotext -layout '" + pdf + "' -", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(text.find("(cont'd)"), std::string::npos) << text;
    EXPECT_EQ(text.find("Pages in this report"), std::string::npos);
    const std::string investments = PageHolding(text, "Investment holdings");
    for (const char* title : {"Description", "Symbol", "Units", "Price", "Class", "Value", c.total})
      EXPECT_NE(investments.find(title), std::string::npos) << title << " in\n" << investments;
    EXPECT_EQ(investments.find("Income per Unit"), std::string::npos) << investments;
    const std::string insurance = PageHolding(text, "Life insurance policies");
    for (const char* title : {"Owner", "Company", "Type", "Insured", "Face Amount", "Annual Premium"})
      EXPECT_NE(insurance.find(title), std::string::npos) << title << " in\n" << insurance;
    const int pages = CountOf(text, "\f");
    EXPECT_EQ(CountOf(text, "Prepared for " + std::string(c.household)), pages) << text;
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
    for (const auto& shown : messages.Texts()) ADD_FAILURE() << shown;
  }
}

}  // namespace
