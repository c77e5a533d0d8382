// Bands and row pages of a printed datasheet.  A column wider than the page
// gets a band of its own; hidden columns join the band they fall in; at
// least one row goes on every page.
#include "datasheet/CGridPrintLayout.h"

#include <algorithm>

#include "datasheet/CGridGeometry.h"

namespace {

long long Scaled(long long screen, int printerPpi, int screenPpi) {
  return screenPpi > 0 ? screen * printerPpi / screenPpi : screen;
}

}  // namespace

void CGridPrintLayout::Clear() {
  m_bandStarts.clear();
  m_rowPages = 0;
  m_rowsPerPage = 1;
  m_frozen = 1;
}

void CGridPrintLayout::Compute(const CGridGeometry& g, int printerPpiX, int printerPpiY, int printableWidth,
                               int printableHeight) {
  Clear();
  m_lastPos = g.ColumnCount() - 1;
  m_lastRow = g.RowCount() - 1;
  const int screenX = g.PixelsPerInchX();
  const int screenY = g.PixelsPerInchY();

  // Frozen data columns repeat on every band when they take at most half
  // the page; otherwise they print once, as ordinary columns.
  long long frozenWidth = 0;
  for (int pos = 1; pos < g.FixedColumns(); ++pos) frozenWidth += g.ColumnWidth(pos);
  const bool repeat = g.FixedColumns() > 1 && Scaled(frozenWidth, printerPpiX, screenX) * 2 <= printableWidth;
  m_frozen = repeat ? g.FixedColumns() : 1;
  const long long room = printableWidth - (repeat ? Scaled(frozenWidth, printerPpiX, screenX) : 0);

  long long band = 0;
  for (int pos = m_frozen; pos <= m_lastPos; ++pos) {
    const long long width = g.ColumnWidth(pos);
    if (m_bandStarts.empty() || (width > 0 && band > 0 && Scaled(band + width, printerPpiX, screenX) > room)) {
      m_bandStarts.push_back(pos);
      band = 0;
    }
    band += width;
  }
  if (m_bandStarts.empty() && m_frozen > 1) m_bandStarts.push_back(m_frozen);  // only frozen columns

  int k = 1;
  while (Scaled(g.HeaderHeight() + static_cast<long long>(k + 1) * g.RowHeight(), printerPpiY, screenY) <= printableHeight)
    ++k;
  m_rowsPerPage = k;
  const int dataRows = std::max(0, m_lastRow);
  // An empty grid still prints its header row.
  m_rowPages = std::max(1, (dataRows + m_rowsPerPage - 1) / m_rowsPerPage);
}

std::optional<GridPrintPage> CGridPrintLayout::Page(int page) const {
  if (page < 1 || page > PageCount()) return std::nullopt;
  const int bands = BandCount();
  const int rowPage = (page - 1) / bands;
  const int band = (page - 1) % bands;
  GridPrintPage out;
  out.firstRow = rowPage * m_rowsPerPage + 1;
  out.lastRow = std::min(out.firstRow + m_rowsPerPage - 1, m_lastRow);
  out.firstPos = m_bandStarts[static_cast<std::size_t>(band)];
  out.lastPos = band + 1 < bands ? m_bandStarts[static_cast<std::size_t>(band + 1)] - 1 : m_lastPos;
  out.frozen = m_frozen;
  return out;
}
