// kelpicture: compiles a picture source (format in tools/lib/PictureCompiler.h)
// into the bytes of a "METAFILE" resource, a placeable Windows metafile.
// Usage: kelpicture OUT.wmf IN.pic
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/lib/PictureCompiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: kelpicture OUT.wmf IN.pic\n", stderr);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kelpicture: cannot read %s\n", argv[2]);
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  try {
    const std::vector<BYTE> bytes = keltools::CompilePicture(source.str(), argv[2]);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "kelpicture: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const keltools::PictureError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
