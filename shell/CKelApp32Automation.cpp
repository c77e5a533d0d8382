// The application's side of the automation server: its documents, opened
// as File > Open opens them, and the Document of their windows.
#include "shell/CKelApp32.h"

#include "shell/CKelDocManager.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"

std::vector<CKelShellDoc*> CKelApp32::GetAutomationDocuments() {
  return HasDocManager() ? m_docManager->GetDocuments() : std::vector<CKelShellDoc*>{};
}

CKelShellDoc* CKelApp32::OpenAutomationDocument(const std::string& path) {
  if (!HasDocManager() || path.empty()) return nullptr;
  CKelShellDoc* document = m_docManager->OpenDocumentFile(path);
  if (document && !document->GetFrames().empty()) document->GetFrames().front()->BringToFront();
  return document;
}

CKelDocDispatch* CKelApp32::GetWindowDispatch(CKelShellDoc& document) {
  for (IDocFrame* frame : document.GetFrames()) {
    auto* main = dynamic_cast<CKelMainFrame*>(frame);
    if (!main) continue;
    // A caller may ask before the window has built its contents.
    main->BuildContents();
    if (main->GetMainView()) return main->GetMainView()->GetDispatch();
  }
  return nullptr;
}

bool CKelApp32::StartAutomation() {
  if (!HasDocManager()) return false;
  auto server = std::make_unique<CAutomationServer>(*this);
  if (server->Start() != CAutomationServer::StartResult::Serving) return false;
  m_automation = std::move(server);
  return true;
}
