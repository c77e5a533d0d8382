// libFuzzer target: any bytes as a page-description file, laid out with the
// renderer's real measurer (pango through cairo), as quv-report does.  The
// reader refuses them with CPageDescriptionError or the layout ends on a
// bounded number of pages; whatever the text, pango is asked to measure
// only pieces of bounded length.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/renderer/CPdfReport.h"
#include "report/renderer/CReportLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  try {
    const CPageDescription d = ReadPageDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    CPangoMeasurer measure(cr);
    ReportLayoutOptions options;
    options.maxPages = 50;
    const auto pages = CReportLayout::Layout(d, measure, options);
    if (pages.empty() || pages.size() > options.maxPages) std::abort();
  } catch (const CPageDescriptionError&) {
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return 0;
}
