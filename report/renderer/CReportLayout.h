// The layout of a page-description file into pages of placed items, in
// logical units of 1/300 inch on a Letter page: box text wrapped and flowing
// onto continuation pages, tables of 1/6-inch rows, user text bands, placed
// text and rules, and the footer of every page. Text is measured through
// IMarkupMeasurer, so the layout runs the same on a PDF surface and in tests.
#pragma once
#include <string>
#include <vector>

#include "report/renderer/CPageDescription.h"
#include "views/CLineMarkup.h"

struct RenderItem {
  enum class Kind { Text, Line, Fill, Frame };
  Kind kind = Kind::Text;
  int x = 0, y = 0;    // text: start and baseline; others: first corner
  int x2 = 0, y2 = 0;  // line: end; fill and frame: the opposite corner
  std::string text;    // cp1252
  KelFont font;
  KelColor color;
};

struct RenderedPage {
  std::string kind;
  std::vector<RenderItem> items;
};

struct ReportLayoutOptions {
  std::string dateText;  // the footer's date and time
  std::size_t maxPages = 10000;
};

class CReportLayout {
 public:
  static constexpr int kPaperWidth = 2550;
  static constexpr int kPaperHeight = 3300;
  static constexpr int kRowHeight = 50;      // 1/6 inch
  static constexpr int kCellPadding = 12;
  static constexpr int kFooterBaseline = 3150;  // 10.5 inches

  // Throws CPageDescriptionError (too many pages).
  static std::vector<RenderedPage> Layout(const CPageDescription& description, IMarkupMeasurer& measure,
                                          const ReportLayoutOptions& options = {});
};
