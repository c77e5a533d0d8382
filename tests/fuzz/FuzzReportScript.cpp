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
#include "tests/fuzz/FuzzDictionaryHost.h"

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
  static const std::unique_ptr<CPeModule> module = kel::fuzz::CompileDictionaryModule(kDictionary);
  return *module;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CDictionaryHost host(Module());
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
