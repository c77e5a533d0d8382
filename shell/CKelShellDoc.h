// The shell's side of one open client document: its title and path, the
// frames that show it, the command handler that document commands reach
// (after the main view, before the frame), and the kelcore document it owns,
// for which it is the host (the application's modules and idle-work list,
// the password dialogs, the frames' progress bars).  Reading and writing the
// client file belong to the document; its path is the document's, so a file
// the document read only in part stays unbound and is saved only through
// Save As.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "document/CTvqQuvDoc.h"
#include "document/IDocumentHost.h"
#include "platform/CFileLock.h"
#include "views/CIdleScheduler.h"

class CKelDocDispatch;
class IDocFrame;
class IMessageService;
class IPasswordPrompt;
class wxWindow;

class CProgramModules;

namespace kel {
class CWebServices;

// The path with the client file extension (".kel") added when its file
// name does not end in it (in any case).
std::string WithClientFileExtension(const std::string& path);
}  // namespace kel

class CKelShellDoc : public wxEvtHandler, public IIdleDocument, public IDocumentHost {
 public:
  // modules may be null (no data sets); they outlive the document.
  // clientsFolder gives the folder Save As starts in (none: the current one).
  CKelShellDoc(CIdleScheduler& idle, IMessageService& messages, const CProgramModules* modules = nullptr,
               std::string programFolder = {}, std::function<std::string()> clientsFolder = {});
  ~CKelShellDoc() override;
  CKelShellDoc(const CKelShellDoc&) = delete;
  CKelShellDoc& operator=(const CKelShellDoc&) = delete;

  CTvqQuvDoc& GetDocument() { return *m_document; }

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(const std::string& title) { m_title = title; }
  const std::string& GetPathName() const { return m_document->GetPathName(); }
  // Sets the path and takes its file name (without the folder) as the title.
  void SetPathName(const std::string& path);
  bool IsModified() const { return m_document->IsModified(); }
  void SetModifiedFlag(bool modified = true) { m_document->SetModifiedFlag(modified); }

  // A fresh untitled document.
  bool OnNewDocument();
  // Reads the client file; false (with the reason shown) when it cannot.
  // The title becomes the file name.  While bound to its file the document
  // holds the file's lock; a file another copy of the program holds is
  // opened read-only (unbound, "(read-only)" in the title) when the user
  // agrees.
  bool OnOpenDocument(const std::string& path);
  // Writes the client file and binds the document to it; false (with the
  // reason shown) when it cannot.
  bool OnSaveDocument(const std::string& path);
  // File > Save: the file the document is bound to, else Save As.
  bool DoFileSave();
  // File > Save As: asks for a path (".kel" added when missing); false
  // when cancelled or the save failed.
  bool DoSaveAs();
  // Tests replace the file dialog: it gets the starting folder and returns
  // the chosen path (nullopt: Cancel).
  using PathChooser = std::function<std::optional<std::string>(const std::string& folder)>;
  void SetSaveAsChooser(PathChooser chooser) { m_chooser = std::move(chooser); }
  // Report > Create's "Report Select" dialog, replaced the same way.
  void SetReportChooser(PathChooser chooser) { m_reportChooser = std::move(chooser); }

  // Report > Create after the report file was chosen: the selection sheet,
  // the run into a private page-description file, then the renderer with
  // "-I".  The output path when the renderer was started.
  std::optional<std::string> CreateReport(const std::string& reportPath);
  // The automation methods GenerateReport / GenerateReportSections: the
  // report of that name in the program's Reports folder, every section (or
  // the sections named in sections, ';' between titles), written without a
  // window and without starting the renderer.  The output path, or empty
  // when the report could not be prepared or written.
  std::string GenerateReport(const std::string& name, const std::string* sections = nullptr);
  // The same for a report script's full path, the dispatch interface's way.
  std::optional<std::string> GenerateDispatchReport(const std::string& scriptPath, const std::string* sections);
  // Gives a dispatch interface over this document its reports.
  void AttachReportRunner(CKelDocDispatch& dispatch);

  // The frames showing this document, in creation order.
  void AddFrame(IDocFrame* frame);
  void RemoveFrame(IDocFrame* frame);
  const std::vector<IDocFrame*>& GetFrames() const { return m_frames; }
  // The number of the document's automation object (0: none given yet).
  unsigned GetAutomationId() const { return m_automationId; }
  void SetAutomationId(unsigned id) { m_automationId = id; }

  // IIdleDocument: the document's calculation slice; the autosave step saves
  // a modified document that has a file (an untitled one waits for the
  // user's File > Save: idle time never opens a file dialog).
  void DoIdleWork() override;
  void SaveIfModified() override;

  // IDocumentHost: the application's modules and idle-work list.
  const std::vector<DataSetModule>& GetDataSetModules() const override;
  const CPeModule* GetBaseModule() const override;
  void AddIdleDocument(CKelDoc32&) override { m_idle.AddIdleDocument(this); }
  void RemoveIdleDocument(CKelDoc32&) override { m_idle.RemoveIdleDocument(this); }
  std::string GetProgramFolder() const override { return m_programFolder; }
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  // The progress bars of this document's frames.
  void ShowProgress(const char* text) override;
  void StepProgress(int target) override;
  IPasswordPrompt* GetPasswordPrompt() const override { return m_passwordPrompt.get(); }
  IWebPost* GetWebPost() const override;
  void SetWebServices(kel::CWebServices* web) { m_web = web; }
  // The window the document's dialogs belong to: its first frame, or null.
  wxWindow* GetDialogParent() const;
  // The application's active view, which recalculation serves first.
  IDocumentView* GetActiveView() const override { return m_activeView ? m_activeView() : nullptr; }
  void SetActiveViewSource(std::function<IDocumentView*()> source) { m_activeView = std::move(source); }
  // Called with each path the document is bound to (the recent-file list).
  void SetRecentFileHandler(std::function<void(const std::string&)> handler) { m_onPathSet = std::move(handler); }
  // File > Send: the client file (saved first when it is untitled or
  // modified) attached to a new mail by xdg-email; off without it.
  bool CanSendMail() const;
  void OnFileSendMail();
  // Tests replace the start of the mail program (argv, program first).
  void SetMailStarter(std::function<bool(const std::vector<std::string>&)> starter) { m_mailStarter = std::move(starter); }

 private:
  // Tools > Text Library: ticked paragraphs appended to the recommendations.
  void OnToolsTextLibrary(wxCommandEvent& event);
 public:
  // The text library's result appended to the recommendations (after a blank
  // line and "INSERTED TEXT" when there were some); every view follows.
  void InsertTextLibraryResult(const std::string& result);
 private:
  // File > Import: the source of the import options (asked for first when
  // none is chosen), then the aggregation service or the dbCAMS files.
  void OnFileImport(wxCommandEvent& event);
  void ImportFromWebService();
  void ImportFromCams();
  // Tools > Investment Prices and Help > Send File to Tech Support.
  void OnToolsInvestmentPrices(wxCommandEvent& event);
  void OnHelpSendFile(wxCommandEvent& event);
  void OnUpdateToolsProtectDocument(wxUpdateUIEvent& event);
  void OnReportCreate(wxCommandEvent& event);
  std::optional<std::string> AskSaveAsPath();
  // The Debug menu's document commands (CKelShellDocDebug.cpp): Calculate
  // all with its timing, Examine Data and Verify help topics.
  void BindDebugCommands();
  void OnDebugCalculateAll();
  void OnDebugExamineData();
  void OnDebugVerifyHelpTopics();

  CIdleScheduler& m_idle;
  IMessageService& m_messages;
  const CProgramModules* m_modules;
  std::string m_programFolder;
  std::function<std::string()> m_clientsFolder;
  PathChooser m_chooser;
  PathChooser m_reportChooser;
  std::unique_ptr<IPasswordPrompt> m_passwordPrompt;
  std::unique_ptr<CTvqQuvDoc> m_document;
  std::string m_title;
  std::vector<IDocFrame*> m_frames;
  std::function<IDocumentView*()> m_activeView;
  std::function<void(const std::string&)> m_onPathSet;
  std::function<bool(const std::vector<std::string>&)> m_mailStarter;
  kel::CWebServices* m_web = nullptr;
  std::unique_ptr<kel::CFileLock> m_fileLock;  // of the file the document is bound to
  unsigned m_automationId = 0;
};
