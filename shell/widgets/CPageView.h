// The scrolling view of paper pages that page-shaped views draw on: the page
// geometry (CPageGeometry) with its zoom and scroll sizes, the paper on its
// background, keyboard and wheel scrolling, and printing through
// CKelPrintout.  Derived views set the page size, count and orientation and
// draw their content in logical units in DrawContent.  Scrolling is kept in
// whole pixels (scroll rate 1), so the geometry's scroll position and the
// window's always agree.
#pragma once
#include <memory>

#include <wx/print.h>
#include <wx/scrolwin.h>

#include "platform/CPageGeometry.h"
#include "platform/IKelDC.h"

class CPageView : public wxScrolledCanvas {
 public:
  static constexpr int kLineStep = 16;  // pixels per arrow key or scroll line

  CPageView(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Zoom mode: a percent, CPageGeometry::kZoomFitWidth or kZoomFitPage.
  // Returns the effective percent; repaints when it changed.
  int SetZoom(int mode);
  int ComputeZoom() const { return m_geometry.ComputeZoom(); }
  virtual void SetPageSize(int width, int height);
  void SetLandscape(bool landscape);
  void SetPageCount(int count);
  // Recomputes the layout and brings the window's scroll bars in line.
  virtual void UpdateLayout();
  // Scrolls the least amount that shows the logical rectangle.
  void EnsureVisible(const KelRect& logical);
  void ScrollToPosition(KelPoint pixels);

  virtual KelColor GetPageColor() const;
  virtual KelColor GetBackgroundColor() const;
  virtual bool CanWheelScroll() const { return true; }

  const CPageGeometry& Geometry() const { return m_geometry; }
  // The screen mapping at the current scroll position.
  CPageMapping ScreenMapping();
  // Logical point of a point in client pixels.
  KelPoint ClientToLogical(wxPoint client);

  // Draws the view (paper, background, content) at the screen mapping, as
  // painting does; used by painting and by tests that render into a bitmap.
  void Render(IKelDC& dc, const KelRect& clipDevice);
  // A printout of every page; the caller runs it through wxPrinter or a
  // preview.
  virtual std::unique_ptr<wxPrintout> CreatePrintout(const wxString& title);

 protected:
  // The derived view's content in logical units; printing: on the printer.
  virtual void DrawContent(IKelDC& dc, bool printing) = 0;
  // After a zoom or size change moved the content (the editor follows).
  virtual void OnLayoutChanged() {}
  // A key press before the page view scrolls with it: TRUE when taken.
  virtual bool PreviewKeyDown(const wxKeyEvent& /*event*/) { return false; }
  // Keys that scroll (Page Up/Down, Home, End, arrows); FALSE for others.
  bool ScrollByKey(int keyCode);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnScrollWin(wxScrollWinEvent& event);
  void SyncScrollFromWindow();
  void ApplyLayout();

  CPageGeometry m_geometry;
  bool m_resolutionKnown = false;
};
