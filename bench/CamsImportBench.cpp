// The dbCAMS asset import: 10,000 holdings read from their export file and
// stored as rows of the investment itemization, with each row recalculated.
// Goal: under 200 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "document/CTvqQuvDoc.h"
#include "import/CCamsImport.h"
#include "platform/CPeModule.h"

namespace {

class CamsBenchHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return "/nonexistent"; }
};

void BM_CamsAssetImport(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "1001,CL,,,,SYM" + std::to_string(i) + ",100.5,\"Holding " + std::to_string(i) +
            ", class A\",,,,,,,20140303,,,5000,,12000.50,,,0.06,300,,,,,,,,,,,,,,,,,,,,,,C,B,,,,,,,,,,AA.E\r\n";
  }
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("quv-cams-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/cam-ast.txt", std::ios::binary) << text;

  auto data = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVDBS.DLL");
  auto base = CPeModule::Load(KEL_BENCH_PROGRAM_DIR "/QUVBASE.DLL");
  CamsBenchHost host;
  host.modules = {{data.get(), "QUVDBS"}};
  host.base = base.get();
  CTvqQuvDoc doc(nullptr, &host);
  doc.OnNewDocument();
  kel::CCamsImport import(doc, nullptr);
  for (auto _ : state) {
    import.ImportCamsAssets(kel::ReadCamsFile(folder + "/cam-ast.txt"));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CamsAssetImport)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
