// The layout walks the lines once. Box text gathers until the next line of
// another type, then wraps at blanks into lines of the box's width; a line,
// a table row or a band that does not fit under the box's last content goes
// to a continuation page (same kind, same box, the page's placed text and
// rules again, a table's title "(cont'd)" and headings again). Content taller
// than a whole box is placed on a page of its own and runs over its bottom,
// so every step makes progress and the page limit ends hostile input.
#include "report/renderer/CReportLayout.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "platform/MulDiv.h"

namespace {

constexpr KelColor kBlack{0, 0, 0};
constexpr KelColor kGreen{0, 128, 0};
constexpr KelColor kFillGrey{192, 192, 192};
constexpr KelColor kShadeGrey{235, 235, 235};
constexpr KelRect kDefaultBox{225, 300, 2325, 3000};  // 0.75, 1.0, 7.75, 10.0 inches

int Inches(double v) { return static_cast<int>(std::lround(v * CPageMapping::kLogicalUnitsPerInch)); }

KelFont Arial(int tenths, bool bold) {
  KelFont font;
  font.faceName = "Arial";
  font.pointSizeTenths = tenths;
  font.bold = bold;
  font.pitchAndFamily = KelFontFamily::kSwiss;
  return font;
}

RenderItem TextItem(int x, int baseline, std::string text, const KelFont& font, KelColor color = kBlack) {
  RenderItem item;
  item.kind = RenderItem::Kind::Text;
  item.x = x;
  item.y = baseline;
  item.text = std::move(text);
  item.font = font;
  item.color = color;
  return item;
}

RenderItem ShapeItem(RenderItem::Kind kind, int x, int y, int x2, int y2, KelColor color = kBlack) {
  RenderItem item;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.x2 = x2;
  item.y2 = y2;
  item.color = color;
  return item;
}

// Laid-out markup, moved by (dx, dy).
void AppendMarkup(std::vector<RenderItem>& out, const std::vector<MarkupItem>& items, int dx, int dy) {
  for (const MarkupItem& m : items) {
    switch (m.kind) {
      case MarkupItem::Kind::Text: out.push_back(TextItem(m.x + dx, m.y + dy, m.text, m.font, m.color)); break;
      case MarkupItem::Kind::Rule:
        out.push_back(ShapeItem(RenderItem::Kind::Line, m.x + dx, m.y + dy, m.x + dx + m.width, m.y + dy));
        break;
      case MarkupItem::Kind::Fill:
        out.push_back(ShapeItem(RenderItem::Kind::Fill, m.x + dx, m.y + dy, m.x + dx + m.width, m.y + dy + m.height, m.color));
        break;
    }
  }
}

struct LineRun {
  bool rule = false;
  int x = 0;
  int width = 0;
  std::string text;
  KelFont font;
  KelColor color;
};

struct TextLine {
  std::vector<LineRun> runs;
  int width = 0;
  int ascent = 0;
  int height = 0;
  KelTextAlign align = KelTextAlign::Left;
  bool fill = false;
  int block = -1;
};

struct TableColumn {
  int width = 0;  // logical units; 0 is hidden
  bool right = false;
  std::string heading;
};

class Layouter {
 public:
  Layouter(IMarkupMeasurer& measure, const ReportLayoutOptions& options) : m_measure(measure), m_options(options) {
    m_pages.emplace_back();
  }

  std::vector<RenderedPage> Run(const CPageDescription& description);

 private:
  RenderedPage& Page() { return m_pages.back(); }
  void NewPage(const std::string& kind, int line);
  void ContinuePage(int line);
  void DecorateBox();
  void Reserve(int height, int line) {
    if (m_y + height > m_box.bottom && m_y > m_box.top) ContinuePage(line);
  }
  void SetBox(const PdLine& l);

  void FlushBoxText();
  void AddWords(TextLine& cur, std::vector<TextLine>& lines, const std::string& text, const MarkupFont& font, KelColor color);
  void AppendRun(TextLine& cur, std::string text, int width, const KelFont& font, KelColor color);
  void EndLine(TextLine& cur, std::vector<TextLine>& lines, const MarkupFont& font, int minHeight);
  void EmitLine(const TextLine& line, int lineNumber);

  void StartTable(const std::string& title);
  void AddColumn(const PdLine& l);
  void AddRow(const PdLine& l);
  void DrawTableHeader();

  void UserText(const PdLine& l);
  void PlacedText(const PdLine& l);
  void AddFooters();

  IMarkupMeasurer& m_measure;
  const ReportLayoutOptions& m_options;
  std::vector<RenderedPage> m_pages;
  std::vector<RenderItem> m_fixed;  // placed text and rules of the current page
  // The TEXT lines of the current page as written: the generator writes the
  // footer definitions again where a table begins on the script's page.
  std::set<std::tuple<int, int, std::string>> m_placedTexts;
  KelRect m_box = kDefaultBox;
  bool m_frame = false;
  bool m_shade = false;
  int m_y = kDefaultBox.top;

  std::string m_boxText;
  int m_boxTextLine = 0;
  bool m_boxTextOpenTag = false;  // the last BOXTEXT line ends inside a tag

  bool m_inTable = false;
  bool m_headerShown = false;
  bool m_rowsShown = false;
  bool m_continued = false;
  std::string m_tableTitle;
  std::vector<TableColumn> m_columns;

  const PdLine* m_footer = nullptr;
};

void Layouter::NewPage(const std::string& kind, int line) {
  if (m_pages.size() >= m_options.maxPages)
    throw CPageDescriptionError(line, "the report would have more than " + std::to_string(m_options.maxPages) + " pages");
  m_pages.push_back({kind, {}});
  m_fixed.clear();
  m_placedTexts.clear();
  m_y = m_box.top;
}

void Layouter::ContinuePage(int line) {
  const std::vector<RenderItem> fixed = m_fixed;
  std::set<std::tuple<int, int, std::string>> placed = std::move(m_placedTexts);
  NewPage(Page().kind, line);
  m_fixed = fixed;
  m_placedTexts = std::move(placed);
  Page().items = fixed;
  DecorateBox();
  if (m_inTable) {
    m_headerShown = false;
    m_continued = true;
  }
}

void Layouter::DecorateBox() {
  if (m_shade) Page().items.push_back(ShapeItem(RenderItem::Kind::Fill, m_box.left, m_box.top, m_box.right, m_box.bottom, kShadeGrey));
  if (m_frame) Page().items.push_back(ShapeItem(RenderItem::Kind::Frame, m_box.left, m_box.top, m_box.right, m_box.bottom));
}

void Layouter::SetBox(const PdLine& l) {
  m_box = {Inches(l.x1), Inches(l.y1), Inches(l.x2), Inches(l.y2)};
  if (m_box.IsEmpty()) m_box.right = m_box.left + 1, m_box.bottom = m_box.top + 1;
  m_frame = l.frame;
  m_shade = l.shade;
  m_y = m_box.top;
  m_inTable = false;
  DecorateBox();
}

// --- box text ------------------------------------------------------------------

void Layouter::AppendRun(TextLine& cur, std::string text, int width, const KelFont& font, KelColor color) {
  if (!cur.runs.empty()) {
    LineRun& last = cur.runs.back();
    if (!last.rule && last.font == font && last.color == color && last.x + last.width == cur.width) {
      last.text += text;
      last.width = MarkupAdvance(last.width, width);
      cur.width = MarkupAdvance(cur.width, width);
      return;
    }
  }
  cur.runs.push_back({false, cur.width, width, std::move(text), font, color});
  cur.width = MarkupAdvance(cur.width, width);
  const KelFontMetrics metrics = m_measure.Metrics(font);
  cur.ascent = std::max(cur.ascent, metrics.ascent);
  cur.height = std::max(cur.height, metrics.Height());
}

void Layouter::EndLine(TextLine& cur, std::vector<TextLine>& lines, const MarkupFont& font, int minHeight) {
  if (cur.height == 0) {
    const KelFontMetrics metrics = m_measure.Metrics(font.ToKelFont());
    cur.ascent = metrics.ascent;
    cur.height = metrics.Height();
  }
  cur.height = std::max(cur.height, minHeight);
  lines.push_back(std::move(cur));
  const KelTextAlign align = lines.back().align;
  const int block = lines.back().block;
  cur = TextLine{};
  cur.align = align;
  cur.block = block;
}

// Text up to this long is measured whole by the measurer; longer text (a
// hostile word, a run of blanks) is measured and cut by the advance of each
// character, so that no measurement grows with the input and none overflows.
constexpr std::size_t kMaxMeasuredText = 512;

// Widths of single characters of one font, measured once each.
class CAdvances {
 public:
  CAdvances(IMarkupMeasurer& measure, const KelFont& font) : m_measure(measure), m_font(font) { m_width.fill(-1); }
  int Of(char c) {
    int& width = m_width[static_cast<unsigned char>(c)];
    if (width < 0) width = std::max(0, m_measure.TextWidth(m_font, std::string_view(&c, 1)));
    return width;
  }
  // The width of text: measured whole when short, else the sum of its
  // characters' advances, no more than limit + 1 (enough to say it is wider).
  int Width(std::string_view text, int limit) {
    if (text.size() <= kMaxMeasuredText) return m_measure.TextWidth(m_font, text);
    long long sum = 0;
    for (char c : text) {
      sum += Of(c);
      if (sum > limit) return limit + 1;
    }
    return static_cast<int>(sum);
  }
  // How many characters of text fill room (at least one).
  std::size_t Fit(std::string_view text, int room) {
    long long sum = 0;
    std::size_t n = 0;
    while (n < text.size() && sum + Of(text[n]) <= room) sum += Of(text[n++]);
    return std::max<std::size_t>(1, n);
  }

 private:
  IMarkupMeasurer& m_measure;
  const KelFont& m_font;
  std::array<int, 256> m_width;
};

void Layouter::AddWords(TextLine& cur, std::vector<TextLine>& lines, const std::string& text, const MarkupFont& markupFont,
                        KelColor color) {
  const KelFont font = markupFont.ToKelFont();
  const int boxWidth = m_box.Width();
  CAdvances advances(m_measure, font);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A token: a word and the blanks after it (or blanks alone at the start).
    std::size_t wordEnd = text.find(' ', pos);
    if (wordEnd == std::string::npos) wordEnd = text.size();
    std::size_t end = text.find_first_not_of(' ', wordEnd);
    if (end == std::string::npos) end = text.size();
    const std::string_view word = std::string_view(text).substr(pos, wordEnd - pos);
    std::string token = text.substr(pos, end - pos);
    pos = end;
    const int wordWidth = advances.Width(word, boxWidth);
    if (cur.width > 0 && cur.width + wordWidth > boxWidth) {
      EndLine(cur, lines, markupFont, 0);
      if (word.empty()) continue;  // blanks at a wrap are dropped
    }
    // A word wider than the box alone is cut where it fills a line, at a
    // character: a short word at the longest prefix that fits, found by
    // doubling then halving; a long one by its characters' advances.
    if (wordWidth > boxWidth) {
      std::size_t start = 0;
      while (word.size() - start > 1) {
        const std::string_view rest = word.substr(start);
        const int room = boxWidth - cur.width;
        if (advances.Width(rest, room) <= room) break;  // the rest fits this line
        std::size_t fit = 1;
        if (rest.size() > kMaxMeasuredText) {
          fit = advances.Fit(rest.substr(0, kMaxMeasuredText), room);
        } else {
          auto fits = [&](std::size_t n) { return m_measure.TextWidth(font, rest.substr(0, n)) <= room; };
          const std::size_t n = rest.size();
          std::size_t over = 2;
          while (over < n && fits(over)) fit = over, over *= 2;
          over = std::min(over, n);
          while (over - fit > 1) {
            const std::size_t mid = fit + (over - fit) / 2;
            if (fits(mid)) fit = mid;
            else over = mid;
          }
        }
        const std::string piece(rest.substr(0, fit));
        AppendRun(cur, piece, m_measure.TextWidth(font, piece), font, color);
        EndLine(cur, lines, markupFont, 0);
        start += fit;
      }
      token.erase(0, start);
    }
    AppendRun(cur, token, advances.Width(token, boxWidth), font, color);
  }
}

void Layouter::EmitLine(const TextLine& line, int lineNumber) {
  Reserve(line.height, lineNumber);
  int x0 = m_box.left;
  if (line.align == KelTextAlign::Center) x0 += (m_box.Width() - line.width) / 2;
  else if (line.align == KelTextAlign::Right) x0 = m_box.right - line.width;
  if (line.fill) Page().items.push_back(ShapeItem(RenderItem::Kind::Fill, m_box.left, m_y, m_box.right, m_y + line.height, kFillGrey));
  for (const LineRun& run : line.runs) {
    if (run.rule) {
      const int y = m_y + line.height / 2;
      Page().items.push_back(ShapeItem(RenderItem::Kind::Line, x0 + run.x, y, x0 + run.x + run.width, y));
    } else {
      Page().items.push_back(TextItem(x0 + run.x, m_y + line.ascent, run.text, run.font, run.color));
    }
  }
  m_y += line.height;
}

void Layouter::FlushBoxText() {
  if (m_boxText.empty()) return;
  const std::string text = std::move(m_boxText);
  m_boxText.clear();
  m_boxTextOpenTag = false;
  std::vector<TextLine> lines;
  TextLine cur;
  MarkupFont font;
  KelColor color = kBlack;
  int limit = 0;
  int blocks = 0;
  for (const MarkupPiece& piece : ParseMarkup(text)) {
    if (!piece.isTag) {
      if (limit > 0) {
        const KelFont kf = font.ToKelFont();
        std::string clipped = ClipTextToWidth(m_measure, kf, piece.text, limit);
        AppendRun(cur, clipped, m_measure.TextWidth(kf, clipped), kf, color);
        limit = 0;
      } else {
        AddWords(cur, lines, piece.text, font, color);
      }
      continue;
    }
    if (piece.text.starts_with("newline")) {
      EndLine(cur, lines, font, 0);
      continue;
    }
    if (piece.text == "{" || piece.text == "}") {
      if (!cur.runs.empty()) EndLine(cur, lines, font, 0);
      cur.block = piece.text == "{" ? blocks++ : -1;
      continue;
    }
    const int n = piece.number;
    switch (piece.tag) {
      case MarkupTag::Times: font.face = "Times New Roman", font.height = MarkupPointsToLogical(n); break;
      case MarkupTag::Arial: font.face = "Arial", font.height = MarkupPointsToLogical(n); break;
      case MarkupTag::Courier: font.face = "Courier New", font.height = MarkupPointsToLogical(n); break;
      // In box text a bare \b, \i or \u switches on.
      case MarkupTag::Bold: font.bold = n != 0 || piece.text.size() == 1; break;
      case MarkupTag::Underline: font.underline = n != 0 || piece.text.size() == 1; break;
      case MarkupTag::Italic: font.italic = n != 0 || piece.text.size() == 1; break;
      case MarkupTag::Style:
        font.bold = (n & 1) != 0;
        font.italic = (n & 2) != 0;
        font.underline = (n & 4) != 0;
        color = (n & 8) != 0 ? kGreen : kBlack;
        break;
      case MarkupTag::Left: cur.align = KelTextAlign::Left; break;
      case MarkupTag::Center: cur.align = KelTextAlign::Center; break;
      case MarkupTag::Right: cur.align = KelTextAlign::Right; break;
      case MarkupTag::MoveX: cur.width = std::max(cur.width, std::min(n, m_box.Width())); break;
      case MarkupTag::Limit: limit = n; break;
      case MarkupTag::NewLine: EndLine(cur, lines, font, MarkupPointsToLogical(std::min(n, CPageDescription::kMaxBandHeight))); break;
      case MarkupTag::Rule: {
        const int width = std::min(n, m_box.Width());
        cur.runs.push_back({true, cur.width, width, "", {}, kBlack});
        cur.width += width;
        break;
      }
      case MarkupTag::Fill: cur.fill = true; break;
      case MarkupTag::Baseline:
      case MarkupTag::Other: break;
    }
  }
  if (!cur.runs.empty()) EndLine(cur, lines, font, 0);
  // A block of lines moves whole to the next page when it fits in a box.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].block >= 0 && (i == 0 || lines[i - 1].block != lines[i].block)) {
      int total = 0;
      for (std::size_t j = i; j < lines.size() && lines[j].block == lines[i].block; ++j) total += lines[j].height;
      if (total <= m_box.Height()) Reserve(total, m_boxTextLine);
    }
    EmitLine(lines[i], m_boxTextLine);
  }
}

// --- tables ------------------------------------------------------------------

void Layouter::StartTable(const std::string& title) {
  if (m_y > m_box.top) m_y += 2 * CReportLayout::kRowHeight;  // the space the generator leaves between tables
  m_inTable = true;
  m_headerShown = false;
  m_rowsShown = false;
  m_continued = false;
  m_tableTitle = title;
  m_columns.clear();
}

void Layouter::AddColumn(const PdLine& l) {
  if (!m_inTable) StartTable("");
  if (m_rowsShown) {  // a new set of columns under the same title
    m_columns.clear();
    m_headerShown = false;
    m_rowsShown = false;
  }
  m_columns.push_back({MulDiv(l.width, CPageMapping::kLogicalUnitsPerInch, 1440), l.right, l.text});
}

void Layouter::DrawTableHeader() {
  const int row = CReportLayout::kRowHeight;
  std::string title = m_tableTitle;
  if (m_continued && !title.ends_with(" (cont'd)")) title += " (cont'd)";
  const KelFont titleFont = Arial(100, true);
  Page().items.push_back(TextItem(m_box.left, m_y + row - 12, title, titleFont));
  m_y += row;
  const KelFont headingFont = Arial(80, true);
  int x = m_box.left;
  for (const TableColumn& column : m_columns) {
    if (column.width == 0) continue;
    const std::string text = ClipTextToWidth(m_measure, headingFont, column.heading, column.width - 2 * CReportLayout::kCellPadding);
    const int w = m_measure.TextWidth(headingFont, text);
    const int tx = column.right ? x + column.width - CReportLayout::kCellPadding - w : x + CReportLayout::kCellPadding;
    Page().items.push_back(TextItem(tx, m_y + row - 14, text, headingFont));
    x += column.width;
  }
  Page().items.push_back(ShapeItem(RenderItem::Kind::Line, m_box.left, m_y + row - 4, x, m_y + row - 4));
  m_y += row;
  m_headerShown = true;
}

void Layouter::AddRow(const PdLine& l) {
  if (!m_inTable || m_columns.empty()) return;  // a row without columns has nowhere to go
  const int row = CReportLayout::kRowHeight;
  Reserve(m_headerShown ? row : 3 * row, l.lineNumber);
  if (!m_headerShown) DrawTableHeader();
  const KelFont cellFont = Arial(80, false);
  int x = m_box.left;
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    const TableColumn& column = m_columns[c];
    if (column.width == 0) continue;
    if (c < l.cells.size() && !l.cells[c].empty()) {
      const std::string text = ClipTextToWidth(m_measure, cellFont, l.cells[c], column.width - 2 * CReportLayout::kCellPadding);
      const int w = m_measure.TextWidth(cellFont, text);
      const int tx = column.right ? x + column.width - CReportLayout::kCellPadding - w : x + CReportLayout::kCellPadding;
      Page().items.push_back(TextItem(tx, m_y + row - 14, text, cellFont));
    }
    x += column.width;
  }
  m_y += row;
  m_rowsShown = true;
}

// --- bands, placed text, footers -------------------------------------------------

void Layouter::UserText(const PdLine& l) {
  const int height = MarkupPointsToLogical(l.height);
  Reserve(height, l.lineNumber);
  AppendMarkup(Page().items, LayoutMarkupLine(l.text, 0, 0, m_box.Width(), height, m_measure), m_box.left, m_y);
  m_y += height;
}

void Layouter::PlacedText(const PdLine& l) {
  const int x = Inches(l.x1);
  // The same text at the same place once: drawn twice it would print bold.
  if (!m_placedTexts.emplace(x, Inches(l.y1), l.text).second) return;
  std::vector<RenderItem> items;
  AppendMarkup(items, LayoutMarkupLine(l.text, 0, 0, CReportLayout::kPaperWidth - x, CReportLayout::kRowHeight, m_measure), x,
               Inches(l.y1));
  for (RenderItem& item : items) {
    m_fixed.push_back(item);
    Page().items.push_back(std::move(item));
  }
}

void Layouter::AddFooters() {
  if (m_footer == nullptr || (!m_footer->number && !m_footer->date)) return;
  const KelFont font = Arial(80, false);
  const std::size_t count = m_pages.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::string texts[4];  // by place 0..3
    if (m_footer->date && m_footer->datePosition > 0) texts[m_footer->datePosition] = m_options.dateText;
    if (m_footer->number && m_footer->numberPosition > 0) {
      std::string& t = texts[m_footer->numberPosition];
      t += (t.empty() ? "" : "   ") + ("Page " + std::to_string(i + 1) + " of " + std::to_string(count));
    }
    for (int place = 1; place <= 3; ++place) {
      if (texts[place].empty()) continue;
      const int w = m_measure.TextWidth(font, texts[place]);
      const int x = place == 1 ? kDefaultBox.left : place == 2 ? CReportLayout::kPaperWidth / 2 - w / 2 : kDefaultBox.right - w;
      m_pages[i].items.push_back(TextItem(x, CReportLayout::kFooterBaseline, texts[place], font));
    }
  }
}

std::vector<RenderedPage> Layouter::Run(const CPageDescription& description) {
  for (const PdLine& l : description.lines) {
    if (l.type == PdLine::Type::BoxText) {
      if (m_boxText.empty()) m_boxTextLine = l.lineNumber;
      m_inTable = false;
      // A tag ends with its line ("BOXTEXT \\newline"): a blank closes it, and
      // the tag consumes the blank.
      if (m_boxTextOpenTag) m_boxText += ' ';
      m_boxText += l.text;
      const std::size_t slash = l.text.rfind('\\');
      m_boxTextOpenTag = slash != std::string::npos && l.text.find(' ', slash) == std::string::npos;
      continue;
    }
    FlushBoxText();
    switch (l.type) {
      case PdLine::Type::Page:
        m_inTable = false;
        if (Page().items.empty()) Page().kind = l.text;
        else NewPage(l.text, l.lineNumber);
        break;
      case PdLine::Type::Box: SetBox(l); break;
      case PdLine::Type::Table: StartTable(l.text); break;
      case PdLine::Type::Column: AddColumn(l); break;
      case PdLine::Type::Row: AddRow(l); break;
      case PdLine::Type::UserText: m_inTable = false; UserText(l); break;
      case PdLine::Type::Text: PlacedText(l); break;
      case PdLine::Type::Line: {
        RenderItem rule = ShapeItem(RenderItem::Kind::Line, Inches(l.x1), Inches(l.y1), Inches(l.x2), Inches(l.y2));
        m_fixed.push_back(rule);
        Page().items.push_back(rule);
        break;
      }
      case PdLine::Type::Footer: m_footer = &l; break;
      case PdLine::Type::BoxText: break;
    }
  }
  FlushBoxText();
  if (m_pages.size() > 1 && m_pages.back().items.empty()) m_pages.pop_back();
  AddFooters();
  return std::move(m_pages);
}

}  // namespace

std::vector<RenderedPage> CReportLayout::Layout(const CPageDescription& description, IMarkupMeasurer& measure,
                                                const ReportLayoutOptions& options) {
  return Layouter(measure, options).Run(description);
}
