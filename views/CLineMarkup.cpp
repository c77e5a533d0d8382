// The markup reader and the layout of one section. Tags change the state of
// a small pen (font, alignment, x, line top, width limit); every plain run is
// measured, clipped to the limit, aligned and placed on its top or baseline.
#include "views/CLineMarkup.h"

#include <algorithm>
#include <cctype>

#include "platform/MulDiv.h"

namespace {

constexpr int kDefaultHeight = 50;  // 12 points in 1/300 inch
constexpr KelColor kGreen{0, 128, 0};
constexpr KelColor kBlack{0, 0, 0};
constexpr KelColor kFillGrey{192, 192, 192};

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }


// lineTop stays at the top of the current line, while y is a top until a baseline tag turns it
// into a baseline. The limit is a width for the next plain run only, and 0 means none.
struct PenState {
  MarkupFont font;
  KelColor color = kBlack;
  KelTextAlign align = KelTextAlign::Left;
  bool baseline = false;
  int x = 0;
  int lineTop = 0;
  int y = 0;
  int limit = 0;
};

// A face tag without a number stores height 0, which ToKelFont turns into the default size. Bold,
// italic and underline survive a change of face.
void SetFace(PenState& pen, const char* face, int points) {
  pen.font.face = face;
  pen.font.height = MarkupPointsToLogical(points);
}

}  // namespace

// 12 points give 12 * 300 / 72 = 50 units. A negative size becomes 0 and so ends up as the default
// height.
int MarkupPointsToLogical(int points) {
  return MulDiv(std::clamp(points, 0, kMaxMarkupPoints), CPageMapping::kLogicalUnitsPerInch, 72);
}

int MarkupAdvance(int position, long long delta) {
  return static_cast<int>(std::clamp<long long>(position + delta, -kMaxMarkupCoordinate, kMaxMarkupCoordinate));
}

int CDCMarkupMeasurer::TextWidth(const KelFont& font, std::string_view text) {
  m_dc.SetFont(font);
  return m_dc.GetTextExtent(text).width;
}

KelFontMetrics CDCMarkupMeasurer::Metrics(const KelFont& font) {
  m_dc.SetFont(font);
  return m_dc.GetFontMetrics();
}

// The whole words are tested before the first letters, since otherwise "baseline" would be taken
// for bold and "courier" for center. Only the start has to match, so "times12" is still a face tag
// and keeps its number for TagNumber.
MarkupTag ClassifyTag(std::string_view tag) {
  if (StartsWith(tag, "times")) return MarkupTag::Times;
  if (StartsWith(tag, "arial")) return MarkupTag::Arial;
  if (StartsWith(tag, "courier")) return MarkupTag::Courier;
  if (StartsWith(tag, "baseline")) return MarkupTag::Baseline;
  if (StartsWith(tag, "fill")) return MarkupTag::Fill;
  // A backslash directly before a blank, another backslash or the end gives an empty tag, on which
  // front() must not be called.
  if (tag.empty()) return MarkupTag::Other;
  switch (tag.front()) {
    case 'b': return MarkupTag::Bold;
    case 'u': return MarkupTag::Underline;
    case 'i': return MarkupTag::Italic;
    case 's': return MarkupTag::Style;
    case 'l': return MarkupTag::Left;
    case 'c': return MarkupTag::Center;
    case 'r': return MarkupTag::Right;
    case 'm': return MarkupTag::MoveX;
    case 'k': return MarkupTag::Limit;
    case 'n': return MarkupTag::NewLine;
    case '-': return MarkupTag::Rule;
    default: return MarkupTag::Other;
  }
}

// The result is never negative. "b+" gives 1, "b-" and a bare "b" give 0, "m2.5" gives 750 and the
// rule tag "-600" gives 600.
int TagNumber(std::string_view tag) {
  std::size_t i = 0;
  if (!tag.empty() && tag.front() == '-') i = 1;
  while (i < tag.size() && std::isalpha(static_cast<unsigned char>(tag[i]))) ++i;
  const std::string_view rest = tag.substr(i);
  if (rest.empty()) return 0;
  if (rest.front() == '+') return 1;
  if (rest.front() == '-') return 0;
  // Digits (and one decimal point) only: the number ends at anything else.
  std::size_t end = 0;
  bool point = false;
  while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) || (rest[end] == '.' && !point))) {
    point = point || rest[end] == '.';
    ++end;
  }
  const std::string_view digits = rest.substr(0, end);
  // A scale of 0 marks the digits before the point. For "2.5" the 2 is taken whole, the point sets
  // the scale to 0.1 and the 5 adds 0.5, so 2.5 * 300 = 750.
  if (point) {
    double inches = 0;
    double scale = 0;
    for (char ch : digits) {
      if (ch == '.') { scale = 0.1; continue; }
      if (scale == 0) inches = inches * 10 + (ch - '0');
      else { inches += (ch - '0') * scale; scale /= 10; }
      if (inches > 1e6) break;
    }
    // The minimum is taken while the value is still a double, because converting one beyond the
    // range of int is undefined.
    return static_cast<int>(std::min(inches * CPageMapping::kLogicalUnitsPerInch, 2147483647.0));
  }
  long long value = 0;
  for (char ch : digits) {
    value = value * 10 + (ch - '0');
    // Testing after each digit keeps value far below the limit of long long, however many digits
    // the tag has.
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(value);
}

std::vector<MarkupPiece> ParseMarkup(std::string_view text) {
  std::vector<MarkupPiece> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t slash = text.find('\\', pos);
    // Also true when no backslash is left; the rest of the text is then one plain run.
    if (slash != pos) {
      const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
      pieces.push_back({false, std::string(text.substr(pos, end - pos)), MarkupTag::Other, 0});
      pos = end;
      continue;
    }
    std::size_t end = pos + 1;
    while (end < text.size() && text[end] != ' ' && text[end] != '\\') ++end;
    MarkupPiece tag{true, std::string(text.substr(pos + 1, end - pos - 1)), MarkupTag::Other, 0};
    tag.tag = ClassifyTag(tag.text);
    tag.number = TagNumber(tag.text);
    pieces.push_back(std::move(tag));
    // Only one blank goes with the tag. In "\b+  Hi" the second blank opens the plain run, and
    // text that follows a tag directly needs that one blank to separate it.
    pos = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  return pieces;
}

KelFont MarkupFont::ToKelFont() const {
  KelFont result;
  result.faceName = face;
  result.pointSizeTenths = KelFont::TenthsFromLogicalHeight(height == 0 ? kDefaultHeight : height);
  result.bold = bold;
  result.italic = italic;
  result.underline = underline;
  if (face == "Courier New") result.pitchAndFamily = KelFontFamily::kModern | KelFontFamily::kFixedPitch;
  else if (face == "Arial") result.pitchAndFamily = KelFontFamily::kSwiss;
  else result.pitchAndFamily = KelFontFamily::kRoman;
  return result;
}

std::string ClipTextToWidth(IMarkupMeasurer& measure, const KelFont& font, std::string text, int maxWidth) {
  if (maxWidth <= 0 || measure.TextWidth(font, text) <= maxWidth) return text;
  std::string prefix = text;
  std::string candidate = text;
  // "Hello" is tried as "Hell...", then "Hel...", and so on. With one character left the loop
  // stops even if "H..." is still too wide, so callers must measure the result again rather than
  // assume maxWidth.
  while (prefix.size() > 1 && measure.TextWidth(font, candidate) > maxWidth) {
    prefix.pop_back();
    candidate = prefix + "...";
  }
  return candidate;
}

std::vector<MarkupItem> LayoutMarkupLine(std::string_view text, int x, int y, int sectionWidth, int sectionHeight,
                                         IMarkupMeasurer& measure) {
  std::vector<MarkupItem> items;
  PenState pen;
  pen.x = x;
  pen.lineTop = pen.y = y;
  for (const MarkupPiece& piece : ParseMarkup(text)) {
    if (!piece.isTag) {
      MarkupItem run;
      run.font = pen.font.ToKelFont();
      run.text = ClipTextToWidth(measure, run.font, piece.text, pen.limit);
      run.width = measure.TextWidth(run.font, run.text);
      run.color = pen.color;
      // The pen's x is the left edge, right edge or middle of the run. With x 1000 and a width of
      // 200 the run starts at 1000, 800 or 900.
      run.x = pen.align == KelTextAlign::Left ? pen.x : pen.align == KelTextAlign::Right ? pen.x - run.width : pen.x - run.width / 2;
      // An item's y is a baseline. Without a baseline tag each run hangs from the line top by its
      // own ascent; after one, runs of different sizes share pen.y.
      run.y = pen.baseline ? pen.y : pen.y + measure.Metrics(run.font).ascent;
      pen.x = MarkupAdvance(pen.x, run.width);
      pen.limit = 0;
      items.push_back(std::move(run));
      continue;
    }
    const int n = piece.number;
    switch (piece.tag) {
      case MarkupTag::Times: SetFace(pen, "Times New Roman", n); break;
      case MarkupTag::Arial: SetFace(pen, "Arial", n); break;
      case MarkupTag::Courier: SetFace(pen, "Courier New", n); break;
      case MarkupTag::Baseline:
        // The font in effect at this tag decides the ascent, so a face tag meant to set the
        // baseline has to come before it.
        pen.y = MarkupAdvance(pen.y, measure.Metrics(pen.font.ToKelFont()).ascent);
        pen.baseline = true;
        break;
      case MarkupTag::Bold: pen.font.bold = n != 0; break;
      case MarkupTag::Underline: pen.font.underline = n != 0; break;
      case MarkupTag::Italic: pen.font.italic = n != 0; break;
      // The number is a set of bits that replaces all three attributes and the colour: 5 is bold
      // and underlined in black, 8 is plain green, and 0 resets everything.
      case MarkupTag::Style:
        pen.font.bold = (n & 1) != 0;
        pen.font.italic = (n & 2) != 0;
        pen.font.underline = (n & 4) != 0;
        pen.color = (n & 8) != 0 ? kGreen : kBlack;
        break;
      case MarkupTag::Left: pen.align = KelTextAlign::Left; break;
      case MarkupTag::Center: pen.align = KelTextAlign::Center; break;
      case MarkupTag::Right: pen.align = KelTextAlign::Right; break;
      // The position is absolute and does not add the section's x. TagNumber gives no negative
      // numbers, so only the upper end needs holding.
      case MarkupTag::MoveX: pen.x = std::min(n, kMaxMarkupCoordinate); break;
      case MarkupTag::Limit: pen.limit = n; break;
      case MarkupTag::NewLine:
        // The number is in points and counts from the old line top, not from the baseline: "n12"
        // moves down 50 units. Font, colour, alignment and a pending limit carry over to the new
        // line.
        pen.lineTop = MarkupAdvance(pen.lineTop, MulDiv(std::min(n, kMaxMarkupCoordinate / 5), CPageMapping::kLogicalUnitsPerInch, 72));
        pen.y = pen.lineTop;
        pen.x = x;
        pen.baseline = false;
        break;
      case MarkupTag::Rule: {
        MarkupItem rule;
        rule.kind = MarkupItem::Kind::Rule;
        rule.x = pen.x;
        // The rule lies half the section's height below the line top, and the pen does not move.
        rule.y = pen.lineTop + sectionHeight / 2;
        rule.width = std::min(n, kMaxMarkupCoordinate);
        items.push_back(std::move(rule));
        break;
      }
      case MarkupTag::Fill: {
        // The fill starts at the section's x, wherever the pen is. Items are drawn in order, so
        // the tag has to precede the text that should show on top of it.
        MarkupItem fill;
        fill.kind = MarkupItem::Kind::Fill;
        fill.x = x;
        fill.y = pen.lineTop;
        fill.width = sectionWidth;
        fill.height = sectionHeight;
        fill.color = kFillGrey;
        items.push_back(std::move(fill));
        break;
      }
      case MarkupTag::Other: break;
    }
  }
  return items;
}

void DrawMarkupItems(IKelDC& dc, const std::vector<MarkupItem>& items) {
  dc.SaveState();
  // An opaque background would paint a box behind each run and cover the grey of a fill.
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  dc.SetPen(KelPen{});
  for (const MarkupItem& item : items) {
    switch (item.kind) {
      case MarkupItem::Kind::Text:
        dc.SetFont(item.font);
        dc.SetTextColor(item.color);
        dc.DrawText({item.x, item.y}, item.text);
        break;
      case MarkupItem::Kind::Rule: dc.DrawLine({item.x, item.y}, {item.x + item.width, item.y}); break;
      case MarkupItem::Kind::Fill:
        dc.FillRectangle({item.x, item.y, item.x + item.width, item.y + item.height}, item.color);
        break;
    }
  }
  dc.RestoreState();
}
