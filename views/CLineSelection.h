// A text selection over laid-out lines of the formatted-text view: the text
// runs of each section cut into rows (one per baseline), a point hit-tested
// to a row and a character boundary, a selection made by pressing, dragging,
// extending and double-clicking, and the selected text as plain lines.
// Runs of a row that stand apart (columns) are joined by one tab, so the
// copied columns line up again in a spreadsheet or a tab-stopped note.
// Logical units of 1/300 inch, as the layout's.
#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/KelGeometry.h"
#include "views/CLineMarkup.h"

// One line of text as the user sees it: its band on the page, its text and
// the x of every character boundary (text.size() + 1 of them, left to right).
struct SelectionRow {
  int top = 0;
  int bottom = 0;
  std::string text;
  std::vector<int> edges;
};

// A caret place: before character `offset` of row `row`.
struct TextPosition {
  std::size_t row = 0;
  std::size_t offset = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// A measurer that asks another for each character's width once per font
// (and for each font's metrics once): rows of a long report are measured
// character by character without a call to the surface per character.
class CCharWidthCache : public IMarkupMeasurer {
 public:
  explicit CCharWidthCache(IMarkupMeasurer& measure) : m_measure(measure) {}
  int TextWidth(const KelFont& font, std::string_view text) override;
  KelFontMetrics Metrics(const KelFont& font) override;

 private:
  struct FontEntry {
    KelFont font;
    std::optional<KelFontMetrics> metrics;
    std::array<int, 256> widths;  // -1: not asked yet
  };
  FontEntry& Entry(const KelFont& font);
  IMarkupMeasurer& m_measure;
  std::vector<FontEntry> m_fonts;
};

// The rows of one section placed in `rect`, from its laid-out items (rules
// and fills have no text).  A run's characters take their widths from
// `measure`, spread over the run's width as laid out, so the last edge is
// where the run ends on the screen.  A
// section without text gives one empty row, so copied blank lines stay.
std::vector<SelectionRow> SelectionRowsOfSection(const KelRect& rect, const std::vector<MarkupItem>& items,
                                                 IMarkupMeasurer& measure);

class CLineSelection {
 public:
  // Runs closer than this (logical units) are one piece of text, not columns.
  static constexpr int kColumnGap = 3;

  // New rows (the text was laid out again): the selection's ends are held
  // within them.
  void SetRows(std::vector<SelectionRow> rows);
  const std::vector<SelectionRow>& Rows() const { return m_rows; }
  bool HasText() const;

  // The caret place nearest a logical point: the row whose band holds y (the
  // one above it between bands, the first above every row, the last below),
  // then the character boundary nearest x.
  TextPosition HitTest(KelPoint logical) const;

  // A press: the selection starts (empty) at the position.
  void Start(TextPosition position);
  // A drag or a shift+click: the far end moves, the start stays.
  void ExtendTo(TextPosition position);
  // A double click: the word (letters, digits, a number's separators) at
  // the position; a blank or a sign alone.
  void SelectWordAt(TextPosition position);
  void SelectAll();
  void Clear();

  bool HasSelection() const { return m_anchor != m_caret; }
  TextPosition Begin() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  TextPosition End() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  // The selected rows' text, trailing blanks cut, joined by '\n'.
  std::string SelectedText() const;
  // One rectangle per row the selection covers (empty rows included).
  std::vector<KelRect> HighlightRects() const;

 private:
  TextPosition Clamp(TextPosition position) const;

  std::vector<SelectionRow> m_rows;
  TextPosition m_anchor, m_caret;
};
