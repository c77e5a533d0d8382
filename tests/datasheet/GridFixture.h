// The grid the datasheet's headless tests measure against.  At 72 pixels
// per inch a width of 1000/720 inch is 100 pixels: column 0 is 30 pixels,
// columns 1..6 are 100; a 12-pixel header and 20-pixel rows (row r's top at
// 12 + 20 (r - 1) unscrolled); the window is 330 x 212 by default, the row-
// number column and three data columns, ten rows a page.  50 data rows, the
// last a footer row, unless asked otherwise.
#pragma once
#include "datasheet/CGridGeometry.h"
#include "datasheet/CGridLayout.h"

struct TestGrid {
  CGridLayout layout;
  CGridGeometry geometry{layout};

  explicit TestGrid(int dataRows = 50, int footerRows = 1, int clientWidth = 330) {
    layout.SetColumnCount(7);
    for (int i = 0; i < 7; ++i) {
      const WORD width = i == 0 ? 300 : 1000;
      layout.SetDefaultWidth(i, width);
      layout.SetWidth(i, width);
    }
    geometry.SetPixelsPerInch(72, 72);
    geometry.SetHeights(110, 200);
    geometry.SetGridSize(dataRows, 6, footerRows);
    geometry.SetClientSize(clientWidth, 212);
  }
};
