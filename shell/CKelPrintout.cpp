// Printing of page-shaped views through wxPrintout.
#include "shell/CKelPrintout.h"

#include <utility>

#include "platform/MulDiv.h"
#include "shell/CWxDC.h"

CKelPrintout::CKelPrintout(const wxString& title, const CPageGeometry& geometry, PageDrawer drawPage, int marginLogical)
    : wxPrintout(title), m_geometry(geometry), m_drawPage(std::move(drawPage)), m_margin(marginLogical) {}

bool CKelPrintout::HasPage(int page) { return page >= 1 && page <= m_geometry.PageCount(); }

void CKelPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = m_geometry.PageCount();
  *pageFrom = 1;
  *pageTo = m_geometry.PageCount();
}

CPageMapping CKelPrintout::PageMapping(int page) {
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  int dcW = pageW, dcH = pageH;
  if (wxDC* dc = GetDC()) dc->GetSize(&dcW, &dcH);
  // A surface that cannot tell its size (a PDF page) is the printer's page.
  if (dcW <= 0 || dcH <= 0) dcW = pageW, dcH = pageH;
  // Printer pixels to the DC's pixels: 1 when printing, smaller in preview.
  auto toDc = [](int value, int dcSize, int pageSize) { return pageSize > 0 ? MulDiv(value, dcSize, pageSize) : value; };
  wxRect paper = GetPaperRectPixels();  // relative to the printable area: its origin is minus the offset
  KelPoint offset{toDc(-paper.x, dcW, pageW), toDc(-paper.y, dcH, pageH)};
  return m_geometry.PrintMapping(page - 1, toDc(ppiX, dcW, pageW), toDc(ppiY, dcH, pageH), m_margin, offset);
}

bool CKelPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || !HasPage(page)) return false;
  CPageMapping mapping = PageMapping(page);
  CWxDC kel(*dc);
  kel.SetMapping(mapping);
  kel.IntersectClipRect(m_geometry.PrintClip(page - 1, mapping.viewportExtent.width, mapping.viewportExtent.height));
  if (m_drawPage) m_drawPage(kel, page - 1);
  return true;
}
