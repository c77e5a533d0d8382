// The report-template compiler: a readable source of on-screen report
// templates in, one "REPORT" resource per report out (format of
// report/CRptTemplate.h; source format atop tools/kelrpt.cpp).
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/DictionaryCompiler.h"

namespace keltools {

// A source the compiler refuses: the text names the file and the line.
class ReportTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One "REPORT" resource per report statement, in source order.
std::vector<CompiledResource> CompileReportTemplates(std::string_view source, const std::string& fileName);

}  // namespace keltools
