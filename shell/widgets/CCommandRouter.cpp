// Offering commands to the content view, the main view and the document
// first; command and update handlers bound together.
#include "shell/widgets/CCommandRouter.h"

#include <wx/event.h>

#include "res/QuvCommandIds.h"

namespace kel {
namespace {
// Marks a probe in the event's extra long, which menu events leave at 0.
constexpr long kProbeMark = 0x4B454C50;  // "KELP"
}  // namespace

bool IsRoutedCommand(const wxEvent& event) {
  wxEventType type = event.GetEventType();
  return type == wxEVT_MENU || type == wxEVT_UPDATE_UI || type == wxEVT_TOOL;
}

bool RouteCommand(wxEvent& event, std::initializer_list<wxEvtHandler*> handlers) {
  for (wxEvtHandler* handler : handlers) {
    if (handler && handler->ProcessEventLocally(event)) return true;
  }
  return false;
}

void BindCommand(wxEvtHandler& target, int command, std::function<void()> run, std::function<bool()> enabled) {
  const int id = cmd::WxId(command);
  target.Bind(
      wxEVT_MENU,
      [run = std::move(run)](wxCommandEvent& event) {
        if (IsCommandProbe(event)) return;
        run();
      },
      id);
  target.Bind(
      wxEVT_UPDATE_UI,
      [enabled = std::move(enabled)](wxUpdateUIEvent& event) { event.Enable(enabled ? enabled() : true); }, id);
}

wxCommandEvent MakeCommandProbe(int command) {
  wxCommandEvent event(wxEVT_MENU, cmd::WxId(command));
  event.SetExtraLong(kProbeMark);
  return event;
}

bool IsCommandProbe(const wxCommandEvent& event) { return event.GetExtraLong() == kProbeMark; }

}  // namespace kel
