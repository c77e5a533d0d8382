// Key routing of the cell editor: the grid edit's navigation table first, then
// the plain edit's rule for the keys that always mean leaving the cell.
#include "views/CellKeys.h"

namespace {

CellKeyDecision Owner() { return {.ownerKeyDown = true}; }
CellKeyDecision Edit() { return {.editDefault = true}; }

}  // namespace

CellKeyDecision DecideKelEditKey(CellKey key, bool multiLine) {
  switch (key) {
    case CellKey::Tab:
    case CellKey::LineFeed:
    case CellKey::Escape: return {.ownerChar = true};
    case CellKey::Enter: return multiLine ? CellKeyDecision{.insertNewline = true} : CellKeyDecision{.ownerChar = true};
    case CellKey::PageUp:
    case CellKey::PageDown: return Owner();
    case CellKey::Up:
    case CellKey::Down: return multiLine ? Edit() : Owner();
    default: return Edit();
  }
}

CellKeyDecision DecideCellKey(CellKey key, bool ctrl, const CellEditKeyState& state) {
  switch (key) {
    case CellKey::Home:
    case CellKey::End:
    case CellKey::Up:
    case CellKey::Down:
      if (state.navigation || ctrl) return Owner();
      return DecideKelEditKey(key, state.multiLine);
    case CellKey::Left:
      return state.navigation || state.caret == 0 ? Owner() : Edit();
    case CellKey::Right:
      return state.navigation || state.caret >= state.length ? Owner() : Edit();
    case CellKey::Enter:
    case CellKey::LineFeed: {
      // The key press goes to the owner; its character follows the plain rule.
      CellKeyDecision d = DecideKelEditKey(key, state.multiLine);
      d.ownerKeyDown = true;
      return d;
    }
    case CellKey::PageUp:
    case CellKey::PageDown: return Owner();
    case CellKey::F2: return {.toggleNavigation = true};
    default: return DecideKelEditKey(key, state.multiLine);
  }
}
