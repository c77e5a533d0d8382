// The sample reports over the sample client file, byte for byte: the
// page-description files they write (CR LF line ends, the generator's own
// table, text and footer lines among the scripts' lines) against golden
// copies in tests/report/golden/. KEL_UPDATE_GOLDEN=1 rewrites the copies
// after a deliberate change; review their diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "report/CReportGenerator.h"
#include "tests/document/ItemizationFixture.h"
#include "tests/support/TestPaths.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class SampleReportGoldenTest : public ::testing::TestWithParam<const char*> {
 protected:
  SampleReportGoldenTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    host.folder = KEL_PROGRAM_DIR;
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
  }
  std::unique_ptr<CPeModule> data, base;
  CItemizeHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
};

TEST_P(SampleReportGoldenTest, WritesItsGoldenPageDescription) {
  ASSERT_TRUE(doc->OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  // The sample file holds the day it was built; the plan is read as of one day.
  doc->SetNumberByName("TODAYSDATE_DATE", CDate::FromYMD(2026, 6, 30).GetDayNumber());
  doc->FinishPendingWork();
  const std::string report = std::string(KEL_PROGRAM_DIR "/Reports/") + GetParam() + ".win";
  CReportGenerator generator(*doc);
  ASSERT_TRUE(generator.PrepareAll(report));
  generator.SetFooterSetting("2,1,NUMBER,DTG");
  std::ostringstream out;
  ASSERT_TRUE(generator.Generate(report, out, TRUE));
  for (const std::string& error : generator.GetErrors()) ADD_FAILURE() << error;
  const std::string golden = kel::test::SourcePath(std::string("tests/report/golden/") + GetParam() + ".rep");
  if (const char* update = std::getenv("KEL_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1")
    std::ofstream(golden, std::ios::binary) << out.str();
  EXPECT_EQ(out.str(), ReadAll(golden)) << "golden " << golden;
}

INSTANTIATE_TEST_SUITE_P(Reports, SampleReportGoldenTest, ::testing::Values("PlanSummary", "Retirement"));

}  // namespace
