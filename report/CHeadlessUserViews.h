// The views INCLUDEUSER writes where there is no window (quv --run-script,
// the automation service without a frame): the on-screen reports, built
// from their template in the base module over their itemization as the
// report view builds them.  Other views (notes, help pages, forms) need the
// window's views and give nothing here.
#pragma once
#include <string>

#include "report/CPageDescriptionStatements.h"

class CPeModule;

class CHeadlessUserViews : public IUserViewSource {
 public:
  explicit CHeadlessUserViews(const CPeModule* baseModule) : m_base(baseModule) {}
  bool BuildSections(CKelDoc32& doc, const std::string& viewName, CLineSections& out) override;

 private:
  const CPeModule* m_base;
};
