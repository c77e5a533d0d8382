// The sample plan as a user opens it: a client file of the program folder
// over the sample data set QUVDBS.DLL and the base module QUVBASE.DLL (its
// itemizations and presets), with ANNUITY.TBL beside them.
#pragma once
#include <memory>
#include <string>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"

namespace sampletest {

class CSilentMessages : public IMessageService {
 public:
  std::vector<std::string> texts;
  MsgResult Show(const std::string& text, MsgButtons, MsgIcon, MsgResult defaultButton) override {
    texts.push_back(text);
    return defaultButton;
  }
};

class CSampleHost : public IDocumentHost {
 public:
  std::vector<DataSetModule> modules;
  const CPeModule* base = nullptr;
  const std::vector<DataSetModule>& GetDataSetModules() const override { return modules; }
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return KEL_PROGRAM_DIR; }
};

// One sample client file opened, or a new plan when the name is empty.
class CSamplePlan {
 public:
  explicit CSamplePlan(const std::string& clientFile)
      : m_data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), m_base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    m_host.modules = {{m_data.get(), "QUVDBS"}};
    m_host.base = m_base.get();
    doc = std::make_unique<CTvqQuvDoc>(&messages, &m_host);
    opened = clientFile.empty() ? doc->OnNewDocument()
                                : doc->OnOpenDocument(std::string(KEL_PROGRAM_DIR "/Clients/") + clientFile);
  }
  double Number(const std::string& name) {
    double value = 0;
    doc->GetNumberByName(name, value);
    return value;
  }
  std::string Text(const std::string& name) {
    std::string text;
    doc->GetStringByName(name, text);
    return text;
  }

  // Declared before the document, which uses them until it is gone.
 private:
  std::unique_ptr<CPeModule> m_data, m_base;
  CSampleHost m_host;

 public:
  CSilentMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
  BOOL opened = FALSE;
};

}  // namespace sampletest
