// Where the keys of an in-place cell editor go: to the edit itself, or to the
// window that owns the cell (which moves between fields or cells).  Plain
// decisions, no window: the wx classes map their key codes to CellKey first.
#pragma once
#include <cstddef>

// LineFeed: Ctrl+Enter, whose character is a line feed.
enum class CellKey { Other, Tab, Enter, LineFeed, Escape, PageUp, PageDown, Up, Down, Left, Right, Home, End, F2 };

// What happens to one key press in the cell's edit.
struct CellKeyDecision {
  bool ownerKeyDown = false;  // the owner receives the key press
  bool ownerChar = false;     // the owner receives the key's character (Tab, Enter, Esc, line feed)
  bool editDefault = false;   // the edit handles it itself (caret movement, typing)
  bool insertNewline = false; // multi-line edit: Enter starts a new line
  bool toggleNavigation = false;  // F2
};

// The edit's state that the decision depends on.
struct CellEditKeyState {
  bool navigation = true;   // arrows, Home and End go to the owner
  bool multiLine = false;   // multi-line key handling: Enter, Up and Down stay in the edit
  std::size_t caret = 0;    // caret position in characters
  std::size_t length = 0;   // text length in characters
};

// Key press of a plain edit: Tab, Esc, line feed and (single-line) Enter are
// characters for the owner; Page Up/Down and (single-line) Up/Down key presses.
CellKeyDecision DecideKelEditKey(CellKey key, bool multiLine);

// Key press of the cell's edit (ctrl: the Ctrl key is held): the navigation
// rules first, then the plain edit's.
CellKeyDecision DecideCellKey(CellKey key, bool ctrl, const CellEditKeyState& state);
