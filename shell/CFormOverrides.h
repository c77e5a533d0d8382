// Find Overrides: for every form of the form directory (the group "Testing"
// left out), the number of its fields whose value was typed over a
// calculation, and the advice-list lines that name the forms that have any
// (clicking a line opens its form).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/core/CFormDef.h"

class CFormDirectory;
class CKelDoc32;
class CPeModule;

struct AdviceLine {
  std::string text;
  std::string path;  // view path to open; empty for a plain line
};

// The form of that name from the libraries, the one loaded last first; null
// when none has it or it is damaged.
std::unique_ptr<CFormDef> FindFormDef(const std::vector<const CPeModule*>& libraries, const std::string& name);

// The number of the form's fields whose variable is overridden (each field
// counts, as the form shows it).
int CountFormOverrides(CKelDoc32& document, const CFormDef& form);

// "%s: %d override%s found" for each form with overrides, in directory order.
std::vector<AdviceLine> ListFormOverrides(CKelDoc32& document, const std::vector<const CPeModule*>& libraries,
                                          const CFormDirectory& directory);
