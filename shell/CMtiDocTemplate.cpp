// Opening documents into frames, and removing them.
#include "shell/CMtiDocTemplate.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "res/QuvStrings.h"

CMtiDocTemplate::~CMtiDocTemplate() {
  m_closing = true;
  m_documents.clear();
}

CKelShellDoc* CMtiDocTemplate::OpenIntoStartupFrame(const std::string& path, IDocFrame& frame) {
  CKelShellDoc* document = frame.GetDocument();
  if (!document->OnOpenDocument(path)) return nullptr;
  frame.SetStartupFrame(false);
  frame.ShowCurrentContext();
  return document;
}

void CMtiDocTemplate::FailToCreate() {
  m_host.GetMessages().Show(kel::res::LoadString(kel::res::AFX_IDP_FAILED_TO_CREATE_DOC), MsgButtons::Ok,
                            MsgIcon::Error, MsgResult::Ok);
}

CKelShellDoc* CMtiDocTemplate::OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible) {
  // A file already open here is not read a second time (two documents of
  // one file would each save over the other's changes): its frame comes
  // forward instead.
  if (path)
    if (CKelShellDoc* open = FindOpenDocument(*path)) {
      if (!open->GetFrames().empty()) open->GetFrames().front()->BringToFront();
      return open;
    }
  IDocFrame* main = m_host.GetMainFrame();
  if (path && main && main->IsStartupFrame() && main->GetDocument()) {
    CKelShellDoc* startup = main->GetDocument();
    if (!startup->IsModified() && startup->GetPathName().empty()) return OpenIntoStartupFrame(*path, *main);
  }

  std::unique_ptr<CKelShellDoc> created = m_host.CreateDocument();
  if (!created) {
    FailToCreate();
    return nullptr;
  }
  CKelShellDoc* document = created.get();
  m_documents.push_back(std::move(created));

  IDocFrame* frame = m_host.CreateNewFrame(*document, nullptr);
  if (!frame) {
    FailToCreate();
    RemoveDocument(document);
    return nullptr;
  }
  bool opened = false;
  if (path) {
    opened = document->OnOpenDocument(*path);
  } else {
    SetDefaultTitle(*document);
    opened = document->OnNewDocument();
    if (opened) ++m_untitledCount;
  }
  if (!opened) {
    // Destroying the frame may already have removed its document.
    frame->DestroyFrame();
    if (std::any_of(m_documents.begin(), m_documents.end(), [document](const auto& owned) { return owned.get() == document; }))
      OnFrameClosed(document);
    return nullptr;
  }
  if (!m_host.GetMainFrame()) {
    m_host.SetMainFrame(frame);
    frame->SetStartupFrame(true);
  }
  frame->InitialUpdateFrame(makeVisible);
  return document;
}

CKelShellDoc* CMtiDocTemplate::FindOpenDocument(const std::string& path) const {
  for (const auto& document : m_documents) {
    const std::string& bound = document->GetPathName();
    if (bound.empty()) continue;
    std::error_code error;
    if (bound == path || std::filesystem::equivalent(bound, path, error)) return document.get();
  }
  return nullptr;
}

void CMtiDocTemplate::SetDefaultTitle(CKelShellDoc& document) const {
  std::string name = kel::res::GetDocTemplateString(kel::res::DocTemplateString::DocName);
  if (name.empty()) {
    document.SetTitle(kel::res::LoadString(kel::res::AFX_IDS_UNTITLED));
    return;
  }
  document.SetTitle(name + kel::FormatC("%d", m_untitledCount + 1));
}

void CMtiDocTemplate::RemoveDocument(CKelShellDoc* document) {
  auto found = std::find_if(m_documents.begin(), m_documents.end(),
                            [document](const auto& owned) { return owned.get() == document; });
  if (found == m_documents.end()) return;
  std::unique_ptr<CKelShellDoc> leaving = std::move(*found);
  m_documents.erase(found);
  leaving.reset();
  if (m_documents.empty() && !m_closing) m_host.PostQuit();
}

void CMtiDocTemplate::OnFrameClosed(CKelShellDoc* document) {
  if (document && document->GetFrames().empty()) RemoveDocument(document);
}

std::vector<CKelShellDoc*> CMtiDocTemplate::GetDocuments() const {
  std::vector<CKelShellDoc*> documents;
  for (const auto& owned : m_documents) documents.push_back(owned.get());
  return documents;
}
