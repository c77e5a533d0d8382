// What the mouse and the keys do to a datasheet grid, without a window: a
// press of the left button (edit a cell, select or extend whole rows or
// columns, grab a border to resize, grab a selection to move it), where a
// drag goes and when it scrolls the grid, where a key leads, and which of
// the grid's commands are enabled.  The geometry and the view's selection
// and editor are its inputs; it keeps only the state of the drag under way.
// The view applies the results (repaints, editor, dialogs, scrolling).
#pragma once
#include <optional>

#include "datasheet/CGridGeometry.h"
#include "views/CellKeys.h"

// Drag modes of the left button.
enum class GridDrag { None, Resizing, Selecting, Moving };
// What the pointer shows over a spot of the grid.
enum class GridCursor { Arrow, IBeam, RowBorder, ColumnBorder, RowSelect, ColumnSelect, Move };

// The view's state that a decision reads: the selection and the cell of the
// open editor (row -1 when none).  Never both: an editor clears the selection.
struct GridViewState {
  GridSelection selection;
  int editorRow = -1;
  int editorPos = -1;
  bool HasEditor() const { return editorRow >= 0; }
};

// What the press of the left button lands on, decided before the editor is
// closed: the editor's own cell keeps it open, a border starts a resize
// (after the cell validates), any other cell closes the editor first.
enum class GridPressTarget { Nothing, Editor, Border, Cell };
struct GridPress {
  GridPressTarget target = GridPressTarget::Nothing;
  GridHit hit;
};

// What a press on a cell does once the editor is closed.  A press starts its
// drag at once: there is no threshold to move past.
enum class GridClick {
  Nothing,        // the corner of a grid with no more than one row
  Edit,           // a data cell: the editor opens there
  SelectAllRows,  // the corner: every row but the last
  Move,           // inside a movable selection: a move drag starts
  Extend,         // Shift on a heading of the selection's kind
  Select,         // a row number or column heading: a selection drag starts
};

// One step of auto-scrolling while a drag is outside the window or over the
// fixed rows and columns: one row or column towards the pointer, repeated
// every kAutoScrollMs while the pointer stays there.
struct GridScrollStep {
  int dh = 0;
  int dv = 0;
  bool IsNone() const { return dh == 0 && dv == 0; }
  friend bool operator==(const GridScrollStep&, const GridScrollStep&) = default;
};

// A finished resize: a row height setting (1/720 inch) or a column's width
// in pixels; nothing when a row border was let go at the standard height.
struct GridResizeResult {
  enum class Kind { None, RowHeight, ColumnWidth };
  Kind kind = Kind::None;
  int pos = 0;    // the column (ColumnWidth)
  int value = 0;  // the setting or the pixels
  friend bool operator==(const GridResizeResult&, const GridResizeResult&) = default;
};

// A finished move: rows first..last before drop (the selection follows them),
// columns first..last before drop, or nothing when dropped on themselves.
struct GridDropResult {
  enum class Kind { Stay, Rows, Columns, Neither };
  Kind kind = Kind::Neither;
  int first = 0;
  int last = 0;
  int drop = 0;
  GridSelection after;  // Rows: the moved rows selected
  friend bool operator==(const GridDropResult&, const GridDropResult&) = default;
};

// Where a key goes in the grid window: it moves the current cell, cancels
// the editor's change, or passes on to the frame (its accelerators and
// commands).
enum class GridKeyTarget { Navigation, Cancel, PassOn };

// Where a key leads: nothing happens, or the editor closes (its text stored,
// or restored with cancel) and opens on row, pos after scrolling to hPos,
// vPos.  clearSelection: the key started from the selection.
struct GridKeyResult {
  bool act = false;
  bool cancel = false;
  bool clearSelection = false;
  int row = 0;
  int pos = 0;
  int hPos = 0;
  int vPos = 0;
  friend bool operator==(const GridKeyResult&, const GridKeyResult&) = default;
};

// The columns the Format commands act on, display positions first..last.
struct GridRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const GridRange&, const GridRange&) = default;
};

// The rows Insert, Duplicate and Delete Rows take, and the row the editor
// opens in afterwards.
struct GridRowSpan {
  int first = 0;
  int count = 0;
  int editRow = 0;
  friend bool operator==(const GridRowSpan&, const GridRowSpan&) = default;
};

class CGridInteraction {
 public:
  static constexpr int kAutoScrollMs = 200;

  explicit CGridInteraction(const CGridGeometry& geometry) : m_geometry(&geometry) {}

  // --- pressing ----------------------------------------------------------------
  GridPress Press(int x, int y, const GridViewState& state) const;
  GridClick Click(const GridHit& hit, bool shift, const GridViewState& state) const;
  // The selection a press on a row number (row > 0) or column heading starts.
  GridSelection Started(int row, int pos) const;
  // The selection extended to a cell: the same kind, its end kept inside the
  // grid; none when there is no selection.
  std::optional<GridSelection> Extended(const GridSelection& selection, int row, int pos) const;
  // The click's distance from the cell's left edge (the editor's caret).
  int CaretOffset(int x, const GridHit& hit) const { return x - m_geometry->GetCellRect(hit.row, hit.pos).left; }
  GridSelection AllRows() const { return m_geometry->RowSelection(1, m_geometry->RowCount() - 2); }
  GridCursor CursorAt(int x, int y, const GridSelection& selection) const;

  // --- dragging ----------------------------------------------------------------
  GridDrag Drag() const { return m_drag; }
  void StartSelecting() { m_drag = GridDrag::Selecting; }
  void EndDrag() { m_drag = GridDrag::None; }
  // Which way the grid scrolls for a drag at x, y over hit.  Rows scroll up
  // above the window or over the header, down below it; columns left of
  // the window or over the frozen ones, right past it, unless the selected
  // columns are frozen themselves.
  GridScrollStep AutoScroll(int x, int y, const GridHit& hit, const GridSelection& selection) const;

  // --- resizing ----------------------------------------------------------------
  // A border grabbed at x, y (the hit of HitTestBorder); the drag's line.
  KelRect BeginResize(int x, int y, const GridHit& border);
  // The border followed to x, y, never above or left of its cell and at
  // most one pixel past the window.  True when the grid should scroll a
  // column in: its border is dragged past the window's right edge.
  bool ResizeTo(int x, int y);
  // The hit a resize past the window scrolls with.
  GridHit ResizeHit() const { return {0, m_dragIndex, true}; }
  // The line where the border is now.
  KelRect ResizeFeedback() const;
  GridResizeResult EndResize() const;

  // --- moving ------------------------------------------------------------------
  // A movable selection grabbed at a cell; the drop bar there.
  KelRect BeginMove(int row, int pos, const GridSelection& selection);
  // The drop position under a cell and its bar.
  KelRect DropAt(int row, int pos, const GridSelection& selection);
  GridDropResult Drop(const GridSelection& selection) const;

  // --- keys --------------------------------------------------------------------
  static GridKeyTarget TargetOf(CellKey key);
  // A key press (repeat times) from the editor's cell, or from the
  // selection when no editor is open.
  GridKeyResult Key(CellKey key, bool shift, bool ctrl, int repeat, const GridViewState& state) const;

  // --- commands ----------------------------------------------------------------
  // The Format commands' range: the editor's column, else the selected
  // columns (not the row-number column).
  static std::optional<GridRange> FormatRange(const GridViewState& state);
  // Whether a command of res/QuvCommandIds.h is enabled; formatDialog: the
  // view offers the command's dialog.
  bool IsCommandEnabled(int command, const GridViewState& state, bool formatDialog) const;
  // The rows of a row command on a row selection: Delete and Duplicate take
  // none of the footer rows.
  GridRowSpan RowSpanFor(int command, const GridSelection& selection) const;

 private:
  const CGridGeometry* m_geometry;
  GridDrag m_drag = GridDrag::None;
  int m_dragIndex = 0;
  int m_dropPos = 0;
  int m_dragOffset = 0;
  int m_dragEdge = 0;
  bool m_dragRow = false;  // resizing a row (else a column)
};
