// Key routing of the cell editor: which keys leave the cell for the owner.
#include <gtest/gtest.h>

#include "views/CellKeys.h"

namespace {

enum class Goes { Owner, Edit, OwnerChar, OwnerBoth, Newline, Toggle };

// Folds the decision's flags into one value, so the order of the tests matters. Enter in a
// multi-line edit sets both ownerKeyDown and insertNewline, and would read as Owner if the newline
// were tested after the plain key press. Edit means that no flag was set.
Goes Classify(const CellKeyDecision& d) {
  if (d.toggleNavigation) return Goes::Toggle;
  if (d.ownerKeyDown && d.ownerChar) return Goes::OwnerBoth;
  if (d.insertNewline) return Goes::Newline;
  if (d.ownerChar) return Goes::OwnerChar;
  if (d.ownerKeyDown) return Goes::Owner;
  return Goes::Edit;
}

// The caret counts from 0 to length, so Left is at the edge at 0 and Right at length.
struct KeyCase {
  CellKey key;
  bool ctrl, navigation, multiLine;
  std::size_t caret, length;
  Goes expected;
};

class CellKeyRouting : public testing::TestWithParam<KeyCase> {};

TEST_P(CellKeyRouting, GoesWhereTheTablesSay) {
  const KeyCase& c = GetParam();
  CellEditKeyState state{c.navigation, c.multiLine, c.caret, c.length};
  EXPECT_EQ(Classify(DecideCellKey(c.key, c.ctrl, state)), c.expected);
}

using K = CellKey;
// Ctrl does not free Left in the middle of the text, but it does send End, and Down in a
// multi-line edit, to the owner. Enter goes to the owner from a single-line edit and breaks the
// line in a multi-line one, where LineFeed still reaches the owner both as key press and as
// character.
INSTANTIATE_TEST_SUITE_P(Table, CellKeyRouting, testing::Values(
    // Fresh cell (navigation on): every arrow leaves the cell, even mid-text.
    KeyCase{K::Left, false, true, false, 2, 5, Goes::Owner},
    KeyCase{K::Right, false, true, false, 2, 5, Goes::Owner},
    KeyCase{K::Home, false, true, false, 2, 5, Goes::Owner},
    KeyCase{K::Up, false, true, true, 2, 5, Goes::Owner},
    // Navigation off: the caret moves unless it is at the edge.
    KeyCase{K::Left, false, false, false, 2, 5, Goes::Edit},
    KeyCase{K::Left, true, false, false, 2, 5, Goes::Edit},
    KeyCase{K::Left, false, false, false, 0, 5, Goes::Owner},
    KeyCase{K::Right, false, false, false, 4, 5, Goes::Edit},
    KeyCase{K::Right, false, false, false, 5, 5, Goes::Owner},
    KeyCase{K::Home, false, false, false, 2, 5, Goes::Edit},
    KeyCase{K::End, true, false, false, 2, 5, Goes::Owner},
    // Up and Down stay in a multi-line edit only.
    KeyCase{K::Down, false, false, false, 2, 5, Goes::Owner},
    KeyCase{K::Down, false, false, true, 2, 5, Goes::Edit},
    KeyCase{K::Down, true, false, true, 2, 5, Goes::Owner},
    // Leaving keys.
    KeyCase{K::PageDown, false, false, true, 0, 0, Goes::Owner},
    KeyCase{K::Tab, false, false, true, 0, 0, Goes::OwnerChar},
    KeyCase{K::Escape, false, true, false, 0, 0, Goes::OwnerChar},
    KeyCase{K::Enter, false, true, false, 0, 0, Goes::OwnerBoth},
    KeyCase{K::Enter, false, false, true, 0, 0, Goes::Newline},
    KeyCase{K::LineFeed, false, false, true, 0, 0, Goes::OwnerBoth},
    KeyCase{K::F2, false, true, false, 0, 0, Goes::Toggle},
    KeyCase{K::Other, false, true, false, 0, 0, Goes::Edit}));

// The table cannot show this, because Classify reports Newline whether or not ownerKeyDown is set.
// The owner hears of the key press but must not get the character as well.
TEST(CellKeyRouting, MultiLineEnterStillTellsTheOwnerOfTheKeyPress) {
  CellKeyDecision d = DecideCellKey(CellKey::Enter, false, {false, true, 0, 0});
  EXPECT_TRUE(d.ownerKeyDown);
  EXPECT_TRUE(d.insertNewline);
  EXPECT_FALSE(d.ownerChar);
}

}  // namespace
