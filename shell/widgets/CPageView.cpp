// The page view on wxWidgets: the geometry decides zoom, extents and scroll
// sizes; the window only mirrors them (virtual size, scroll position) and
// paints through CWxDC at the geometry's screen mapping.
#include "shell/widgets/CPageView.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "shell/widgets/CKelPrintout.h"
#include "shell/widgets/CWxDC.h"

namespace {

// Shows a zoomable page in a scrolled window and leaves its content to DrawContent. Setters pass a
// change to m_geometry and, if it reports one, run UpdateLayout and ApplyLayout, which push the
// scroll size and position to the window. Native scrolling runs the other way: the window moves
// first and SyncScrollFromWindow copies its position back. The geometry's position can therefore
// be stale until synced, which is why methods sync before they read it or take a mapping.
KelColor FromWx(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

}  // namespace

CPageView::CPageView(wxWindow* parent, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS) {
  // wxAutoBufferedPaintDC in OnPaint requires this style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // One scroll unit is one pixel, so window positions and the geometry's need no conversion.
  SetScrollRate(1, 1);
  // OnKeyDown scrolls by itself and then skips the event; with the built-in scrolling on, a key
  // would move the page twice.
  DisableKeyboardScrolling();
  Bind(wxEVT_PAINT, &CPageView::OnPaint, this);
  Bind(wxEVT_SIZE, &CPageView::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &CPageView::OnKeyDown, this);
  Bind(wxEVT_MOUSEWHEEL, &CPageView::OnWheel, this);
  for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                    wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                    wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &CPageView::OnScrollWin, this);
}

KelColor CPageView::GetPageColor() const { return FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)); }

KelColor CPageView::GetBackgroundColor() const { return FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)); }

int CPageView::SetZoom(int mode) {
  if (m_geometry.SetZoom(mode)) UpdateLayout();
  return m_geometry.Zoom();
}

void CPageView::SetPageSize(int width, int height) {
  if (m_geometry.SetPageSize(width, height)) UpdateLayout();
}

void CPageView::SetLandscape(bool landscape) {
  if (m_geometry.SetLandscape(landscape)) UpdateLayout();
}

void CPageView::SetPageCount(int count) {
  if (m_geometry.SetPageCount(count)) UpdateLayout();
}

void CPageView::UpdateLayout() {
  // The resolution is asked for once, at the first layout, with 96 standing in for an unusable
  // answer. The client size is taken here too, since an earlier size event may not have delivered
  // it.
  if (!m_resolutionKnown) {
    wxClientDC dc(this);
    wxSize ppi = dc.GetPPI();
    m_geometry.SetScreenResolution(ppi.x > 0 ? ppi.x : 96, ppi.y > 0 ? ppi.y : 96);
    m_resolutionKnown = true;
    wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) m_geometry.SetClientSize(client.x, client.y);
  }
  // Must precede the layout, so that it starts from where the user has scrolled to.
  SyncScrollFromWindow();
  m_geometry.UpdateLayout();
  ApplyLayout();
}

void CPageView::ApplyLayout() {
  KelSize size = m_geometry.ScrollSize();
  // The virtual size comes before Scroll, because the window limits a position to the size it
  // knows.
  SetVirtualSize(size.width, size.height);
  KelPoint pos = m_geometry.ScrollPosition();
  Scroll(pos.x, pos.y);
  Refresh(false);
  OnLayoutChanged();
}

void CPageView::SyncScrollFromWindow() {
  wxPoint start = GetViewStart();
  m_geometry.ScrollTo(start.x, start.y);
}

void CPageView::ScrollToPosition(KelPoint pixels) {
  SyncScrollFromWindow();
  m_geometry.ScrollTo(pixels.x, pixels.y);
  KelPoint pos = m_geometry.ScrollPosition();
  Scroll(pos.x, pos.y);
  OnLayoutChanged();
}

void CPageView::EnsureVisible(const KelRect& logical) {
  SyncScrollFromWindow();
  m_geometry.EnsureVisible(logical);
  // ScrollToPosition syncs from the window first, which overwrites the position just computed. It
  // survives because it is passed by value.
  ScrollToPosition(m_geometry.ScrollPosition());
}

CPageMapping CPageView::ScreenMapping() {
  SyncScrollFromWindow();
  return m_geometry.ScreenMapping();
}

KelPoint CPageView::ClientToLogical(wxPoint client) { return ScreenMapping().ToLogical(KelPoint{client.x, client.y}); }

void CPageView::Render(IKelDC& dc, const KelRect& clipDevice) {
  dc.SaveState();
  dc.SetMapping(ScreenMapping());
  // Painted from back to front: background over the clip in device units, then the paper in
  // logical units, then the content. Together they cover the old pixels, so Refresh needs no
  // erasing.
  dc.FillDeviceRect(clipDevice, GetBackgroundColor());
  const KelRect paper{0, 0, m_geometry.ExtentWidth(), m_geometry.ExtentHeight()};
  dc.FillRectangle(paper, GetPageColor());
  DrawContent(dc, false);
  dc.RestoreState();
}

std::unique_ptr<wxPrintout> CPageView::CreatePrintout(const wxString& title) {
  // The page index is ignored: the whole content is drawn for each page, and the printout's
  // mapping and clip pick out the part that shows. The callback holds this view, which must
  // outlive the printout.
  return std::make_unique<CKelPrintout>(title, m_geometry, [this](IKelDC& dc, int) { DrawContent(dc, true); });
}

bool CPageView::ScrollByKey(int keyCode) {
  SyncScrollFromWindow();
  KelPoint pos = m_geometry.ScrollPosition();
  KelSize client = m_geometry.ClientSize();
  switch (keyCode) {
    case WXK_PAGEUP: pos.y -= client.height; break;
    case WXK_PAGEDOWN: pos.y += client.height; break;
    case WXK_HOME: pos.y = 0; break;
    // Asks for more than can be reached and relies on the limiting further on: with 2000 pixels of
    // content in a 600 pixel window, the last top position is 1400.
    case WXK_END: pos.y = m_geometry.ScrollSize().height; break;
    case WXK_UP: pos.y -= kLineStep; break;
    case WXK_DOWN: pos.y += kLineStep; break;
    case WXK_LEFT: pos.x -= kLineStep; break;
    case WXK_RIGHT: pos.x += kLineStep; break;
    default: return false;
  }
  ScrollToPosition(pos);
  return true;
}

void CPageView::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC paint(this);
  CWxDC dc(paint);
  wxRect box = GetUpdateRegion().GetBox();
  // With no update region known, the whole client area is painted.
  if (box.IsEmpty()) box = wxRect(wxPoint(0, 0), GetClientSize());
  // The rectangle takes edges, not sizes: x 10 with width 50 gives a right edge of 60.
  Render(dc, {box.x, box.y, box.x + box.width, box.y + box.height});
}

void CPageView::OnSize(wxSizeEvent& event) {
  event.Skip();
  wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  if (!m_resolutionKnown) {
    // UpdateLayout reads the client size itself on this first run, so nothing more is needed here.
    UpdateLayout();
    return;
  }
  SyncScrollFromWindow();
  if (m_geometry.SetClientSize(client.x, client.y)) ApplyLayout();
}

void CPageView::OnKeyDown(wxKeyEvent& event) {
  // A derived view may consume the key before it scrolls the page.
  if (PreviewKeyDown(event)) return;
  ScrollByKey(event.GetKeyCode());
  event.Skip();
}

void CPageView::OnWheel(wxMouseEvent& event) {
  if (event.ShiftDown() || event.ControlDown()) {
    event.Skip();
    return;
  }
  if (!CanWheelScroll()) return;
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  const int lines = event.GetLinesPerAction() > 0 ? event.GetLinesPerAction() : 3;
  // Multiplied before dividing, so part of a notch can still count: rotation 120 with 3 lines and
  // delta 120 gives 3 steps, rotation 40 gives 1, and less than 40 gives none.
  const int steps = event.GetWheelRotation() * lines / delta;
  SyncScrollFromWindow();
  KelPoint pos = m_geometry.ScrollPosition();
  if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
    pos.x += steps * kLineStep;
  else
    pos.y -= steps * kLineStep;
  ScrollToPosition(pos);
}

void CPageView::OnScrollWin(wxScrollWinEvent& event) {
  // The window scrolls itself; the geometry follows its position.
  event.Skip();
  // Deferred, because during this event the window still has its old position; syncing now would
  // copy that one.
  CallAfter([this] {
    SyncScrollFromWindow();
    OnLayoutChanged();
  });
}
