// The shell's document: title, frames, idle work, and the client file's
// commands (File > Save, Save As), the password dialogs, the progress bars
// and the document commands it passes to the kelcore document.
#include "shell/CKelShellDoc.h"

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/toplevel.h>

#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "shell/CDialogPassword.h"
#include "shell/CProgramModules.h"
#include "shell/IDocFrame.h"
#include "shell/IProgressDisplay.h"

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
  Bind(wxEVT_MENU, &CKelShellDoc::OnFileSave, this, WxId(ID_FILE_SAVE));
  Bind(wxEVT_MENU, &CKelShellDoc::OnFileSaveAs, this, WxId(ID_FILE_SAVE_AS));
  Bind(wxEVT_MENU, &CKelShellDoc::OnToolsRunMonteCarlo, this, WxId(ID_TOOLS_MONTE_CARLO));
  Bind(wxEVT_MENU, &CKelShellDoc::OnToolsProtectDocument, this, WxId(ID_TOOLS_PROTECT));
  Bind(wxEVT_MENU, &CKelShellDoc::OnFileImport, this, WxId(ID_FILE_IMPORT));
  Bind(wxEVT_MENU, &CKelShellDoc::OnToolsInvestmentPrices, this, WxId(ID_TOOLS_INVESTMENT_PRICES));
  Bind(wxEVT_MENU, &CKelShellDoc::OnHelpSendFile, this, WxId(ID_HELP_SEND_FILE));
  Bind(wxEVT_UPDATE_UI, &CKelShellDoc::OnUpdateToolsProtectDocument, this, WxId(ID_TOOLS_PROTECT));
  BindDebugCommands();
}

CKelShellDoc::~CKelShellDoc() {
  m_idle.RemoveIdleDocument(this);
  m_document.reset();
  for (IDocFrame* frame : std::vector<IDocFrame*>(m_frames)) frame->OnDocumentGone();
}

void CKelShellDoc::SetPathName(const std::string& path) {
  m_document->SetPathName(path);
  std::size_t slash = path.find_last_of('/');
  m_title = slash == std::string::npos ? path : path.substr(slash + 1);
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

bool CKelShellDoc::OnOpenDocument(const std::string& path) {
  if (!m_document->OnOpenDocument(path)) return false;
  // The document keeps the path only when it read the whole file.
  const std::string bound = m_document->GetPathName();
  SetPathName(path);
  m_document->SetPathName(bound);
  return true;
}

bool CKelShellDoc::OnSaveDocument(const std::string& path) {
  if (!m_document->OnSaveDocument(path)) return false;
  SetPathName(path);
  for (IDocFrame* frame : m_frames)
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(frame)) window->SetTitle(wxString::FromUTF8(m_title));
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

void CKelShellDoc::OnFileSave(wxCommandEvent&) { DoFileSave(); }

void CKelShellDoc::OnFileSaveAs(wxCommandEvent&) { DoSaveAs(); }

void CKelShellDoc::OnToolsRunMonteCarlo(wxCommandEvent&) { m_document->OnToolsRunMonteCarlo(); }

void CKelShellDoc::OnToolsProtectDocument(wxCommandEvent&) { m_document->OnToolsProtectDocument(); }

void CKelShellDoc::OnUpdateToolsProtectDocument(wxUpdateUIEvent& event) {
  event.SetText(wxString::FromUTF8(m_document->GetProtectDocumentMenuText()));
}
