// The formatted-text view on the page view: sections placed by
// CLineSections, laid out by the markup model through the surface's own text
// measurement, and printed through a printout of the paginated pages.
#include "shell/CLineView.h"

#include <algorithm>
#include <memory>

#include "platform/MulDiv.h"
#include "shell/CKelPrintout.h"
#include "shell/core/CLineMarkup.h"

CLineView::CLineView(wxWindow* parent, wxWindowID id) : CPageView(parent, id) {}

void CLineView::SetTitle(std::string text, int width, int height) {
  m_sections.SetTitle(std::move(text), width, height);
  Relayout();
}

void CLineView::SetHeader(std::string text, int width, int height) {
  m_sections.SetHeader(std::move(text), width, height);
  Relayout();
}

void CLineView::SetFooter(std::string text, int width, int height) {
  m_sections.SetFooter(std::move(text), width, height);
  Relayout();
}

void CLineView::SetClosing(std::string text, int width, int height) {
  m_sections.SetClosing(std::move(text), width, height);
  Relayout();
}

void CLineView::AddBodyLines(const std::string& text, int width, int totalHeight, int lineHeight) {
  m_sections.AddBodyLines(text, width, totalHeight, lineHeight);
  Relayout();
}

void CLineView::SetBodyLineText(std::size_t index, std::string text) {
  m_sections.SetBodyLineText(index, std::move(text));
  for (const PlacedSection& placed : m_sections.ScreenLayout()) {
    if (placed.kind != LineSectionKind::Body || placed.index != index) continue;
    const KelRect device = ScreenMapping().ToDevice(placed.rect);
    if (device.top < GetClientSize().y) RefreshRect(wxRect(device.left, device.top, device.Width() + 1, device.Height() + 1), false);
  }
}

void CLineView::ClearSections() {
  m_sections.Clear();
  Relayout();
}

void CLineView::Rebuild() {
  // A build may calculate values whose change asks for another build: that
  // one runs after this one, from scratch, instead of inside it (where it
  // would add a second copy of the body over half-made sums).
  if (m_building) {
    m_rebuildAgain = true;
    return;
  }
  m_building = true;
  struct EndBuild {
    bool& building;
    ~EndBuild() { building = false; }
  } endBuild{m_building};
  for (int pass = 0; pass < kMaxBuildPasses; ++pass) {
    m_rebuildAgain = false;
    m_sections.Clear();
    BuildLines();
    if (!m_rebuildAgain) break;
  }
  Relayout();
}

void CLineView::Relayout() { SetPageSize(Geometry().PageWidth(), 0); }

void CLineView::SetPageSize(int width, int /*height*/) { CPageView::SetPageSize(width, m_sections.ScreenPageHeight()); }

std::vector<std::uint16_t> CLineView::Paginate(int printableHeight) const { return m_sections.Paginate(printableHeight); }

void CLineView::DrawMarkupLine(IKelDC& dc, int x, int y, const CLineSection& section) {
  CDCMarkupMeasurer measure(dc);
  dc.SaveState();
  const std::vector<MarkupItem> items = LayoutMarkupLine(section.text, x, y, section.width, section.height, measure);
  DrawMarkupItems(dc, items);
  dc.RestoreState();
}

void CLineView::DrawContent(IKelDC& dc, bool printing) {
  if (printing) return;  // printed pages come from the printout
  const KelRect clip = dc.GetClipBox();
  for (const PlacedSection& placed : m_sections.ScreenLayout()) {
    if (placed.rect.Intersect(clip).IsEmpty()) continue;
    DrawMarkupLine(dc, placed.rect.left, placed.rect.top, m_sections.Section(placed.kind, placed.index));
  }
}

std::unique_ptr<wxPrintout> CLineView::CreatePrintout(const wxString& title) {
  // The lines keep their width; on narrower paper the page is scaled down
  // to it, and is as much taller as the scale gives room for.
  struct Pages {
    std::vector<std::uint16_t> starts;
    int height = kPrintableHeight;
  };
  auto pages = std::make_shared<Pages>();
  auto layout = [this, pages](KelSize printable) {
    // A quarter inch more at the bottom than the printout's margin.
    const int height = std::max(kPrintableHeight / 4, printable.height - 75);
    pages->height = printable.width >= kPrintableWidth ? height : MulDiv(height, kPrintableWidth, printable.width);
    pages->starts = Paginate(pages->height);
    CPageGeometry geometry;
    geometry.SetPageSize(kPrintableWidth, pages->height);
    geometry.SetPageCount(static_cast<int>(pages->starts.size()));
    geometry.UpdateLayout();
    return geometry;
  };
  return std::make_unique<CKelPrintout>(title, CKelPrintout::PageLayout(layout), [this, pages](IKelDC& dc, int page) {
    if (page < 0 || static_cast<std::size_t>(page) >= pages->starts.size()) return;
    const int top = page * pages->height;  // the printout's origin of this page
    for (const PlacedSection& placed : m_sections.PrintLayout(pages->starts, static_cast<std::size_t>(page), pages->height))
      DrawMarkupLine(dc, placed.rect.left, top + placed.rect.top, m_sections.Section(placed.kind, placed.index));
  });
}
