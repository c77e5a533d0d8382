// The context-help mode of a frame, the help tip and the program's help
// provider.  Events reach the filters before any handler; a filter returns
// Event_Skip for what it leaves alone, Event_Processed for what it eats.
#include "shell/CContextHelp.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "res/QuvCommandIds.h"
#include "res/QuvStrings.h"
#include "shell/widgets/WxText.h"

namespace {

bool IsMouseDown(wxEventType type) {
  return type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
         type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN;
}

bool IsMouseEvent(wxEventType type) {
  return IsMouseDown(type) || type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP ||
         type == wxEVT_AUX1_UP || type == wxEVT_AUX2_UP || type == wxEVT_LEFT_DCLICK ||
         type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK || type == wxEVT_MOTION ||
         type == wxEVT_MOUSEWHEEL || type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW;
}

std::string CommandPrompt(int wxId) { return kel::res::GetCommandPrompt(kel::cmd::CommandFromWxId(wxId)); }

}  // namespace

// --- the mode ----------------------------------------------------------------------------

CContextHelp::~CContextHelp() {
  Stop();
  if (m_filtering) wxEvtHandler::RemoveFilter(this);
}

void CContextHelp::Begin() {
  if (m_mode == kel::HelpMode::Active) return;
  // The filter stays from the first use on: removing it while events pass
  // through the filters would hide one event from the filters after it.
  if (!m_filtering) wxEvtHandler::AddFilter(this);
  m_filtering = true;
  m_mode = kel::HelpMode::Active;
  wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
}

void CContextHelp::End() { Stop(); }

void CContextHelp::Stop() {
  if (m_mode == kel::HelpMode::Off) return;
  m_mode = kel::HelpMode::Off;
  wxSetCursor(wxNullCursor);
}

bool CContextHelp::IsInFrame(const wxObject* object) const {
  if (const auto* menu = dynamic_cast<const wxMenu*>(object)) object = menu->GetWindow();
  const auto* window = dynamic_cast<const wxWindow*>(object);
  return window != nullptr && wxGetTopLevelParent(const_cast<wxWindow*>(window)) == &m_frame;
}

std::optional<kel::HelpInput> CContextHelp::InputOf(const wxEvent& event) const {
  using kel::HelpInput;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_ACTIVATE) {
    const bool lost = event.GetEventObject() == &m_frame && !static_cast<const wxActivateEvent&>(event).GetActive();
    return lost ? std::optional(HelpInput::Deactivate) : std::nullopt;
  }
  if (!IsInFrame(event.GetEventObject())) return std::nullopt;
  if (type == wxEVT_LEFT_DOWN) return HelpInput::LeftDown;
  if (IsMouseDown(type)) return HelpInput::OtherButtonDown;
  if (type == wxEVT_LEFT_UP) return HelpInput::LeftUp;
  if (IsMouseEvent(type)) return HelpInput::OtherMouse;
  if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR)
    return static_cast<const wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE ? HelpInput::Escape : HelpInput::OtherKey;
  if (type == wxEVT_MENU && kel::cmd::IsProgramCommand(event.GetId())) return HelpInput::Command;
  return std::nullopt;
}

int CContextHelp::FilterEvent(wxEvent& event) {
  if (m_mode == kel::HelpMode::Off) return Event_Skip;
  const std::optional<kel::HelpInput> input = InputOf(event);
  if (!input) return Event_Skip;
  const kel::HelpStep step = kel::NextHelpStep(m_mode, *input);
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (step.next == kel::HelpMode::AwaitingRelease && m_mode == kel::HelpMode::Active)
    wxSetCursor(wxNullCursor);  // the question mark has found its target
  if (step.next == kel::HelpMode::Off) Stop();
  else m_mode = step.next;
  if (step.action == kel::HelpAction::RequestHelp && window != nullptr) {
    const wxPoint screen = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
    wxWeakRef<wxWindow> target(window);
    m_frame.CallAfter([this, target, screen] {
      if (target) RequestHelp(*target, screen);
    });
  }
  if (step.action == kel::HelpAction::ShowPrompt) {
    // A menu item or a toolbar's tool: its prompt at the pointer.
    if (auto* provider = CContextHelpProvider::Get())
      provider->ShowText(window != nullptr ? *window : m_frame, CommandPrompt(event.GetId()), wxGetMousePosition());
  }
  return step.eat ? Event_Processed : Event_Skip;
}

void CContextHelp::RequestHelp(wxWindow& window, wxPoint screen) {
  wxHelpEvent help(wxEVT_HELP, window.GetId(), screen, wxHelpEvent::Origin_HelpButton);
  help.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(help);
}

// --- the tip -------------------------------------------------------------------------------

CHelpTip::CHelpTip(wxWindow* parent, const wxString& text) : wxPopupTransientWindow(parent, wxBORDER_SIMPLE) {
  // Dark text on pale yellow: the themes' tool-tip colours may be dark on
  // dark outside a real tool tip.
  const wxColour paper(255, 255, 225);
  SetBackgroundColour(paper);
  m_label = new wxStaticText(this, wxID_ANY, text);
  m_label->SetBackgroundColour(paper);
  m_label->SetForegroundColour(*wxBLACK);
  m_label->Wrap(FromDIP(320));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_label, 0, wxALL, FromDIP(6));
  SetSizerAndFit(sizer);
}

wxString CHelpTip::GetText() const { return m_label->GetLabel(); }

void CHelpTip::OnDismiss() { Destroy(); }

// --- the provider ----------------------------------------------------------------------------

CContextHelpProvider::CContextHelpProvider() {
  m_previous = wxHelpProvider::Set(this);
  wxEvtHandler::AddFilter(this);
}

CContextHelpProvider::~CContextHelpProvider() {
  wxEvtHandler::RemoveFilter(this);
  if (m_tip) m_tip->Destroy();
  if (wxHelpProvider::Get() == this) wxHelpProvider::Set(m_previous);
}

CContextHelpProvider* CContextHelpProvider::Get() { return dynamic_cast<CContextHelpProvider*>(wxHelpProvider::Get()); }

std::string CContextHelpProvider::GetHelpTextAt(const wxWindow& window) {
  for (const wxWindow* at = &window; at != nullptr; at = at->GetParent()) {
    const wxString text = GetHelp(at);
    if (!text.empty()) return FromWx(text);
    if (at->IsTopLevel()) break;
  }
  return {};
}

bool CContextHelpProvider::ShowHelpAtPoint(wxWindowBase* window, const wxPoint& point, wxHelpEvent::Origin) {
  auto* shown = static_cast<wxWindow*>(window);
  if (shown == nullptr) return false;
  const wxPoint screen = point == wxDefaultPosition ? wxGetMousePosition() : point;
  const std::string text = GetHelpTextAt(*shown);
  if (text.empty()) return false;
  ShowText(*shown, text, screen);
  return true;
}

bool CContextHelpProvider::ShowHelp(wxWindowBase* window) {
  return ShowHelpAtPoint(window, wxDefaultPosition, wxHelpEvent::Origin_Unknown);
}

void CContextHelpProvider::ShowText(wxWindow& owner, const std::string& text, wxPoint screen) {
  if (m_tip) m_tip->Destroy();
  if (text.empty()) return;
  auto* tip = new CHelpTip(&owner, ToWx(text));
  tip->Position(screen, wxSize(0, 0));
  tip->Popup();
  m_tip = tip;
}

int CContextHelpProvider::FilterEvent(wxEvent& event) {
  // Shift+F1 in a dialog: the help text of the control with the focus.
  if (event.GetEventType() != wxEVT_CHAR_HOOK) return Event_Skip;
  const auto& key = static_cast<wxKeyEvent&>(event);
  if (key.GetKeyCode() != WXK_F1 || key.GetModifiers() != wxMOD_SHIFT) return Event_Skip;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (window == nullptr || dynamic_cast<wxDialog*>(wxGetTopLevelParent(window)) == nullptr) return Event_Skip;
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr || wxGetTopLevelParent(focus) != wxGetTopLevelParent(window)) focus = window;
  const wxRect rect = focus->GetScreenRect();
  ShowHelpAtPoint(focus, wxPoint(rect.GetLeft(), rect.GetBottom() + 2), wxHelpEvent::Origin_Keyboard);
  return Event_Processed;
}
