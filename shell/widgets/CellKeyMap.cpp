// The key table.  The grid window passes F2 on (only the editor toggles its
// navigation with it) and moves right on a line feed as on Enter.
#include "shell/widgets/CellKeyMap.h"

#include <wx/defs.h>

namespace {

struct CellKeyRow {
  int code;
  CellKey key;
};

constexpr CellKeyRow kCellKeys[] = {
    {WXK_TAB, CellKey::Tab},
    {WXK_RETURN, CellKey::Enter},          {WXK_NUMPAD_ENTER, CellKey::Enter},
    {WXK_ESCAPE, CellKey::Escape},
    {WXK_PAGEUP, CellKey::PageUp},         {WXK_NUMPAD_PAGEUP, CellKey::PageUp},
    {WXK_PAGEDOWN, CellKey::PageDown},     {WXK_NUMPAD_PAGEDOWN, CellKey::PageDown},
    {WXK_UP, CellKey::Up},                 {WXK_NUMPAD_UP, CellKey::Up},
    {WXK_DOWN, CellKey::Down},             {WXK_NUMPAD_DOWN, CellKey::Down},
    {WXK_LEFT, CellKey::Left},             {WXK_NUMPAD_LEFT, CellKey::Left},
    {WXK_RIGHT, CellKey::Right},           {WXK_NUMPAD_RIGHT, CellKey::Right},
    {WXK_HOME, CellKey::Home},             {WXK_NUMPAD_HOME, CellKey::Home},
    {WXK_END, CellKey::End},               {WXK_NUMPAD_END, CellKey::End},
    {WXK_F2, CellKey::F2},
};

}  // namespace

CellKey CellKeyOfWx(int code, bool ctrl) {
  for (const CellKeyRow& row : kCellKeys) {
    if (row.code != code) continue;
    return row.key == CellKey::Enter && ctrl ? CellKey::LineFeed : row.key;
  }
  return CellKey::Other;
}
