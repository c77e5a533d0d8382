// The client document's dispatch interface: plan values by variable name,
// overrides, itemization rows, navigation to a form and reports, as scripts
// and the command line reach them.  The methods, in dispatch order, are
// Value, IsOverride, ItemizeLineCount, IsItemizeLineBlank, ItemizeCell,
// ShowForm, SetValue, GenerateReport, GetValue and GenerateReportSections.
//
// Questions about itemizations never create one: an itemization the
// document does not hold yet answers as one without rows, and the document
// stays unmodified.  A read-only interface (help scripts) refuses SetValue
// and the report methods with an error.  Navigation goes through a target
// the shell supplies (none: ShowForm is FALSE); while a script runs it is
// held back and done, in order, when the run has ended.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/IKelDispatch.h"

class CKelDoc32;

class CKelDocDispatch : public IKelDispatch {
 public:
  enum Method {
    VALUE,
    IS_OVERRIDE,
    ITEMIZE_LINE_COUNT,
    IS_ITEMIZE_LINE_BLANK,
    ITEMIZE_CELL,
    SHOW_FORM,
    SET_VALUE,
    GENERATE_REPORT,
    GET_VALUE,
    GENERATE_REPORT_SECTIONS,
  };

  // WM_NAVIGATE to the frame of the document's first view: true when the
  // frame showed the path.
  using NavigateTarget = std::function<bool(const std::string& path)>;
  // Runs a report script (its full path) for the document, all sections or
  // only those named ';'-separated; the path of the written page-description
  // file, or nullopt when preparing the report failed.
  using ReportRunner =
      std::function<std::optional<std::string>(const std::string& scriptPath, const std::string* sections)>;

  explicit CKelDocDispatch(CKelDoc32& document, bool readOnly = false);

  std::span<const DispMethod> GetMethods() const override;
  CKelVariant InvokeConverted(int index, std::span<const CKelVariant> args) override;

  void SetNavigateTarget(NavigateTarget target) { m_navigate = std::move(target); }
  void SetReportRunner(ReportRunner runner) { m_reports = std::move(runner); }
  bool IsReadOnly() const { return m_readOnly; }
  CKelDoc32& GetDocument() const { return m_document; }

  // Between these two, ShowForm only records its paths; the end shows them.
  void HoldNavigation();
  void ReleaseNavigation();
  // A script run holds navigation back until it has ended.
  void BeginRun() override { HoldNavigation(); }
  void EndRun() override { ReleaseNavigation(); }

  // The methods themselves (texts are cp1252).
  CKelVariant Value(const std::string& name);
  bool IsOverride(const std::string& name);
  int ItemizeLineCount(const std::string& itemization);
  bool IsItemizeLineBlank(const std::string& itemization, int line);
  CKelVariant ItemizeCell(const std::string& itemization, const std::string& column, int line);
  bool ShowForm(const std::string& viewPath);
  bool SetValue(const std::string& name, const CKelVariant& value);
  CKelVariant GenerateReport(const std::string& report, const std::string* sections = nullptr);
  CKelVariant GetValue(const std::string& name, const CKelVariant& kind);

  // The full path of a report name in the program's "Reports" folder; nullopt
  // for a name that would leave it (absolute, "..", empty parts).
  static std::optional<std::string> ReportScriptPath(const std::string& programFolder, const std::string& name);

 private:
  void RequireWritable(const char* method) const;

  CKelDoc32& m_document;
  bool m_readOnly;
  NavigateTarget m_navigate;
  ReportRunner m_reports;
  int m_holdDepth = 0;
  std::vector<std::string> m_heldPaths;
};
