// The whole sample plan recalculated from nothing: the sample household's
// client file (Clients/Sample.kel) over the sample data set and base module,
// every formula invalidated, both itemizations recalculated into the plan and
// every calculated variable computed again, as after opening a file or a
// change of the base tax year.  Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"

namespace {

class CSamplePlanHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return KEL_BENCH_PROGRAM_DIR; }
};

void BM_SamplePlanFullRecalculation(benchmark::State& state) {
  auto data = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL");
  CSamplePlanHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CTvqQuvDoc doc(nullptr, &host);
  if (!doc.OnOpenDocument(KEL_BENCH_PROGRAM_DIR "/Clients/Sample.kel")) {
    state.SkipWithError("the sample client file does not open");
    return;
  }
  std::size_t formulas = 0;
  for (auto _ : state) {
    doc.Invalidate();
    for (const auto& [id, store] : doc.GetItemizations()) {
      doc.QueueItemizationWork(*store);
      store->RecalcAllRows();
    }
    doc.FinishPendingWork();
    formulas = doc.CalculateAll();
    benchmark::DoNotOptimize(formulas);
  }
  state.counters["formulas"] = static_cast<double>(formulas);
  double tax = 0;
  doc.GetNumberByName("FEDERAL_INCOME_TAX[0]", tax);
  state.counters["base_year_tax"] = tax;
}
BENCHMARK(BM_SamplePlanFullRecalculation)->Unit(benchmark::kMillisecond);

}  // namespace
