// The sections of the formatted-text view and their pagination. A printed
// page holds at least one body line, so pagination always ends; a closing
// part that does not fit under the last line gets one page of its own, even
// when it is taller than that page.
#include "views/CLineSections.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/KelExceptions.h"

namespace {

// End of the first body line of `text` from `start`: after a new-line tag
// ("\n" with its digits and the blank that ends the tag), or npos.
std::size_t EndOfBodyLine(const std::string& text, std::size_t start) {
  std::size_t pos = start;
  while ((pos = text.find("\\n", pos)) != std::string::npos) {
    std::size_t end = pos + 2;
    if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
      pos = end;  // another tag that begins with n
      continue;
    }
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // The tag stays at the end of the line it closes: "abc\n12 def" is cut into "abc\n12 " and
    // "def".
    if (end < text.size() && text[end] == ' ') ++end;
    return end;
  }
  return std::string::npos;
}

// A position within int, whatever the section heights add up to.
int Clamp(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// A total of 1000 with lines of 300 gives three lines, the remainder being dropped. When the text
// has fewer new-line tags than that, the lines left over are added empty so that the height is
// still filled.
void CLineSections::AddBodyLines(const std::string& text, int width, int totalHeight, int lineHeight) {
  if (lineHeight <= 0 || totalHeight <= 0) return;
  std::size_t count = static_cast<std::size_t>(totalHeight / lineHeight);
  // The body grows only here, so its size never exceeds kMaxBodyLines and the subtraction cannot
  // wrap.
  if (m_body.size() + count > kMaxBodyLines) count = kMaxBodyLines - m_body.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t end = i + 1 == count ? std::string::npos : EndOfBodyLine(text, start);
    std::string line = start < text.size() ? text.substr(start, end == std::string::npos ? std::string::npos : end - start) : "";
    start = end == std::string::npos ? text.size() : end;
    m_body.push_back({std::move(line), width, lineHeight});
  }
}

void CLineSections::Clear() {
  m_title = m_header = m_footer = m_closing = CLineSection{};
  m_body.clear();
}

// The index matters for body lines only; the other kinds ignore it.
const CLineSection& CLineSections::Section(LineSectionKind kind, std::size_t index) const {
  switch (kind) {
    case LineSectionKind::Title: return m_title;
    case LineSectionKind::Header: return m_header;
    case LineSectionKind::Footer: return m_footer;
    case LineSectionKind::Closing: return m_closing;
    case LineSectionKind::Body: break;
  }
  if (index >= m_body.size()) throw CInvalidArgException("body line outside the text");
  return m_body[index];
}

const std::string& CLineSections::GetSection(LineSectionKind kind, std::size_t index) const { return Section(kind, index).text; }

KelSize CLineSections::GetSectionSize(LineSectionKind kind) const {
  if (kind == LineSectionKind::Body) return m_body.empty() ? KelSize{} : KelSize{m_body[0].width, m_body[0].height};
  const CLineSection& s = Section(kind);
  return {s.width, s.height};
}

void CLineSections::SetBodyLineText(std::size_t index, std::string text) {
  if (index >= m_body.size()) throw CInvalidArgException("body line outside the text");
  m_body[index].text = std::move(text);
}

int CLineSections::ScreenPageHeight() const {
  const long long lineHeight = m_body.empty() ? 0 : m_body[0].height;
  const long long sum = static_cast<long long>(m_footer.height) + m_header.height + m_closing.height + m_title.height + 300 +
                        static_cast<long long>(m_body.size()) * lineHeight;
  // The sum is formed in 64 bits so that this test can see an overflow. 32767 is used only then; a
  // smaller sum is returned as it is, even above 32767.
  if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) return 32767;
  return sum < kMinimumScreenHeight ? kMinimumScreenHeight : static_cast<int>(sum);
}

std::vector<PlacedSection> CLineSections::ScreenLayout() const {
  std::vector<PlacedSection> placed;
  long long y = kTop;
  auto place = [&](LineSectionKind kind, std::size_t index, const CLineSection& s) {
    placed.push_back({kind, index, {0, Clamp(y), s.width, Clamp(y + s.height)}});
    y += s.height;
  };
  // The four single parts are placed even when empty, so the result holds the body's lines plus
  // four entries. The footer follows the closing part directly here, unlike on paper.
  place(LineSectionKind::Title, 0, m_title);
  place(LineSectionKind::Header, 0, m_header);
  for (std::size_t i = 0; i < m_body.size(); ++i) place(LineSectionKind::Body, i, m_body[i]);
  place(LineSectionKind::Closing, 0, m_closing);
  place(LineSectionKind::Footer, 0, m_footer);
  return placed;
}

// With a printable height of 3000, footer and header of 100, a title of 200 and twelve lines of
// 500, bottom is 2900. Page one starts its body at 375 and ends at 2875 after five lines; page two
// starts at 175 and also takes five, so the starts are 0, 5 and 10.
std::vector<std::uint16_t> CLineSections::Paginate(int printableHeight) const {
  std::vector<std::uint16_t> starts;
  const long long bottom = static_cast<long long>(printableHeight) - m_footer.height;
  std::size_t i = 0;
  long long y = 0;
  for (;;) {
    // An empty body still gets one page, starting at 0. The line cap keeps i below
    // kClosingOnlyPage, so a real start is never mistaken for that mark.
    starts.push_back(static_cast<std::uint16_t>(i));
    y = kTop + static_cast<long long>(starts.size() == 1 ? m_title.height : 0) + m_header.height;
    while (i < m_body.size()) {
      y += m_body[i].height;
      ++i;
      // The room left is compared with the height of the line just placed, which stands for the
      // next one.
      if (bottom - y < m_body[i - 1].height) break;
    }
    if (i >= m_body.size()) break;
  }
  // y still holds the end of the last page's body. In the example above that is 1175, so a closing
  // part of up to 1725 stays on that page.
  if (y + m_closing.height > bottom) starts.push_back(kClosingOnlyPage);
  return starts;
}

std::pair<std::size_t, std::size_t> CLineSections::PageBodyRange(const std::vector<std::uint16_t>& starts, std::size_t page) const {
  if (page >= starts.size() || starts[page] == kClosingOnlyPage) return {m_body.size(), m_body.size()};
  std::size_t end = m_body.size();
  // The closing-only mark is no line index; before such a page the range runs to the end of the
  // body.
  if (page + 1 < starts.size() && starts[page + 1] != kClosingOnlyPage) end = starts[page + 1];
  return {starts[page], end};
}

// The starts must come from Paginate for the same body and printable height, because their values
// index the body lines unchecked.
std::vector<PlacedSection> CLineSections::PrintLayout(const std::vector<std::uint16_t>& starts, std::size_t page,
                                                      int printableHeight) const {
  std::vector<PlacedSection> placed;
  if (page >= starts.size()) return placed;
  long long y = kTop;
  auto place = [&](LineSectionKind kind, std::size_t index, const CLineSection& s) {
    placed.push_back({kind, index, {0, Clamp(y), s.width, Clamp(y + s.height)}});
    y += s.height;
  };
  if (page == 0) place(LineSectionKind::Title, 0, m_title);
  place(LineSectionKind::Header, 0, m_header);
  const auto [first, end] = PageBodyRange(starts, page);
  for (std::size_t i = first; i < end; ++i) place(LineSectionKind::Body, i, m_body[i]);
  // The last page is either the last one with body lines or the closing-only page, so the closing
  // part appears exactly once.
  if (page + 1 == starts.size()) place(LineSectionKind::Closing, 0, m_closing);
  // The footer is set from the bottom up, ending at printableHeight however little the page holds.
  y = static_cast<long long>(printableHeight) - m_footer.height;
  place(LineSectionKind::Footer, 0, m_footer);
  return placed;
}
