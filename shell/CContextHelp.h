// Context help (Help > What's This, Shift+F1).  CContextHelp is the mode of
// one frame (its steps: ContextHelpSteps.h): the pointer becomes a question
// mark, the next click inside the frame is not acted on but sent to the
// clicked window as a help request (wxEVT_HELP with Origin_HelpButton at the
// click's screen point), a menu
// command or toolbar button chosen meanwhile shows its prompt instead of
// running, and Escape, another button or the frame's deactivation leave the
// mode.  The mode is modeless (an event filter, no nested event loop), so
// the frame keeps painting and the idle work goes on.
// CContextHelpProvider is the program's wxHelpProvider: it shows a window's
// help text in a small tip window, and in a dialog Shift+F1 shows the help
// text of the control that has the focus.  (A toolbar's buttons are native
// widgets that take their own clicks: the mode meets them as commands.)
#pragma once
#include <optional>
#include <string>

#include <wx/cshelp.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/popupwin.h>
#include <wx/weakref.h>

#include "views/ContextHelpSteps.h"

class wxStaticText;

class CContextHelp : private wxEventFilter {
 public:
  explicit CContextHelp(wxWindow& frame) : m_frame(frame) {}
  ~CContextHelp() override;
  CContextHelp(const CContextHelp&) = delete;
  CContextHelp& operator=(const CContextHelp&) = delete;

  void Begin();
  // Leaves the mode without asking for any help.
  void End();
  bool IsActive() const { return m_mode == kel::HelpMode::Active; }

 private:
  int FilterEvent(wxEvent& event) override;
  // The mode's input an event is, or none for events the mode leaves alone.
  std::optional<kel::HelpInput> InputOf(const wxEvent& event) const;
  // Whether an event's window (or menu) is part of this frame.
  bool IsInFrame(const wxObject* object) const;
  void Stop();
  // The help request, sent from the event queue once the click is over.
  void RequestHelp(wxWindow& window, wxPoint screen);

  wxWindow& m_frame;
  kel::HelpMode m_mode = kel::HelpMode::Off;
  bool m_filtering = false;
};

// The small window that shows a help text next to the pointer until the next
// click or key.
class CHelpTip : public wxPopupTransientWindow {
 public:
  CHelpTip(wxWindow* parent, const wxString& text);
  wxString GetText() const;

 private:
  void OnDismiss() override;
  wxStaticText* m_label;
};

class CContextHelpProvider : public wxSimpleHelpProvider, private wxEventFilter {
 public:
  CContextHelpProvider();
  ~CContextHelpProvider() override;

  bool ShowHelpAtPoint(wxWindowBase* window, const wxPoint& point, wxHelpEvent::Origin origin) override;
  bool ShowHelp(wxWindowBase* window) override;

  // The help text of a window; one without a text of its own takes its
  // parent's.  Empty when there is none.
  std::string GetHelpTextAt(const wxWindow& window);
  // Shows a text in a tip at a screen point (nothing for an empty text).
  void ShowText(wxWindow& owner, const std::string& text, wxPoint screen);
  // The tip shown last, while it is on the screen.
  CHelpTip* GetShownTip() const { return m_tip.get(); }

  // The program's provider (null when none is installed).
  static CContextHelpProvider* Get();

 private:
  int FilterEvent(wxEvent& event) override;

  wxWeakRef<CHelpTip> m_tip;
  wxHelpProvider* m_previous = nullptr;
};
