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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/lib/ReportTemplateCompiler.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kelrpt SOURCE OUTDIR\n", stderr);
    return 2;
  }
  std::filesystem::path sourcePath = argv[1];
  std::filesystem::path outDir = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kelrpt: cannot read %s\n", sourcePath.c_str());
    return 1;
  }
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    auto resources = keltools::CompileReportTemplates(source, sourcePath.filename().string());
    std::filesystem::create_directories(outDir);
    for (const keltools::CompiledResource& r : resources)
      if (!WriteFile(outDir / keltools::ResourceFileName(r), r.bytes.data(), r.bytes.size())) {
        std::fprintf(stderr, "kelrpt: cannot write into %s\n", outDir.c_str());
        return 1;
      }
    std::string manifest =
        keltools::DictionaryManifest(resources, 0, "report templates compiled from " + sourcePath.filename().string());
    std::filesystem::path manifestPath = outDir / (sourcePath.stem().string() + "_reports.manifest");
    if (!WriteFile(manifestPath, manifest.data(), manifest.size())) {
      std::fprintf(stderr, "kelrpt: cannot write %s\n", manifestPath.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelrpt: %s\n", e.what());
    return 1;
  }
  return 0;
}
