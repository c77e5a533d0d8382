// The document window's base: activation, closing, Window > New Window.
#include "shell/CMtiFrameWnd.h"

#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CKelApp32.h"
#include "shell/CKelShellDoc.h"
#include "shell/widgets/WxText.h"

using namespace kel::cmd;

CMtiFrameWnd::CMtiFrameWnd(CKelApp32& app, CKelShellDoc& document)
    : wxFrame(nullptr, wxID_ANY, ToWx(document.GetTitle()), wxDefaultPosition, wxSize(900, 650)),
      m_app(app),
      m_document(&document) {
  m_app.OnFrameCreated();
  m_document->AddFrame(this);
  Bind(wxEVT_ACTIVATE, &CMtiFrameWnd::OnActivate, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMtiFrameWnd::OnClose, this);
  kel::BindCommand(*this, ID_WINDOW_NEW, [this] {
    wxCommandEvent unused;
    OnWindowNew(unused);
  });
}

CMtiFrameWnd::~CMtiFrameWnd() {
  if (m_document) m_document->RemoveFrame(this);
  m_app.OnFrameDestroyed(this);
}

void CMtiFrameWnd::BringToFront() {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
}

void CMtiFrameWnd::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (m_destroying) return;
  m_app.SetMainFrame(this);
  if (m_document) m_app.GetIdle().MoveDocumentToIdleHead(m_document);
}

void CMtiFrameWnd::OnClose(wxCloseEvent& event) {
  if (!m_document) {
    LeaveDocumentAndDestroy();
    return;
  }
  bool lastFrameOfDocument = m_document->GetFrames().size() == 1;
  if (lastFrameOfDocument && !m_app.SaveModified(*m_document) && event.CanVeto()) {
    event.Veto();
    return;
  }
  LeaveDocumentAndDestroy();
}

void CMtiFrameWnd::LeaveDocumentAndDestroy() {
  if (m_destroying) return;
  m_destroying = true;
  BeforeDestroy();
  CKelShellDoc* document = m_document;
  if (document) document->RemoveFrame(this);
  m_document = nullptr;
  m_app.OnFrameLeaving(this);
  Destroy();
  m_app.GetDocManager().GetTemplate().OnFrameClosed(document);
}

void CMtiFrameWnd::OnWindowNew(wxCommandEvent&) {
  m_startupFrame = false;
  if (!m_document) {
    m_app.GetMessages().Error(kel::res::LoadString(kel::res::AFX_IDP_COMMAND_FAILURE));
    return;
  }
  if (IDocFrame* frame = m_app.CreateNewFrame(*m_document, this)) frame->InitialUpdateFrame(true);
}
