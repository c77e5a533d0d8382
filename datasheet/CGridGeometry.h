// The arithmetic of a datasheet grid, without a window: row and column
// sizes in pixels, whole-row and whole-column scrolling with frozen columns
// at the left, hit tests, the keyboard's target cells, the whole-row or
// whole-column selection, and the column commands that change the layout
// (hide, show, freeze).  Row 0 is the header row, rows 1..N the data rows
// (the last F of them footer rows); display position 0 is the row-number
// column.  Widths come from the layout (1/720 inch) through its display order.
#pragma once
#include <cstdint>

#include "platform/KelGeometry.h"

class CGridLayout;

// A selection of whole rows or whole columns; all zero = none.  First and
// last may stand in either order (the anchor is left/top).
struct GridSelection {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Whole columns: from the header row down; whole rows: from the row-number column.
  bool IsColumns() const { return !IsEmpty() && top == 0; }
  bool IsRows() const { return !IsEmpty() && top != 0 && left == 0; }
  int FirstRow() const { return top < bottom ? top : bottom; }
  int LastRow() const { return top < bottom ? bottom : top; }
  int FirstColumn() const { return left < right ? left : right; }
  int LastColumn() const { return left < right ? right : left; }
  // Whether the cell is inside: a selected column's cells below its heading
  // included, the row-number column and the header row never.
  bool Contains(int row, int pos) const {
    if (IsEmpty()) return false;
    if (IsColumns()) return pos >= FirstColumn() && pos <= LastColumn() && pos > 0;
    return row >= FirstRow() && row <= LastRow() && row > 0;
  }
  friend bool operator==(const GridSelection&, const GridSelection&) = default;
};

struct GridHit {
  int row = -1;
  int pos = -1;
  bool inside = false;
  friend bool operator==(const GridHit&, const GridHit&) = default;
};

// The keys that move the current cell.
enum class GridKey { PageUp, PageDown, End, Home, Left, Up, Right, Down };

// Where a key leads: the target cell and the scroll position a page key
// asks for (the current one otherwise).  stuck: Right at the last cell,
// nothing moved and the key's remaining repeats are dropped.
struct GridMove {
  int row = 0;
  int pos = 0;
  int hPos = 0;
  int vPos = 0;
  bool stuck = false;
  friend bool operator==(const GridMove&, const GridMove&) = default;
};

class CGridGeometry {
 public:
  static constexpr int kTextMargin = 3;
  static constexpr int kFixedRows = 1;

  explicit CGridGeometry(CGridLayout& layout) : m_layout(&layout) {}
  void SetLayout(CGridLayout& layout) { m_layout = &layout; }
  CGridLayout& Layout() const { return *m_layout; }

  // --- sizes -------------------------------------------------------------------
  void SetPixelsPerInch(int x, int y);
  // Header height from the font size, row height from its setting (both
  // 1/720 inch; row height 0 = as high as the header).
  void SetHeights(int fontSize720, int rowHeight720);
  int HeaderHeight() const { return m_headerHeight; }
  int RowHeight() const { return m_rowHeight; }
  // The grid font's character height in pixels.
  int FontPixelHeight() const { return m_headerHeight - 1; }
  int PixelsPerInchX() const { return m_ppiX; }
  int PixelsPerInchY() const { return m_ppiY; }

  // Rows = data rows + 1, columns = data columns + 1; no frozen columns.
  void SetGridSize(int dataRows, int dataColumns, int footerRows);
  void SetRowCount(int rows);
  void SetClientSize(int width, int height);
  int ClientWidth() const { return m_clientWidth; }
  int ClientHeight() const { return m_clientHeight; }
  int RowCount() const { return m_rowCount; }
  int ColumnCount() const { return m_columnCount; }
  int DataRowCount() const { return m_rowCount - 1; }
  int DataColumnCount() const { return m_columnCount - 1; }
  int FooterRows() const { return m_footerRows; }
  void SetFooterRows(int n) { m_footerRows = n; }
  // The first footer row (the row count when there is none).
  int FirstFooterRow() const { return m_rowCount - m_footerRows; }
  bool IsFooterRow(int row) const { return row >= FirstFooterRow(); }
  int FixedColumns() const { return m_fixedColumns; }
  void SetFixedColumns(int n);
  int NavigableColumns() const { return m_navigableColumns; }
  bool AllColumnsNavigable() const { return m_navigableColumns == m_columnCount; }

  // Pixel width of a display position (0 when hidden).
  int ColumnWidth(int pos) const;
  int FixedWidth() const;

  // --- scrolling ---------------------------------------------------------------
  int HorizontalPos() const { return m_hPos; }
  int VerticalPos() const { return m_vPos; }
  int MaxHorizontalPos() const { return m_hMax; }
  int MaxVerticalPos() const { return m_vMax; }
  int FirstScrollColumn() const { return m_fixedColumns + m_hPos; }
  int FirstScrollRow() const { return kFixedRows + m_vPos; }
  // Navigable columns and both ranges; clamps the positions into them.
  void UpdateScrollRanges();
  // Clamped; true when either position changed.
  bool ScrollTo(int hPos, int vPos);
  int RowsPerPage() const;
  // Scrollable positions that fit starting at the first visible one
  // (right) or going back from the one before it (left); at least 1.
  int PageColumns(bool right) const;
  // The least scroll that shows the cell (fixed rows and positions never
  // scroll): {hPos, vPos}.
  KelPoint VisibleScrollFor(int row, int pos) const;
  bool IsColumnShown(int pos) const { return pos < m_fixedColumns || pos >= FirstScrollColumn(); }
  bool IsRowShown(int row) const { return row < kFixedRows || row >= FirstScrollRow(); }

  // --- geometry ----------------------------------------------------------------
  KelRect GetCellRect(int row, int pos) const;
  // Left of a position (its right when scrolled out: zero width there).
  int ColumnLeft(int pos) const;
  // The rectangle of whole rows from..to over the whole width.
  KelRect RowBandRect(int fromRow, int toRow) const;
  GridHit HitTestCell(int x, int y) const;
  // The border a press at x, y grabs (3 pixels either side): a column's
  // right border in the header row gives {0, pos}, a row's bottom border in
  // the row-number column {row, 0}; inside is false when there is none.
  // Of several column borders in reach the last one at or left of the
  // pointer wins unless one right of the pointer follows.
  GridHit HitTestBorder(int x, int y) const;
  // The grid's right and bottom edges on screen.
  int GridRight() const;
  int GridBottom() const;
  // The area that scrolls with a vertical (below the header) or horizontal
  // (right of the frozen columns) scroll.
  KelRect VerticalScrollArea() const;
  KelRect HorizontalScrollArea() const;

  // --- keyboard ----------------------------------------------------------------
  // The starting cell of a key when no editor is open: from a row selection
  // its first row and the first shown column, from a column selection row 1
  // and its first column; none ({-1,-1}) without selection.
  KelPoint StartCellOf(const GridSelection& selection) const;
  GridMove Move(GridKey key, bool ctrl, int row, int pos) const;
  // The next shown position after pos, wrapping to the next row.
  GridMove Right(int row, int pos) const;
  int FirstShownColumn() const;

  // --- selection ---------------------------------------------------------------
  GridSelection RowSelection(int fromRow, int toRow) const { return {0, fromRow, m_columnCount - 1, toRow}; }
  GridSelection ColumnSelection(int fromPos, int toPos) const { return {fromPos, 0, toPos, m_rowCount - 1}; }

  // --- column commands ---------------------------------------------------------
  // Width 0; FALSE when it was hidden already.
  bool HideColumn(int pos);
  // The default width back; FALSE when it was shown already.
  bool ShowColumn(int pos);
  // Moves every position first..last (in display order, either way round)
  // that is not frozen yet to the end of the frozen block, keeping their
  // order; returns the range they cover afterwards {first, last}.
  KelPoint FreezeColumns(int first, int last);
  void UnfreezeAll();

  // --- moving by drag ----------------------------------------------------------
  // Whether a selection can be dragged: whole columns at or after the
  // frozen ones, or whole rows above the last row.
  bool IsMovable(const GridSelection& selection) const;
  // The drop target of a row (limited to 1 .. data rows) or of a display
  // position (not inside the frozen block; up to the column count).
  int RowDropPosition(int row) const;
  int ColumnDropPosition(int pos) const;
  // The drop indicator: a bar 5 pixels across centred on the row's top edge,
  // or on the position's left edge (the last one's right edge at the end).
  KelRect RowDropBar(int drop) const;
  KelRect ColumnDropBar(int drop) const;
  // Moves display positions first..last before drop (the data stay); the
  // positions they cover afterwards {first, last}; unchanged when the drop
  // falls on the block or right after it.
  KelPoint MoveColumns(int first, int last, int drop);

 private:
  std::int64_t RowTop(int row) const;
  int LastNavigable() const { return m_navigableColumns - 1; }
  int PreviousShown(int pos) const;  // 0 when none
  int NextShown(int pos) const;      // the column count when none

  CGridLayout* m_layout;
  int m_ppiX = 96;
  int m_ppiY = 96;
  int m_headerHeight = 17;
  int m_rowHeight = 17;
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  int m_rowCount = 1;
  int m_columnCount = 1;
  int m_footerRows = 0;
  int m_fixedColumns = 1;
  int m_navigableColumns = 1;
  int m_hPos = 0;
  int m_vPos = 0;
  int m_hMax = 0;
  int m_vMax = 0;
};
