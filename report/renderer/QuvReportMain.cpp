// quv-report: turns a report's page-description file into a PDF beside it
// (or at -o), and with -I opens the PDF in the desktop's viewer. A damaged
// file gives a message on standard error and exit status 2; with -I the
// viewer then shows a one-page PDF with that message, since a program started
// from the planner has no terminal.
#include <spawn.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "report/renderer/CPdfReport.h"

extern char** environ;

namespace {

constexpr const char* kUsage =
    "usage: quv-report [-I] [-o OUTPUT.pdf] FILE\n"
    "  Renders the page-description FILE written by a report run into a PDF\n"
    "  (by default FILE with its extension replaced by .pdf).\n"
    "  -I  open the PDF in the desktop's viewer (xdg-open)\n";

std::string DefaultPdfPath(const std::string& input) {
  const std::size_t slash = input.find_last_of('/');
  const std::size_t dot = input.find_last_of('.');
  std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? input.substr(0, dot) : input;
  if (base + ".pdf" == input) return input + ".pdf";
  return base + ".pdf";
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot read " + path + ": not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > CPageDescription::kMaxFileSize) {
    error = path + ": the file is larger than 64 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

bool OpenInViewer(const std::string& pdf) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(pdf.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "quv-report: cannot start xdg-open to show " << pdf << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool interactive = false;
  std::string output;
  std::string input;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-I") interactive = true;
    else if (arg == "-o" && i + 1 < argc) output = argv[++i];
    else if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      std::cerr << "quv-report: unknown option " << arg << "\n" << kUsage;
      return 1;
    } else if (input.empty()) input = arg;
    else {
      std::cerr << kUsage;
      return 1;
    }
  }
  if (input.empty()) {
    std::cerr << kUsage;
    return 1;
  }
  if (output.empty()) output = DefaultPdfPath(input);

  std::string bytes;
  std::string error;
  if (ReadFile(input, bytes, error)) {
    try {
      const RenderResult result = RenderPageDescriptionToPdf(bytes, output, {ReportDateText()});
      for (const std::string& warning : result.warnings) std::cerr << "quv-report: " << input << ": " << warning << "\n";
      if (interactive && !OpenInViewer(output)) return 3;
      return 0;
    } catch (const CPageDescriptionError& e) {
      error = input + ": " + e.what();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  std::cerr << "quv-report: " << error << "\n";
  if (interactive) {
    try {
      RenderErrorPdf(error, output);
      OpenInViewer(output);
    } catch (const std::exception& e) {
      std::cerr << "quv-report: " << e.what() << "\n";
    }
  }
  return 2;
}
