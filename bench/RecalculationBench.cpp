// Recalculation speed of the client document on a generated dictionary of
// 20,000 variables: 10,000 inputs and 10,000 formulas in 200 chains of 50,
// each formula reading the one before it in its chain and two inputs.  One
// full recalculation after an invalidation, and one idle slice after a single
// change with a view that shows every formula.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "tools/lib/CPeWriter.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

constexpr int kInputs = 10000;
constexpr int kChains = 200;
constexpr int kDepth = 50;

std::string GeneratedSource() {
  std::string source = "page 1 number\n";
  for (int i = 0; i < kInputs; ++i) source += "  IN_" + std::to_string(i) + "\n";
  source += "page 2 calcnumber\n";
  for (int c = 0; c < kChains; ++c)
    for (int d = 0; d < kDepth; ++d) {
      int k = c * kDepth + d;
      std::string a = "@IN_" + std::to_string((k * 7) % kInputs), b = "@IN_" + std::to_string((k * 13 + 5) % kInputs);
      std::string prev = d == 0 ? "1" : "@F_" + std::to_string(k - 1);
      source += "  F_" + std::to_string(k) + " = " + prev + " " + a + " + " + b + " 3 * +\n";
    }
  return source;
}

std::unique_ptr<CPeModule> GeneratedModule() {
  CPeWriter writer;
  for (const auto& r : keltools::CompileDictionary(GeneratedSource(), "generated.dict")) {
    bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
    writer.Add(r.type, digits ? CResName(std::stoi(r.name)) : CResName(r.name), 0, r.bytes);
  }
  return std::make_unique<CPeModule>(writer.Build(), "GENERATED.DLL");
}

class CBenchHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  IDocumentView* active = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  IDocumentView* GetActiveView() const override { return active; }
};

class CAllFormulasView : public IDocumentView {
 public:
  std::vector<VariableId> ids;
  void OnUpdate(IDocumentView*, int, const HintObject&) override {}
  void QueueViewVariables(CDWordStack& queue) override {
    for (VariableId id : ids) queue.Push(id);
  }
};

struct Fixture {
  Fixture() : module(GeneratedModule()) {
    host.modules = {{module.get(), "GEN"}};
    doc.DeleteContents();
    for (int i = 0; i < kInputs; ++i) doc.SetNumberIndexed("IN_" + std::to_string(i), 0, i % 97);
    for (int k = 0; k < kChains * kDepth; ++k) view.ids.push_back(doc.FindData("F_" + std::to_string(k)));
  }
  std::unique_ptr<CPeModule> module;
  CBenchHost host;
  CTvqQuvDoc doc{nullptr, &host};
  CAllFormulasView view;
};

void BM_FullRecalculation(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.doc.Invalidate();
    benchmark::DoNotOptimize(f.doc.CalculateAll());
  }
  state.SetItemsProcessed(state.iterations() * kChains * kDepth);
}
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);

void BM_SliceAfterOneChange(benchmark::State& state) {
  Fixture f;
  f.doc.AddView(&f.view);
  f.host.active = &f.view;
  const VariableId input = f.doc.FindData("IN_0");
  double value = 1;
  for (auto _ : state) {
    f.doc.SetNumber(input, value += 1);
    f.doc.DoIdleWork();  // the whole view fits in one slice
  }
}
BENCHMARK(BM_SliceAfterOneChange)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One chain of formulas, each reading the one before it: F_0 = IN + 1,
// F_k = F_(k-1) + 1.  The view shows the last one, so a change of the input
// at the bottom makes one idle slice walk and calculate the whole chain.
std::unique_ptr<CPeModule> ChainModule(int depth) {
  std::string source = "page 1 number\n  IN\npage 2 calcnumber\n  F_0 = @IN 1 +\n";
  for (int k = 1; k < depth; ++k) source += "  F_" + std::to_string(k) + " = @F_" + std::to_string(k - 1) + " 1 +\n";
  CPeWriter writer;
  for (const auto& r : keltools::CompileDictionary(source, "chain.dict")) {
    bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
    writer.Add(r.type, digits ? CResName(std::stoi(r.name)) : CResName(r.name), 0, r.bytes);
  }
  return std::make_unique<CPeModule>(writer.Build(), "CHAIN.DLL");
}

void BM_SliceAtTheBottomOfAChain(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  std::unique_ptr<CPeModule> module = ChainModule(depth);
  CBenchHost host;
  host.modules = {{module.get(), "CHAIN"}};
  CTvqQuvDoc doc(nullptr, &host);
  doc.DeleteContents();
  CAllFormulasView view;
  view.ids.push_back(doc.FindData("F_" + std::to_string(depth - 1)));
  doc.AddView(&view);
  host.active = &view;
  const VariableId input = doc.FindData("IN");
  double value = 1;
  for (auto _ : state) {
    doc.SetNumber(input, value += 1);
    doc.DoIdleWork();
  }
  double top = 0;
  doc.GetNumber(view.ids[0], top, FALSE);
  if (top != value + depth) state.SkipWithError("the slice did not reach the top of the chain");
  state.SetItemsProcessed(state.iterations() * depth);
}
BENCHMARK(BM_SliceAtTheBottomOfAChain)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
