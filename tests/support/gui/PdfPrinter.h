// Prints a wxPrintout onto a PDF file as the print framework's "Print to
// File" does: a cairo PDF surface of the chosen paper (72 points per inch)
// under a wx DC, the printout told the paper's size and resolution, every
// page it has printed; and the page's text read back by pdftotext -layout.
#pragma once
#include <string>

class wxPrintout;

namespace kel::test {

struct PdfPaper {
  const char* name;
  int widthPoints;
  int heightPoints;
};
inline constexpr PdfPaper kA4Paper{"A4", 595, 842};
inline constexpr PdfPaper kLetterPaper{"Letter", 612, 792};

// The number of pages printed (0 when printing failed).
int PrintToPdf(wxPrintout& printout, const std::string& path, const PdfPaper& paper);
// The text of one page (from 1) as `pdftotext -layout` lays it out; empty
// when the tool fails.
std::string PdfPageText(const std::string& path, int page);
bool HavePdfToText();

}  // namespace kel::test
