// The document's investment itemization at its row limit (8185 holdings):
// one cell changed, the row's derived cells recomputed, then the whole
// recalculation pass with every calculator and the results written into the
// plan's variables, as the idle work runs it.  Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/NumberText.h"

namespace {

class BenchDocHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return "/nonexistent"; }
};

void BM_DocumentInvestmentRecalc(benchmark::State& state) {
  auto data = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL");
  BenchDocHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CTvqQuvDoc doc(nullptr, &host);
  doc.OnNewDocument();
  const int today = DayNumberFromYMD(2024, 6, 30);
  doc.SetNumberByName("INVESTMENT_DATE", today);
  ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  const int rows = CKelItemizeData::kMaxRows - 1;  // room for the footer row
  store.InsertRows(0, rows);
  const char* classes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const char* plans = "EORLMYTK123789SUP456ABC";
  for (int r = 0; r < rows; ++r) {
    store.AssignCell(r, 4, kel::FormatFixed(10 + r % 90, 3));
    store.AssignCell(r, 5, kel::FormatFixed(20.0 + r % 50, 2));
    store.AssignCell(r, 7, std::string(1, classes[r % 61]));
    store.AssignCell(r, 8, std::string(1, "YSCJ"[r % 4]));
    store.AssignCell(r, 9, std::string(1, plans[r % 23]));
    store.AssignCell(r, 13, CDate(today - 100 - r % 2000).Format("%m/%d/%Y"));
    store.AssignCell(r, 14, kel::FormatFixed(500.0 + r % 700, 2));
    store.AssignCell(r, 17, std::string(1, "ABCHGOPSY"[r % 9]));
    store.AssignCell(r, 18, std::string(1, "DINPREJO"[r % 8]));
    if (r % 10 == 0) {
      store.AssignCell(r, 15, CDate(today - 10).Format("%m/%d/%Y"));
      store.AssignCell(r, 16, kel::FormatFixed(800.0 + r % 300, 2));
    }
  }
  store.AddFooterRows(1);
  store.RecalcAllRows();
  doc.QueueItemizationWork(store);
  doc.FinishPendingWork();
  int row = 0;
  for (auto _ : state) {
    store.SetCell(row, 5, kel::FormatFixed(30.0 + (row + state.iterations()) % 40, 2));
    doc.QueueItemizationWork(store);
    doc.FinishPendingWork();
    row = (row + 7) % rows;
  }
  double value = 0;
  doc.GetNumberByName("INVESTMENT_CURV", value);
  benchmark::DoNotOptimize(value);
  doc.ReleaseItemization(id);
}

// The itemization pass alone: every one of the 8185 rows through the
// calculators and the results into the plan, without the Monte Carlo
// analysis that FinishPendingWork runs after it.  Goal: under 2 ms.
void BM_DocumentInvestmentPass(benchmark::State& state) {
  auto data = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL");
  BenchDocHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CTvqQuvDoc doc(nullptr, &host);
  doc.OnNewDocument();
  const int today = DayNumberFromYMD(2024, 6, 30);
  doc.SetNumberByName("INVESTMENT_DATE", today);
  ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  const int rows = CKelItemizeData::kMaxRows - 1;
  store.InsertRows(0, rows);
  for (int r = 0; r < rows; ++r) {
    store.AssignCell(r, 4, kel::FormatFixed(10 + r % 90, 3));
    store.AssignCell(r, 5, kel::FormatFixed(20.0 + r % 50, 2));
    store.AssignCell(r, 7, std::string(1, "123456789ABCDEF"[r % 15]));
    store.AssignCell(r, 8, std::string(1, "YSCJ"[r % 4]));
    store.AssignCell(r, 9, std::string(1, "EORLMYTK123789SUP456ABC"[r % 23]));
    store.AssignCell(r, 13, CDate(today - 100 - r % 2000).Format("%m/%d/%Y"));
    store.AssignCell(r, 14, kel::FormatFixed(500.0 + r % 700, 2));
  }
  store.AddFooterRows(1);
  store.RecalcAllRows();
  doc.QueueItemizationWork(store);
  doc.FinishItemizationWork();
  for (auto _ : state) {
    doc.QueueItemizationWork(store);
    doc.FinishItemizationWork();
  }
  state.SetItemsProcessed(state.iterations() * rows);
  doc.ReleaseItemization(id);
}

}  // namespace

BENCHMARK(BM_DocumentInvestmentRecalc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentInvestmentPass)->Unit(benchmark::kMillisecond);
