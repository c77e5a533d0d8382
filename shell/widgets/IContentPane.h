// What the main view asks of the window in its content pane: whether it may
// be left (its current edit is valid), its state for the history entry and
// its printout.
// Content windows that keep no state or edits need not implement it.
#pragma once
#include <memory>
#include <string>

#include "views/CMemFile.h"

#include <wx/print.h>

class IContentPane {
 public:
  virtual ~IContentPane() = default;
  // WM_CELL_VALIDATE: true when the pane refuses to be left.
  virtual bool RefusesToLeave() { return false; }
  // WM_SAVE_VIEW_STATE: the file stands at its start and is not truncated.
  virtual void SaveViewState(CMemFile& /*file*/) {}
  // The pane is leaving (hidden now, destroyed later): it lets go of the
  // document so that it may outlive it.
  virtual void Detach() {}
  // File > Print and Print Preview: a printout of what the pane shows, or
  // null when it prints nothing (the print commands are then disabled).
  virtual bool CanPrint() const { return false; }
  virtual std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& /*title*/) { return nullptr; }
};
