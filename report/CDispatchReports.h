// The report runs behind the dispatch interface's GenerateReport and
// GenerateReportSections, for the window's scripts, the headless run and
// outside callers alike: the script path (inside the Reports folder; the
// dispatch has refused names that leave it) is checked as Report > Create
// checks it, every section or only the named ones are prepared without a
// dialog, and the generator writes a new page-description file.  A
// section list that names no section of the report is refused with a
// message instead of writing an empty report.
#pragma once
#include <optional>
#include <string>

class CKelDoc32;
class CReportRunner;
class IMessageService;

// The page-description file's path; nullopt when preparing or writing
// failed (the reason shown).
std::optional<std::string> RunDispatchReport(CKelDoc32& document, IMessageService& messages, CReportRunner& runner,
                                             const std::string& scriptPath, const std::string* sections);
