// Report > Create of PlanSummary.win for the sample client, end to end as
// the program runs it once the sections are chosen (the speed goal: under
// one second): the report file checked, every section prepared, the pending
// work finished, the page-description file written into the private output
// folder, and the renderer's work on it (read, laid out with pango, written
// as PDF).  BM_ReportCreateRenderOnly is the reference of the same run: the
// renderer alone on the file the first benchmark writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"
#include "report/CReportRunner.h"
#include "report/CReportTempFolder.h"
#include "report/renderer/CPdfReport.h"

namespace {

struct SampleProgram {
  std::unique_ptr<CPeModule> data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  // Ready before the document, which reads the layouts of the base module.
  struct Host : IDocumentHost {
    Host(const CPeModule* data, const CPeModule* baseModule) : modules{{data, "QUVDBS"}}, base(baseModule) {}
    std::vector<DataSetModule> modules;
    const CPeModule* base;
    const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
    const CPeModule* GetBaseModule() const override { return base; }
    std::string GetProgramFolder() const override { return KEL_PROGRAM_DIR "/"; }
  } host{data.get(), base.get()};
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
  CReportFiles files{messages, KEL_PROGRAM_DIR "/", "QUV2026.0"};
  CReportTempFolder output;

  SampleProgram() {
    doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel");
    doc.FinishPendingWork();
  }
  // The page-description file of one run, or nothing.
  std::optional<std::string> Generate() {
    CReportRunner runner(doc, messages, files, output);
    runner.SetFooterSetting("2,1,NUMBER,DTG");
    CReportGenerator generator(doc, &messages);
    const std::string path = KEL_PROGRAM_DIR "/Reports/PlanSummary.win";
    if (!runner.PrepareAll(generator, path, TRUE, TRUE)) return std::nullopt;
    return runner.Generate(generator, path);
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ReportCreatePlanSummaryToPdf(benchmark::State& state) {
  SampleProgram sample;
  const std::string pdf = "/tmp/kelbench-create-" + std::to_string(::getpid()) + ".pdf";
  std::size_t pages = 0;
  for (auto _ : state) {
    const std::optional<std::string> written = sample.Generate();
    if (!written || !sample.messages.Texts().empty()) {
      state.SkipWithError("the report was not written without a message");
      break;
    }
    pages = RenderPageDescriptionToPdf(ReadAll(*written), pdf, {"December 19, 2026 05:40"}).pages;
    ::unlink(written->c_str());
  }
  ::unlink(pdf.c_str());
  state.counters["pages"] = static_cast<double>(pages);
}

void BM_ReportCreateRenderOnly(benchmark::State& state) {
  SampleProgram sample;
  const std::optional<std::string> written = sample.Generate();
  if (!written) {
    state.SkipWithError("the report was not written");
    return;
  }
  const std::string description = ReadAll(*written);
  const std::string pdf = "/tmp/kelbench-render-" + std::to_string(::getpid()) + ".pdf";
  for (auto _ : state) RenderPageDescriptionToPdf(description, pdf, {"December 19, 2026 05:40"});
  ::unlink(pdf.c_str());
}

}  // namespace

BENCHMARK(BM_ReportCreatePlanSummaryToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportCreateRenderOnly)->Unit(benchmark::kMillisecond);
