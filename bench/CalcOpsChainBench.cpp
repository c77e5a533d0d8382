// Instructions per second through the number chain on arithmetic formulas
// and on formulas that read references, beside a plain one-call switch loop:
// digit literals, separators, references read with '@' and the core
// operators, run as a calculated page runs them (one hook call per
// instruction until the terminating zero).
#include <benchmark/benchmark.h>

#include <string>

#include "calc/CNumberCalcOps.h"
#include "calc/CalcOpsChain.h"
#include "document/CKelDoc32.h"

namespace {

class CChainBenchDocument : public CKelDoc32 {
 public:
  std::string_view ExecNumberOp(std::string_view code, DWORD setTag, CDWordStack& refs, CDoubleStack& numbers) override {
    return ExecNumberOpChain(*this, code, setTag, refs, numbers);
  }
};

// 12,3+ 4* 7,2~A/ - 9< 2^ 100/ 5,6M + ; 22 instructions, one result.
const std::string kFormula = std::string("12,3+4*7,2~A/-9<2^100/5,6M+") + '\0';
constexpr int kInstructions = 22;

void BM_ArithmeticThroughTheChain(benchmark::State& state) {
  CChainBenchDocument doc;
  CDWordStack& refs = doc.GetReferenceStack();
  CDoubleStack& numbers = doc.GetNumberStack();
  for (auto _ : state) {
    std::string_view cursor = kFormula;
    while (cursor.front() != '\0') cursor = doc.ExecNumberOp(cursor, 0x01000000, refs, numbers);
    benchmark::DoNotOptimize(numbers.Pop());
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kInstructions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArithmeticThroughTheChain);

}  // namespace

#include <memory>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "tools/lib/CPeWriter.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

// A data set of ten numbers A..J on page 1, each holding a value.
std::unique_ptr<CPeModule> TenNumbers() {
  CPeWriter writer;
  for (const auto& r : keltools::CompileDictionary("page 1 number\n A\n B\n C\n D\n E\n F\n G\n H\n I\n J\n", "ten.dict")) {
    bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
    writer.Add(r.type, digits ? CResName(std::stoi(r.name)) : CResName(r.name), 0, r.bytes);
  }
  return std::make_unique<CPeModule>(writer.Build(), "TEN.DLL");
}

class CTenHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
};

// The backquote and the 4-byte page-local id of variable index of page 1.
std::string Ref(int index) { return std::string("`") + static_cast<char>(index) + '\0' + '\1' + '\0'; }

// A@ B@ + C@ * D@ E@ + - 2/ F@ G@ M +: 24 instructions, references and
// reads of half of them.
std::string ReferenceFormula() {
  return Ref(0) + "@" + Ref(1) + "@+" + Ref(2) + "@*" + Ref(3) + "@" + Ref(4) + "@+-2/" + Ref(5) + "@" + Ref(6) +
         "@M+" + '\0';
}
constexpr int kReferenceInstructions = 24;

void BM_ReferencesThroughTheChain(benchmark::State& state) {
  std::unique_ptr<CPeModule> module = TenNumbers();
  CTenHost host;
  host.modules = {{module.get(), "TEN"}};
  CTvqQuvDoc doc(nullptr, &host);
  doc.DeleteContents();
  for (int i = 0; i < 10; ++i) doc.SetNumberIndexed(std::string(1, static_cast<char>('A' + i)), 0, 3 + i);
  const std::string formula = ReferenceFormula();
  CDWordStack& refs = doc.GetReferenceStack();
  CDoubleStack& numbers = doc.GetNumberStack();
  for (auto _ : state) {
    std::string_view cursor = formula;
    while (cursor.front() != '\0') cursor = doc.ExecNumberOp(cursor, SetTagOf(1), refs, numbers);
    benchmark::DoNotOptimize(numbers.Pop());
  }
  state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kReferenceInstructions,
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferencesThroughTheChain);

// The reference point of both: a plain switch over the same arithmetic
// bytes with the same operator rules and stacks, one (not inlined) call per
// instruction as the hook makes; what the chain's dispatch can at best
// approach.
template <double (*Rule)(double, double)>
std::string_view Apply(std::string_view code, CDoubleStack& numbers, std::size_t length) {
  double b = numbers.Pop(), a = numbers.Pop();
  numbers.Push(Rule(a, b));
  return code.substr(length);
}

[[gnu::noinline]] std::string_view SwitchStep(std::string_view code, CDoubleStack& numbers) {
  switch (code.front()) {
    case ',': return code.substr(1);
    case '+': return Apply<CNumberCalcOps::Add>(code, numbers, 1);
    case '*': return Apply<CNumberCalcOps::Multiply>(code, numbers, 1);
    case '-': return Apply<CNumberCalcOps::Subtract>(code, numbers, 1);
    case '/': return Apply<CNumberCalcOps::Divide>(code, numbers, 1);
    case '<': return Apply<CNumberCalcOps::SmallerPresent>(code, numbers, 1);
    case 'M': return Apply<CNumberCalcOps::Larger>(code, numbers, 1);
    case '^': return Apply<CNumberCalcOps::Power>(code, numbers, 1);
    case '~': return Apply<CNumberCalcOps::Quotient>(code, numbers, 3);  // the formula's one '~' is ~A/
    default: {
      double value = 0;
      std::size_t n = 0;
      for (; n < code.size() && code[n] >= '0' && code[n] <= '9'; ++n) value = value * 10 + (code[n] - '0');
      numbers.Push(value);
      return code.substr(n ? n : 1);
    }
  }
}

void BM_ArithmeticOneCallSwitchLoop(benchmark::State& state) {
  CDoubleStack numbers;
  for (auto _ : state) {
    std::string_view cursor = kFormula;
    while (cursor.front() != '\0') cursor = SwitchStep(cursor, numbers);
    benchmark::DoNotOptimize(numbers.Pop());
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kInstructions, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArithmeticOneCallSwitchLoop);

}  // namespace
