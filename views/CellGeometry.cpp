// Cell frame, edit and drop-button layout, and drop-down list placement: the
// list goes below the cell when all rows fit, else above, else on the roomier
// side with as many whole rows as fit.
#include "views/CellGeometry.h"

#include <algorithm>

// Works out rectangles by plain arithmetic and keeps no state. InflateCellRect grows a text
// rectangle by its frame and shadow, and LayoutCell takes the same margins off again, so the two
// must change together. PlaceGridList settles the side and height of the list first, then its
// horizontal place.
int CellShadowSize(int frameStyle) { return frameStyle == CELL_FRAME_SHADOW ? CELL_SHADOW : 0; }

CellRect InflateCellRect(int frameStyle, CellRect text, bool withButton, int buttonWidth) {
  switch (frameStyle) {
    case CELL_FRAME_THICK: return {text.x - 3, text.y - 3, text.width + 6, text.height + 6};
    case CELL_FRAME_SHADOW: {
      // Text of 100 by 20 at (10, 10) becomes 106 by 26 at (9, 9): one pixel of frame on each
      // side, and the shadow at the right and bottom only.
      CellRect r{text.x - 1, text.y - 1, text.width + 2 + CELL_SHADOW, text.height + 2 + CELL_SHADOW};
      if (withButton) r.width += buttonWidth;
      return r;
    }
    default: return text;
  }
}

CellLayout LayoutCell(CellRect client, int frameStyle, bool hasList, int buttonWidth, int textMargin) {
  int shadow = CellShadowSize(frameStyle);
  CellLayout layout;
  if (hasList)
    layout.button = {client.Right() - shadow - buttonWidth, client.y, buttonWidth, client.height - shadow};
  int inset = frameStyle == CELL_FRAME_THICK ? 3 : frameStyle == CELL_FRAME_SHADOW ? 1 : 0;
  CellRect edit{client.x + inset, client.y + inset, client.width - 2 * inset - shadow,
                client.height - 2 * inset - shadow};
  if (hasList) edit.width -= buttonWidth;
  edit.x += textMargin;
  edit.width -= textMargin;
  edit.width = std::max(edit.width, 0);
  edit.height = std::max(edit.height, 0);
  layout.edit = edit;
  return layout;
}

GridListPlacement PlaceGridList(CellRect cell, CellRect screen, int itemCount, int itemHeight, int widestItem,
                                int frameWidth, int frameHeight) {
  GridListPlacement p;
  // Keeps the row count below from dividing by zero.
  itemHeight = std::max(itemHeight, 1);
  int below = screen.Bottom() - cell.Bottom();
  int above = cell.y - screen.y;
  int full = itemCount * itemHeight + frameHeight;
  int height = full;
  bool downwards = true;
  p.visibleRows = itemCount;
  if (full > below) {
    if (full <= above) {
      downwards = false;
    } else {
      downwards = below >= above;
      int room = downwards ? below : above;
      // With 100 pixels of room, a frame of 4 and rows of 15, 6 rows fit and the height becomes
      // 94.
      p.visibleRows = (room - frameHeight) / itemHeight;
      if (p.visibleRows < 1) {
        p.visibleRows = 1;
        // Not even one row fits, so the list takes all the room there is.
        height = room;
      } else {
        height = p.visibleRows * itemHeight + frameHeight;
      }
    }
  }
  p.rect.height = height;
  p.rect.y = downwards ? cell.Bottom() : cell.y - height;
  int width = std::min(std::max(cell.width, widestItem + frameWidth), screen.width);
  int x = std::max(cell.x, screen.x);
  // The width is already capped at the screen's, so this shift cannot pass the left edge.
  if (x + width > screen.Right()) x = screen.Right() - width;
  p.rect.x = x;
  p.rect.width = width;
  return p;
}
