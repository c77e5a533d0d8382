// kelrpt: compiles a source of on-screen report templates into the base
// module's "REPORT" resources, one binary file per report plus a manifest
// fragment for the module writer.
//
//   kelrpt SOURCE OUTDIR        writes OUTDIR/REPORT_<NAME>.bin and
//                               OUTDIR/<source stem>_reports.manifest
//
// Source format (one statement per line; blank-separated tokens; a token in
// double quotes may hold blanks and the escapes \" \\, every other backslash
// is kept; '#' outside quotes starts a comment; UTF-8, stored as UTF-16LE
// code units of the cp1252 text):
//
//   report NAME             starts the template of the report form NAME
//   filter TEXT             the row filter: blank(n) !blank(n) match(n,chars)
//                           !match(n,chars), all of which must hold
//   group WIDTH HEIGHT [key COLUMN [ascending|descending]]
//                           the next group (0: title and closing, 1: page
//                           header and footer, 2..: break levels outermost
//                           first, the last one the detail line); its header
//                           size in 1/300 inch and the data column whose change
//                           starts a new group
//   footer WIDTH HEIGHT     the footer size of the innermost group still
//                           without one (footers follow their groups nested,
//                           innermost first, or paired); text lines after it
//                           belong to the footer
//   calc ENTRY              a calculator of the last group (sum(n), waverage(v,w), ...)
//   text TEXT               appended to the header or footer template
//
// Templates: the view's markup plus \datacol<n>, \datacalc<n>, \`<ITEM> and
// \format(<picture>).  Groups are written nested (header 0, header 1, ...,
// footer 1, footer 0).
#include "tools/lib/ReportTemplateCompiler.h"
#include "tools/lib/ResourceCompilerMain.h"

int main(int argc, char** argv) {
  return keltools::RunResourceCompiler(
      {"kelrpt", "report templates", "_reports",
       [](std::string_view source, const std::string& sourceName) {
         return keltools::CompileReportTemplates(source, sourceName);
       }},
      argc, argv);
}
