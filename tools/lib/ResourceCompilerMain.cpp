// The shared command line of the resource compilers.
#include "tools/lib/ResourceCompilerMain.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace keltools {

namespace {

bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int RunResourceCompiler(const ResourceCompilerTool& tool, int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTDIR\n", tool.name);
    return 2;
  }
  std::filesystem::path sourcePath = argv[1];
  std::filesystem::path outDir = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", tool.name, sourcePath.c_str());
    return 1;
  }
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    auto resources = tool.compile(source, sourcePath.filename().string());
    std::filesystem::create_directories(outDir);
    for (const CompiledResource& r : resources)
      if (!WriteFile(outDir / ResourceFileName(r), r.bytes.data(), r.bytes.size())) {
        std::fprintf(stderr, "%s: cannot write into %s\n", tool.name, outDir.c_str());
        return 1;
      }
    std::string manifest =
        DictionaryManifest(resources, 0, std::string(tool.what) + " compiled from " + sourcePath.filename().string());
    std::filesystem::path manifestPath = outDir / (sourcePath.stem().string() + tool.manifestSuffix + ".manifest");
    if (!WriteFile(manifestPath, manifest.data(), manifest.size())) {
      std::fprintf(stderr, "%s: cannot write %s\n", tool.name, manifestPath.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", tool.name, e.what());
    return 1;
  }
  return 0;
}

}  // namespace keltools
