// Data > Sort on an itemization at its row limit (8184 rows above the
// footer row): by a numeric column, by a text column then a number, and
// with blank lines between groups (goal: well under 50 ms each).  The
// reference sorts the same 8184 numbers as plain doubles, so the cost of the
// store's own work shows against it in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/IItemizeHost.h"
#include "platform/NumberText.h"

namespace {

class SortHost : public IItemizeHost {
 public:
  VariableId FindData(const std::string&) override { return 0; }
  double GetNumber(VariableId) override { return MISSING_VALUE; }
  double GetNumberNoCalc(VariableId) override { return MISSING_VALUE; }
  void SetText(VariableId, const std::string&, const std::string&) override {}
  BOOL IsColumnUnsaved(const std::string&, int, WORD) override { return FALSE; }
  void CalcItemizeRow(CKelItemizeData&, int) override {}
  void StoreInvestmentResults(const CKelItemizeCalc&) override {}
  void StoreInsuranceResults(const CKelItemizeCalc&) override {}
  void OnItemizeCellChanged(CKelItemizeData&, int, int) override {}
  void OnItemizeRecalculated(CKelItemizeData&) override {}
  void ShowMessage(const std::string&) override {}
};

constexpr int kRows = CKelItemizeData::kMaxRows - 1;

CGridLayout MakeLayout() {
  CGridLayout layout;
  layout.SetColumnCount(6);
  const char* formats[] = {"", "", "", "#,##0.00", "#,##0.000", ""};
  for (int pos = 0; pos < 6; ++pos) {
    layout.SetTitle(pos, "C");
    layout.SetDefaultWidth(pos, 1000);
    layout.SetFormat(pos, formats[pos]);
  }
  return layout;
}

// The rows of a full itemization in a shuffled order: a name, an account
// of 40, an amount and units (some empty), a note.
std::vector<std::vector<std::string>> MakeRows() {
  std::mt19937 random(7);
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < kRows; ++r)
    rows.push_back({"Holding " + std::to_string(random() % 100000), "ACCT-" + std::to_string(random() % 40),
                    r % 17 == 0 ? "" : kel::FormatFixed(static_cast<double>(random() % 1000000) / 100, 2),
                    kel::FormatFixed(static_cast<double>(random() % 100000) / 1000, 3), "note"});
  return rows;
}

void Fill(CKelItemizeData& store, const std::vector<std::vector<std::string>>& rows) {
  if (store.GetRowCount() > 0) store.DeleteRows(0, store.GetRowCount());
  store.InsertRows(0, kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 5; ++c) store.AssignCell(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  store.AddFooterRows(1);
}

void RunSort(benchmark::State& state, const ItemizeSortKeys& keys) {
  SortHost host;
  const CGridLayout layout = MakeLayout();
  const auto rows = MakeRows();
  CKelItemizeData store(host, "INVESTMENTS2", layout, "");
  for (auto _ : state) {
    state.PauseTiming();
    Fill(store, rows);
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.SortRows(keys));
  }
  state.counters["rows"] = store.GetRowCount();
}

void BM_ItemizeSortByAmount(benchmark::State& state) { RunSort(state, {2}); }
void BM_ItemizeSortByAccountThenAmountDescending(benchmark::State& state) { RunSort(state, {1, FALSE, FALSE, 2, TRUE}); }
void BM_ItemizeSortByAccountWithBlankLines(benchmark::State& state) { RunSort(state, {1, FALSE, TRUE}); }

void BM_ReferenceSortOfTheAmounts(benchmark::State& state) {
  std::vector<double> amounts;
  for (const auto& row : MakeRows()) amounts.push_back(kel::ParseDouble(row[2]));
  std::vector<double> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = amounts;
    state.ResumeTiming();
    std::stable_sort(work.begin(), work.end());
    benchmark::DoNotOptimize(work.data());
  }
}

BENCHMARK(BM_ItemizeSortByAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemizeSortByAccountThenAmountDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemizeSortByAccountWithBlankLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSortOfTheAmounts)->Unit(benchmark::kMillisecond);

}  // namespace
