// Word wrapping and pagination of note texts.
#include "views/CNoteLayout.h"
#include "platform/KelText.h"

namespace {

// Breaks one paragraph into lines no wider than width.
void WrapParagraph(std::string_view paragraph, int width, const NoteMeasureFn& measure,
                   std::vector<std::string>& lines) {
  // An empty paragraph still gives one line, so blank lines between paragraphs keep their height.
  if (paragraph.empty()) {
    lines.emplace_back();
    return;
  }
  std::string line;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    std::size_t end = paragraph.find(' ', at);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(at, end - at);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty line takes the word even when it is too wide; the loop below then cuts it.
    if (measure(candidate) <= width || line.empty()) {
      line = candidate;
    } else {
      lines.push_back(line);
      line = std::string(word);
    }
    // A single word wider than the line: broken by characters.
    while (measure(line) > width && line.size() > 1) {
      // At least one character is cut each time, so the loop ends even when a single one is too
      // wide. At one unit a character and width 4, "abcdefghij" gives "abcd" and "efgh", and "ij"
      // stays open for the next word.
      std::size_t fit = line.size() - 1;
      while (fit > 1 && measure(std::string_view(line).substr(0, fit)) > width) --fit;
      lines.push_back(line.substr(0, fit));
      line.erase(0, fit);
    }
    at = end + 1;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<NotePage> LayoutNotePages(std::string_view text, int width, int linesPerPage, const NoteMeasureFn& measure) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= text.size()) {
    WrapParagraph(kel::TakeLine(text, at), width, measure, lines);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<NotePage> pages;
  // A step of 0 would never advance the loop below.
  if (linesPerPage < 1) linesPerPage = 1;
  // Five lines at two a page give pages of 2, 2 and 1.
  for (std::size_t i = 0; i < lines.size(); i += static_cast<std::size_t>(linesPerPage)) {
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                       lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + linesPerPage)));
  }
  // Empty or blank text still yields one page, without lines.
  if (pages.empty()) pages.emplace_back();
  return pages;
}
