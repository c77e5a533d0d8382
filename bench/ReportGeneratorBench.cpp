// The largest sample report, PlanSummary.win with every section, run over
// the sample client file after its pending work is finished (as Report >
// Create does before the run).  The goal is well under 100 ms.  The second
// benchmark reads the same file with no section selected: the reading and
// skipping alone, a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "report/CReportGenerator.h"

namespace {

struct SampleClient {
  std::unique_ptr<CPeModule> module = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  struct Host : IDocumentHost {
    std::vector<DataSetModule> modules;
    const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  } host;
  CTvqQuvDoc doc{nullptr, &host};

  SampleClient() {
    host.modules = {{module.get(), "QUVDBS"}};
    doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel");
    doc.FinishPendingWork();
  }
};

void RunPlanSummary(benchmark::State& state, bool allSections) {
  SampleClient sample;
  std::size_t bytes = 0;
  for (auto _ : state) {
    CReportGenerator generator(sample.doc);
    if (allSections) {
      generator.SetAllSections(TRUE);
    } else {
      generator.SetSectionFlags({1, 0});
      generator.SetLastSelectedSection(10);
    }
    std::ostringstream out;
    generator.Generate(KEL_PROGRAM_DIR "/Reports/PlanSummary.win", out, TRUE);
    bytes = out.str().size();
    if (!generator.GetErrors().empty()) state.SkipWithError(generator.GetErrors()[0].c_str());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReportPlanSummary(benchmark::State& state) { RunPlanSummary(state, true); }
void BM_ReportPlanSummaryNoSections(benchmark::State& state) { RunPlanSummary(state, false); }

}  // namespace

BENCHMARK(BM_ReportPlanSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPlanSummaryNoSections)->Unit(benchmark::kMillisecond);
