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

bool CGridPainter::IsSelected(const GridSelection& s, int row, int pos) {
  if (s.IsEmpty()) return false;
  if (s.IsColumns()) return pos >= s.FirstColumn() && pos <= s.LastColumn() && pos > 0;
  return row >= s.FirstRow() && row <= s.LastRow() && row > 0;
}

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
  m_pen.reset();  // restoring the state set the saved pen and font again
  m_font = -1;
}

void CGridPainter::Paint(IKelDC& dc, const CGridGeometry& g, IGridContent& content, const GridPaintStyle& style,
                         const KelRect& clip) {
  m_pen.reset();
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
  const GridHit first = g.HitTestCell(std::max(0, clip.left), std::max(0, clip.top));
  const GridHit last = g.HitTestCell(clip.right - 1, clip.bottom - 1);
  const int lastRow = std::min(last.row, g.RowCount() - 1);
  const int lastPos = std::min(last.pos, g.ColumnCount() - 1);
  for (int row = std::max(0, first.row); row <= lastRow; ++row) {
    if (!g.IsRowShown(row)) row = g.FirstScrollRow();
    if (row > lastRow) break;
    for (int pos = std::max(0, first.pos); pos <= lastPos; ++pos) {
      if (!g.IsColumnShown(pos)) pos = g.FirstScrollColumn();
      if (pos > lastPos) break;
      const KelRect r = g.GetCellRect(row, pos);
      if (!r.IsEmpty()) DrawCell(dc, g, content, style, row, pos, r);
    }
  }
  if (style.feedback && !style.printing) dc.FillRectangle(*style.feedback, kBlack);
}

void CGridPainter::DrawCell(IKelDC& dc, const CGridGeometry& g, IGridContent& content, const GridPaintStyle& style,
                            int row, int pos, const KelRect& r) {
  const bool header = row == 0 || pos == 0;
  const bool selected = !style.printing && IsSelected(style.selection, row, pos);
  const KelPen border = SolidPen(kBlack);
  KelPen grid = SolidPen(style.printing ? kBlack : GridPaintStyle::kGridLine);
  if (!style.gridLines) grid = style.printing ? KelPen{KelPenStyle::None, 0, kBlack} : SolidPen(kWhite);

  if (header) {
    dc.FillRectangle({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                     selected ? style.highlight : (style.printing ? kPrintHeader : style.buttonFace));
  } else if (!style.printing) {
    dc.FillRectangle({r.left, r.top, r.right - 1, r.bottom - 1}, selected ? style.highlight : kWhite);
  }
  const bool aboveFooter = g.FooterRows() > 0 && row == g.FirstFooterRow() - 1;
  UsePen(dc, header || aboveFooter ? border : grid);
  dc.DrawLine({r.left, r.bottom - 1}, {r.right, r.bottom - 1});
  UsePen(dc, header || pos == g.FixedColumns() - 1 ? border : grid);
  dc.DrawLine({r.right - 1, r.top}, {r.right - 1, r.bottom});
  if (header) {
    UsePen(dc, SolidPen(kWhite));
    dc.DrawLine({r.left, r.top}, {r.right - 1, r.top});
    dc.DrawLine({r.left, r.top}, {r.left, r.bottom - 1});
  }

  const int left = r.left + CGridGeometry::kTextMargin;
  const int right = r.right - CGridGeometry::kTextMargin;
  if (header) {
    if (row == 0 && pos == 0) return;
    const std::string text = row == 0 ? content.GetHeading(pos) : content.GetRowTitle(row);
    if (text.empty()) return;
    const int width = TextWidth(dc, style, true, text);
    const bool fits = width <= right - left;
    dc.SetTextColor(selected ? style.highlightText : kBlack);
    const int x = fits ? left + (right - left - width) / 2 : left;
    DrawClippedText(dc, r, x, r.top + m_ascent[1], text, fits && r.Height() > m_ascent[1]);
    return;
  }
  if (!style.printing && row == style.editorRow && pos == style.editorPos) return;
  const std::string text = content.GetDisplayText(row, pos);
  if (text.empty()) return;
  const bool bold = content.UseBoldFont(row, pos);
  const int width = TextWidth(dc, style, bold, text);
  const bool fits = width <= right - left;
  KelColor color = style.printing || g.IsFooterRow(row) ? kBlack : GridPaintStyle::kDataText;
  if (selected) color = style.highlightText;
  dc.SetTextColor(color);
  const int x = content.IsRightAligned(pos) ? right - width : left;
  const int ascent = m_ascent[bold ? 1 : 0];
  DrawClippedText(dc, r, x, r.top + ascent, text, fits && r.Height() > ascent);
}
