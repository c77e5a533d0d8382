// kelcams SOURCE OUTDIR: writes the dbCAMS export files described by a
// record source (see tools/lib/CamsRecordSource.h) into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "tools/lib/CamsRecordSource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kelcams SOURCE OUTDIR\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::ostringstream text;
    text << in.rdbuf();
    auto files = keltools::CompileCamsRecords(text.str(), argv[1]);
    std::filesystem::create_directories(argv[2]);
    for (const auto& [name, contents] : files) {
      std::ofstream out(std::filesystem::path(argv[2]) / name, std::ios::binary);
      out << contents;
      if (!out) throw std::runtime_error("cannot write " + name);
    }
  } catch (const std::exception& error) {
    std::cerr << "kelcams: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
