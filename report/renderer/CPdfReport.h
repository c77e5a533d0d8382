// The report renderer's output side: text measured and drawn with pango on a
// cairo PDF surface (fonts embedded as subsets), and the whole road from a
// page-description file's bytes to a PDF file that appears only complete.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/renderer/CReportLayout.h"

// Measures and draws through one pango context of a cairo context whose user
// space is logical units (1/300 inch); hinting is off so that widths measured
// are widths drawn.
class CPangoMeasurer : public IMarkupMeasurer {
 public:
  explicit CPangoMeasurer(void* cairoContext);
  ~CPangoMeasurer() override;
  CPangoMeasurer(const CPangoMeasurer&) = delete;
  CPangoMeasurer& operator=(const CPangoMeasurer&) = delete;

  int TextWidth(const KelFont& font, std::string_view text) override;
  KelFontMetrics Metrics(const KelFont& font) override;
  // Draws cp1252 text from x with its baseline at y.
  void Draw(const KelFont& font, KelColor color, int x, int y, std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

struct RenderResult {
  std::size_t pages = 0;
  std::vector<std::string> warnings;
};

// Reads, lays out and writes the PDF at pdfPath (created 0600 beside it
// under a temporary name and renamed when complete). Throws
// CPageDescriptionError for a damaged description, std::runtime_error when
// the PDF cannot be written; no file is left behind then.
RenderResult RenderPageDescriptionToPdf(std::string_view bytes, const std::string& pdfPath, const ReportLayoutOptions& options);

// One page that says why a report could not be rendered.
void RenderErrorPdf(const std::string& message, const std::string& pdfPath);

// The footer's date and time: SOURCE_DATE_EPOCH when set (reproducible
// output), else now; "December 19, 2026 05:40" in local time.
std::string ReportDateText();
