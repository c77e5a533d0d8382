// Painting a grid: the area beyond the last row and column in the button
// shadow colour, then every cell the clip box meets (jumping over the rows
// and columns scrolled out), then the drag feedback.  Pens and fonts are set
// only when they change, and text widths come from a table of character
// widths measured once per font, so a full window costs a few text calls.
#include "datasheet/gui/CGridPainter.h"

#include <algorithm>

namespace {

constexpr KelColor kBlack{0, 0, 0};
constexpr KelColor kWhite{255, 255, 255};
constexpr KelColor kPrintHeader{192, 192, 192};

KelPen SolidPen(KelColor color) { return {KelPenStyle::Solid, 0, color}; }

}  // namespace

void CGridPainter::UsePen(IKelDC& dc, const KelPen& pen) {
  if (m_pen && *m_pen == pen) return;
  dc.SetPen(pen);
  m_pen = pen;
}

void CGridPainter::UseFont(IKelDC& dc, const GridPaintStyle& style, bool bold) {
  const int index = bold ? 1 : 0;
  if (m_font == index) return;
  dc.SetFont(bold ? style.boldFont : style.font);
  m_font = index;
  if (!m_measured[index]) {
    std::array<int, 256>& widths = m_widths[index];
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      widths[static_cast<std::size_t>(c)] = c < 32 ? 0 : dc.GetTextExtent(std::string_view(&ch, 1)).width;
    }
    m_ascent[index] = dc.GetFontMetrics().ascent;
    m_measured[index] = true;
  }
}

int CGridPainter::TextWidth(IKelDC& dc, const GridPaintStyle& style, bool bold, const std::string& text) {
  UseFont(dc, style, bold);
  const std::array<int, 256>& widths = m_widths[bold ? 1 : 0];
  int width = 0;
  for (char ch : text) width += widths[static_cast<unsigned char>(ch)];
  return width;
}

void CGridPainter::DrawClippedText(IKelDC& dc, const KelRect& cell, int x, int baseline, const std::string& text,
                                   bool fits) {
  if (fits) {
    dc.DrawText({x, baseline}, text);
    return;
  }
  dc.SaveState();
  dc.IntersectClipRect(cell);
  dc.DrawText({x, baseline}, text);
  dc.RestoreState();
  // Restoring the state set the saved pen, font and colour again.
  m_pen.reset();
  m_textColor.reset();
  m_font = -1;
}

void CGridPainter::UseTextColor(IKelDC& dc, KelColor color) {
  if (m_textColor && *m_textColor == color) return;
  dc.SetTextColor(color);
  m_textColor = color;
}

void CGridPainter::Paint(IKelDC& dc, const CGridGeometry& g, IGridContent& content, const GridPaintStyle& style,
                         const KelRect& clip) {
  m_pen.reset();
  m_textColor.reset();
  m_font = -1;
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  const int gridRight = g.GridRight();
  const int gridBottom = g.GridBottom();
  if (!style.printing) {
    if (clip.right > gridRight)
      dc.FillRectangle({std::max(clip.left, gridRight), clip.top, clip.right, clip.bottom}, style.buttonShadow);
    if (clip.bottom > gridBottom)
      dc.FillRectangle({clip.left, std::max(clip.top, gridBottom), std::min(clip.right, gridRight), clip.bottom},
                       style.buttonShadow);
  }
  if (clip.IsEmpty()) return;

  // The rows and positions the clip box meets, jumping over those scrolled out.
  const GridHit first = g.HitTestCell(std::max(0, clip.left), std::max(0, clip.top));
  const GridHit last = g.HitTestCell(clip.right - 1, clip.bottom - 1);
  const int lastRow = std::min(last.row, g.RowCount() - 1);
  const int lastPos = std::min(last.pos, g.ColumnCount() - 1);
  m_rows.clear();
  m_positions.clear();
  for (int row = std::max(0, first.row); row <= lastRow; ++row) {
    if (!g.IsRowShown(row)) row = g.FirstScrollRow();
    if (row <= lastRow) m_rows.push_back(row);
  }
  for (int pos = std::max(0, first.pos); pos <= lastPos; ++pos) {
    if (!g.IsColumnShown(pos)) pos = g.FirstScrollColumn();
    if (pos <= lastPos && g.ColumnWidth(pos) > 0) m_positions.push_back(pos);
  }
  if (m_rows.empty() || m_positions.empty()) return;

  // The data cells: one white area, the selection, then the grid lines
  // row by row and column by column.
  const auto dataRow = std::find_if(m_rows.begin(), m_rows.end(), [](int r) { return r > 0; });
  const auto dataPos = std::find_if(m_positions.begin(), m_positions.end(), [](int p) { return p > 0; });
  if (dataRow != m_rows.end() && dataPos != m_positions.end()) {
    const KelRect topLeft = g.GetCellRect(*dataRow, *dataPos);
    const KelRect bottomRight = g.GetCellRect(m_rows.back(), m_positions.back());
    const KelRect area{topLeft.left, topLeft.top, bottomRight.right, bottomRight.bottom};
    if (!style.printing) {
      dc.FillRectangle(area.Intersect(clip), kWhite);
      const GridSelection& s = style.selection;
      if (s.IsColumns()) {
        for (auto p = dataPos; p != m_positions.end(); ++p) {
          if (!s.Contains(1, *p)) continue;
          const KelRect c = g.GetCellRect(0, *p);
          dc.FillRectangle(KelRect{c.left, area.top, c.right, area.bottom}.Intersect(clip), style.highlight);
        }
      } else if (s.IsRows()) {
        const int top = std::max(s.FirstRow(), *dataRow);
        const int bottom = std::min(s.LastRow(), m_rows.back());
        if (top <= bottom) {
          const KelRect band{area.left, g.GetCellRect(top, 0).top, area.right, g.GetCellRect(bottom, 0).bottom};
          dc.FillRectangle(band.Intersect(clip), style.highlight);
        }
      }
    }
    KelPen grid = SolidPen(style.printing ? kBlack : GridPaintStyle::kGridLine);
    if (!style.gridLines) grid = style.printing ? KelPen{KelPenStyle::None, 0, kBlack} : SolidPen(kWhite);
    const KelPen border = SolidPen(kBlack);
    for (auto r = dataRow; r != m_rows.end(); ++r) {
      const bool aboveFooter = g.FooterRows() > 0 && *r == g.FirstFooterRow() - 1;
      if (!aboveFooter && grid.style == KelPenStyle::None) continue;
      const int y = g.GetCellRect(*r, 0).bottom - 1;
      UsePen(dc, aboveFooter ? border : grid);
      dc.DrawLine({area.left, y}, {area.right, y});
    }
    for (auto p = dataPos; p != m_positions.end(); ++p) {
      const bool lastFixed = *p == g.FixedColumns() - 1;
      if (!lastFixed && grid.style == KelPenStyle::None) continue;
      const int x = g.GetCellRect(0, *p).right - 1;
      UsePen(dc, lastFixed ? border : grid);
      dc.DrawLine({x, area.top}, {x, area.bottom});
    }
  }

  // The heading row and the row-number column.
  if (m_rows.front() == 0)
    for (int pos : m_positions) DrawHeaderCell(dc, g, content, style, 0, pos);
  if (m_positions.front() == 0)
    for (int row : m_rows)
      if (row > 0) DrawHeaderCell(dc, g, content, style, row, 0);

  // The texts of the data cells.
  if (dataRow != m_rows.end() && dataPos != m_positions.end())
    for (auto r = dataRow; r != m_rows.end(); ++r)
      for (auto p = dataPos; p != m_positions.end(); ++p) DrawCellText(dc, g, content, style, *r, *p);
  if (style.feedback && !style.printing) dc.FillRectangle(*style.feedback, kBlack);
}

void CGridPainter::DrawHeaderCell(IKelDC& dc, const CGridGeometry& g, IGridContent& content,
                                  const GridPaintStyle& style, int row, int pos) {
  const KelRect r = g.GetCellRect(row, pos);
  if (r.IsEmpty()) return;
  const bool selected = !style.printing && style.selection.Contains(row, pos);
  dc.FillRectangle({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                   selected ? style.highlight : (style.printing ? kPrintHeader : style.buttonFace));
  UsePen(dc, SolidPen(kBlack));
  dc.DrawLine({r.left, r.bottom - 1}, {r.right, r.bottom - 1});
  dc.DrawLine({r.right - 1, r.top}, {r.right - 1, r.bottom});
  UsePen(dc, SolidPen(kWhite));
  dc.DrawLine({r.left, r.top}, {r.right - 1, r.top});
  dc.DrawLine({r.left, r.top}, {r.left, r.bottom - 1});
  if (row == 0 && pos == 0) return;
  const std::string text = row == 0 ? content.GetHeading(pos) : content.GetRowTitle(row);
  if (text.empty()) return;
  const int left = r.left + CGridGeometry::kTextMargin;
  const int right = r.right - CGridGeometry::kTextMargin;
  const int width = TextWidth(dc, style, true, text);
  const bool fits = width <= right - left;
  UseTextColor(dc, selected ? style.highlightText : kBlack);
  // A heading that fits is centred; one that does not starts at the margin.
  const int x = fits ? left + (right - left - width) / 2 : left;
  DrawClippedText(dc, r, x, r.top + m_ascent[1], text, fits && r.Height() > m_ascent[1]);
}

void CGridPainter::DrawCellText(IKelDC& dc, const CGridGeometry& g, IGridContent& content,
                                const GridPaintStyle& style, int row, int pos) {
  if (!style.printing && row == style.editorRow && pos == style.editorPos) return;
  const std::string text = content.GetDisplayText(row, pos);
  if (text.empty()) return;
  const KelRect r = g.GetCellRect(row, pos);
  const int left = r.left + CGridGeometry::kTextMargin;
  const int right = r.right - CGridGeometry::kTextMargin;
  const bool bold = content.UseBoldFont(row, pos);
  const int width = TextWidth(dc, style, bold, text);
  const bool fits = width <= right - left;
  KelColor color = style.printing || g.IsFooterRow(row) ? kBlack : GridPaintStyle::kDataText;
  if (!style.printing && style.selection.Contains(row, pos)) color = style.highlightText;
  UseTextColor(dc, color);
  const int x = content.IsRightAligned(pos) ? right - width : left;
  const int ascent = m_ascent[bold ? 1 : 0];
  DrawClippedText(dc, r, x, r.top + ascent, text, fits && r.Height() > ascent);
}
