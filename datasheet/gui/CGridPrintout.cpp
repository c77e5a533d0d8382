// Pages of a printed datasheet.  The layout is computed in printer pixels;
// print preview hands a DC smaller than the printer's page, so the drawing
// is scaled by the DC's size over the page's.
#include "datasheet/gui/CGridPrintout.h"

#include <algorithm>

#include <wx/datetime.h>

#include "datasheet/gui/CGridView.h"
#include "platform/MulDiv.h"
#include "shell/widgets/CWxDC.h"

CGridPrintout::CGridPrintout(CGridView& view, const wxString& title) : wxPrintout(title), m_view(view) {}

void CGridPrintout::PrinterArea(int& ppiX, int& ppiY, int& width, int& height) {
  GetPPIPrinter(&ppiX, &ppiY);
  if (ppiX <= 0 || ppiY <= 0) ppiX = ppiY = 72;
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  if (pageW <= 0 || pageH <= 0) {
    pageW = ppiX * 17 / 2;  // 8.5 x 11 inches
    pageH = ppiY * 11;
  }
  width = std::max(1, pageW - 2 * ppiX);
  height = std::max(1, pageH - 2 * ppiY);
}

void CGridPrintout::OnPreparePrinting() {
  int ppiX = 0, ppiY = 0, width = 0, height = 0;
  PrinterArea(ppiX, ppiY, width, height);
  m_layout.Compute(m_view.Geometry(), ppiX, ppiY, width, height);
}

bool CGridPrintout::HasPage(int page) { return page >= 1 && page <= m_layout.PageCount(); }

void CGridPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = std::max(1, m_layout.PageCount());
  *pageFrom = 1;
  *pageTo = *maxPage;
}

bool CGridPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || !HasPage(page)) return false;
  int ppiX = 0, ppiY = 0, width = 0, height = 0;
  PrinterArea(ppiX, ppiY, width, height);
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  int dcW = pageW, dcH = pageH;
  dc->GetSize(&dcW, &dcH);
  // A DC that does not know its size (one over a graphics context) is
  // taken as the page itself.
  if (dcW <= 0 || dcH <= 0) {
    dcW = pageW;
    dcH = pageH;
  }
  auto toDc = [](int value, int dcSize, int pageSize) { return pageSize > 0 ? MulDiv(value, dcSize, pageSize) : value; };
  // The paper's rectangle is given relative to the printable area: the
  // margin is measured from the paper's edge.
  const wxRect paper = GetPaperRectPixels();
  const KelPoint origin{toDc(ppiX + paper.x, dcW, pageW), toDc(ppiY + paper.y, dcH, pageH)};
  CWxDC kel(*dc);
  m_view.PrintPage(kel, m_layout, page, toDc(ppiX, dcW, pageW), toDc(ppiY, dcH, pageH), origin);
  DrawHeading(*dc, page, toDc(ppiX, dcW, pageW), toDc(ppiY, dcH, pageH),
              {toDc(paper.x, dcW, pageW), toDc(paper.y, dcH, pageH)}, toDc(paper.width, dcW, pageW));
  return true;
}

std::string CGridPrintout::PageLabel(int page, int count) {
  return "Page " + std::to_string(page) + " of " + std::to_string(count);
}

void CGridPrintout::DrawHeading(wxDC& dc, int page, int ppiX, int ppiY, KelPoint paperOrigin, int paperWidth) {
  if (ppiX <= 0 || ppiY <= 0) return;
  // Logical units of 1/300 inch from the paper's corner; the heading's
  // baseline half an inch down, inside the one-inch margin.
  CWxDC kel(dc);
  CPageMapping mapping = CPageMapping::ForDevicePixelsPerInch(ppiX, ppiY);
  mapping.viewportOrigin = paperOrigin;
  kel.SaveState();
  kel.SetMapping(mapping);
  kel.SetFont(KelFont{"Arial", 90});
  kel.SetTextColor({0, 0, 0});
  constexpr int kInch = CPageMapping::kLogicalUnitsPerInch;
  const int right = MulDiv(paperWidth, kInch, ppiX) - kInch;
  const int baseline = kInch / 2;
  std::string left = m_view.PrintTitle();
  if (const std::string client = m_view.PrintClientName(); !client.empty()) left += " - " + client;
  const std::string date = wxDateTime::Today().Format("%m/%d/%Y").ToStdString();
  const std::string label = date + "    " + PageLabel(page, m_layout.PageCount());
  kel.DrawText({kInch, baseline}, left);
  kel.DrawText({right - kel.GetTextExtent(label).width, baseline}, label);
  kel.RestoreState();
}
