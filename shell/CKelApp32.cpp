// The application object: start-up, shutdown, idle events, frames and the
// application's commands.
#include "shell/CKelApp32.h"

#include <cstdio>
#include <filesystem>

#include <wx/aboutdlg.h>
#include <wx/filedlg.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include "platform/CWaitCursor.h"
#include "platform/ExternalPrograms.h"
#include "shell/ProgramIcon.h"
#include "shell/widgets/CCommandRouter.h"

#include "platform/KelText.h"
#include "platform/ProgramFolder.h"
#include <wx/process.h>
#include <cerrno>
#include "report/CCustomizeReportModel.h"
#include "report/CReportFiles.h"
#include "report/gui/CNewCustomizeReportDlg.h"
#include "report/CReportLauncher.h"
#include "report/CReportTempFolder.h"
#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "import/gui/CDialogOptionsFileImport.h"
#include "shell/CDialogOptions.h"
#include "shell/CKelMainFrame.h"
#include "shell/CContextHelp.h"
#include "shell/CKelShellDoc.h"
#include "views/CQuvCommandLineInfo.h"
#include "shell/CWxConfigSettings.h"
#include "shell/CWxMessageService.h"
#include "shell/CWxWebServices.h"
#include "shell/widgets/WxText.h"

using namespace kel::cmd;

namespace {
// wxWidgets' busy cursor, which nests, as headless code asks for it.
class CBusyCursor : public IWaitCursor {
 public:
  void BeginWaitCursor() override { wxBeginBusyCursor(); }
  void EndWaitCursor() override { wxEndBusyCursor(); }
};
}  // namespace

CKelApp32::CKelApp32() : m_idle(*this), m_history(kRecentFileCount, kel::cmd::WxId(ID_FILE_MRU_FILE1)) {
  SetAppName(ToWx(kel::res::LoadString(kel::res::AFX_IDS_APP_TITLE)));
  Bind(wxEVT_IDLE, &CKelApp32::OnIdleEvent, this);
  BindCommands();
}

CKelApp32::~CKelApp32() {
  m_docManager.reset();
  m_helpProvider.reset();
}

void CKelApp32::BindCommands() {
  kel::BindCommand(*this, ID_FILE_NEW, [this] { wxCommandEvent e; OnFileNew(e); },
                   [this] { return HasDocManager(); });
  kel::BindCommand(*this, ID_FILE_OPEN, [this] { wxCommandEvent e; OnFileOpen(e); },
                   [this] { return HasDocManager(); });
  kel::BindCommand(*this, ID_APP_EXIT, [this] { wxCommandEvent e; OnAppExit(e); },
                   [this] { return HasDocManager(); });
  kel::BindCommand(*this, ID_OPTIONS_FILE_SAVE, [this] { wxCommandEvent e; OnOptionsFileSave(e); },
                   [this] { return m_startup != nullptr; });
  kel::BindCommand(*this, ID_FILE_PRINT_SETUP, [this] { OnPrintSetup(); });
  kel::BindCommand(*this, ID_TOOLS_CALCULATOR, [this] { OnCalculator(); });
  const int manuals[] = {ID_HELP_USERS_MANUAL, ID_HELP_RELEASE_NOTES, ID_HELP_QUESTIONNAIRE};
  for (int i = 0; i < 3; ++i)
    kel::BindCommand(*this, manuals[i], [this, i] { ShellOpenFile(GetManualPath(i)); },
                     [this, i] { return !GetManualPath(i).empty(); });
  for (int i = 0; i < kRecentFileCount; ++i)
    kel::BindCommand(*this, ID_FILE_MRU_FILE1 + i, [this, i] { OnRecentFile(i); },
                     [this, i] { return HasDocManager() && static_cast<std::size_t>(i) < m_history.GetCount(); });
  kel::BindCommand(*this, ID_OPTIONS_FILE_IMPORT, [this] { wxCommandEvent e; OnOptionsFileImport(e); },
                   [this] { return m_startup != nullptr; });
  kel::BindCommand(*this, ID_REPORT_OPEN, [this] { wxCommandEvent e; OnReportOpen(e); },
                   [this] { return m_startup != nullptr; });
  kel::BindCommand(*this, ID_REPORT_CUSTOMIZE, [this] { wxCommandEvent e; OnReportCustomize(e); },
                   [this] { return m_startup != nullptr; });
}

bool CKelApp32::OnInit() {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(std::string(argv[i].utf8_str()));
  // Started by the bus, the program is there only for its callers.
  const bool started = InitInstance(args) && (StartAutomation() || !m_startedForAutomation);
  // wxWidgets deletes a provider left installed when OnExit is not called.
  if (!started) m_helpProvider.reset();
  return started;
}

int CKelApp32::OnExit() { return ExitInstance(); }

ISettings& CKelApp32::GetSettings() { return m_externalSettings ? *m_externalSettings : *m_ownSettings; }

IMessageService& CKelApp32::GetMessages() {
  if (m_externalMessages) return *m_externalMessages;
  if (!m_ownMessages) m_ownMessages = std::make_unique<CWxMessageService>();
  return *m_ownMessages;
}

bool CKelApp32::InitInstance(const std::vector<std::string>& args) {
  CQuvCommandLineInfo info = CQuvCommandLineInfo::Parse(args);
  if (!info.error.empty()) {
    std::fprintf(stderr, "quv: %s\n%s", info.error.c_str(), CQuvCommandLineInfo::Usage());
    return false;
  }
  if (info.showHelp || info.showVersion) {
    if (info.showHelp) std::fputs(CQuvCommandLineInfo::Usage(), stdout);
    if (info.showVersion) std::printf("quv %s\n", kel::res::LoadString(kel::res::IDS_VERSION_TAG).c_str());
    return false;
  }
  if (!m_externalSettings) {
    auto settings = std::make_unique<CWxConfigSettings>(CKelFolders::GetSettingsFilePath());
    settings->SetWriteFailureHandler([this](const std::string& message) { GetMessages().Error(kel::Utf8ToCp1252(message)); });
    m_ownSettings = std::move(settings);
  }
  if (!m_helpProvider) m_helpProvider = std::make_unique<CContextHelpProvider>();
  m_startup = std::make_unique<CKelStartup>(kel::FindProgramFolder(info.programDir), GetDataFolderName(),
                                            GetMessages(), GetSettings());
  if (!m_startup->Run()) return false;
  LoadRecentFiles();
  m_idle.SetAutosaveInterval(GetAppSettings().GetAutosaveInterval());
  m_docManager = std::make_unique<CKelDocManager>(*this);

  m_startedForAutomation = info.automation;
  if (info.files.empty()) return info.automation || m_docManager->OnFileNew() != nullptr;
  for (const std::string& file : info.files) {
    if (!m_docManager->OpenDocumentFile(file) && !m_mainFrame) return false;
  }
  return true;
}

int CKelApp32::ExitInstance() {
  m_automation.reset();
  m_docManager.reset();
  m_helpProvider.reset();
  m_web.reset();
  // The report output of this run holds the clients' figures: it goes.
  m_reportOutput.reset();
  m_reportFiles.reset();
  if (m_startup) m_startup->GetModules().FreeAll();
  return 0;
}

// --- reports ------------------------------------------------------------------

CReportFiles& CKelApp32::GetReportFiles() {
  if (!m_reportFiles) {
    m_reportFiles = std::make_unique<CReportFiles>(GetMessages(), m_startup->GetFolders().GetProgramFolder(), GetVersionTag());
    m_reportFiles->SetUserReportFolders(
        {m_startup->GetFolders().GetReportsDirectory(), m_startup->GetFolders().GetDefaultReportsFolder()});
    static CBusyCursor busyCursor;  // no state: one serves every caller
    m_reportFiles->SetWaitCursor(&busyCursor);
  }
  return *m_reportFiles;
}

CReportTempFolder& CKelApp32::GetReportOutput() {
  if (!m_reportOutput) m_reportOutput = std::make_unique<CReportTempFolder>();
  return *m_reportOutput;
}

std::unique_ptr<CReportLauncher> CKelApp32::MakeReportLauncher() {
  return std::make_unique<CReportLauncher>(GetMessages(), m_startup->GetFolders().ProgramFile("quv-report"),
                                           GetClientsWorkingFolder());
}

void CKelApp32::OnReportOpen(wxCommandEvent&) {
  const std::string folder = GetClientsWorkingFolder();
  std::optional<std::string> path;
  if (m_reportOpenChooser) {
    path = m_reportOpenChooser(folder);
  } else {
    wxFileDialog dialog(dynamic_cast<wxWindow*>(m_mainFrame), "Open Report", wxString::FromUTF8(folder), "",
                        "Report Files (*.rep)|*.rep", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK) path = std::string(dialog.GetPath().utf8_str());
  }
  // Opening a report is to see it: the renderer shows its PDF ("-I").
  if (path) MakeReportLauncher()->LaunchReportProgram(true, *path);
}

void CKelApp32::OnReportCustomize(wxCommandEvent&) {
  CCustomizeReportModel model(GetReportFiles(), GetMessages());
  CNewCustomizeReportDlg dialog(dynamic_cast<wxWindow*>(m_mainFrame), model, m_startup->GetFolders().GetReportsDirectory());
  dialog.ShowModal();
}

// --- idle work ----------------------------------------------------------------

bool CKelApp32::RunIdlePass() {
  bool more = m_idle.OnIdle(m_idlePass);
  m_idlePass = more ? m_idlePass + 1 : 0;
  UpdateCalcIndicators();
  return more;
}

void CKelApp32::KickIdle() {
  m_idlePass = 0;
  wxWakeUpIdle();
}

void CKelApp32::OnIdleEvent(wxIdleEvent& event) {
  if (RunIdlePass()) event.RequestMore();
}

int CKelApp32::FilterEvent(wxEvent& event) {
  wxEventType type = event.GetEventType();
  if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MENU)
    m_idlePass = 0;
  return Event_Skip;
}

void CKelApp32::UpdateCalcIndicators() {
  bool pending = m_idle.HasIdleWork();
  if (pending == m_calcShown || !m_docManager) return;
  m_calcShown = pending;
  for (CKelShellDoc* document : m_docManager->GetDocuments())
    for (IDocFrame* frame : document->GetFrames())
      if (auto* main = dynamic_cast<CKelMainFrame*>(frame)) main->UpdateCalcIndicator(pending);
}

void CKelApp32::BroadcastValidateCell() {
  if (!m_docManager) return;
  for (CKelShellDoc* document : m_docManager->GetDocuments()) document->GetDocument().UpdateAllViews(nullptr, HINT_VALIDATE_CELL);
}

std::vector<IIdleDocument*> CKelApp32::GetOpenDocuments() {
  std::vector<IIdleDocument*> documents;
  if (m_docManager)
    for (CKelShellDoc* document : m_docManager->GetDocuments()) documents.push_back(document);
  return documents;
}

IProgressDisplay* CKelApp32::GetMainProgress() { return dynamic_cast<IProgressDisplay*>(m_mainFrame); }

// --- documents and frames -----------------------------------------------------

std::unique_ptr<CKelShellDoc> CKelApp32::CreateDocument() {
  auto document = std::make_unique<CKelShellDoc>(m_idle, GetMessages(), &GetModules(),
                                                 m_startup->GetFolders().GetProgramFolder(),
                                                 [this] { return GetFileDialogFolder(); });
  document->SetRecentFileHandler([this](const std::string& path) { AddRecentFile(path); });
  // Recalculation serves the active view first.
  document->SetActiveViewSource([this]() -> IDocumentView* {
    auto* frame = dynamic_cast<CKelMainFrame*>(m_mainFrame);
    return frame ? dynamic_cast<IDocumentView*>(frame->GetContentView()) : nullptr;
  });
  document->SetWebServices(&GetWebServices());
  return document;
}

kel::CWebServices& CKelApp32::GetWebServices() {
  if (!m_web) m_web = std::make_unique<CWxWebServices>(GetSettings());
  return m_web->Services();
}

kel::CSecureText CKelApp32::HttpRequest(std::string_view scheme, const std::string& host, const std::string& path,
                                        const kel::CSecureText& body) {
  return GetWebServices().HttpRequest(scheme, host, path, body);
}

IDocFrame* CKelApp32::CreateNewFrame(CKelShellDoc& document, IDocFrame* copyFrom) {
  if (copyFrom) copyFrom->SetStartupFrame(false);
  auto* frame = new CMainFrame(*this, document, dynamic_cast<CKelMainFrame*>(copyFrom));
  frame->UpdateCalcIndicator(m_idle.HasIdleWork());
  return frame;
}

void CKelApp32::OnFrameLeaving(IDocFrame* frame) {
  if (m_mainFrame == frame) m_mainFrame = nullptr;
}

void CKelApp32::OnFrameDestroyed(IDocFrame* frame) {
  --m_liveFrames;
  OnFrameLeaving(frame);
}

void CKelApp32::PostQuit() {
  if (m_quitHandler) {
    m_quitHandler();
    return;
  }
  ExitMainLoop();
}

bool CKelApp32::SaveModified(CKelShellDoc& document) {
  if (!document.IsModified()) return true;
  MsgResult answer = GetMessages().Show("Save changes to " + document.GetTitle() + "?", MsgButtons::YesNoCancel,
                                        MsgIcon::Warning, MsgResult::Yes);
  if (answer == MsgResult::No) return true;
  if (answer != MsgResult::Yes) return false;
  return document.DoFileSave();
}

// --- commands -----------------------------------------------------------------

void CKelApp32::OnFileNew(wxCommandEvent&) { m_docManager->OnFileNew(); }

std::string CKelApp32::GetClientsWorkingFolder() {
  return m_startup->GetFolders().GetWorkingDirectory(GetAppSettings().GetClientsFolder());
}

std::string CKelApp32::GetFileDialogFolder() {
  if (auto* frame = dynamic_cast<CKelMainFrame*>(m_mainFrame)) {
    if (CKelShellDoc* document = frame->GetDocument(); document && !document->GetPathName().empty()) {
      std::filesystem::path folder = std::filesystem::path(document->GetPathName()).parent_path();
      std::error_code error;
      if (std::filesystem::is_directory(folder, error)) return folder.string();
    }
  }
  return GetClientsWorkingFolder();
}

void CKelApp32::OnFileOpen(wxCommandEvent&) {
  std::string folder = GetFileDialogFolder();
  std::string filter = kel::res::GetDocTemplateString(kel::res::DocTemplateString::FilterName) + "|*" +
                       kel::res::GetDocTemplateString(kel::res::DocTemplateString::FilterExt);
  wxFileDialog dialog(dynamic_cast<wxWindow*>(m_mainFrame), "Open", wxString::FromUTF8(folder), "", ToWx(filter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  m_docManager->OpenDocumentFile(std::string(dialog.GetPath().utf8_str()));
}

void CKelApp32::OnAppExit(wxCommandEvent&) {
  // Every modified document is offered for saving before any window goes;
  // a Cancel (or a failed save) stops the whole exit.
  for (CKelShellDoc* document : m_docManager->GetDocuments())
    if (!SaveModified(*document)) return;
  for (CKelShellDoc* document : m_docManager->GetDocuments())
    for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
}

wxPrintDialogData& CKelApp32::GetPrintDialogData() {
  if (!m_printData) m_printData = std::make_unique<wxPrintDialogData>();
  return *m_printData;
}

void CKelApp32::OnPrintSetup() {
  wxPageSetupDialogData setup(GetPrintDialogData().GetPrintData());
  wxPageSetupDialog dialog(dynamic_cast<wxWindow*>(m_mainFrame), &setup);
  if (dialog.ShowModal() != wxID_OK) return;
  GetPrintDialogData().SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
}

// --- recent files -------------------------------------------------------------

namespace {
constexpr const char* kRecentSection = "Recent File List";
}  // namespace

void CKelApp32::LoadRecentFiles() {
  // Stored oldest last as "File1" (newest) to "File4"; added back oldest first.
  for (int i = static_cast<int>(m_history.GetMaxFiles()); i >= 1; --i) {
    std::optional<std::string> path = GetSettings().ReadText(kRecentSection, "File" + std::to_string(i));
    if (path && !path->empty()) m_history.AddFileToHistory(wxString::FromUTF8(*path));
  }
}

void CKelApp32::SaveRecentFiles() {
  // One write of the profile for the whole list.
  ISettings::Entries entries;
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_history.GetMaxFiles()); ++i) {
    std::string path = i < m_history.GetCount() ? std::string(m_history.GetHistoryFile(i).utf8_str()) : std::string();
    entries.emplace_back("File" + std::to_string(i + 1), std::move(path));
  }
  GetSettings().WriteTexts(kRecentSection, entries);
}

std::vector<std::string> CKelApp32::GetRecentFiles() const {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < m_history.GetCount(); ++i) files.push_back(std::string(m_history.GetHistoryFile(i).utf8_str()));
  return files;
}

void CKelApp32::AddRecentFile(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  m_history.AddFileToHistory(wxString::FromUTF8(error ? path : absolute.string()));
  SaveRecentFiles();
  if (!m_docManager) return;
  for (CKelShellDoc* document : m_docManager->GetDocuments())
    for (IDocFrame* frame : document->GetFrames())
      if (auto* main = dynamic_cast<CKelMainFrame*>(frame)) main->OnRecentFilesChanged();
}

void CKelApp32::RemoveRecentFile(const std::string& path) {
  for (std::size_t i = 0; i < m_history.GetCount(); ++i) {
    if (std::string(m_history.GetHistoryFile(i).utf8_str()) != path) continue;
    m_history.RemoveFileFromHistory(i);
    SaveRecentFiles();
    break;
  }
  if (!m_docManager) return;
  for (CKelShellDoc* document : m_docManager->GetDocuments())
    for (IDocFrame* frame : document->GetFrames())
      if (auto* main = dynamic_cast<CKelMainFrame*>(frame)) main->OnRecentFilesChanged();
}

void CKelApp32::OnRecentFile(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_history.GetCount()) return;
  const std::string path(m_history.GetHistoryFile(static_cast<std::size_t>(index)).utf8_str());
  // A file that is gone leaves the list (the open shows why).
  if (!m_docManager->OpenDocumentFile(path) && !std::filesystem::exists(path)) RemoveRecentFile(path);
}

// --- outside programs ---------------------------------------------------------

void CKelApp32::ShowPlain(const std::string& text) {
  // The starting failures are plain boxes: an OK button and no icon.
  GetMessages().Show(text, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
}

long CKelApp32::StartProgram(const std::vector<std::string>& argv) {
  if (m_starter) return m_starter(argv);
  std::vector<wxString> owned;
  for (const std::string& arg : argv) owned.push_back(wxString::FromUTF8(arg));
  std::vector<const wchar_t*> pointers;
  for (const wxString& arg : owned) pointers.push_back(arg.wc_str());
  pointers.push_back(nullptr);
  // An argument vector, never a shell command line.
  return wxExecute(pointers.data(), wxEXEC_ASYNC);
}

std::string CKelApp32::GetManualPath(int index) const {
  if (!m_startup || index < 0 || index > 2) return {};
  return kel::ResolveProgramFile(m_startup->GetFolders().GetProgramFolder(), kel::kManuals[index]);
}

void CKelApp32::ShellOpenFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    ShowPlain(kel::OpenFailureMessage(path, kel::OpenFailure::FileNotFound));
    return;
  }
  std::optional<std::string> opener = kel::FindProgram("xdg-open");
  if (!opener) {
    ShowPlain(kel::OpenFailureMessage(path, kel::OpenFailure::NoApplication));
    return;
  }
  if (StartProgram({*opener, path}) <= 0) ShowPlain(kel::OpenFailureMessage(path, kel::OpenFailure::Unknown));
}

void CKelApp32::OnCalculator() {
  // The one started before still runs: nothing more is started.
  if (m_calculatorPid > 0 && wxProcess::Exists(static_cast<int>(m_calculatorPid))) return;
  m_calculatorPid = 0;
  for (const std::string& name : kel::CalculatorPrograms()) {
    std::optional<std::string> program = kel::FindProgram(name);
    if (!program) continue;
    m_calculatorPid = StartProgram({*program});
    if (m_calculatorPid <= 0) ShowPlain(kel::StartFailureMessage(name, errno ? errno : 1));
    return;
  }
  ShowPlain(kel::StartFailureMessage(kel::CalculatorPrograms().front(), ENOENT));
}

void CKelApp32::OnOptionsFileSave(wxCommandEvent&) {
  if (CDialogOptions::RunFileSave(dynamic_cast<wxWindow*>(m_mainFrame), GetAppSettings(), GetSettings(),
                                  GetMessages()))
    m_idle.SetAutosaveInterval(GetAppSettings().GetAutosaveInterval());
}

void CKelApp32::OnOptionsFileImport(wxCommandEvent&) {
  CDialogOptionsFileImport::Run(dynamic_cast<wxWindow*>(m_mainFrame), GetAppSettings(), GetSettings(), GetMessages());
}

std::string CKelApp32::GetImportSource() {
  if (!GetAppSettings().IsImportSourceChosen()) {
    CDialogOptionsFileImport::Run(dynamic_cast<wxWindow*>(m_mainFrame), GetAppSettings(), GetSettings(),
                                  GetMessages());
  }
  return GetAppSettings().GetImportOptions().source;
}

// --- CTvqQuvApp ---------------------------------------------------------------

CTvqQuvApp::CTvqQuvApp() {
  kel::BindCommand(*this, ID_APP_ABOUT, [this] {
    wxCommandEvent unused;
    OnAppAbout(unused);
  });
}

void CTvqQuvApp::OnAppAbout(wxCommandEvent&) {
  wxAboutDialogInfo info;
  info.SetName("Quv financial planner");
  info.SetVersion(wxString::FromUTF8(GetVersionTag()));
  info.SetDescription(
      "Financial planning for advisers: estate, inheritance and income taxes, retirement projections and required "
      "distributions, social security, life expectancy and annuity factors, insurance and investment summaries, "
      "a Monte Carlo analysis and client reports.");
  info.SetCopyright("Copyright (C) 2026 Taviq Systems");
  info.SetIcon(kel::ProgramIcon(64));
  wxAboutBox(info, dynamic_cast<wxWindow*>(GetMainFrame()));
}
