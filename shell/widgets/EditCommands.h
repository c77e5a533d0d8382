// Edit > Undo, Cut, Copy, Paste (and Select All) over whatever text entry a
// view edits in at the moment: each command is enabled only when the entry
// can do it, so the menu, the toolbar and Ctrl+Z/X/C/V act on the text the
// user sees.
#pragma once
#include <functional>

class wxEvtHandler;
class wxTextEntry;

namespace kel {
// entry() gives the text entry now taking the commands, or null (all off).
void BindEditCommands(wxEvtHandler& target, std::function<wxTextEntry*()> entry, bool selectAll = false);
}  // namespace kel
