#include "shell/widgets/EditCommands.h"

#include <wx/textctrl.h>

#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"

namespace kel {

void BindEditCommands(wxEvtHandler& target, std::function<wxTextEntry*()> entry, bool selectAll) {
  using namespace kel::cmd;
  struct Command {
    int id;
    void (*run)(wxTextEntry&);
    bool (*can)(const wxTextEntry&);
  };
  static constexpr Command kCommands[] = {
      {ID_EDIT_UNDO, [](wxTextEntry& e) { e.Undo(); }, [](const wxTextEntry& e) { return e.CanUndo(); }},
      {ID_EDIT_CUT, [](wxTextEntry& e) { e.Cut(); }, [](const wxTextEntry& e) { return e.CanCut(); }},
      {ID_EDIT_COPY, [](wxTextEntry& e) { e.Copy(); }, [](const wxTextEntry& e) { return e.CanCopy(); }},
      {ID_EDIT_PASTE, [](wxTextEntry& e) { e.Paste(); }, [](const wxTextEntry& e) { return e.CanPaste(); }},
      {ID_EDIT_SELECT_ALL, [](wxTextEntry& e) { e.SelectAll(); },
       [](const wxTextEntry& e) { return e.GetLastPosition() > 0; }},
  };
  for (const Command& command : kCommands) {
    if (command.id == ID_EDIT_SELECT_ALL && !selectAll) continue;
    BindCommand(
        target, command.id,
        [entry, run = command.run] {
          if (wxTextEntry* e = entry()) run(*e);
        },
        [entry, can = command.can] {
          const wxTextEntry* e = entry();
          return e != nullptr && can(*e);
        });
  }
}

}  // namespace kel
