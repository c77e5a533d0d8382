// The application object: CKelApp32 holds what every document shares (the
// settings, the program files, the idle-work list, the document manager,
// the frame counts) and runs start-up and shutdown; CQuvApp32 names the
// per-user data folder "Quv"; CTvqQuvApp adds Help > About.  Start-up:
// settings and folders, the version tag, the first view context, the program
// files (all tried, each failure shown, then start-up fails without a
// window), the document template, the command line, then a file or a new
// untitled document in its own frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/filehistory.h>

#include "platform/CFrameSettings.h"
#include "platform/CSecureText.h"
#include "views/CIdleScheduler.h"
#include "shell/CKelDocManager.h"
#include "shell/CAutomationServer.h"
#include "views/CKelStartup.h"
#include "views/IDocFrame.h"

class CContextHelpProvider;
class CKelMainFrame;
class CReportFiles;
class CReportLauncher;
class CReportTempFolder;
class CWxWebServices;
namespace kel {
class CWebServices;
}
class CWxMessageService;
class ISettings;

class CKelApp32 : public wxApp, public IFrameHost, public IIdleHost, public IAutomationHost {
 public:
  CKelApp32();
  ~CKelApp32() override;

  // The framework's entry points: OnInit runs InitInstance with argv, OnExit
  // runs ExitInstance.
  bool OnInit() override;
  int OnExit() override;

  // Start-up with the arguments (without the program name); false ends the
  // program before any window is shown.
  virtual bool InitInstance(const std::vector<std::string>& args);
  // Frees the documents, the modules and the caches.
  virtual int ExitInstance();

  // Uses these settings and this message service in place of the profile
  // file and message boxes (before InitInstance; for tests).
  void UseSettings(ISettings* settings) { m_externalSettings = settings; }
  void UseMessages(IMessageService* messages) { m_externalMessages = messages; }
  // Called in place of ending the message loop when the last document goes.
  void SetQuitHandler(std::function<void()> quit) { m_quitHandler = std::move(quit); }

  virtual std::string GetDataFolderName() const { return ""; }
  const std::string& GetVersionTag() const { return m_startup->GetVersionTag(); }
  const CFirstViewContext& GetFirstViewContext() const { return m_startup->GetFirstViewContext(); }
  CProgramModules& GetModules() { return m_startup->GetModules(); }
  CAppSettings& GetAppSettings() { return m_startup->GetAppSettings(); }
  // The folder File > Open and Save As start in: the clients folder of the
  // settings, else the program's working folder.
  std::string GetClientsWorkingFolder();
  ISettings& GetSettings();
  CIdleScheduler& GetIdle() { return m_idle; }
  CKelDocManager& GetDocManager() { return *m_docManager; }
  bool HasDocManager() const { return m_docManager != nullptr; }
  CActivatedFrames& GetActivatedFrames() { return m_activatedFrames; }
  // The printer and page choices of File > Print Setup, shared by every print.
  wxPrintDialogData& GetPrintDialogData();
  // The recent-file list (four entries, newest first), kept in the settings.
  std::vector<std::string> GetRecentFiles() const;
  void AddRecentFile(const std::string& path);
  void RemoveRecentFile(const std::string& path);
  // The folder the file dialogs start in: the active document's folder when
  // it has a file, else the clients folder.
  std::string GetFileDialogFolder();
  // Tests replace the starting of outside programs: argv (program first);
  // the result is the process id, 0 when it could not be started.
  using ProgramStarter = std::function<long(const std::vector<std::string>& argv)>;
  void SetProgramStarter(ProgramStarter starter) { m_starter = std::move(starter); }
  // Opens a file with the desktop's program for its type (xdg-open); the
  // failure messages name the file.
  void ShellOpenFile(const std::string& path);
  // Tools > Calculator.
  void OnCalculator();
  // The three manuals of the program folder's Documents folder.
  std::string GetManualPath(int index) const;
  int GetLiveFrameCount() const { return m_liveFrames; }

  // One idle pass as the framework's idle event runs it (counted from 0 after
  // input or a timer kick); true when another pass is wanted.
  bool RunIdlePass();
  // The frames' timer: idle passes start again from 0.
  void KickIdle();

  // Frames.
  void OnFrameCreated() { ++m_liveFrames; }
  void OnFrameLeaving(IDocFrame* frame);
  void OnFrameDestroyed(IDocFrame* frame);
  // Asks to save a modified document when its last frame closes; false when
  // the user cancelled or the save failed (the frame stays).
  bool SaveModified(CKelShellDoc& document);

  // IFrameHost
  std::unique_ptr<CKelShellDoc> CreateDocument() override;
  IDocFrame* CreateNewFrame(CKelShellDoc& document, IDocFrame* copyFrom) override;
  IDocFrame* GetMainFrame() const override { return m_mainFrame; }
  void SetMainFrame(IDocFrame* frame) override { m_mainFrame = frame; }
  void PostQuit() override;
  IMessageService& GetMessages() override;

  // The web request operations every document shares (made on first use
  // from the settings' endpoints), and the maker's form-service request:
  // GET for an empty body, else POST; empty on any failure.
  kel::CWebServices& GetWebServices();
  // The "ImportSource" setting; when it names no known source the File Import
  // options are asked for first.
  std::string GetImportSource();
  kel::CSecureText HttpRequest(std::string_view scheme, const std::string& host, const std::string& path,
                               const kel::CSecureText& body);

  // Reports: the report-file checks and aliases, the private folder the
  // output is written to (removed when the program ends), and the renderer
  // ("quv-report" beside the program) started in the working folder.
  CReportFiles& GetReportFiles();
  CReportTempFolder& GetReportOutput();
  std::unique_ptr<CReportLauncher> MakeReportLauncher();
  // Report > Open: a page-description file (".rep") shown by the renderer.
  // Tests replace the file dialog (folder in, path or nullopt out).
  using ReportPathChooser = std::function<std::optional<std::string>(const std::string& folder)>;
  void SetReportOpenChooser(ReportPathChooser chooser) { m_reportOpenChooser = std::move(chooser); }

  // IAutomationHost (CKelApp32Automation.cpp); the server runs only in the
  // program itself (OnInit), never in an application a test starts.
  std::vector<CKelShellDoc*> GetAutomationDocuments() override;
  CKelShellDoc* OpenAutomationDocument(const std::string& path) override;
  CKelDocDispatch* GetWindowDispatch(CKelShellDoc& document) override;
  CAutomationServer* GetAutomationServer() const { return m_automation.get(); }
  // Starts the server; false when it cannot serve (no bus, the name taken).
  bool StartAutomation();

  // IIdleHost
  void BroadcastValidateCell() override;
  std::vector<IIdleDocument*> GetOpenDocuments() override;
  IProgressDisplay* GetMainProgress() override;

 protected:
  int FilterEvent(wxEvent& event) override;

 private:
  void OnIdleEvent(wxIdleEvent& event);
  void BindCommands();
  void OnFileNew(wxCommandEvent& event);
  void OnFileOpen(wxCommandEvent& event);
  void OnAppExit(wxCommandEvent& event);
  void OnOptionsFileSave(wxCommandEvent& event);
  void OnPrintSetup();
  void OnRecentFile(int index);
  void LoadRecentFiles();
  void SaveRecentFiles();
  long StartProgram(const std::vector<std::string>& argv);
  void ShowPlain(const std::string& text);
  void OnOptionsFileImport(wxCommandEvent& event);
  void OnReportOpen(wxCommandEvent& event);
  // Report > Customize: the custom report composer, modal.
  void OnReportCustomize(wxCommandEvent& event);
  void UpdateCalcIndicators();

  std::vector<std::string> m_args;
  ISettings* m_externalSettings = nullptr;
  IMessageService* m_externalMessages = nullptr;
  std::unique_ptr<ISettings> m_ownSettings;
  std::unique_ptr<CWxMessageService> m_ownMessages;
  std::unique_ptr<CKelStartup> m_startup;
  CIdleScheduler m_idle;
  std::unique_ptr<CKelDocManager> m_docManager;
  CActivatedFrames m_activatedFrames;
  IDocFrame* m_mainFrame = nullptr;
  int m_liveFrames = 0;
  int m_idlePass = 0;
  bool m_calcShown = false;
  std::function<void()> m_quitHandler;
  // Made on first use: the printing system is started only when printing.
  std::unique_ptr<wxPrintDialogData> m_printData;
  wxFileHistory m_history;
  ProgramStarter m_starter;
  long m_calculatorPid = 0;
  std::unique_ptr<CWxWebServices> m_web;
  std::unique_ptr<CReportFiles> m_reportFiles;
  std::unique_ptr<CReportTempFolder> m_reportOutput;
  ReportPathChooser m_reportOpenChooser;
  std::unique_ptr<CAutomationServer> m_automation;
  bool m_startedForAutomation = false;  // --automation: no window until a caller opens a document
  // Context help's texts and Shift+F1 in dialogs, while the program runs.
  std::unique_ptr<CContextHelpProvider> m_helpProvider;
};

class CQuvApp32 : public CKelApp32 {
 public:
  std::string GetDataFolderName() const override { return "Quv"; }
};

class CTvqQuvApp : public CQuvApp32 {
 public:
  CTvqQuvApp();

 private:
  void OnAppAbout(wxCommandEvent& event);
};
