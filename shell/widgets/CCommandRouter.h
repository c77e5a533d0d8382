// The order in which a frame offers a command or an update request: first
// to the view in its content pane, then to its main view, then to the
// document, and only then to the frame's own handlers and the application.
// A command is enabled only where some handler's update request says so:
// an update request nobody answers disables its item, and a command whose
// update request disables it is never run (menus, buttons and keys alike).
#pragma once
#include <functional>
#include <initializer_list>

class wxCommandEvent;
class wxEvent;
class wxEvtHandler;

namespace kel {
// True when the event is a menu command or an update request.
bool IsRoutedCommand(const wxEvent& event);
// Offers the event to each handler in order (null ones skipped) without
// passing it on to their parents; true when one handled it.
bool RouteCommand(wxEvent& event, std::initializer_list<wxEvtHandler*> handlers);

// Binds a command (a program command number, see res/QuvCommandIds.h) with
// its update handler: enabled() decides the item's state (none: always on).
void BindCommand(wxEvtHandler& target, int command, std::function<void()> run,
                 std::function<bool()> enabled = {});

// A probe is a command event that asks whether a handler would take the
// command without running it (the command table test): handlers bound with
// BindCommand mark it handled and return.
wxCommandEvent MakeCommandProbe(int command);
bool IsCommandProbe(const wxCommandEvent& event);
}  // namespace kel
