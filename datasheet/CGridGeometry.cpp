// Grid arithmetic.  Invariants: 1 <= fixed columns <= column count, the
// scroll positions lie within their ranges, navigable columns are the
// column count or the fixed positions up to the first that reaches the
// window's right edge.
#include "datasheet/CGridGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "datasheet/CGridLayout.h"
#include "platform/MulDiv.h"

namespace {
constexpr int kUnitsPerInch = 720;
}

void CGridGeometry::SetPixelsPerInch(int x, int y) {
  m_ppiX = std::max(1, x);
  m_ppiY = std::max(1, y);
}

void CGridGeometry::SetHeights(int fontSize720, int rowHeight720) {
  m_headerHeight = std::max(2, MulDiv(std::abs(fontSize720), m_ppiY, kUnitsPerInch) + 1);
  m_rowHeight = std::max(m_headerHeight, MulDiv(std::max(0, rowHeight720), m_ppiY, kUnitsPerInch));
  UpdateScrollRanges();
}

void CGridGeometry::SetGridSize(int dataRows, int dataColumns, int footerRows) {
  m_rowCount = std::max(0, dataRows) + 1;
  m_columnCount = std::max(0, dataColumns) + 1;
  m_footerRows = std::clamp(footerRows, 0, m_rowCount - 1);
  m_fixedColumns = 1;
  UpdateScrollRanges();
}

void CGridGeometry::SetRowCount(int rows) {
  m_rowCount = std::max(1, rows);
  m_footerRows = std::min(m_footerRows, m_rowCount - 1);
  UpdateScrollRanges();
}

void CGridGeometry::SetClientSize(int width, int height) {
  m_clientWidth = std::max(0, width);
  m_clientHeight = std::max(0, height);
  UpdateScrollRanges();
}

void CGridGeometry::SetFixedColumns(int n) {
  m_fixedColumns = std::clamp(n, 1, m_columnCount);
  UpdateScrollRanges();
}

int CGridGeometry::ColumnWidth(int pos) const {
  if (pos < 0 || pos >= m_columnCount || pos >= m_layout->GetColumnCount()) return 0;
  return MulDiv(m_layout->GetWidth(pos), m_ppiX, kUnitsPerInch);
}

int CGridGeometry::FixedWidth() const {
  int width = 0;
  for (int p = 0; p < m_fixedColumns; ++p) width += ColumnWidth(p);
  return width;
}

// --- scrolling -------------------------------------------------------------------

void CGridGeometry::UpdateScrollRanges() {
  m_fixedColumns = std::clamp(m_fixedColumns, 1, std::max(1, m_columnCount));
  m_navigableColumns = m_columnCount;
  if (m_clientWidth > 0) {
    int right = 0;
    for (int p = 0; p < m_fixedColumns; ++p) {
      right += ColumnWidth(p);
      if (right >= m_clientWidth) {
        m_navigableColumns = p + 1;
        break;
      }
    }
  }
  const int scrollable = DataColumnCount() - m_fixedColumns;
  m_hMax = scrollable > 0 && AllColumnsNavigable() ? scrollable : 0;
  m_vMax = std::max(0, DataRowCount() - kFixedRows);
  m_hPos = std::clamp(m_hPos, 0, m_hMax);
  m_vPos = std::clamp(m_vPos, 0, m_vMax);
}

bool CGridGeometry::ScrollTo(int hPos, int vPos) {
  hPos = std::clamp(hPos, 0, m_hMax);
  vPos = std::clamp(vPos, 0, m_vMax);
  if (hPos == m_hPos && vPos == m_vPos) return false;
  m_hPos = hPos;
  m_vPos = vPos;
  return true;
}

int CGridGeometry::RowsPerPage() const {
  return std::max(1, (m_clientHeight - m_rowHeight * (kFixedRows - 1) - m_headerHeight) / m_rowHeight);
}

int CGridGeometry::PageColumns(bool right) const {
  int room = m_clientWidth - FixedWidth();
  int count = 0;
  if (right) {
    for (int p = FirstScrollColumn(); p < m_columnCount; ++p) {
      room -= ColumnWidth(p);
      if (room < 0) break;
      ++count;
    }
  } else {
    for (int p = FirstScrollColumn() - 1; p >= m_fixedColumns; --p) {
      room -= ColumnWidth(p);
      if (room < 0) break;
      ++count;
    }
  }
  return std::max(1, count);
}

KelPoint CGridGeometry::VisibleScrollFor(int row, int pos) const {
  int v = m_vPos;
  if (row >= kFixedRows) {
    if (row < FirstScrollRow()) v = row - kFixedRows;
    else if (row > m_vPos + RowsPerPage()) v = row - RowsPerPage();
  }
  int h = m_hPos;
  if (pos >= m_fixedColumns && pos < m_columnCount) {
    if (pos < FirstScrollColumn()) {
      h = pos - m_fixedColumns;
    } else if (ColumnLeft(pos) + ColumnWidth(pos) > m_clientWidth) {
      // The column becomes the last one that fits completely.
      int room = m_clientWidth - FixedWidth() - ColumnWidth(pos);
      int first = pos;
      while (first - 1 >= m_fixedColumns && room - ColumnWidth(first - 1) >= 0) {
        room -= ColumnWidth(first - 1);
        --first;
      }
      h = std::max(h, first - m_fixedColumns);
    }
  }
  return {std::clamp(h, 0, m_hMax), std::clamp(v, 0, m_vMax)};
}

// --- geometry --------------------------------------------------------------------

int CGridGeometry::ColumnLeft(int pos) const {
  int left = 0;
  for (int p = 0; p < pos && p < m_columnCount; ++p)
    if (IsColumnShown(p)) left += ColumnWidth(p);
  return left;
}

std::int64_t CGridGeometry::RowTop(int row) const {
  if (row <= 0) return 0;
  if (row < FirstScrollRow()) return m_headerHeight;  // scrolled out above: zero height
  return std::int64_t{m_headerHeight} + std::int64_t{row - m_vPos - 1} * m_rowHeight;
}

KelRect CGridGeometry::GetCellRect(int row, int pos) const {
  KelRect r;
  r.left = ColumnLeft(pos);
  r.right = IsColumnShown(pos) ? r.left + ColumnWidth(pos) : r.left;
  std::int64_t top = RowTop(row);
  std::int64_t bottom = top;
  if (row == 0) bottom = m_headerHeight;
  else if (IsRowShown(row)) bottom = top + m_rowHeight;
  if (bottom > INT_MAX || top > INT_MAX) {
    top = INT_MAX - m_rowHeight;
    bottom = INT_MAX;
  }
  r.top = static_cast<int>(top);
  r.bottom = static_cast<int>(bottom);
  return r;
}

KelRect CGridGeometry::RowBandRect(int fromRow, int toRow) const {
  KelRect first = GetCellRect(fromRow, 0);
  KelRect last = GetCellRect(toRow, 0);
  return {0, first.top, std::max(GridRight(), m_clientWidth), last.bottom};
}

GridHit CGridGeometry::HitTestCell(int x, int y) const {
  GridHit hit;
  if (y < 0) {
    hit.row = -1;
  } else if (y < m_headerHeight) {
    hit.row = 0;
  } else {
    std::int64_t row = (std::int64_t{y} + m_rowHeight - m_headerHeight) / m_rowHeight;
    if (row >= kFixedRows) row += m_vPos;
    hit.row = static_cast<int>(std::min<std::int64_t>(row, m_rowCount));
  }
  if (x < 0) {
    hit.pos = -1;
  } else {
    hit.pos = m_columnCount;
    int left = 0;
    for (int p = 0; p < m_columnCount; ++p) {
      if (!IsColumnShown(p)) continue;
      const int right = left + ColumnWidth(p);
      if (x >= left && x < right) {
        hit.pos = p;
        break;
      }
      left = right;
    }
  }
  hit.inside = hit.row >= 0 && hit.row < m_rowCount && hit.pos >= 0 && hit.pos < m_columnCount;
  return hit;
}

int CGridGeometry::GridRight() const {
  return m_columnCount > 0 ? ColumnLeft(m_columnCount - 1) + (IsColumnShown(m_columnCount - 1) ? ColumnWidth(m_columnCount - 1) : 0) : 0;
}

int CGridGeometry::GridBottom() const { return GetCellRect(m_rowCount - 1, 0).bottom; }

KelRect CGridGeometry::VerticalScrollArea() const { return {0, m_headerHeight, m_clientWidth, m_clientHeight}; }
KelRect CGridGeometry::HorizontalScrollArea() const { return {FixedWidth(), 0, m_clientWidth, m_clientHeight}; }

// --- keyboard --------------------------------------------------------------------

int CGridGeometry::FirstShownColumn() const {
  for (int p = 1; p < m_navigableColumns; ++p)
    if (ColumnWidth(p) != 0) return p;
  return 1;
}

KelPoint CGridGeometry::StartCellOf(const GridSelection& s) const {
  if (s.IsRows()) return {m_fixedColumns > 1 ? 1 : FirstShownColumn(), std::max(1, s.FirstRow())};
  if (s.IsColumns()) return {std::max(1, s.FirstColumn()), 1};
  return {-1, -1};
}

int CGridGeometry::PreviousShown(int pos) const {
  for (int p = std::min(pos, m_navigableColumns) - 1; p >= 1; --p)
    if (ColumnWidth(p) != 0) return p;
  return 0;
}

int CGridGeometry::NextShown(int pos) const {
  for (int p = pos + 1; p < m_navigableColumns; ++p)
    if (ColumnWidth(p) != 0) return p;
  return m_columnCount;
}

GridMove CGridGeometry::Right(int row, int pos) const {
  GridMove m{row, pos, m_hPos, m_vPos, false};
  const int next = NextShown(pos);
  if (next < m_columnCount) {
    m.pos = next;
  } else if (row < m_rowCount - 1) {
    // The next row starts at its first shown column, so that the editor
    // never lands in a hidden one and closes.
    m.row = row + 1;
    m.pos = FirstShownColumn();
  } else {
    m.stuck = true;
  }
  return m;
}

GridMove CGridGeometry::Move(GridKey key, bool ctrl, int row, int pos) const {
  const int lastRow = m_rowCount - 1;
  GridMove m{row, pos, m_hPos, m_vPos, false};
  switch (key) {
    case GridKey::PageUp:
      if (ctrl) {
        const int page = PageColumns(false);
        m.hPos = std::max(0, m_hPos - page);
        m.pos = FirstScrollColumn() - page;
        if (m.pos < m_fixedColumns) m.pos = AllColumnsNavigable() ? m_fixedColumns : 1;
        m.pos = std::clamp(m.pos, 1, std::max(1, LastNavigable()));
      } else {
        m.vPos = std::max(0, m_vPos - RowsPerPage());
        m.row = std::max(1, FirstScrollRow() - RowsPerPage());
      }
      break;
    case GridKey::PageDown:
      if (ctrl) {
        const int page = PageColumns(true);
        m.hPos = std::min(m_hMax, m_hPos + page);
        m.pos = std::min(FirstScrollColumn() + page, LastNavigable());
      } else {
        m.vPos = std::min(m_vMax, m_vPos + RowsPerPage());
        m.row = std::min(lastRow, FirstScrollRow() + RowsPerPage());
      }
      break;
    case GridKey::End: {
      for (int p = LastNavigable(); p >= pos; --p)
        if (ColumnWidth(p) != 0) {
          m.pos = p;
          break;
        }
      if (ctrl) m.row = lastRow;
      break;
    }
    case GridKey::Home:
      for (int p = 1; p <= pos; ++p)
        if (ColumnWidth(p) != 0) {
          m.pos = p;
          break;
        }
      if (ctrl) m.row = 1;
      break;
    case GridKey::Left: {
      const int previous = PreviousShown(pos);
      if (previous >= 1) {
        m.pos = previous;
      } else if (row > 1) {
        m.row = row - 1;
        m.pos = std::max(1, PreviousShown(m_navigableColumns));
      }
      break;
    }
    case GridKey::Up:
      m.row = ctrl ? 1 : std::max(1, row - 1);
      break;
    case GridKey::Right:
      return Right(row, pos);
    case GridKey::Down:
      m.row = ctrl ? lastRow : std::min(lastRow, row + 1);
      break;
  }
  return m;
}

// --- column commands -------------------------------------------------------------

bool CGridGeometry::HideColumn(int pos) {
  if (pos <= 0 || pos >= m_columnCount || m_layout->GetWidth(pos) == 0) return false;
  m_layout->SetWidth(pos, 0);
  UpdateScrollRanges();
  return true;
}

bool CGridGeometry::ShowColumn(int pos) {
  if (pos <= 0 || pos >= m_columnCount || m_layout->GetWidth(pos) != 0) return false;
  m_layout->SetWidth(pos, m_layout->GetDefaultWidth(pos));
  UpdateScrollRanges();
  return true;
}

KelPoint CGridGeometry::FreezeColumns(int first, int last) {
  const int a = std::max(1, std::min(first, last));
  const int b = std::min(m_columnCount - 1, std::max(first, last));
  const int oldFixed = m_fixedColumns;
  for (int p = a; p <= b; ++p) {
    if (p < m_fixedColumns) continue;
    m_layout->MoveColumn(p, m_fixedColumns);
    ++m_fixedColumns;
  }
  const bool moved = m_fixedColumns != oldFixed;
  UpdateScrollRanges();
  return {a < oldFixed ? a : oldFixed, moved ? m_fixedColumns - 1 : b};
}

void CGridGeometry::UnfreezeAll() {
  m_fixedColumns = 1;
  UpdateScrollRanges();
}

// --- borders and moving ------------------------------------------------------------------

GridHit CGridGeometry::HitTestBorder(int x, int y) const {
  constexpr int kReach = 3;
  GridHit hit;
  if (y >= 0 && y < m_headerHeight && m_columnCount > 1) {
    int right = ColumnWidth(0);
    for (int p = 1; p < m_columnCount; ++p) {
      if (!IsColumnShown(p)) continue;
      right += ColumnWidth(p);
      if (right >= m_clientWidth) break;
      if (std::abs(x - right) > kReach) continue;
      hit = {0, p, true};
      if (x < right) break;
    }
    return hit;
  }
  if (x < 0 || x >= ColumnWidth(0) || y < m_headerHeight || y > GridBottom() + kReach || m_rowHeight <= 0) return hit;
  const int d = y - m_headerHeight;
  const int r = d / m_rowHeight;
  const int f = d % m_rowHeight;
  if (!((f <= kReach && d >= m_rowHeight) || f >= m_rowHeight - kReach)) return hit;
  int row = r + 1 + m_vPos;
  if (f <= kReach) --row;
  if (row < 1 || row >= m_rowCount) return hit;
  return {row, 0, true};
}

bool CGridGeometry::IsMovable(const GridSelection& s) const {
  if (s.IsColumns()) return s.FirstColumn() >= m_fixedColumns;
  if (s.IsRows()) return s.LastRow() < m_rowCount - 1;
  return false;
}

int CGridGeometry::RowDropPosition(int row) const { return std::clamp(row, 1, std::max(1, DataRowCount())); }

int CGridGeometry::ColumnDropPosition(int pos) const { return std::clamp(pos, m_fixedColumns, m_columnCount); }

KelRect CGridGeometry::RowDropBar(int drop) const {
  const int top = GetCellRect(drop, 0).top;
  return {0, top - 2, std::max(GridRight(), 1), top + 3};
}

KelRect CGridGeometry::ColumnDropBar(int drop) const {
  const int x = drop >= m_columnCount ? GetCellRect(0, m_columnCount - 1).right : ColumnLeft(drop);
  return {x - 2, 0, x + 3, std::max(GridBottom(), 1)};
}

KelPoint CGridGeometry::MoveColumns(int first, int last, int drop) {
  const int a = std::min(first, last);
  const int b = std::max(first, last);
  if (drop >= a && drop <= b + 1) return {a, b};
  if (drop < a) {
    for (int i = 0; i < a - drop; ++i) m_layout->MoveColumn(drop, b + 1);
    return {drop, drop + b - a};
  }
  for (int i = 0; i <= b - a; ++i) m_layout->MoveColumn(a, drop);
  return {drop - (b - a + 1), drop - 1};
}
