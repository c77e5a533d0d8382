// The formatted-text view on the page view: sections placed by
// CLineSections, laid out by the markup model through the surface's own text
// measurement, and printed through a printout of the paginated pages.
#include "shell/widgets/CLineView.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/MulDiv.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/widgets/CKelPrintout.h"
#include "shell/widgets/CWxDC.h"
#include "shell/widgets/WxText.h"
#include "views/CLineMarkup.h"

CLineView::CLineView(wxWindow* parent, wxWindowID id) : CPageView(parent, id) {
  Bind(wxEVT_LEFT_DOWN, &CLineView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CLineView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CLineView::OnMotion, this);
  Bind(wxEVT_LEFT_DCLICK, &CLineView::OnDoubleClick, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_pressed = false; });
  kel::BindCommand(*this, kel::cmd::ID_EDIT_COPY, [this] { CopySelection(); },
                   [this] { return m_selection.HasSelection(); });
  kel::BindCommand(*this, kel::cmd::ID_EDIT_SELECT_ALL, [this] { SelectAllText(); },
                   [this] { return HasText(); });
}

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
  m_rowsStale = true;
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

void CLineView::Relayout() {
  m_rowsStale = true;
  SetPageSize(Geometry().PageWidth(), 0);
}

void CLineView::SetPageSize(int width, int /*height*/) { CPageView::SetPageSize(width, m_sections.ScreenPageHeight()); }

std::vector<std::uint16_t> CLineView::Paginate(int printableHeight) const { return m_sections.Paginate(printableHeight); }

std::unique_ptr<IMarkupMeasurer> CLineView::MakeMeasurer(IKelDC& dc) { return std::make_unique<CDCMarkupMeasurer>(dc); }

void CLineView::DrawMarkupLine(IKelDC& dc, int x, int y, const CLineSection& section) {
  const std::unique_ptr<IMarkupMeasurer> measure = MakeMeasurer(dc);
  dc.SaveState();
  const std::vector<MarkupItem> items = LayoutMarkupLine(section.text, x, y, section.width, section.height, *measure);
  DrawMarkupItems(dc, items);
  dc.RestoreState();
}

void CLineView::UpdateSelectionRows(IKelDC& dc) {
  // Measured at the zoom drawn, so a character's box is where it shows.
  if (!m_rowsStale && m_rowsZoom == ComputeZoom()) return;
  const std::unique_ptr<IMarkupMeasurer> surface = MakeMeasurer(dc);
  CCharWidthCache cache(*surface);
  IMarkupMeasurer* measure = &cache;
  dc.SaveState();
  std::vector<SelectionRow> rows;
  for (const PlacedSection& placed : m_sections.ScreenLayout()) {
    const CLineSection& section = m_sections.Section(placed.kind, placed.index);
    const std::vector<MarkupItem> items =
        LayoutMarkupLine(section.text, placed.rect.left, placed.rect.top, section.width, section.height, *measure);
    for (SelectionRow& row : SelectionRowsOfSection(placed.rect, items, *measure)) {
      // A blank line starts where the line above it starts, so that its
      // highlight stands in the text's column.
      if (row.text.empty() && !rows.empty()) row.edges = {rows.back().edges.front()};
      rows.push_back(std::move(row));
    }
  }
  dc.RestoreState();
  m_selection.SetRows(std::move(rows));
  m_rowsStale = false;
  m_rowsZoom = ComputeZoom();
}

bool CLineView::HasText() const {
  for (const PlacedSection& placed : m_sections.ScreenLayout())
    for (const MarkupPiece& piece : ParseMarkup(m_sections.Section(placed.kind, placed.index).text))
      if (!piece.isTag && !piece.text.empty()) return true;
  return false;
}

const CLineSelection& CLineView::Selection() {
  if (m_rowsStale || m_rowsZoom != ComputeZoom()) {
    wxClientDC client(this);
    CWxDC dc(client);
    dc.SetMapping(ScreenMapping());
    UpdateSelectionRows(dc);
  }
  return m_selection;
}

void CLineView::CopySelection() {
  const std::string text = Selection().SelectedText();
  if (text.empty()) return;
  wxClipboardLocker clipboard;
  if (!clipboard) return;
  wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));  // the clipboard owns the data
}

void CLineView::SelectAllText() {
  Selection();
  m_selection.SelectAll();
  Refresh(false);
}

void CLineView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  Selection();
  const TextPosition at = m_selection.HitTest(ClientToLogical(event.GetPosition()));
  const bool had = m_selection.HasSelection();
  if (event.ShiftDown())
    m_selection.ExtendTo(at);
  else
    m_selection.Start(at);
  m_pressed = true;
  m_dragged = event.ShiftDown();  // a shift+click is no plain click either
  m_pressPoint = event.GetPosition();
  if (!HasCapture()) CaptureMouse();
  if (had || m_selection.HasSelection()) Refresh(false);
}

void CLineView::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (!m_pressed || !event.LeftIsDown()) return;
  const wxPoint point = event.GetPosition();
  if (!m_dragged && std::abs(point.x - m_pressPoint.x) < kDragSlop && std::abs(point.y - m_pressPoint.y) < kDragSlop)
    return;
  m_dragged = true;
  // Dragged past an edge: the page scrolls along.
  const wxSize client = GetClientSize();
  auto step = [](int at, int size) { return at < 0 ? -kLineStep : at >= size ? kLineStep : 0; };
  const KelPoint by{step(point.x, client.x), step(point.y, client.y)};
  if (by.x != 0 || by.y != 0) {
    const KelPoint scroll = Geometry().ScrollPosition();
    ScrollToPosition({scroll.x + by.x, scroll.y + by.y});
  }
  Selection();
  m_selection.ExtendTo(m_selection.HitTest(ClientToLogical(point)));
  Refresh(false);
}

void CLineView::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  if (!m_pressed) return;
  m_pressed = false;
  // May replace this view (a followed link): nothing of it is used after.
  if (!m_dragged) OnPlainClick(ClientToLogical(event.GetPosition()));
}

void CLineView::OnDoubleClick(wxMouseEvent& event) {
  Selection();
  m_selection.SelectWordAt(m_selection.HitTest(ClientToLogical(event.GetPosition())));
  m_pressed = true;
  m_dragged = true;  // the release ends the double click, no plain click
  Refresh(false);
}

void CLineView::DrawContent(IKelDC& dc, bool printing) {
  if (printing) return;  // printed pages come from the printout
  const KelRect clip = dc.GetClipBox();
  if (m_selection.HasSelection()) {
    UpdateSelectionRows(dc);
    // The theme's highlight, lightened toward the page so that the text
    // drawn over it keeps its colours.
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const KelColor page = GetPageColor();
    auto mix = [](int a, int b) { return static_cast<std::uint8_t>((2 * a + 3 * b) / 5); };
    const KelColor shade{mix(highlight.Red(), page.red), mix(highlight.Green(), page.green), mix(highlight.Blue(), page.blue)};
    for (const KelRect& rect : m_selection.HighlightRects())
      if (!rect.Intersect(clip).IsEmpty()) dc.FillRectangle(rect, shade);
  }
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
