// What a cell editor tells the window that owns it (a form view, a datasheet
// grid): keys that mean leaving the cell, text changes, double-clicks; and the
// question a frame asks that window before replacing it.
#pragma once
#include "views/CellKeys.h"

class CGridCell;

// A key the cell hands on: a key press, or the character of a key.
struct CellKeyEvent {
  CellKey key = CellKey::Other;
  int code = 0;         // wx key code of a key press; the character (9, 10, 13, 27) of a character
  bool isChar = false;  // the character, not the key press
  bool shift = false, ctrl = false, alt = false;
};

class ICellOwner {
 public:
  virtual ~ICellOwner() = default;
  // Tab, Enter, Esc, Page Up/Down, arrows at the edges, and (with the list
  // open) every key the list does not use.
  virtual void OnCellKey(CGridCell& cell, const CellKeyEvent& key) = 0;
  // The text was changed by the user; delivered from the event queue after
  // the change, never from inside the edit's own handling.
  virtual void OnCellChanged(CGridCell& cell) = 0;
  virtual void OnCellDoubleClick(CGridCell& /*cell*/) {}
  // Asked by the frame before it replaces the owner: true to stay.
  virtual bool OnCellValidate() { return false; }
};
