// A small client document for report tests: numbers, texts, arrays and one
// formula, compiled from a dictionary source; scripts run headless with the
// document's scripted message service answering the error boxes.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "report/CReportGenerator.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/support/TestPaths.h"

inline constexpr const char* kReportDictionary = R"(
page 1 number
  AGE
  SALARY
  EMPTY_NUMBER
  DOB
  KIDS[3]
  BIG
page 2 text
  NAME
  CODE
  EMPTY_TEXT
  CHILD_NAME[3]
  HOSTILE
page 3 calcnumber
  DOUBLE_SALARY = @SALARY @SALARY +
)";

class ReportFixture {
 public:
  ReportFixture() : module(PackModule(CompileSource(kReportDictionary))), doc(host) {
    host.modules = {{module.get(), "TEST"}};
    doc.DeleteContents();
    doc.SetNumberByName("AGE", 56);
    doc.SetNumberByName("SALARY", 1234.5);
    doc.SetNumberByName("DOB", 2451545);  // 1 January 2000
    doc.SetNumberByName("BIG", 2e20);
    doc.SetNumberIndexed("KIDS", 0, 10);
    doc.SetNumberIndexed("KIDS", 1, 20);
    doc.SetNumberIndexed("KIDS", 2, 30);
    doc.SetTextByName("NAME", "Robert Sample");
    doc.SetTextByName("CODE", "B");
    doc.SetTextIndexed("CHILD_NAME", 0, "Anna");
    doc.SetTextIndexed("CHILD_NAME", 1, "Paul");
    doc.SetTextByName("HOSTILE", "\"; PRINT \"owned");
    doc.messages.Clear();
  }

  // Runs script as the report file "test.win" of folder (none: a scratch
  // folder); the output with CR LF turned back into LF.
  std::string Run(const std::string& script, const std::string& folder = {}) {
    CReportGenerator generator(doc);
    generator.SetSectionFlags(flags);
    generator.SetLastSelectedSection(lastSelected);
    generator.SetAllSections(allSections);
    generator.SetTokenLimit(tokenLimit);
    if (outputLimit) generator.SetOutputLimit(outputLimit);
    if (progress) generator.SetProgress(progress);
    std::ostringstream out;
    finished = generator.RunText(script, "test.win", folder.empty() ? std::string("/nonexistent-report-folder/") : folder, out);
    errors = generator.GetErrors();
    cancelled = generator.IsCancelled();
    raw = out.str();
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i)
      if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) text += raw[i];
    return text;
  }

  std::unique_ptr<CPeModule> module;
  CFakeHost host;
  CMiniOpsDoc doc;
  std::vector<WORD> flags;
  int lastSelected = 0;
  BOOL allSections = FALSE;
  std::uint64_t tokenLimit = 0;
  std::uint64_t outputLimit = 0;
  CReportGenerator::ProgressFn progress;
  BOOL cancelled = FALSE;
  BOOL finished = TRUE;
  std::vector<std::string> errors;
  std::string raw;
};
