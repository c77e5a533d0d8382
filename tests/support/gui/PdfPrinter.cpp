// Printing a printout onto a PDF file for the window tests.
#include "tests/support/gui/PdfPrinter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/print.h>

namespace kel::test {
namespace {

// A DC over a graphics context that knows its paper size (a context made
// from a cairo context does not, and would clip everything away).
class PaperImpl : public wxGCDCImpl {
 public:
  PaperImpl(wxDC* owner, wxGraphicsContext* gc, wxSize size) : wxGCDCImpl(owner, gc), m_size(size) {}
  void DoGetSize(int* width, int* height) const override {
    if (width) *width = m_size.x;
    if (height) *height = m_size.y;
  }

 private:
  wxSize m_size;
};

class PaperDC : public wxDC {
 public:
  PaperDC(wxGraphicsContext* gc, wxSize size) : wxDC(new PaperImpl(this, gc, size)) {}
};

}  // namespace

int PrintToPdf(wxPrintout& printout, const std::string& path, const PdfPaper& paper) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), paper.widthPoints, paper.heightPoints);
  cairo_t* cr = cairo_create(surface);
  int pages = 0;
  {
    wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    PaperDC dc(gc, {paper.widthPoints, paper.heightPoints});
    printout.SetDC(&dc);
    printout.SetPPIScreen(wxGetDisplayPPI().x, wxGetDisplayPPI().y);
    printout.SetPPIPrinter(72, 72);
    printout.SetPageSizePixels(paper.widthPoints, paper.heightPoints);
    printout.SetPaperRectPixels(wxRect(0, 0, paper.widthPoints, paper.heightPoints));
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    for (int page = from; page <= to && printout.HasPage(page); ++page) {
      if (!printout.OnPrintPage(page)) {
        pages = 0;
        break;
      }
      gc->Flush();
      cairo_show_page(cr);
      ++pages;
    }
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pages;
}

std::string PdfPageText(const std::string& path, int page) {
  const std::string txt = path + "." + std::to_string(page) + ".txt";
  const std::string command =
      "pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(txt);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

}  // namespace kel::test
