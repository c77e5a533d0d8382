// The formatted-text view: a page view showing markup sections (title, page
// header, body lines, closing, page footer, CLineSections) as one long page
// on the screen, and printed page by page with the header and footer on
// every page. Derived views (help, on-screen reports) fill the sections in
// BuildLines; the layout and drawing are the markup model's.  The text
// shown can be selected with the mouse (CLineSelection) and copied.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/widgets/CPageView.h"
#include "views/CLineSections.h"
#include "views/CLineSelection.h"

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

  // The selection over the text as laid out on the screen now.
  const CLineSelection& Selection();
  // Some section shows text (Edit > Select All).
  bool HasText() const;
  // Edit > Copy: the selected text as plain text on the clipboard.
  void CopySelection();
  // Edit > Select All.
  void SelectAllText();

 protected:
  void DrawContent(IKelDC& dc, bool printing) override;
  // How the view measures its text: the surface's own fonts here.
  virtual std::unique_ptr<IMarkupMeasurer> MakeMeasurer(IKelDC& dc);
  // A press and release without a drag, at a logical point (a help link).
  virtual void OnPlainClick(KelPoint /*logical*/) {}

 private:
  // Pixels the mouse moves, pressed, before a click becomes a drag.
  static constexpr int kDragSlop = 3;

  void Relayout();
  void UpdateSelectionRows(IKelDC& dc);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  // Builds that keep asking for another one stop after this many passes.
  static constexpr int kMaxBuildPasses = 3;
  CLineSections m_sections;
  bool m_building = false;
  bool m_rebuildAgain = false;
  // The rows are laid out again after the text or the zoom changed.
  CLineSelection m_selection;
  bool m_rowsStale = true;
  int m_rowsZoom = 0;
  bool m_pressed = false;  // the left button went down in the view
  bool m_dragged = false;  // ... and has since moved, or extended
  wxPoint m_pressPoint;
};
