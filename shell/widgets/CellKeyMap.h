// The one table of the keys the program's cells read: a wx key code (main
// keyboard or keypad) to its CellKey.  The field editor and the datasheet
// grid both read keys through it; each decides what it does with them.
#pragma once
#include "views/CellKeys.h"

// ctrl: the Ctrl key is held; Ctrl+Enter is a line feed.  Keys not in the
// table are CellKey::Other.
CellKey CellKeyOfWx(int code, bool ctrl);
