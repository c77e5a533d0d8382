// kelpdf: turns a plain-text document source into a PDF on letter pages
// (the program folder's manuals).  The source is UTF-8, one block per line:
//   # Title            the document's title
//   ## Heading         a section heading
//   - text             a bullet item
//   _ Label            a labelled blank line to fill in by hand
//   ---                a new page
//   (empty line)       ends a paragraph; other lines are joined into it
// Usage: kelpdf OUT.pdf IN.txt
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 612, kPageHeight = 792, kMargin = 72;

struct Style {
  double size;
  bool bold;
  double before, after;
};
constexpr Style kTitle{20, true, 0, 14}, kHeading{13, true, 12, 4}, kBody{10.5, false, 0, 7};

class CPdfWriter {
 public:
  explicit CPdfWriter(const std::string& path)
      : m_surface(cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight)), m_cr(cairo_create(m_surface)) {}
  ~CPdfWriter() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  CPdfWriter(const CPdfWriter&) = delete;
  CPdfWriter& operator=(const CPdfWriter&) = delete;

  bool Ok() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }

  // Word-wrapped text from x (indent) to the right margin.
  void Paragraph(const std::string& text, const Style& style, double indent = 0, const char* bullet = nullptr) {
    Select(style);
    Advance(style.before);
    const double width = kPageWidth - 2 * kMargin - indent;
    std::istringstream words(text);
    std::string word, line;
    bool first = true;
    auto flush = [&] {
      NeedLine(style);
      if (first && bullet) Show(kMargin + indent - 12, bullet);
      Show(kMargin + indent, line);
      m_y += style.size * 1.35;
      line.clear();
      first = false;
    };
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && Width(candidate) > width) flush();
      line = line.empty() ? word : line + " " + word;
    }
    if (!line.empty()) flush();
    Advance(style.after);
  }

  // "Label" and a rule to write on.
  void Blank(const std::string& label) {
    Select(kBody);
    NeedLine(kBody);
    Show(kMargin, label);
    const double start = kMargin + std::max(150.0, Width(label) + 10);
    cairo_set_line_width(m_cr, 0.6);
    cairo_move_to(m_cr, start, m_y + 2);
    cairo_line_to(m_cr, kPageWidth - kMargin, m_y + 2);
    cairo_stroke(m_cr);
    m_y += kBody.size * 2.2;
  }

  void NewPage() {
    cairo_show_page(m_cr);
    m_y = kMargin;
    m_pageStarted = false;
  }

  void Finish() {
    cairo_show_page(m_cr);
    cairo_surface_finish(m_surface);
  }

 private:
  void Select(const Style& style) {
    cairo_select_font_face(m_cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, style.size);
  }
  double Width(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    return extents.x_advance;
  }
  void Show(double x, const std::string& text) {
    cairo_move_to(m_cr, x, m_y + 10);
    cairo_show_text(m_cr, text.c_str());
    m_pageStarted = true;
  }
  void NeedLine(const Style& style) {
    if (m_y + style.size * 1.35 > kPageHeight - kMargin) NewPage();
  }
  void Advance(double amount) {
    if (m_pageStarted) m_y += amount;
  }

  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  double m_y = kMargin;
  bool m_pageStarted = false;
};

}  // namespace

// Fontconfig keeps its caches until the process ends; a leak checker in
// sanitizer builds is told so (the hook is unused otherwise).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kelpdf OUT.pdf IN.txt\n", stderr);
    return 2;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::fprintf(stderr, "kelpdf: cannot read %s\n", argv[2]);
    return 1;
  }
  CPdfWriter pdf(argv[1]);
  if (!pdf.Ok()) {
    std::fprintf(stderr, "kelpdf: cannot write %s\n", argv[1]);
    return 1;
  }
  std::string line, paragraph;
  auto flush = [&] {
    if (!paragraph.empty()) pdf.Paragraph(paragraph, kBody);
    paragraph.clear();
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("## ", 0) == 0) {
      flush();
      pdf.Paragraph(line.substr(3), kHeading);
    } else if (line.rfind("# ", 0) == 0) {
      flush();
      pdf.Paragraph(line.substr(2), kTitle);
    } else if (line.rfind("- ", 0) == 0) {
      flush();
      pdf.Paragraph(line.substr(2), kBody, 16, "\xE2\x80\xA2");
    } else if (line.rfind("_ ", 0) == 0) {
      flush();
      pdf.Blank(line.substr(2));
    } else if (line == "---") {
      flush();
      pdf.NewPage();
    } else if (line.empty()) {
      flush();
    } else {
      paragraph += paragraph.empty() ? line : " " + line;
    }
  }
  flush();
  pdf.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  // Every surface is gone: cairo's caches may go too.
  cairo_debug_reset_static_data();
  return status;
}
