// The backslash markup of the formatted-text view: a section's text cut into
// plain runs and tags, and laid out into positioned text runs, rules and
// fills through a text-measuring interface, so that the screen view, the
// printed pages, the report output and tests share one layout and none of
// them needs a window. Coordinates are logical units of 1/300 inch.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/IKelDC.h"

// Measures text in a font, in logical units (a drawing surface, a PDF
// surface, or a fixed model in tests).
class IMarkupMeasurer {
 public:
  virtual ~IMarkupMeasurer() = default;
  virtual int TextWidth(const KelFont& font, std::string_view text) = 0;
  virtual KelFontMetrics Metrics(const KelFont& font) = 0;
};

// Measures with a drawing surface: selects the font, then asks the surface.
class CDCMarkupMeasurer : public IMarkupMeasurer {
 public:
  explicit CDCMarkupMeasurer(IKelDC& dc) : m_dc(dc) {}
  int TextWidth(const KelFont& font, std::string_view text) override;
  KelFontMetrics Metrics(const KelFont& font) override;

 private:
  IKelDC& m_dc;
};

// What a tag does, by the characters after its backslash.
enum class MarkupTag {
  Times, Arial, Courier, Baseline, Bold, Underline, Italic, Style, Left, Center, Right,
  MoveX, Limit, NewLine, Rule, Fill, Other,
};

struct MarkupPiece {
  bool isTag = false;
  std::string text;  // plain text, or the tag's characters after the backslash
  MarkupTag tag = MarkupTag::Other;
  int number = 0;    // the tag's number (see TagNumber)
};

// The text cut into plain runs and tags. A tag runs from a backslash to the
// next blank (consumed with it), to the next backslash or to the end.
std::vector<MarkupPiece> ParseMarkup(std::string_view text);
MarkupTag ClassifyTag(std::string_view tag);
// Letters skipped, then "+" is 1 and "-" is 0; a number with "." is inches
// (times 300, truncated); else an integer. The rule tag's own "-" is skipped
// first, so that its length can be read.
int TagNumber(std::string_view tag);

// Markup numbers are the writer's: font sizes are held to 1000 points and
// positions saturate at kMaxMarkupCoordinate, so that no tag can overflow the
// layout's arithmetic.
constexpr int kMaxMarkupPoints = 1000;
constexpr int kMaxMarkupCoordinate = 100000000;
// A size in points (0-1000) in logical units.
int MarkupPointsToLogical(int points);
// position + delta, held within +-kMaxMarkupCoordinate.
int MarkupAdvance(int position, long long delta);

// The requested font of the markup: a face and a character height in logical
// units (0 stands for 12 points).
struct MarkupFont {
  std::string face = "Times New Roman";
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  KelFont ToKelFont() const;
  friend bool operator==(const MarkupFont&, const MarkupFont&) = default;
};

struct MarkupItem {
  enum class Kind { Text, Rule, Fill };
  Kind kind = Kind::Text;
  // Text: start x (alignment applied) and baseline y, width as drawn.
  // Rule: from (x, y) `width` long. Fill: the rectangle (x, y, width, height).
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string text;
  KelFont font;
  KelColor color;
  friend bool operator==(const MarkupItem&, const MarkupItem&) = default;
};

// Cuts the text with "..." from its end until it fits maxWidth (when above 0)
// or one character is left.
std::string ClipTextToWidth(IMarkupMeasurer& measure, const KelFont& font, std::string text, int maxWidth);

// One section laid out at (x, y) with the section's width and height: the
// items in drawing order.
std::vector<MarkupItem> LayoutMarkupLine(std::string_view text, int x, int y, int sectionWidth, int sectionHeight,
                                         IMarkupMeasurer& measure);

// Draws laid-out items on a surface (transparent text, grey fills, rules in
// the current pen).
void DrawMarkupItems(IKelDC& dc, const std::vector<MarkupItem>& items);
