// The document's report commands: Report > Create (choose a report file,
// then the selection sheet, the run and the renderer) and the windowless
// run the automation methods call.
#include <wx/filedlg.h>

#include "document/CKelDocDispatch.h"
#include "document/IDocumentViews.h"
#include "report/CReportFiles.h"
#include "report/CReportLauncher.h"
#include "report/CReportRunner.h"
#include "report/gui/CSelectSectionsSheet.h"
#include "shell/CFrameUserViews.h"
#include "shell/CKelApp32.h"
#include "shell/CKelShellDoc.h"
#include "shell/CReportRunProgress.h"
#include "views/CProgramModules.h"
#include "report/CDispatchReports.h"

namespace {

CKelApp32* App() { return dynamic_cast<CKelApp32*>(wxTheApp); }

}  // namespace

namespace {

std::unique_ptr<CReportRunner> MakeRunner(CKelApp32& app, CTvqQuvDoc& document, IMessageService& messages,
                                          const CProgramModules* modules, IUserViewSource& userViews) {
  auto runner = std::make_unique<CReportRunner>(document, messages, app.GetReportFiles(), app.GetReportOutput());
  runner->SetUserViewSource(&userViews);
  runner->SetFooterSetting(app.GetAppSettings().FormatFooterSetting());
  runner->SetFormLibraries(modules ? modules->FormLibraries() : std::vector<const CPeModule*>());
  return runner;
}

}  // namespace

void CKelShellDoc::OnReportCreate(wxCommandEvent&) {
  CKelApp32* app = App();
  if (app == nullptr) return;
  const std::string folder = app->GetReportFiles().GetInstallReportsFolder();
  std::optional<std::string> path;
  if (m_reportChooser) {
    path = m_reportChooser(folder);
  } else {
    wxFileDialog dialog(GetDialogParent(), "Report Select", wxString::FromUTF8(folder), "", "Report Files (*.win)|*.win",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) path = std::string(dialog.GetPath().utf8_str());
  }
  if (path) CreateReport(*path);
}

std::optional<std::string> CKelShellDoc::CreateReport(const std::string& reportPath) {
  CKelApp32* app = App();
  if (app == nullptr) return std::nullopt;
  m_document->UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  CFrameUserViews userViews(*app, *this);
  std::unique_ptr<CReportRunner> runner = MakeRunner(*app, *m_document, m_messages, m_modules, userViews);
  CReportRunProgress progress;
  runner->SetRunProgress([&progress] { return progress.KeepGoing(); });
  CWxSelectSectionsUi sheet(GetDialogParent());
  std::unique_ptr<CReportLauncher> launcher = app->MakeReportLauncher();
  return runner->CreateReport(reportPath, sheet, *launcher);
}

std::string CKelShellDoc::GenerateReport(const std::string& name, const std::string* sections) {
  std::optional<std::string> script = CKelDocDispatch::ReportScriptPath(GetProgramFolder(), name);
  if (!script) return {};
  return GenerateDispatchReport(*script, sections).value_or(std::string());
}

std::optional<std::string> CKelShellDoc::GenerateDispatchReport(const std::string& scriptPath,
                                                                const std::string* sections) {
  CKelApp32* app = App();
  if (app == nullptr) return std::nullopt;
  CFrameUserViews userViews(*app, *this);
  std::unique_ptr<CReportRunner> runner = MakeRunner(*app, *m_document, m_messages, m_modules, userViews);
  return RunDispatchReport(*m_document, m_messages, *runner, scriptPath, sections);
}

void CKelShellDoc::AttachReportRunner(CKelDocDispatch& dispatch) {
  dispatch.SetReportRunner([this](const std::string& scriptPath, const std::string* sections) {
    return GenerateDispatchReport(scriptPath, sections);
  });
}
