// The whole Monte Carlo analysis as a report runs it: the plan read from the
// document (its formulas recalculated after a change, or already current),
// both scenarios of 1000 trials, and the eight results written back.  The
// goal is under 50 ms for the default analysis, document reads included.
#include <benchmark/benchmark.h>

#include <memory>

#include "calc/MonteCarloScenario.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"

namespace {

// The sample household (Clients/Sample.kel over QUVDBS.DLL and QUVBASE.DLL):
// its plan computed from its data and itemizations, 36 yearly figures.
struct SampleDocument {
  std::unique_ptr<CPeModule> module = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");

  struct Host : IDocumentHost {
    std::vector<DataSetModule> modules;
    const CPeModule* base = nullptr;
    const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
    const CPeModule* GetBaseModule() const override { return base; }
  } host;
  CTvqQuvDoc doc{nullptr, &host};

  SampleDocument() {
    host.modules = {{module.get(), "QUVDBS"}};
    host.base = base.get();
    if (!doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel")) doc.OnNewDocument();
  }
};

// range(0) = 1: every calculated value made stale first, so the plan's
// formulas run again (the run after an edit); 0: the values are current (a
// report on an unchanged plan).
void BM_MonteCarloAnalysisSample(benchmark::State& state) {
  SampleDocument sample;
  const bool stale = state.range(0) != 0;
  sample.doc.RunMonteCarloAnalysis();
  for (auto _ : state) {
    if (stale) sample.doc.Invalidate();
    sample.doc.RunMonteCarloAnalysis();
  }
  state.SetLabel(stale ? "after a change" : "unchanged plan");
}

// The plan read alone, after a change.
void BM_MonteCarloPlanRead(benchmark::State& state) {
  SampleDocument sample;
  for (auto _ : state) {
    sample.doc.Invalidate();
    benchmark::DoNotOptimize(sample.doc.ReadMonteCarloPlan());
  }
}

}  // namespace

BENCHMARK(BM_MonteCarloAnalysisSample)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonteCarloPlanRead)->Unit(benchmark::kMicrosecond);
