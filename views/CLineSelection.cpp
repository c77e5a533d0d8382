// Rows from laid-out items, hit-testing, the selection's ends and its text.
// Invariant: every row has text.size() + 1 edges, so an offset is a caret
// place of its row and the row's x at it is edges[offset].
#include "views/CLineSelection.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

struct Run {
  int x = 0;
  const MarkupItem* item = nullptr;
};

// The text runs of a row, left to right, joined into the row's text; a gap
// wider than a column gap becomes one tab spanning it.
void AppendRuns(SelectionRow& row, std::vector<Run>& runs, IMarkupMeasurer& measure) {
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
  for (const Run& run : runs) {
    const std::string& text = run.item->text;
    if (row.edges.empty()) {
      row.edges.push_back(run.x);
    } else if (run.x > row.edges.back() + CLineSelection::kColumnGap) {
      row.text += '\t';
      row.edges.push_back(run.x);
    }
    // Each character's own width, scaled so that the run ends where it
    // was laid out to end (kerning and rounding spread over the run).
    std::vector<long long> sums(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
      sums[i + 1] = sums[i] + std::max(0, measure.TextWidth(run.item->font, std::string_view(text).substr(i, 1)));
    const long long total = sums.back();
    for (std::size_t n = 1; n <= text.size(); ++n) {
      const long long offset = total > 0 ? sums[n] * run.item->width / total : 0;
      row.edges.push_back(std::max(row.edges.back(), run.x + static_cast<int>(offset)));
    }
    row.text += text;
  }
}

bool IsWordByte(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80 || c == '_' || c == '\''; }

bool IsDigit(const std::string& text, std::size_t i) {
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
}

// Within a word: a word byte, or a number's '.' or ',' between digits.
bool InWord(const std::string& text, std::size_t i) {
  if (IsWordByte(static_cast<unsigned char>(text[i]))) return true;
  return (text[i] == '.' || text[i] == ',') && i > 0 && IsDigit(text, i - 1) && IsDigit(text, i + 1);
}

std::size_t TrimmedEnd(const std::string& text, std::size_t begin, std::size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return end;
}

}  // namespace

CCharWidthCache::FontEntry& CCharWidthCache::Entry(const KelFont& font) {
  for (FontEntry& entry : m_fonts)
    if (entry.font == font) return entry;
  FontEntry& entry = m_fonts.emplace_back();
  entry.font = font;
  entry.widths.fill(-1);
  return entry;
}

int CCharWidthCache::TextWidth(const KelFont& font, std::string_view text) {
  if (text.size() != 1) return m_measure.TextWidth(font, text);
  int& width = Entry(font).widths[static_cast<unsigned char>(text[0])];
  if (width < 0) width = m_measure.TextWidth(font, text);
  return width;
}

KelFontMetrics CCharWidthCache::Metrics(const KelFont& font) {
  FontEntry& entry = Entry(font);
  if (!entry.metrics) entry.metrics = m_measure.Metrics(font);
  return *entry.metrics;
}

std::vector<SelectionRow> SelectionRowsOfSection(const KelRect& rect, const std::vector<MarkupItem>& items,
                                                 IMarkupMeasurer& measure) {
  // Text runs by baseline, top to bottom.
  std::map<int, std::vector<Run>> byBaseline;
  std::map<int, std::pair<int, int>> bands;  // baseline -> (top, bottom)
  for (const MarkupItem& item : items) {
    if (item.kind != MarkupItem::Kind::Text || item.text.empty()) continue;
    byBaseline[item.y].push_back({item.x, &item});
    const KelFontMetrics metrics = measure.Metrics(item.font);
    auto [band, fresh] = bands.try_emplace(item.y, item.y - metrics.ascent, item.y + metrics.descent);
    if (!fresh) band->second = {std::min(band->second.first, item.y - metrics.ascent),
                                std::max(band->second.second, item.y + metrics.descent)};
  }
  std::vector<SelectionRow> rows;
  if (byBaseline.empty()) {
    rows.push_back({rect.top, rect.bottom, {}, {rect.left}});
    return rows;
  }
  for (auto& [baseline, runs] : byBaseline) {
    SelectionRow row;
    row.top = bands[baseline].first;
    row.bottom = bands[baseline].second;
    AppendRuns(row, runs, measure);
    rows.push_back(std::move(row));
  }
  // The bands fill the section without gaps or overlaps, top to bottom.
  rows.front().top = std::min(rows.front().top, rect.top);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    rows[i].top = std::max(rows[i].top, rows[i - 1].top);
    rows[i - 1].bottom = rows[i].top;
  }
  rows.back().bottom = std::max({rows.back().bottom, rect.bottom, rows.back().top});
  return rows;
}

void CLineSelection::SetRows(std::vector<SelectionRow> rows) {
  m_rows = std::move(rows);
  m_anchor = Clamp(m_anchor);
  m_caret = Clamp(m_caret);
}

bool CLineSelection::HasText() const {
  return std::any_of(m_rows.begin(), m_rows.end(), [](const SelectionRow& row) { return !row.text.empty(); });
}

TextPosition CLineSelection::Clamp(TextPosition position) const {
  if (m_rows.empty()) return {};
  position.row = std::min(position.row, m_rows.size() - 1);
  position.offset = std::min(position.offset, m_rows[position.row].text.size());
  return position;
}

TextPosition CLineSelection::HitTest(KelPoint logical) const {
  if (m_rows.empty()) return {};
  // The last row that starts at or above y.
  auto after = std::upper_bound(m_rows.begin(), m_rows.end(), logical.y,
                                [](int y, const SelectionRow& row) { return y < row.top; });
  const std::size_t row = after == m_rows.begin() ? 0 : static_cast<std::size_t>(after - m_rows.begin()) - 1;
  const std::vector<int>& edges = m_rows[row].edges;
  // The boundary nearest x (edges rise left to right).
  auto right = std::lower_bound(edges.begin(), edges.end(), logical.x);
  std::size_t offset = static_cast<std::size_t>(right - edges.begin());
  if (right == edges.end())
    offset = edges.size() - 1;
  else if (right != edges.begin() && logical.x - *(right - 1) <= *right - logical.x)
    --offset;
  return Clamp({row, offset});
}

void CLineSelection::Start(TextPosition position) { m_anchor = m_caret = Clamp(position); }

void CLineSelection::ExtendTo(TextPosition position) { m_caret = Clamp(position); }

void CLineSelection::SelectWordAt(TextPosition position) {
  position = Clamp(position);
  if (m_rows.empty()) return;
  const std::string& text = m_rows[position.row].text;
  if (text.empty()) {
    Start(position);
    return;
  }
  // The character under the caret place, or the one before it at the end.
  std::size_t at = std::min(position.offset, text.size() - 1);
  if (!InWord(text, at) && at > 0 && at == position.offset && InWord(text, at - 1)) --at;
  std::size_t begin = at;
  std::size_t end = at + 1;
  if (InWord(text, at)) {
    while (begin > 0 && InWord(text, begin - 1)) --begin;
    while (end < text.size() && InWord(text, end)) ++end;
  }
  m_anchor = {position.row, begin};
  m_caret = {position.row, end};
}

void CLineSelection::SelectAll() {
  if (m_rows.empty()) return;
  m_anchor = {};
  m_caret = {m_rows.size() - 1, m_rows.back().text.size()};
}

void CLineSelection::Clear() { m_anchor = m_caret = Clamp(m_caret); }

std::string CLineSelection::SelectedText() const {
  if (!HasSelection()) return {};
  const TextPosition begin = Begin();
  const TextPosition end = End();
  std::string out;
  for (std::size_t row = begin.row; row <= end.row; ++row) {
    const std::string& text = m_rows[row].text;
    const std::size_t from = row == begin.row ? begin.offset : 0;
    const std::size_t to = row == end.row ? end.offset : text.size();
    if (row != begin.row) out += '\n';
    out.append(text, from, TrimmedEnd(text, from, to) - from);
  }
  return out;
}

std::vector<KelRect> CLineSelection::HighlightRects() const {
  std::vector<KelRect> rects;
  if (!HasSelection()) return rects;
  const TextPosition begin = Begin();
  const TextPosition end = End();
  for (std::size_t row = begin.row; row <= end.row; ++row) {
    const SelectionRow& r = m_rows[row];
    const int left = r.edges[row == begin.row ? begin.offset : 0];
    int right = r.edges[row == end.row ? end.offset : r.text.size()];
    // A line break inside the selection shows as a sliver past the text.
    if (row != end.row) right += std::max(1, (r.bottom - r.top) / 4);
    if (right > left) rects.push_back({left, r.top, right, r.bottom});
  }
  return rects;
}
