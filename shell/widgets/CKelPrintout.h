// Printing of page-shaped views through wxPrintout: each page of the view's
// geometry is drawn by the caller's callback in logical units on the paper
// chosen for the printer, with the page's origin at the margin less the
// printer's unprintable edge, clipped to the page. A page wider or taller
// than the paper's printable area is scaled down to fit it; a view whose
// pages follow the paper (text that wraps) lays them out for that area.
#pragma once
#include <functional>

#include <wx/print.h>

#include "platform/CPageGeometry.h"
#include "platform/IKelDC.h"

class CKelPrintout : public wxPrintout {
 public:
  // Draws page `pageIndex` (from 0) of the view; the surface already has the
  // page's mapping and clip.
  using PageDrawer = std::function<void(IKelDC& dc, int pageIndex)>;
  // The pages for a printable area (paper less the margins, logical units).
  using PageLayout = std::function<CPageGeometry(KelSize printable)>;

  static constexpr int kDefaultMargin = 225;  // 0.75 inch

  CKelPrintout(const wxString& title, const CPageGeometry& geometry, PageDrawer drawPage, int marginLogical = kDefaultMargin);
  CKelPrintout(const wxString& title, PageLayout layout, PageDrawer drawPage, int marginLogical = kDefaultMargin);

  // Lays the pages out for the printer's paper, known only now.
  void OnPreparePrinting() override;
  // Pages count from 1, as wxWidgets counts them.
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

  // The printer's paper less the margins, in logical units; Letter until the
  // printer is known.
  KelSize PrintableArea();
  // The mapping page `page` (from 1) is drawn with on the printout's DC; the
  // DC may be smaller than the printer's page (print preview), which scales
  // the printer's resolution and offset alike.
  CPageMapping PageMapping(int page);

 private:
  PageLayout m_layout;
  CPageGeometry m_geometry;
  PageDrawer m_drawPage;
  int m_margin;
};
