// A small document for the fuzz targets that run scripts against one: a data
// set compiled from a dictionary text of the target's own, hosted alone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "document/IDocumentHost.h"
#include "platform/CPeModule.h"
#include "platform/CResName.h"
#include "tools/lib/CPeWriter.h"
#include "tools/lib/DictionaryCompiler.h"

namespace kel::fuzz {

inline std::unique_ptr<CPeModule> CompileDictionaryModule(const char* dictionary) {
  CPeWriter writer;
  for (const auto& r : keltools::CompileDictionary(dictionary, "fuzz.dict")) {
    bool digits = r.name.find_first_not_of("0123456789") == std::string::npos;
    CResName type(r.type), name = digits ? CResName(std::stoi(r.name)) : CResName(r.name);
    writer.Add(type, name, 0, r.bytes);
  }
  return std::make_unique<CPeModule>(writer.Build(), "FUZZ.DLL");
}

class CDictionaryHost : public IDocumentHost {
 public:
  explicit CDictionaryHost(const CPeModule& module) { m_modules = {{&module, "FUZZ"}}; }
  const std::vector<DataSetModule>& GetDataSetModules() const override { return m_modules; }
  int GetToday() const override { return 2461000; }

 private:
  std::vector<DataSetModule> m_modules;
};

}  // namespace kel::fuzz
