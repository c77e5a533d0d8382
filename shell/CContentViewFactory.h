// The frame's content views: which window shows a view context (a form, a
// datasheet, a note, a help page or an on-screen report), made with the
// frame's settings and wired to its navigation and context help.  Null for
// a context that has no view here (the main view shows a placeholder).
#pragma once

class CFormContentPane;
class CKelMainFrame;
class CViewContext;
class wxWindow;

class CContentViewFactory {
 public:
  explicit CContentViewFactory(CKelMainFrame& frame) : m_frame(frame) {}

  wxWindow* Create(wxWindow* parent, CViewContext& context);

 private:
  wxWindow* CreateHelpView(wxWindow* parent, CViewContext& context);
  wxWindow* CreateItemizeView(wxWindow* parent, CViewContext& context);
  void BindFieldHelp(CFormContentPane& pane);

  CKelMainFrame& m_frame;
};
