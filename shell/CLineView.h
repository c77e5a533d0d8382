// The formatted-text view: a page view showing markup sections (title, page
// header, body lines, closing, page footer, CLineSections) as one long page
// on the screen, and printed page by page with the header and footer on
// every page. Derived views (help, on-screen reports) fill the sections in
// BuildLines; the layout and drawing are the markup model's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/CPageView.h"
#include "shell/core/CLineSections.h"

class CLineView : public CPageView {
 public:
  // The width of the lines (Letter paper less 0.75 inch at the sides) and
  // the height of a page until the printer's paper is known.
  static constexpr int kPrintableWidth = 2550 - 450;
  static constexpr int kPrintableHeight = 3300 - 225 - 300;

  explicit CLineView(wxWindow* parent, wxWindowID id = wxID_ANY);

  void SetTitle(std::string text, int width, int height);
  void SetHeader(std::string text, int width, int height);
  void SetFooter(std::string text, int width, int height);
  void SetClosing(std::string text, int width, int height);
  void AddBodyLines(const std::string& text, int width, int totalHeight, int lineHeight);
  // Replaces one body line's text and repaints it.
  void SetBodyLineText(std::size_t index, std::string text);
  const CLineSections& Sections() const { return m_sections; }

  virtual void ClearSections();
  // Fills the sections; nothing here.
  virtual void BuildLines() {}
  // Clears, builds and lays out again.  Asked for during a build, it runs
  // once more after that build.
  void Rebuild();

  // The screen page is as high as its content (at least 3300 units); the
  // given height is ignored.
  void SetPageSize(int width, int height) override;
  std::unique_ptr<wxPrintout> CreatePrintout(const wxString& title) override;
  // The first body line of each printed page (CLineSections::Paginate).
  std::vector<std::uint16_t> Paginate(int printableHeight = kPrintableHeight) const;

  // One section drawn at (x, y); on the screen and in print.  Views whose
  // columns must line up (the help view) draw at a fixed advance instead.
  virtual void DrawMarkupLine(IKelDC& dc, int x, int y, const CLineSection& section);

 protected:
  void DrawContent(IKelDC& dc, bool printing) override;

 private:
  void Relayout();
  // Builds that keep asking for another one stop after this many passes.
  static constexpr int kMaxBuildPasses = 3;
  CLineSections m_sections;
  bool m_building = false;
  bool m_rebuildAgain = false;
};
