// The shell's document: title, frames, idle work, and the client file's
// commands (File > Save, Save As), the password dialogs, the progress bars
// and the document commands it passes to the kelcore document.
#include "shell/CKelShellDoc.h"

#include <algorithm>
#include <filesystem>

#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/toplevel.h>

#include "platform/ExternalPrograms.h"
#include "platform/IMessageService.h"
#include "shell/widgets/CCommandRouter.h"
#include <cerrno>
#include "platform/KelText.h"
#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "shell/CDialogPassword.h"
#include "views/CProgramModules.h"
#include "views/IDocFrame.h"
#include "views/IProgressDisplay.h"

namespace kel {

std::string WithClientFileExtension(const std::string& path) {
  const std::string ext = res::GetDocTemplateString(res::DocTemplateString::FilterExt);
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (ext.empty() || name.empty()) return path;
  if (name.size() > ext.size() && CompareNoCase(name.substr(name.size() - ext.size()), ext) == 0) return path;
  return path + ext;
}

}  // namespace kel

CKelShellDoc::CKelShellDoc(CIdleScheduler& idle, IMessageService& messages, const CProgramModules* modules,
                           std::string programFolder, std::function<std::string()> clientsFolder)
    : m_idle(idle),
      m_messages(messages),
      m_modules(modules),
      m_programFolder(std::move(programFolder)),
      m_clientsFolder(std::move(clientsFolder)),
      m_passwordPrompt(std::make_unique<CWxPasswordPrompt>([this] { return GetDialogParent(); })),
      m_document(std::make_unique<CTvqQuvDoc>(&messages, this)) {
  using namespace kel::cmd;
  kel::BindCommand(*this, ID_FILE_SAVE, [this] { DoFileSave(); });
  kel::BindCommand(*this, ID_FILE_SAVE_AS, [this] { DoSaveAs(); });
  kel::BindCommand(*this, ID_FILE_SEND_MAIL, [this] { OnFileSendMail(); }, [this] { return CanSendMail(); });
  kel::BindCommand(*this, ID_TOOLS_MONTE_CARLO, [this] { m_document->OnToolsRunMonteCarlo(); });
  kel::BindCommand(*this, ID_TOOLS_PROTECT, [this] { m_document->OnToolsProtectDocument(); });
  kel::BindCommand(*this, ID_FILE_IMPORT, [this] {
    wxCommandEvent unused;
    OnFileImport(unused);
  });
  kel::BindCommand(*this, ID_TOOLS_INVESTMENT_PRICES, [this] {
    wxCommandEvent unused;
    OnToolsInvestmentPrices(unused);
  });
  kel::BindCommand(*this, ID_HELP_SEND_FILE, [this] {
    wxCommandEvent unused;
    OnHelpSendFile(unused);
  });
  kel::BindCommand(*this, ID_TOOLS_TEXT_LIBRARY, [this] {
    wxCommandEvent unused;
    OnToolsTextLibrary(unused);
  });
  // The protect command's text says whether the file is protected.
  Bind(wxEVT_UPDATE_UI, &CKelShellDoc::OnUpdateToolsProtectDocument, this, WxId(ID_TOOLS_PROTECT));
  kel::BindCommand(*this, ID_REPORT_CREATE, [this] {
    wxCommandEvent unused;
    OnReportCreate(unused);
  });
  BindDebugCommands();
}

bool CKelShellDoc::CanSendMail() const {
  return static_cast<bool>(m_mailStarter) || kel::FindProgram("xdg-email").has_value();
}

void CKelShellDoc::OnFileSendMail() {
  if (!CanSendMail()) return;
  if ((IsModified() || GetPathName().empty()) && !DoFileSave()) return;
  if (GetPathName().empty()) return;
  std::vector<std::string> argv = {"xdg-email", "--attach", GetPathName(), "--subject", m_title};
  if (m_mailStarter) {
    if (!m_mailStarter(argv)) m_messages.Error(kel::StartFailureMessage("xdg-email", 1));
    return;
  }
  argv[0] = *kel::FindProgram("xdg-email");
  std::vector<wxString> owned;
  for (const std::string& arg : argv) owned.push_back(wxString::FromUTF8(arg));
  std::vector<const wchar_t*> pointers;
  for (const wxString& arg : owned) pointers.push_back(arg.wc_str());
  pointers.push_back(nullptr);
  if (wxExecute(pointers.data(), wxEXEC_ASYNC) <= 0) m_messages.Error(kel::StartFailureMessage("xdg-email", errno ? errno : 1));
}

CKelShellDoc::~CKelShellDoc() {
  m_idle.RemoveIdleDocument(this);
  m_document.reset();
  for (IDocFrame* frame : std::vector<IDocFrame*>(m_frames)) frame->OnDocumentGone();
}

void CKelShellDoc::SetPathName(const std::string& path) {
  if (m_fileLock && (path.empty() || !m_fileLock->IsFor(path))) m_fileLock.reset();
  m_document->SetPathName(path);
  std::size_t slash = path.find_last_of('/');
  m_title = slash == std::string::npos ? path : path.substr(slash + 1);
  if (m_onPathSet && !path.empty()) m_onPathSet(path);
}

const std::vector<DataSetModule>& CKelShellDoc::GetDataSetModules() const {
  return m_modules ? m_modules->GetDataSetModules() : IDocumentHost::GetDataSetModules();
}

const CPeModule* CKelShellDoc::GetBaseModule() const { return m_modules ? m_modules->GetBaseLibrary() : nullptr; }

bool CKelShellDoc::OnNewDocument() {
  m_document->SetPathName({});
  if (!m_document->OnNewDocument()) return false;
  m_document->SetModifiedFlag(FALSE);
  return true;
}

namespace {

std::string FileNameOf(const std::string& path) {
  return kel::Utf8ToCp1252(std::filesystem::path(path).filename().string());
}

}  // namespace

bool CKelShellDoc::OnOpenDocument(const std::string& path) {
  // A file another copy of the program has open is read only read-only:
  // saving it here too would undo the changes saved there.
  kel::CFileLock::Result locking = kel::CFileLock::Result::unavailable;
  std::unique_ptr<kel::CFileLock> lock = kel::CFileLock::TryLock(path, locking);
  const bool readOnly = locking == kel::CFileLock::Result::heldElsewhere;
  if (readOnly && !m_messages.AskYesNo("The file \"" + FileNameOf(path) +
                                       "\" is open in another copy of the program.  Saving it here too would "
                                       "undo the changes saved there.\n\nOpen it read-only?  (Save As can save a "
                                       "copy under another name.)"))
    return false;
  if (!m_document->OnOpenDocument(path)) return false;
  // The document keeps the path only when it read the whole file.
  const std::string bound = readOnly ? std::string() : m_document->GetPathName();
  SetPathName(path);
  m_document->SetPathName(bound);
  if (!bound.empty()) m_fileLock = std::move(lock);
  if (readOnly) m_title += " (read-only)";
  return true;
}

bool CKelShellDoc::OnSaveDocument(const std::string& path) {
  std::unique_ptr<kel::CFileLock> lock;
  const bool held = m_fileLock && m_fileLock->IsFor(path);
  if (!held) {
    kel::CFileLock::Result locking = kel::CFileLock::Result::unavailable;
    lock = kel::CFileLock::TryLock(path, locking);
    if (locking == kel::CFileLock::Result::heldElsewhere) {
      m_messages.Error(kel::CFileLock::SaveRefusedMessage(path));
      return false;
    }
  }
  if (!m_document->OnSaveDocument(path)) return false;
  if (!held) m_fileLock = std::move(lock);
  // The frames show the new title at their next idle time.
  SetPathName(path);
  return true;
}

bool CKelShellDoc::DoFileSave() {
  if (GetPathName().empty()) return DoSaveAs();
  return OnSaveDocument(GetPathName());
}

bool CKelShellDoc::DoSaveAs() {
  std::optional<std::string> path = AskSaveAsPath();
  if (!path || path->empty()) return false;
  return OnSaveDocument(kel::WithClientFileExtension(*path));
}

std::optional<std::string> CKelShellDoc::AskSaveAsPath() {
  const std::string folder = m_clientsFolder ? m_clientsFolder() : std::string();
  if (m_chooser) return m_chooser(folder);
  using kel::res::DocTemplateString;
  const std::string filter = kel::res::GetDocTemplateString(DocTemplateString::FilterName) + "|*" +
                             kel::res::GetDocTemplateString(DocTemplateString::FilterExt);
  wxFileDialog dialog(GetDialogParent(), "Save As", wxString::FromUTF8(folder), wxString::FromUTF8(m_title),
                      wxString::FromUTF8(filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return std::string(dialog.GetPath().utf8_str());
}

wxWindow* CKelShellDoc::GetDialogParent() const {
  for (IDocFrame* frame : m_frames)
    if (auto* window = dynamic_cast<wxWindow*>(frame)) return window;
  return nullptr;
}

void CKelShellDoc::AddFrame(IDocFrame* frame) { m_frames.push_back(frame); }

void CKelShellDoc::RemoveFrame(IDocFrame* frame) { std::erase(m_frames, frame); }

void CKelShellDoc::DoIdleWork() { m_document->DoIdleWork(); }

void CKelShellDoc::SaveIfModified() {
  if (!IsModified() || GetPathName().empty()) return;
  OnSaveDocument(GetPathName());
}

void CKelShellDoc::BeginWaitCursor() { wxBeginBusyCursor(); }

void CKelShellDoc::EndWaitCursor() { wxEndBusyCursor(); }

void CKelShellDoc::ShowProgress(const char* text) {
  for (IDocFrame* frame : m_frames)
    if (auto* progress = dynamic_cast<IProgressDisplay*>(frame)) progress->ShowProgress(text);
}

void CKelShellDoc::StepProgress(int target) {
  for (IDocFrame* frame : m_frames)
    if (auto* progress = dynamic_cast<IProgressDisplay*>(frame)) progress->StepProgress(target);
}


void CKelShellDoc::OnUpdateToolsProtectDocument(wxUpdateUIEvent& event) {
  event.Enable(true);
  event.SetText(wxString::FromUTF8(m_document->GetProtectDocumentMenuText()));
}
