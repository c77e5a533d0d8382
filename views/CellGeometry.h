// Geometry of the cell editor in pixels, without a window: how much larger
// than the text the cell is, where its edit and drop button lie, and where its
// drop-down list goes on the screen.  Rectangles are left/top/width/height.
#pragma once

struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const CellRect&) const = default;
};

// Frame styles of a cell: none, a thick frame (read-only fields), a thin frame
// with a shadow.
enum { CELL_FRAME_NONE = 0, CELL_FRAME_THICK = 1, CELL_FRAME_SHADOW = 2 };
constexpr int CELL_SHADOW = 4;

int CellShadowSize(int frameStyle);

// The cell rectangle around a text rectangle; withButton: the field's choice
// list has codes, so the drop button (buttonWidth wide) is added on the right.
CellRect InflateCellRect(int frameStyle, CellRect text, bool withButton, int buttonWidth);

struct CellLayout {
  CellRect button;  // empty while the cell has no list
  CellRect edit;
};
CellLayout LayoutCell(CellRect client, int frameStyle, bool hasList, int buttonWidth, int textMargin);

struct GridListPlacement {
  CellRect rect;
  int visibleRows = 0;
};
// cell: the cell on the screen less its shadow; screen: the display; the list
// needs frameWidth and frameHeight beyond its rows (border, scroll bar).
GridListPlacement PlaceGridList(CellRect cell, CellRect screen, int itemCount, int itemHeight, int widestItem,
                                int frameWidth, int frameHeight);
