// Paginating and printing word-wrapped lines.
#include "shell/CTextPrintout.h"

#include <algorithm>

#include <wx/dc.h>

#include "shell/widgets/WxText.h"

namespace {

class CTextPrintout : public wxPrintout {
 public:
  CTextPrintout(const std::string& title, std::vector<std::string> lines)
      : wxPrintout(ToWx(title)), m_lines(std::move(lines)) {}

  void OnPreparePrinting() override {
    m_pages.clear();
    wxDC* dc = PrepareDC();
    if (!dc) return;
    int y = 0;
    std::vector<std::size_t> page;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      const int height = static_cast<int>(Wrap(*dc, m_lines[i]).size()) * m_lineHeight + m_lineHeight / 2;
      if (!page.empty() && y + height > m_area.height) {
        m_pages.push_back(std::move(page));
        page.clear();
        y = 0;
      }
      page.push_back(i);
      y += height;
    }
    if (!page.empty()) m_pages.push_back(std::move(page));
  }

  bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(m_pages.size()); }

  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = static_cast<int>(m_pages.size());
  }

  bool OnPrintPage(int page) override {
    if (!HasPage(page)) return false;
    wxDC* dc = PrepareDC();
    if (!dc) return false;
    int y = m_area.y;
    for (std::size_t index : m_pages[static_cast<std::size_t>(page - 1)]) {
      for (const wxString& row : Wrap(*dc, m_lines[index])) {
        dc->DrawText(row, m_area.x, y);
        y += m_lineHeight;
      }
      y += m_lineHeight / 2;
    }
    return true;
  }

 private:
  // Draws in the DC's own pixels: the printer's page scaled to the DC (1
  // when printing, smaller in preview); measures the text area.
  wxDC* PrepareDC() {
    wxDC* dc = GetDC();
    if (!dc) return nullptr;
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0 || ppiY <= 0) ppiX = ppiY = 72;
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    if (pageW <= 0 || pageH <= 0) pageW = ppiX * 17 / 2, pageH = ppiY * 11;
    int dcW = pageW, dcH = pageH;
    dc->GetSize(&dcW, &dcH);
    if (dcW <= 0 || dcH <= 0) dcW = pageW, dcH = pageH;
    const double scale = pageW > 0 && dcW > 0 ? static_cast<double>(dcW) / pageW : 1.0;
    dc->SetUserScale(scale, scale);
    const wxRect paper = GetPaperRectPixels();
    dc->SetDeviceOrigin(0, 0);
    // One inch from the paper's edge, less the unprintable edge.
    m_area = wxRect(ppiX + paper.x, ppiY + paper.y, std::max(ppiX, pageW - 2 * ppiX), std::max(ppiY, pageH - 2 * ppiY));
    wxFont font(wxFontInfo().FaceName("Liberation Sans"));
    // Ten points at the printer's resolution, whatever the DC's own.
    const int dcPpi = std::max(1, dc->GetPPI().y);
    font.SetFractionalPointSize(10.0 * ppiY / dcPpi);
    dc->SetFont(font);
    m_lineHeight = std::max(1, dc->GetCharHeight());
    return dc;
  }

  std::vector<wxString> Wrap(wxDC& dc, const std::string& text) const {
    std::vector<wxString> rows;
    wxString row;
    for (const wxString& word : wxSplit(ToWx(text), ' ', '\0')) {
      wxString candidate = row.empty() ? word : row + " " + word;
      if (!row.empty() && dc.GetTextExtent(candidate).GetWidth() > m_area.width) {
        rows.push_back(row);
        row = word;
      } else {
        row = candidate;
      }
    }
    rows.push_back(row);
    return rows;
  }

  std::vector<std::string> m_lines;
  std::vector<std::vector<std::size_t>> m_pages;
  wxRect m_area;
  int m_lineHeight = 1;
};

}  // namespace

std::unique_ptr<wxPrintout> CreateTextPrintout(const std::string& title, std::vector<std::string> lines) {
  return std::make_unique<CTextPrintout>(title, std::move(lines));
}
