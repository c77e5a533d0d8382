// libFuzzer target: any bytes as a report script, run against a small
// document of numbers, texts and arrays.  The run must end (bounded by a
// token limit) without a crash, a hang or an over-read, whatever the script
// does with its macros, subroutines, EXECUTE blocks and formats.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "document/CKelDoc32.h"
#include "platform/CPeModule.h"
#include "report/CReportGenerator.h"
#include "tools/lib/CPeWriter.h"
#include "tools/lib/DictionaryCompiler.h"

namespace {

constexpr const char* kDictionary = R"(
page 1 number
  AGE
  SALARY
  DOB
  KIDS[3]
page 2 text
  NAME
  CODE
  CHILD_NAME[3]
)";

const CPeModule& Module() {
  static const std::unique_ptr<CPeModule> module = [] {
    CPeWriter writer;
    for (const auto& r : keltools::CompileDictionary(kDictionary, "fuzz.dict")) {
      bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
      CResName type(r.type), name = digits ? CResName(std::stoi(r.name)) : CResName(r.name);
      writer.Add(type, name, 0, r.bytes);
    }
    return std::make_unique<CPeModule>(writer.Build(), "FUZZ.DLL");
  }();
  return *module;
}

class CFuzzHost : public IDocumentHost {
 public:
  CFuzzHost() { m_modules = {{&Module(), "FUZZ"}}; }
  const std::vector<DataSetModule>& GetDataSetModules() const override { return m_modules; }
  int GetToday() const override { return 2461000; }

 private:
  std::vector<DataSetModule> m_modules;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CFuzzHost host;
  CKelDoc32 doc(nullptr, &host);
  doc.DeleteContents();
  doc.SetNumberByName("AGE", 56);
  doc.SetNumberByName("DOB", 2451545);
  doc.SetNumberIndexed("KIDS", 1, 20);
  doc.SetTextByName("NAME", "Robert \"Bob\" Sample");
  doc.SetTextIndexed("CHILD_NAME", 0, "Anna");
  CReportGenerator generator(doc);
  generator.SetTokenLimit(20000);
  std::ostringstream out;
  generator.RunText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.win", "/nonexistent-fuzz-folder/", out);
  return 0;
}
