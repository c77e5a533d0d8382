// Opening and saving a large client file: the sample data set with the
// investment itemization at its row limit (8185 holdings), beside a
// generated data set of 20,000 recorded values (three numbers to one text)
// at 1x, 2x and 4x.  Each size also writes and reads the same compound-file
// bytes alone (with the same fsync), the floor the document's own work sits
// on.  Goals: open in at most 15 ms at 1x, save under 50 ms, both growing
// linearly with the values (the itemization is the same at every size).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/CDate.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CCompoundFile.h"
#include "platform/CCompoundFileSaver.h"
#include "platform/CPeModule.h"
#include "platform/NumberText.h"
#include "tools/lib/CPeWriter.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

constexpr int kValuesAt1x = 20000;
constexpr int kPageSize = 10000;

// Pages of numbers and one page of texts per four pages' worth of values.
std::string GeneratedSource(int values) {
  std::string source;
  int numbers = values * 3 / 4;
  int page = 1;
  for (int first = 0; first < numbers; first += kPageSize, ++page) {
    source += "page " + std::to_string(page) + " number\n";
    for (int i = first; i < std::min(numbers, first + kPageSize); ++i) source += "  NUM_" + std::to_string(i) + "\n";
  }
  for (int first = 0; first < values - numbers; first += kPageSize, ++page) {
    source += "page " + std::to_string(page) + " text\n";
    for (int i = first; i < std::min(values - numbers, first + kPageSize); ++i)
      source += "  TXT_" + std::to_string(i) + "\n";
  }
  return source;
}

std::unique_ptr<CPeModule> GeneratedModule(int values) {
  CPeWriter writer;
  for (const auto& r : keltools::CompileDictionary(GeneratedSource(values), "generated.dict")) {
    bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
    writer.Add(r.type, digits ? CResName(std::stoi(r.name)) : CResName(r.name), 0, r.bytes);
  }
  return std::make_unique<CPeModule>(writer.Build(), "GENERATED.DLL");
}

class CBenchHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return "/nonexistent"; }
};

void FillInvestments(CTvqQuvDoc& doc) {
  const int today = DayNumberFromYMD(2024, 6, 30);
  doc.SetNumberByName("INVESTMENT_DATE", today);
  ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  const int rows = CKelItemizeData::kMaxRows - 1;
  store.InsertRows(0, rows);
  for (int r = 0; r < rows; ++r) {
    store.AssignCell(r, 0, "Holding " + std::to_string(r));
    store.AssignCell(r, 4, kel::FormatFixed(10 + r % 90, 3));
    store.AssignCell(r, 5, kel::FormatFixed(20.0 + r % 50, 2));
    store.AssignCell(r, 7, std::string(1, "123456789ABCDEF"[r % 15]));
    store.AssignCell(r, 8, std::string(1, "YSCJ"[r % 4]));
    store.AssignCell(r, 13, CDate(today - 100 - r % 2000).Format("%m/%d/%Y"));
    store.AssignCell(r, 14, kel::FormatFixed(500.0 + r % 700, 2));
  }
  store.AddFooterRows(1);
  store.RecalcAllRows();
  doc.ReleaseItemization(id);
}

// The plan of one size, saved once to a file of its own.
struct Plan {
  explicit Plan(int scale)
      : data(CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL")),
        base(CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL")),
        generated(GeneratedModule(kValuesAt1x * scale)),
        path((std::filesystem::temp_directory_path() /
              ("kelbench-" + std::to_string(::getpid()) + "-" + std::to_string(scale) + ".kel"))
                 .string()) {
    host.modules = {{data.get(), "QUVDBS"}, {generated.get(), "GEN"}};
    host.base = base.get();
    doc = std::make_unique<CTvqQuvDoc>(nullptr, &host);
    doc->OnNewDocument();
    FillInvestments(*doc);
    const int values = kValuesAt1x * scale, numbers = values * 3 / 4;
    for (int i = 0; i < numbers; ++i) doc->SetNumberByName("NUM_" + std::to_string(i), i * 1.25);
    for (int i = 0; i < values - numbers; ++i) doc->SetTextByName("TXT_" + std::to_string(i), "text " + std::to_string(i));
    doc->OnSaveDocument(path);
  }
  ~Plan() { std::filesystem::remove(path); }
  std::unique_ptr<CPeModule> data, base, generated;
  CBenchHost host;
  std::unique_ptr<CTvqQuvDoc> doc;
  std::string path;
};

void BM_ClientFileSave(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    plan.doc->SetModifiedFlag(TRUE);
    if (!plan.doc->OnSaveDocument(plan.path)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ClientFileSave)->Arg(1)->Arg(2)->Arg(4)->MinTime(0.5)->Unit(benchmark::kMillisecond);

void BM_ClientFileOpen(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  CTvqQuvDoc reader(nullptr, &plan.host);
  for (auto _ : state)
    if (!reader.OnOpenDocument(plan.path)) state.SkipWithError("open failed");
}
BENCHMARK(BM_ClientFileOpen)->Arg(1)->Arg(2)->Arg(4)->MinTime(0.5)->Unit(benchmark::kMillisecond);

// The floor of both: the same file's bytes written safely, and read back.
void BM_ClientFileBytesOnly(benchmark::State& state) {
  Plan plan(static_cast<int>(state.range(0)));
  const std::vector<BYTE> bytes = kel::CCompoundFile::Open(plan.path).GetRoot().ReadStream("Contents").value();
  state.counters["contents_bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) {
    kel::CCompoundFileTree tree;
    tree.SetStream("Contents", bytes);
    kel::CCompoundFileSaver().Save(plan.path, tree);
    benchmark::DoNotOptimize(kel::CCompoundFile::Open(plan.path).GetRoot().ReadStream("Contents"));
  }
}
BENCHMARK(BM_ClientFileBytesOnly)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
