// The sample program's modules for the fuzz targets that read documents:
// the data set and the base module, loaded once from the program folder
// (KEL_FUZZ_PROGRAM, else ../build/program as scripts/fuzz.sh lays it out),
// so real pages, itemizations and their layouts are reached.  A prompt that
// knows every password.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/IDocumentHost.h"
#include "document/IPasswordPrompt.h"
#include "platform/CPeModule.h"
#include "platform/ProgramFolder.h"

namespace kel::fuzz {

class CYesPrompt : public IPasswordPrompt {
 public:
  BOOL AskNewPassword(std::string&) override { return FALSE; }
  BOOL ConfirmPassword(const std::string&, BOOL) override { return TRUE; }
};

class CSampleHost : public IDocumentHost {
 public:
  // The base module may be replaced (the base-module target builds its own).
  explicit CSampleHost(const CPeModule* base = nullptr) : m_base(base ? base : Sample().base.get()) {}
  const std::vector<DataSetModule>& GetDataSetModules() const override { return Sample().sets; }
  const CPeModule* GetBaseModule() const override { return m_base; }
  IPasswordPrompt* GetPasswordPrompt() const override { return &m_prompt; }

 private:
  struct Modules {
    std::unique_ptr<CPeModule> dataSet;
    std::unique_ptr<CPeModule> base;
    std::vector<DataSetModule> sets;
  };
  static const Modules& Sample() {
    static const Modules modules = [] {
      const char* folder = std::getenv("KEL_FUZZ_PROGRAM");
      const std::string program = folder && *folder ? folder : "../build/program";
      Modules m;
      try {
        m.dataSet = CPeModule::Load(program + "/" + kDataSetLibrary);
        m.base = CPeModule::Load(program + "/" + kBaseLibrary);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz: the sample program is needed: %s\n", e.what());
        std::abort();
      }
      m.sets = {{m.dataSet.get(), kDataSetName}};
      return m;
    }();
    return modules;
  }

  const CPeModule* m_base;
  mutable CYesPrompt m_prompt;
};

}  // namespace kel::fuzz
