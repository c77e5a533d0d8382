// Running a report from beginning to end: the report file is checked, its
// sections scanned and chosen (on the selection sheet, all of them, or by
// name), the document's pending work and the Monte Carlo analysis are
// finished, and the generator writes a new private page-description file
// with the status bar's progress.  Report > Create then starts the
// renderer on it.  The automation entry (GenerateReport) runs the same way
// without any window and gives the output path.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/CKelDoc32.h"
#include "report/CSelectSectionsModel.h"

class CPeModule;
class CReportFiles;
class CReportGenerator;
class CReportLauncher;
class CReportTempFolder;
class IMessageService;
class IUserViewSource;

// Shows the "Select Sections" sheet over the model; false for Cancel.
class ISelectSectionsSheet {
 public:
  virtual ~ISelectSectionsSheet() = default;
  virtual bool ShowSelectSections(CSelectSectionsModel& model) = 0;
};

class CReportRunner {
 public:
  CReportRunner(CKelDoc32& document, IMessageService& messages, CReportFiles& files, CReportTempFolder& output);

  void SetFooterSetting(std::string footer) { m_footer = std::move(footer); }
  void SetFormLibraries(std::vector<const CPeModule*> libraries) { m_formLibraries = std::move(libraries); }
  // Window runs: called as the run goes on; false cancels it (its output is
  // removed and no renderer starts).  Without one a run has a step budget.
  void SetRunProgress(std::function<bool()> progress) { m_runProgress = std::move(progress); }
  // The steps (tokens read) of a run nobody can cancel: a few seconds' work,
  // many times what any real report needs.
  static constexpr std::uint64_t kStepBudget = 20'000'000;
  // What INCLUDEUSER draws its views from; without one it writes nothing.
  void SetUserViewSource(IUserViewSource* source) { m_userViews = source; }

  // --- preparation ---
  // The report path given to the preparation and the run is the file's
  // name as it stands on the disk (kel::ResolveReportPath): CreateReport and
  // the automation methods resolve the chosen name once at their entry.
  // The sheet way: FALSE when the check failed, the file cannot be read or
  // the user cancelled.  On OK the choices are stored in the document.
  BOOL Prepare(CReportGenerator& generator, const std::string& path, ISelectSectionsSheet& sheet);
  // Every section; the tables show the columns the client file chose for
  // this report, else the report's own ("..investmentcolumns"), else all of
  // them; a FALSE flag shows none of that table's columns.
  BOOL PrepareAll(CReportGenerator& generator, const std::string& path, BOOL investments, BOOL insurance);
  // The sections named in names (';' between titles, any case); the tables'
  // columns as for PrepareAll.
  BOOL PrepareSections(CReportGenerator& generator, const std::string& path, const std::string& names);

  // --- running ---
  // Finishes the pending work and writes a new output file: its path, or
  // nullopt when the file cannot be made (the reason shown) or the user
  // cancelled at an error (the file is removed).
  std::optional<std::string> Generate(CReportGenerator& generator, const std::string& path);
  // Report > Create after the file was chosen: commit edits, prepare on the
  // sheet, generate, start the renderer with "-I".  The output path when
  // the renderer was started.
  std::optional<std::string> CreateReport(const std::string& path, ISelectSectionsSheet& sheet, CReportLauncher& launcher);

  // The automation methods: the report of that plain name in the install
  // folder's Reports folder, every section (or the named ones), written
  // without a window; the output path, empty on failure.  The renderer is
  // not started.
  std::string GenerateReport(const std::string& name);
  std::string GenerateReportSections(const std::string& name, const std::string& sections);

  // The titles of the default layout columns the tables of that itemization
  // data item may show (default width above 0), in display order.
  static std::vector<std::string> OfferedColumns(CKelDoc32& document, const std::string& itemizationItem);

 private:
  void ConfigureGenerator(CReportGenerator& generator) const;
  std::string InstallReportPath(const std::string& name);
  std::string RunHeadless(const std::string& name, const std::string* sections);

  CKelDoc32& m_doc;
  IMessageService& m_messages;
  CReportFiles& m_files;
  CReportTempFolder& m_output;
  std::string m_footer = "0,0";
  std::vector<const CPeModule*> m_formLibraries;
  IUserViewSource* m_userViews = nullptr;
  std::function<bool()> m_runProgress;
};
