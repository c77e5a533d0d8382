// The grid's mouse, key and command decisions over its geometry.  The drag
// state lives here between press and release; everything else is read from
// the geometry and the view's state at each call.
#include "views/CGridInteraction.h"

#include <algorithm>

#include "platform/MulDiv.h"
#include "res/QuvCommandIds.h"

using namespace kel::cmd;

namespace {

// Turns mouse positions, keys and commands into results that the caller carries out; the grid
// itself is not changed here. Press finds the target and Click decides what a press on a cell or
// header means. A resize runs through BeginResize, ResizeTo and EndResize, a move through
// BeginMove, DropAt and Drop, and each sequence shares the drag members, so its begin call must
// come first. Key and the command methods work from the view state and geometry passed or held at
// the call.
constexpr int kUnitsPerInch = 720;

std::optional<GridKey> GridKeyOf(CellKey key) {
  switch (key) {
    case CellKey::PageUp: return GridKey::PageUp;
    case CellKey::PageDown: return GridKey::PageDown;
    case CellKey::End: return GridKey::End;
    case CellKey::Home: return GridKey::Home;
    case CellKey::Left: return GridKey::Left;
    case CellKey::Up: return GridKey::Up;
    case CellKey::Right: return GridKey::Right;
    case CellKey::Down: return GridKey::Down;
    default: return std::nullopt;
  }
}

// Tab moves right (Shift+Tab left), Enter and Ctrl+Enter right, the
// movement keys their own way.
std::optional<GridKey> MoveOf(CellKey key, bool shift) {
  // Shift reverses Tab only; Shift+Enter still moves right.
  if (key == CellKey::Tab) return shift ? GridKey::Left : GridKey::Right;
  if (key == CellKey::Enter || key == CellKey::LineFeed) return GridKey::Right;
  return GridKeyOf(key);
}

}  // namespace

// --- pressing --------------------------------------------------------------------------

GridPress CGridInteraction::Press(int x, int y, const GridViewState& state) const {
  // Borders are tested before cells, so a point that both tests accept starts a resize.
  const GridHit border = m_geometry->HitTestBorder(x, y);
  if (border.inside) return {GridPressTarget::Border, border};
  const GridHit hit = m_geometry->HitTestCell(x, y);
  if (!hit.inside) return {GridPressTarget::Nothing, hit};
  if (state.HasEditor() && state.editorRow == hit.row && state.editorPos == hit.pos) return {GridPressTarget::Editor, hit};
  return {GridPressTarget::Cell, hit};
}

GridClick CGridInteraction::Click(const GridHit& hit, bool shift, const GridViewState& state) const {
  if (hit.row >= 1 && hit.pos >= 1) return GridClick::Edit;
  // The corner: every row but the last, in an itemization every row above its footer.
  if (hit.row == 0 && hit.pos == 0) return m_geometry->RowCount() > 2 ? GridClick::SelectAllRows : GridClick::Nothing;
  const GridSelection& s = state.selection;
  // Tested before Shift, so a Shift press on a movable selection moves it instead of extending it.
  if (s.Contains(hit.row, hit.pos) && m_geometry->IsMovable(s)) return GridClick::Move;
  // Extending needs a selection of the same kind as the header pressed: columns for row 0, rows
  // otherwise.
  if (shift && !s.IsEmpty() && (hit.row == 0 ? s.IsColumns() : s.IsRows())) return GridClick::Extend;
  return GridClick::Select;
}

GridSelection CGridInteraction::Started(int row, int pos) const {
  return row > 0 ? m_geometry->RowSelection(row, row) : m_geometry->ColumnSelection(pos, pos);
}

std::optional<GridSelection> CGridInteraction::Extended(const GridSelection& selection, int row, int pos) const {
  GridSelection s = selection;
  // Only the bottom moves, the top stays as the anchor, so bottom can end up smaller than top.
  // With 10 rows, row 14 becomes 9 and row 0 becomes 1. The inner max keeps the upper limit from
  // falling below 1, which std::clamp does not allow.
  if (s.IsRows()) s.bottom = std::clamp(row, 1, std::max(1, m_geometry->RowCount() - 1));
  else if (s.IsColumns()) s.right = std::clamp(pos, 1, std::max(1, m_geometry->ColumnCount() - 1));
  else return std::nullopt;
  return s;
}

// Tests in the same order as Press and Click, so the cursor announces what a press would do.
GridCursor CGridInteraction::CursorAt(int x, int y, const GridSelection& selection) const {
  if (m_drag == GridDrag::Moving) return GridCursor::Move;
  const GridHit border = m_geometry->HitTestBorder(x, y);
  if (border.inside) return border.row >= 1 ? GridCursor::RowBorder : GridCursor::ColumnBorder;
  const GridHit hit = m_geometry->HitTestCell(x, y);
  if (!hit.inside) return GridCursor::Arrow;
  if (hit.row >= 1 && hit.pos >= 1) return GridCursor::IBeam;
  if (hit.row == 0 && hit.pos == 0) return GridCursor::Arrow;
  // A press here would move the selection, so the header shows the arrow and not a select cursor.
  if (selection.Contains(hit.row, hit.pos) && m_geometry->IsMovable(selection)) return GridCursor::Arrow;
  return hit.pos == 0 ? GridCursor::RowSelect : GridCursor::ColumnSelect;
}

// --- dragging --------------------------------------------------------------------------

GridScrollStep CGridInteraction::AutoScroll(int x, int y, const GridHit& hit, const GridSelection& selection) const {
  const CGridGeometry& g = *m_geometry;
  const bool resizing = m_drag == GridDrag::Resizing;
  GridScrollStep step;
  if (selection.IsRows() || (resizing && m_dragRow)) {
    // The header row counts as above the data, so the pointer need not leave the window to scroll
    // up.
    if (y < 0 || hit.row == 0) step.dv = -1;
    else if (y >= g.ClientHeight()) step.dv = 1;
  } else if (selection.IsColumns() || resizing) {
    // A selection that begins in the fixed columns does not scroll sideways; a resize is exempt
    // from this.
    if (!resizing && selection.FirstColumn() < g.FixedColumns()) return {};
    if (x < 0 || (hit.pos >= 0 && hit.pos < g.FixedColumns())) step.dh = -1;
    else if (x >= g.ClientWidth()) step.dh = 1;
  }
  return step;
}

// --- resizing --------------------------------------------------------------------------

KelRect CGridInteraction::BeginResize(int x, int y, const GridHit& border) {
  m_drag = GridDrag::Resizing;
  m_dragRow = border.row >= 1;
  m_dragIndex = m_dragRow ? border.row : border.pos;
  if (m_dragRow) {
    m_dragEdge = m_geometry->GetCellRect(border.row, 0).bottom;
    // Remembers how far from the edge the border was grabbed. With the edge at 100 and a press at
    // 102 the offset is 2, so a later y of 130 puts the edge at 128 and the border does not jump.
    m_dragOffset = y - m_dragEdge;
  } else {
    m_dragEdge = m_geometry->GetCellRect(0, border.pos).right;
    m_dragOffset = x - m_dragEdge;
  }
  return ResizeFeedback();
}

// Moves the edge and returns true when the view should scroll to follow a column border.
bool CGridInteraction::ResizeTo(int x, int y) {
  const CGridGeometry& g = *m_geometry;
  if (m_dragRow) {
    const int top = g.GetCellRect(m_dragIndex, 0).top;
    // The edge stops at the row's top, giving height 0, and one pixel past the window at the
    // bottom.
    m_dragEdge = std::min(std::max(top, y - m_dragOffset), g.ClientHeight() + 1);
    return false;
  }
  // Read again at each call, since scrolling during the drag shifts the column.
  const int left = g.GetCellRect(0, m_dragIndex).left;
  m_dragEdge = std::max(left, x - m_dragOffset);
  if (m_dragEdge <= g.ClientWidth()) return false;
  // Parks the edge just past the window, where the one-pixel feedback line falls outside the
  // client area.
  m_dragEdge = g.ClientWidth() + 1;
  // A scrollable column right of the first visible one scrolls into view
  // while its border is dragged past the window.
  return m_dragIndex > g.FirstScrollColumn();
}

KelRect CGridInteraction::ResizeFeedback() const {
  const CGridGeometry& g = *m_geometry;
  if (m_dragRow) return {0, m_dragEdge - 1, g.GridRight(), m_dragEdge};
  return {m_dragEdge - 1, 0, m_dragEdge, std::min(g.GridBottom(), g.ClientHeight())};
}

GridResizeResult CGridInteraction::EndResize() const {
  const CGridGeometry& g = *m_geometry;
  // The width is in pixels and can be 0, because ResizeTo lets the edge reach the column's left
  // side.
  if (!m_dragRow) return {GridResizeResult::Kind::ColumnWidth, m_dragIndex, m_dragEdge - g.GetCellRect(0, m_dragIndex).left};
  const int height = m_dragEdge - g.GetCellRect(m_dragIndex, 0).top;
  // An unchanged height gives an empty result, so a mere click on the border changes nothing.
  if (height == g.RowHeight()) return {};
  // One height serves all rows, so the index is 0. Pixels become units of 1/720 inch: 20 pixels at
  // 96 per inch give 150.
  return {GridResizeResult::Kind::RowHeight, 0, MulDiv(height, kUnitsPerInch, g.PixelsPerInchY())};
}

// --- moving ----------------------------------------------------------------------------

KelRect CGridInteraction::BeginMove(int row, int pos, const GridSelection& selection) {
  m_drag = GridDrag::Moving;
  m_dragIndex = row != 0 ? row : pos;
  return DropAt(row, pos, selection);
}

KelRect CGridInteraction::DropAt(int row, int pos, const GridSelection& selection) {
  // The kind of selection, not the place of the pointer, decides between row and column positions.
  // The position is kept for Drop.
  if (selection.IsRows()) {
    m_dropPos = m_geometry->RowDropPosition(row);
    return m_geometry->RowDropBar(m_dropPos);
  }
  m_dropPos = m_geometry->ColumnDropPosition(pos);
  return m_geometry->ColumnDropBar(m_dropPos);
}

GridDropResult CGridInteraction::Drop(const GridSelection& s) const {
  const int drop = m_dropPos;
  // Columns go back with the raw drop position, without the test for staying in place that rows
  // get below.
  if (s.IsColumns()) return {GridDropResult::Kind::Columns, s.FirstColumn(), s.LastColumn(), drop, {}};
  if (!s.IsRows()) return {};
  const int first = s.FirstRow(), last = s.LastRow();
  // Dropping rows 3 to 5 at positions 3 to 6 leaves them where they are.
  if (drop >= first && drop <= last + 1) return {GridDropResult::Kind::Stay, first, last, drop, s};
  // Moving down, the rows' own removal shifts the target up. Rows 3 to 5 dropped at 9 shift by 9 -
  // 6 = 3 and become 6 to 8; dropped at 1 they shift by -2 and become 1 to 3.
  const int shift = drop > last ? drop - (last + 1) : drop - first;
  return {GridDropResult::Kind::Rows, first, last, drop, m_geometry->RowSelection(first + shift, last + shift)};
}

// --- keys ------------------------------------------------------------------------------

GridKeyTarget CGridInteraction::TargetOf(CellKey key) {
  if (key == CellKey::Escape) return GridKeyTarget::Cancel;
  // Shift can be passed as false because it changes only the direction of a key, not whether it
  // navigates.
  return MoveOf(key, false) ? GridKeyTarget::Navigation : GridKeyTarget::PassOn;
}

GridKeyResult CGridInteraction::Key(CellKey key, bool shift, bool ctrl, int repeat, const GridViewState& state) const {
  bool cancel = key == CellKey::Escape;
  const std::optional<GridKey> move = MoveOf(key, shift);
  if (!move && !cancel) return {};
  GridKeyResult result;
  result.row = state.editorRow;
  result.pos = state.editorPos;
  if (!state.HasEditor()) {
    const GridSelection& s = state.selection;
    // With neither editor nor selection there is no cell to start from, so the key is not acted
    // on.
    if (s.IsEmpty()) return {};
    const KelPoint start = m_geometry->StartCellOf(s);
    result.pos = start.x;
    result.row = start.y;
    result.clearSelection = true;
    // Left off the first column or Up off the first row leaves the
    // selection for its first cell without moving.
    if ((move == GridKey::Left && s.FirstColumn() <= 1) || (move == GridKey::Up && s.FirstRow() <= 1)) cancel = true;
  }
  // Page keys scroll as they move: the steps run on a copy of the geometry.
  CGridGeometry g = *m_geometry;
  if (move && !cancel) {
    // A repeat count of 0 still makes one step.
    for (int i = 0; i < std::max(1, repeat); ++i) {
      const GridMove m = g.Move(*move, ctrl, result.row, result.pos);
      // Stops at the grid's limit and keeps the last cell reached, dropping the remaining repeats.
      if (m.stuck) break;
      // The copy must scroll before the next step, or repeated page keys would start from an
      // outdated position.
      g.ScrollTo(m.hPos, m.vPos);
      result.row = m.row;
      result.pos = m.pos;
    }
  }
  result.act = true;
  result.cancel = cancel;
  result.hPos = g.HorizontalPos();
  result.vPos = g.VerticalPos();
  return result;
}

// --- commands --------------------------------------------------------------------------

std::optional<GridRange> CGridInteraction::FormatRange(const GridViewState& state) {
  // An open editor takes precedence: its column is the range, whatever is selected.
  if (state.HasEditor()) return GridRange{state.editorPos, state.editorPos};
  const GridSelection& s = state.selection;
  if (!s.IsColumns() || s.FirstColumn() <= 0) return std::nullopt;
  return GridRange{s.FirstColumn(), s.LastColumn()};
}

bool CGridInteraction::IsCommandEnabled(int command, const GridViewState& state, bool formatDialog) const {
  const GridSelection& s = state.selection;
  const int footer = m_geometry->FirstFooterRow();
  switch (command) {
    case ID_FORMAT_FONT: return true;
    case ID_FORMAT_ROW_HEIGHT:
    case ID_FORMAT_UNHIDE_COLUMNS: return formatDialog;
    case ID_FORMAT_COLUMN_WIDTH: return formatDialog && FormatRange(state);
    case ID_FORMAT_HIDE_COLUMNS:
    case ID_FORMAT_FREEZE_COLUMNS: return FormatRange(state).has_value();
    // The row header column counts as one fixed column, so only a count above 1 means that
    // something is frozen.
    case ID_FORMAT_UNFREEZE_ALL: return m_geometry->FixedColumns() > 1;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: return true;
    // Duplicating the footer row would copy the totals into data rows:
    // Duplicate takes rows above the footer only, as Delete does.
    case ID_DATA_DUPLICATE_ROWS: return s.IsRows() && s.FirstRow() < footer;
    // Inserting is also allowed with the selection starting on the footer row, unlike deleting.
    // With the footer at 8, a selection from row 8 can insert but not delete.
    case ID_DATA_INSERT_ROWS: return s.IsRows() && s.FirstRow() <= footer;
    case ID_DATA_DELETE_ROWS: return s.IsRows() && s.FirstRow() < footer;
    default: return false;
  }
}

GridRowSpan CGridInteraction::RowSpanFor(int command, const GridSelection& selection) const {
  const int first = selection.FirstRow();
  int last = selection.LastRow();
  if (command == ID_DATA_DELETE_ROWS || command == ID_DATA_DUPLICATE_ROWS)
    last = std::min(last, m_geometry->FirstFooterRow() - 1);
  // Rows 6 to 9 with the footer at 8 are cut to 6 and 7 for Delete and Duplicate, a count of 2;
  // Insert keeps all 4. The count stays positive only if the selection starts above the footer, as
  // IsCommandEnabled demands for those two commands.
  const int count = last - first + 1;
  // Duplicates go directly below the originals, at 6 + 2 = 8 in that case; other commands act at
  // the first row.
  return {first, count, command == ID_DATA_DUPLICATE_ROWS ? first + count : first};
}
