// kellint: the lint of the sample sources (tools/lib/SampleLint.h).  Prints
// each finding as "file:line: text" and fails when there is one; on success
// it touches STAMP so the build runs it again only when a source changes.
//   kellint STAMP DICTIONARY ITEMIZATIONS PROGRAM_WRITES FORM...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/lib/DictionaryCompiler.h"
#include "tools/lib/SampleLint.h"

namespace {

bool Read(const char* path, keltools::LintSource& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.fileName = std::filesystem::path(path).filename().string();
  out.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fputs("usage: kellint STAMP DICTIONARY ITEMIZATIONS PROGRAM_WRITES FORM...\n", stderr);
    return 2;
  }
  keltools::SampleSources sources;
  bool ok = Read(argv[2], sources.dictionary) && Read(argv[3], sources.itemizations) && Read(argv[4], sources.programWrites);
  for (int i = 5; ok && i < argc; ++i) {
    sources.forms.emplace_back();
    ok = Read(argv[i], sources.forms.back());
  }
  if (!ok) {
    std::fputs("kellint: cannot read a source\n", stderr);
    return 1;
  }
  try {
    const std::vector<std::string> findings = keltools::LintSample(sources);
    for (const std::string& f : findings) std::fprintf(stderr, "%s\n", f.c_str());
    if (!findings.empty()) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::ofstream(argv[1], std::ios::trunc) << "lint passed\n";
  return 0;
}
