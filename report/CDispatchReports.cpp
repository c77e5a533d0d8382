// The dispatch interface's report runs (see the header).
#include "report/CDispatchReports.h"

#include <algorithm>

#include "document/CKelDoc32.h"
#include "document/IDocumentViews.h"
#include "platform/IMessageService.h"
#include "report/CReportGenerator.h"
#include "report/CReportRunner.h"
#include "report/ReportFilePath.h"

namespace {

// A report without titled sections runs whole whatever is named, as the
// generator runs it.
bool NamesASection(const std::string& path, const std::string& names) {
  const CReportGenerator::ReportFileScan scan = CReportGenerator::ScanReportFile(path);
  if (!scan.readable || scan.titles.empty()) return true;
  return std::any_of(scan.titles.begin(), scan.titles.end(),
                     [&](const std::string& title) { return CReportGenerator::IsNamedSection(names, title) != FALSE; });
}

}  // namespace

std::optional<std::string> RunDispatchReport(CKelDoc32& document, IMessageService& messages, CReportRunner& runner,
                                             const std::string& scriptPath, const std::string* sections) {
  const std::string path = kel::ResolveReportPath(scriptPath);
  if (!kel::ReportFileExists(path)) {
    messages.Error("The report " + kel::ReportFileName(scriptPath) + " is not in the Reports folder (" + scriptPath +
                   ").");
    return std::nullopt;
  }
  document.UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  CReportGenerator generator(document, &messages);
  // Every column of the default layouts is shown: with no flags set the
  // tables would print without any column.
  const BOOL prepared =
      sections ? runner.PrepareSections(generator, path, *sections) : runner.PrepareAll(generator, path, TRUE, TRUE);
  if (!prepared) return std::nullopt;
  if (sections && !NamesASection(path, *sections)) {
    messages.Error("No section named " + *sections + " in the report " + kel::ReportFileName(scriptPath) + ".");
    return std::nullopt;
  }
  return runner.Generate(generator, path);
}
