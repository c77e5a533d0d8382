// The content of the formatted-text view: five kinds of markup sections (a
// title once at the top, a page header, body lines, a closing part after the
// body, a page footer), how they stack on the one long screen page, and how
// the body is cut into printed pages. Logical units of 1/300 inch.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/KelGeometry.h"

struct CLineSection {
  std::string text;
  int width = 0;
  int height = 0;
};

enum class LineSectionKind { Title = 1, Header = 2, Body = 3, Footer = 4, Closing = 5 };

// One section placed on the screen or on a printed page.
struct PlacedSection {
  LineSectionKind kind = LineSectionKind::Body;
  std::size_t index = 0;  // body lines only
  KelRect rect;
};

class CLineSections {
 public:
  static constexpr std::uint16_t kClosingOnlyPage = 65535;  // a page that holds only the closing part
  static constexpr int kTop = 75;                           // first part's top on screen and paper
  static constexpr int kMinimumScreenHeight = 3300;
  static constexpr std::size_t kMaxBodyLines = 65534;       // page starts are 16-bit

  void SetTitle(std::string text, int width, int height) { m_title = {std::move(text), width, height}; }
  void SetHeader(std::string text, int width, int height) { m_header = {std::move(text), width, height}; }
  void SetFooter(std::string text, int width, int height) { m_footer = {std::move(text), width, height}; }
  void SetClosing(std::string text, int width, int height) { m_closing = {std::move(text), width, height}; }
  // Appends totalHeight / lineHeight lines (nothing when lineHeight <= 0);
  // the text is cut after each new-line tag with its digits, the last line
  // taking the rest.
  void AddBodyLines(const std::string& text, int width, int totalHeight, int lineHeight);
  void Clear();

  std::size_t GetBodyLineCount() const { return m_body.size(); }
  // Kind 3 throws CInvalidArgException for an index outside the lines.
  const std::string& GetSection(LineSectionKind kind, std::size_t index = 0) const;
  // Width and height; for body lines those of the first line.
  KelSize GetSectionSize(LineSectionKind kind) const;
  const CLineSection& Section(LineSectionKind kind, std::size_t index = 0) const;
  void SetBodyLineText(std::size_t index, std::string text);

  // The screen page's height: every part plus 300, at least 3300, 32767 on
  // overflow.
  int ScreenPageHeight() const;
  // The parts stacked at x 0 from y 75 on the screen page.
  std::vector<PlacedSection> ScreenLayout() const;

  // The first body line of each printed page (kClosingOnlyPage for a page of
  // the closing part alone), for a printable height.
  std::vector<std::uint16_t> Paginate(int printableHeight) const;
  // The parts of printed page `page` (from 0) of a pagination.
  std::vector<PlacedSection> PrintLayout(const std::vector<std::uint16_t>& starts, std::size_t page, int printableHeight) const;
  // Body lines [first, end) of a printed page.
  std::pair<std::size_t, std::size_t> PageBodyRange(const std::vector<std::uint16_t>& starts, std::size_t page) const;

 private:
  CLineSection m_title, m_header, m_footer, m_closing;
  std::vector<CLineSection> m_body;
};
