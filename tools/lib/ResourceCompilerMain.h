// The command line every source-to-resources compiler shares: TOOL SOURCE
// OUTDIR reads the source, compiles it, writes one file per resource and a
// manifest the module writer packs.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/DictionaryCompiler.h"

namespace keltools {

struct ResourceCompilerTool {
  const char* name;            // "kelitems"
  const char* what;            // "itemizations", named in the manifest's comment
  const char* manifestSuffix;  // "_items": OUTDIR/<source stem><suffix>.manifest
  std::function<std::vector<CompiledResource>(std::string_view source, const std::string& sourceName)> compile;
};

// The tool's exit status: 0 done, 1 a source or output problem (told on
// standard error), 2 wrong arguments.
int RunResourceCompiler(const ResourceCompilerTool& tool, int argc, char** argv);

}  // namespace keltools
