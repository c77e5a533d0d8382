// A datasheet printed through wxPrintout: the pages of a CGridPrintLayout
// computed from the printer's resolution and paper (one inch of margin all
// round), each drawn by the grid view's own painter with the header row on
// top and the frozen columns at the left.
#pragma once
#include <wx/print.h>

#include <string>

#include "datasheet/CGridPrintLayout.h"
#include "platform/KelGeometry.h"

class CGridView;

class CGridPrintout : public wxPrintout {
 public:
  CGridPrintout(CGridView& view, const wxString& title);
  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;
  // The layout is kept to the end: print preview ends a printing after
  // every page it renders and then asks for another page of the same layout.

  // The heading in the top margin names the view's title and client, the
  // date and the page ("Page N of M").
  static std::string PageLabel(int page, int count);
  const CGridPrintLayout& Layout() const { return m_layout; }

 private:
  // The printer's pixels per inch and the printable area (paper less one
  // inch each side) in printer pixels.
  void PrinterArea(int& ppiX, int& ppiY, int& width, int& height);
  void DrawHeading(wxDC& dc, int page, int ppiX, int ppiY, KelPoint paperOrigin, int paperWidth);

  CGridView& m_view;
  CGridPrintLayout m_layout;
};
