// libFuzzer target: any bytes as a dbCAMS export file.  Every line is either
// taken with its fields or named as skipped; the code rules take any field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/CamsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kel::CamsFile file = kel::ParseCamsText(text, "cam-ast.txt");
  for (const kel::CamsLine& line : file.lines) {
    if (line.LineNumber() < 1) std::abort();
    for (int n = 0; n <= static_cast<int>(line.FieldCount()) + 1 && n < 64; ++n) {
      const std::string& field = line.Field(n);
      if (kel::GetCamsTypeCode(field).size() > 1 || kel::GetCamsClassCode(field).size() > 1) std::abort();
      (void)kel::GetCamsDate(field);
      (void)kel::InsuranceOwnerCode(field);
      (void)kel::AssetOwnerCode(field);
      (void)kel::StripMiddleInitial(field);
    }
    (void)kel::CamsIncomeSource(line.Field(46), line.Field(47));
  }
  return 0;
}
