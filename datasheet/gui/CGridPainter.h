// Draws a datasheet grid through the page views' drawing interface, in
// pixels (identity mapping), so one painter serves the window, a memory
// bitmap and the printer.  Only the cells that meet the clip box are drawn;
// the selection and a drag's feedback rectangle are drawn from state.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "datasheet/CGridGeometry.h"
#include "platform/IKelDC.h"

// What the painter reads of the grid's content.
class IGridContent {
 public:
  virtual ~IGridContent() = default;
  virtual std::string GetDisplayText(int row, int pos) = 0;
  virtual std::string GetRowTitle(int row) = 0;
  virtual std::string GetHeading(int pos) = 0;
  virtual bool IsRightAligned(int pos) = 0;
  // The cell's font is the bold one.
  virtual bool UseBoldFont(int /*row*/, int /*pos*/) { return false; }
};

struct GridPaintStyle {
  static constexpr KelColor kDataText{0, 0, 255};
  static constexpr KelColor kGridLine{192, 192, 192};

  bool printing = false;
  bool gridLines = true;
  KelFont font;
  KelFont boldFont;
  KelColor buttonFace{212, 208, 200};
  KelColor buttonShadow{128, 128, 128};
  KelColor highlight{49, 106, 197};
  KelColor highlightText{255, 255, 255};
  // The cell under the open editor: not drawn on screen (the editor covers it).
  int editorRow = -1;
  int editorPos = -1;
  GridSelection selection;
  std::optional<KelRect> feedback;
};

class CGridPainter {
 public:
  // Forget the measured character widths (after a font change or on
  // another device).
  void ResetWidths() { m_measured = {false, false}; }

  void Paint(IKelDC& dc, const CGridGeometry& geometry, IGridContent& content, const GridPaintStyle& style,
             const KelRect& clip);

  // The text width with the measured widths of the font (bold or not).
  int TextWidth(IKelDC& dc, const GridPaintStyle& style, bool bold, const std::string& text);

 private:
  void DrawHeaderCell(IKelDC& dc, const CGridGeometry& geometry, IGridContent& content, const GridPaintStyle& style,
                      int row, int pos);
  void DrawCellText(IKelDC& dc, const CGridGeometry& geometry, IGridContent& content, const GridPaintStyle& style,
                    int row, int pos);
  void UsePen(IKelDC& dc, const KelPen& pen);
  void UseFont(IKelDC& dc, const GridPaintStyle& style, bool bold);
  void UseTextColor(IKelDC& dc, KelColor color);
  void DrawClippedText(IKelDC& dc, const KelRect& cell, int x, int baseline, const std::string& text, bool fits);

  std::array<bool, 2> m_measured{false, false};
  std::array<std::array<int, 256>, 2> m_widths{};
  std::array<int, 2> m_ascent{};
  // Per paint: the pen and font last set (-1 = none yet).
  std::optional<KelPen> m_pen;
  std::optional<KelColor> m_textColor;
  int m_font = -1;
  std::vector<int> m_rows;       // of the current paint
  std::vector<int> m_positions;
};
