// The application object: start-up, shutdown, idle events, frames and the
// application's commands.
#include "shell/CKelApp32.h"

#include <cstdio>

#include <wx/aboutdlg.h>
#include <wx/filedlg.h>

#include "platform/ProgramFolder.h"
#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "import/gui/CDialogOptionsFileImport.h"
#include "shell/CDialogOptions.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelShellDoc.h"
#include "shell/CQuvCommandLineInfo.h"
#include "shell/CWxConfigSettings.h"
#include "shell/CWxMessageService.h"
#include "shell/CWxWebServices.h"
#include "shell/WxText.h"

using namespace kel::cmd;

CKelApp32::CKelApp32() : m_idle(*this) {
  SetAppName(ToWx(kel::res::LoadString(kel::res::AFX_IDS_APP_TITLE)));
  Bind(wxEVT_IDLE, &CKelApp32::OnIdleEvent, this);
  BindCommands();
}

CKelApp32::~CKelApp32() { m_docManager.reset(); }

void CKelApp32::BindCommands() {
  Bind(wxEVT_MENU, &CKelApp32::OnFileNew, this, kel::cmd::WxId(ID_FILE_NEW));
  Bind(wxEVT_MENU, &CKelApp32::OnFileOpen, this, kel::cmd::WxId(ID_FILE_OPEN));
  Bind(wxEVT_MENU, &CKelApp32::OnAppExit, this, kel::cmd::WxId(ID_APP_EXIT));
  Bind(wxEVT_MENU, &CKelApp32::OnOptionsFileSave, this, kel::cmd::WxId(ID_OPTIONS_FILE_SAVE));
  Bind(wxEVT_MENU, &CKelApp32::OnOptionsFileImport, this, kel::cmd::WxId(ID_OPTIONS_FILE_IMPORT));
}

bool CKelApp32::OnInit() {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(std::string(argv[i].utf8_str()));
  return InitInstance(args);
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
  if (!m_externalSettings) m_ownSettings = std::make_unique<CWxConfigSettings>(CKelFolders::GetSettingsFilePath());
  m_startup = std::make_unique<CKelStartup>(kel::FindProgramFolder(info.programDir), GetDataFolderName(),
                                            GetMessages(), GetSettings());
  if (!m_startup->Run()) return false;
  m_idle.SetAutosaveInterval(GetAppSettings().GetAutosaveInterval());
  m_docManager = std::make_unique<CKelDocManager>(*this);

  if (info.files.empty()) return m_docManager->OnFileNew() != nullptr;
  for (const std::string& file : info.files) {
    if (!m_docManager->OpenDocumentFile(file) && !m_mainFrame) return false;
  }
  return true;
}

int CKelApp32::ExitInstance() {
  m_docManager.reset();
  m_web.reset();
  if (m_startup) m_startup->GetModules().FreeAll();
  return 0;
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
                                                 [this] { return GetClientsWorkingFolder(); });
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

void CKelApp32::OnFileOpen(wxCommandEvent&) {
  std::string folder = GetClientsWorkingFolder();
  std::string filter = kel::res::GetDocTemplateString(kel::res::DocTemplateString::FilterName) + "|*" +
                       kel::res::GetDocTemplateString(kel::res::DocTemplateString::FilterExt);
  wxFileDialog dialog(dynamic_cast<wxWindow*>(m_mainFrame), "Open", wxString::FromUTF8(folder), "", ToWx(filter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  m_docManager->OpenDocumentFile(std::string(dialog.GetPath().utf8_str()));
}

void CKelApp32::OnAppExit(wxCommandEvent&) {
  for (CKelShellDoc* document : m_docManager->GetDocuments()) {
    for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) {
      auto* window = dynamic_cast<wxWindow*>(frame);
      if (window && !window->Close()) return;
    }
  }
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

CTvqQuvApp::CTvqQuvApp() { Bind(wxEVT_MENU, &CTvqQuvApp::OnAppAbout, this, kel::cmd::WxId(ID_APP_ABOUT)); }

void CTvqQuvApp::OnAppAbout(wxCommandEvent&) {
  wxAboutDialogInfo info;
  info.SetName("Quv financial planner");
  info.SetVersion(wxString::FromUTF8(GetVersionTag()));
  info.SetDescription(
      "Financial planning for advisers: estate, inheritance and income taxes, retirement projections and required "
      "distributions, social security, life expectancy and annuity factors, insurance and investment summaries, "
      "a Monte Carlo analysis and client reports.");
  info.SetCopyright("Copyright (C) 2026 Taviq Systems");
  wxAboutBox(info, dynamic_cast<wxWindow*>(GetMainFrame()));
}
