// libFuzzer target: any bytes as a page-description file. The reader refuses
// them with CPageDescriptionError or gives lines that the layout places on at
// most a bounded number of pages (a fixed measure stands in for pango).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/renderer/CReportLayout.h"

namespace {

class FixedMeasure : public IMarkupMeasurer {
 public:
  int TextWidth(const KelFont& font, std::string_view text) override {
    return static_cast<int>(text.size()) * (font.pointSizeTenths > 0 ? font.pointSizeTenths : 1) / 5;
  }
  KelFontMetrics Metrics(const KelFont& font) override { return {font.pointSizeTenths / 3, font.pointSizeTenths / 12}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const CPageDescription d = ReadPageDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    FixedMeasure measure;
    ReportLayoutOptions options;
    options.maxPages = 200;
    const auto pages = CReportLayout::Layout(d, measure, options);
    if (pages.empty() || pages.size() > options.maxPages) std::abort();
  } catch (const CPageDescriptionError&) {
  }
  return 0;
}
