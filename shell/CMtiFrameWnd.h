// The base of the program's top-level frames: one per document window.  It
// keeps the start-up frame flag and the closing rule (the last live frame
// ends the program; closing a document's last frame offers its save first).
#pragma once
#include <wx/frame.h>

#include "views/IDocFrame.h"

class CKelApp32;
class CKelShellDoc;

class CMtiFrameWnd : public wxFrame, public IDocFrame {
 public:
  CMtiFrameWnd(CKelApp32& app, CKelShellDoc& document);
  ~CMtiFrameWnd() override;

  CKelShellDoc* GetDocument() const override { return m_document; }
  bool IsStartupFrame() const override { return m_startupFrame; }
  void OnDocumentGone() override { m_document = nullptr; }
  void SetStartupFrame(bool startup) override { m_startupFrame = startup; }
  void BringToFront() override;
  CKelApp32& GetApp() const { return m_app; }

 protected:
  void OnActivate(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnWindowNew(wxCommandEvent& event);
  // Leaves the document and destroys the window (deferred).
  void LeaveDocumentAndDestroy();
  virtual void BeforeDestroy() {}

  CKelApp32& m_app;
  CKelShellDoc* m_document;
  bool m_startupFrame = false;
  bool m_destroying = false;
};
