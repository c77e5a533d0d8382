// The one key table of the field editor and the datasheet grid: main
// keyboard and keypad keys alike, Ctrl+Enter a line feed, F2 read, every
// other key (letters, Delete, F1) left to the window.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include "shell/widgets/CellKeyMap.h"

namespace {

struct MapCase {
  int code;
  bool ctrl;
  CellKey key;
};

class CellKeyTable : public testing::TestWithParam<MapCase> {};

TEST_P(CellKeyTable, ReadsTheKey) {
  const MapCase& c = GetParam();
  EXPECT_EQ(CellKeyOfWx(c.code, c.ctrl), c.key) << "code " << c.code << (c.ctrl ? " with Ctrl" : "");
}

using K = CellKey;
INSTANTIATE_TEST_SUITE_P(Table, CellKeyTable, testing::Values(
    MapCase{WXK_TAB, false, K::Tab},
    MapCase{WXK_TAB, true, K::Tab},
    MapCase{WXK_RETURN, false, K::Enter},
    MapCase{WXK_RETURN, true, K::LineFeed},
    MapCase{WXK_NUMPAD_ENTER, false, K::Enter},
    MapCase{WXK_NUMPAD_ENTER, true, K::LineFeed},
    MapCase{WXK_ESCAPE, false, K::Escape},
    MapCase{WXK_PAGEUP, false, K::PageUp},
    MapCase{WXK_NUMPAD_PAGEDOWN, true, K::PageDown},
    MapCase{WXK_UP, false, K::Up},
    MapCase{WXK_NUMPAD_DOWN, false, K::Down},
    MapCase{WXK_NUMPAD_LEFT, false, K::Left},
    MapCase{WXK_RIGHT, true, K::Right},
    MapCase{WXK_NUMPAD_HOME, false, K::Home},
    MapCase{WXK_END, true, K::End},
    MapCase{WXK_F2, false, K::F2},
    MapCase{WXK_F1, false, K::Other},
    MapCase{WXK_DELETE, false, K::Other},
    MapCase{'A', true, K::Other}));

}  // namespace
