// Printing of page-shaped views through wxPrintout.
#include "shell/widgets/CKelPrintout.h"

#include <algorithm>
#include <utility>

#include "platform/MulDiv.h"
#include "shell/widgets/CWxDC.h"

CKelPrintout::CKelPrintout(const wxString& title, const CPageGeometry& geometry, PageDrawer drawPage, int marginLogical)
    : CKelPrintout(title, [geometry](KelSize) { return geometry; }, std::move(drawPage), marginLogical) {}

CKelPrintout::CKelPrintout(const wxString& title, PageLayout layout, PageDrawer drawPage, int marginLogical)
    : wxPrintout(title), m_layout(std::move(layout)), m_drawPage(std::move(drawPage)), m_margin(marginLogical) {
  m_geometry = m_layout(PrintableArea());
}

KelSize CKelPrintout::PrintableArea() {
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  const KelSize paper = CPageGeometry::PaperSize(pageW, pageH, ppiX, ppiY);
  return {std::max(CPageGeometry::kUnitsPerInch, paper.width - 2 * m_margin),
          std::max(CPageGeometry::kUnitsPerInch, paper.height - 2 * m_margin)};
}

void CKelPrintout::OnPreparePrinting() { m_geometry = m_layout(PrintableArea()); }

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
  // One scale for both directions keeps the page's shape: the smaller of
  // the printable area over the page in width and in height, never above 1.
  const KelSize area = PrintableArea();
  int num = 1, den = 1;
  const int pageWidth = std::max(1, m_geometry.DisplayedPageWidth());
  const int pageHeight = std::max(1, m_geometry.DisplayedPageHeight());
  if (area.width < pageWidth) num = area.width, den = pageWidth;
  if (area.height < pageHeight && static_cast<long long>(area.height) * den < static_cast<long long>(num) * pageHeight)
    num = area.height, den = pageHeight;
  const int scaledX = toDc(MulDiv(ppiX, num, den), dcW, pageW);
  const int scaledY = toDc(MulDiv(ppiY, num, den), dcH, pageH);
  // The margin stays the paper's: it is measured at the printer's own scale.
  const wxRect paper = GetPaperRectPixels();  // relative to the printable area: its origin is minus the offset
  const KelPoint margin{toDc(MulDiv(m_margin, ppiX, CPageGeometry::kUnitsPerInch), dcW, pageW),
                        toDc(MulDiv(m_margin, ppiY, CPageGeometry::kUnitsPerInch), dcH, pageH)};
  const KelPoint offset{toDc(-paper.x, dcW, pageW) - margin.x, toDc(-paper.y, dcH, pageH) - margin.y};
  return m_geometry.PrintMapping(page - 1, scaledX, scaledY, 0, offset);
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
