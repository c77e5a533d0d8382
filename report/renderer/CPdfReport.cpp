// Pango on cairo's PDF surface. Widths are cached per font and text (reports
// repeat the same cells and headings page after page); the cache is bounded.
#include "report/renderer/CPdfReport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <unordered_map>

#include "platform/FontNames.h"
#include "platform/KelText.h"

namespace {

constexpr double kPointsPerLogical = 72.0 / 300.0;
constexpr std::size_t kMaxCachedWidths = 200000;

// Control characters would show as boxes; a report shows them as blanks.
std::string ToPangoText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return kel::Cp1252ToUtf8(clean);
}

std::string FontKey(const KelFont& font) {
  return font.faceName + '\x1f' + std::to_string(font.pointSizeTenths) + (font.bold ? "b" : "") + (font.italic ? "i" : "") +
         static_cast<char>('0' + (font.pitchAndFamily >> 4));
}

// Writes the PDF stream to a file descriptor.
cairo_status_t WriteToFd(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

void DrawPage(cairo_t* cr, CPangoMeasurer& pango, const RenderedPage& page) {
  cairo_set_line_width(cr, 2.0);
  for (const RenderItem& item : page.items) {
    const double r = item.color.red / 255.0, g = item.color.green / 255.0, b = item.color.blue / 255.0;
    switch (item.kind) {
      case RenderItem::Kind::Text: pango.Draw(item.font, item.color, item.x, item.y, item.text); break;
      case RenderItem::Kind::Line:
        cairo_set_source_rgb(cr, r, g, b);
        cairo_move_to(cr, item.x, item.y);
        cairo_line_to(cr, item.x2, item.y2);
        cairo_stroke(cr);
        break;
      case RenderItem::Kind::Fill:
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, item.x, item.y, item.x2 - item.x, item.y2 - item.y);
        cairo_fill(cr);
        break;
      case RenderItem::Kind::Frame:
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, item.x, item.y, item.x2 - item.x, item.y2 - item.y);
        cairo_stroke(cr);
        break;
    }
  }
}

// A PDF being written under a temporary name beside its final path.
class CPdfFile {
 public:
  explicit CPdfFile(const std::string& path) : m_path(path), m_temp(path + ".XXXXXX") {
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    m_surface = cairo_pdf_surface_create_for_stream(WriteToFd, &m_fd, CReportLayout::kPaperWidth * kPointsPerLogical,
                                                    CReportLayout::kPaperHeight * kPointsPerLogical);
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "quv-report");
    m_cr = cairo_create(m_surface);
    cairo_scale(m_cr, kPointsPerLogical, kPointsPerLogical);
  }
  ~CPdfFile() {
    if (m_cr != nullptr) cairo_destroy(m_cr);
    if (m_surface != nullptr) cairo_surface_destroy(m_surface);
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed) ::unlink(m_temp.c_str());
  }
  CPdfFile(const CPdfFile&) = delete;
  CPdfFile& operator=(const CPdfFile&) = delete;

  cairo_t* Context() { return m_cr; }

  void Commit() {
    cairo_destroy(m_cr);
    m_cr = nullptr;
    cairo_surface_finish(m_surface);
    const cairo_status_t status = cairo_surface_status(m_surface);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    const bool synced = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (status != CAIRO_STATUS_SUCCESS || !synced || !closed)
      throw std::runtime_error("cannot write " + m_path + ": " + cairo_status_to_string(status));
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) throw std::runtime_error("cannot write " + m_path + ": " + std::strerror(errno));
    m_committed = true;
  }

 private:
  std::string m_path;
  std::string m_temp;
  int m_fd = -1;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  bool m_committed = false;
};

}  // namespace

struct CPangoMeasurer::Impl {
  cairo_t* cr = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  std::unordered_map<std::string, PangoFontDescription*> fonts;
  std::unordered_map<std::string, KelFontMetrics> metrics;
  std::unordered_map<std::string, int> widths;

  ~Impl() {
    for (auto& [key, description] : fonts) pango_font_description_free(description);
    if (layout != nullptr) g_object_unref(layout);
    if (context != nullptr) g_object_unref(context);
  }

  PangoFontDescription* Font(const KelFont& font, const std::string& key) {
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, MapFontFace(font.faceName, font.pitchAndFamily).c_str());
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    const int height = std::max(1, KelFont::LogicalHeightFromTenths(font.pointSizeTenths));
    pango_font_description_set_absolute_size(d, static_cast<double>(height) * PANGO_SCALE);
    fonts.emplace(key, d);
    return d;
  }

  void Prepare(const KelFont& font, const std::string& key, const std::string& utf8, bool underline) {
    pango_layout_set_font_description(layout, Font(font, key));
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoAttrList* attributes = pango_attr_list_new();
    if (underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
};

CPangoMeasurer::CPangoMeasurer(void* cairoContext) : m_impl(std::make_unique<Impl>()) {
  m_impl->cr = static_cast<cairo_t*>(cairoContext);
  m_impl->context = pango_cairo_create_context(m_impl->cr);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(m_impl->context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(m_impl->context, FALSE);
  m_impl->layout = pango_layout_new(m_impl->context);
}

CPangoMeasurer::~CPangoMeasurer() = default;

int CPangoMeasurer::TextWidth(const KelFont& font, std::string_view text) {
  if (text.empty()) return 0;
  const std::string key = FontKey(font);
  std::string cacheKey = key + '\x1e';
  cacheKey.append(text);
  auto found = m_impl->widths.find(cacheKey);
  if (found != m_impl->widths.end()) return found->second;
  m_impl->Prepare(font, key, ToPangoText(text), false);
  int width = 0;
  int height = 0;
  pango_layout_get_size(m_impl->layout, &width, &height);
  const int result = (width + PANGO_SCALE / 2) / PANGO_SCALE;
  if (m_impl->widths.size() >= kMaxCachedWidths) m_impl->widths.clear();
  m_impl->widths.emplace(std::move(cacheKey), result);
  return result;
}

KelFontMetrics CPangoMeasurer::Metrics(const KelFont& font) {
  const std::string key = FontKey(font);
  auto found = m_impl->metrics.find(key);
  if (found != m_impl->metrics.end()) return found->second;
  // The layout's line of the font (the context's metrics come in device
  // units of its matrix, the layout's in user space).
  m_impl->Prepare(font, key, "Ag", false);
  int width = 0;
  int height = 0;
  pango_layout_get_size(m_impl->layout, &width, &height);
  const int baseline = pango_layout_get_baseline(m_impl->layout);
  const KelFontMetrics result{(baseline + PANGO_SCALE / 2) / PANGO_SCALE, (height - baseline + PANGO_SCALE / 2) / PANGO_SCALE};
  m_impl->metrics.emplace(key, result);
  return result;
}

void CPangoMeasurer::Draw(const KelFont& font, KelColor color, int x, int y, std::string_view text) {
  if (text.empty()) return;
  m_impl->Prepare(font, FontKey(font), ToPangoText(text), font.underline);
  const double baseline = static_cast<double>(pango_layout_get_baseline(m_impl->layout)) / PANGO_SCALE;
  cairo_set_source_rgb(m_impl->cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
  cairo_move_to(m_impl->cr, x, y - baseline);
  pango_cairo_show_layout(m_impl->cr, m_impl->layout);
}

RenderResult RenderPageDescriptionToPdf(std::string_view bytes, const std::string& pdfPath, const ReportLayoutOptions& options) {
  const CPageDescription description = ReadPageDescription(bytes);
  CPdfFile pdf(pdfPath);
  RenderResult result;
  {
    CPangoMeasurer pango(pdf.Context());
    const std::vector<RenderedPage> pages = CReportLayout::Layout(description, pango, options);
    for (const RenderedPage& page : pages) {
      DrawPage(pdf.Context(), pango, page);
      cairo_show_page(pdf.Context());
    }
    result.pages = pages.size();
  }
  pdf.Commit();
  result.warnings = description.warnings;
  return result;
}

void RenderErrorPdf(const std::string& message, const std::string& pdfPath) {
  CPdfFile pdf(pdfPath);
  {
    CPangoMeasurer pango(pdf.Context());
    KelFont font;
    font.faceName = "Arial";
    font.pointSizeTenths = 140;
    font.bold = true;
    pango.Draw(font, {}, 225, 400, "This report could not be shown.");
    font.pointSizeTenths = 100;
    font.bold = false;
    std::string rest = message;
    int y = 500;
    // The message in lines of at most 90 characters.
    while (!rest.empty() && y < 3000) {
      pango.Draw(font, {}, 225, y, rest.substr(0, 90));
      rest.erase(0, std::min<std::size_t>(90, rest.size()));
      y += 50;
    }
    cairo_show_page(pdf.Context());
  }
  pdf.Commit();
}

std::string ReportDateText() {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long value = std::strtoll(epoch, &end, 10);
    if (end != nullptr && *end == '\0') now = static_cast<std::time_t>(value);
  }
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %d, %d %02d:%02d", kMonths[local.tm_mon % 12], local.tm_mday, local.tm_year + 1900,
                local.tm_hour, local.tm_min);
  return buffer;
}
