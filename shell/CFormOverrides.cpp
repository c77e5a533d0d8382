// Counting overridden fields form by form.
#include "shell/CFormOverrides.h"

#include "document/CDataInfo.h"
#include "document/CKelDoc32.h"
#include "platform/CPeModule.h"
#include "platform/KelExceptions.h"
#include "shell/core/CFormDirectory.h"
#include "shell/core/CFormTreeModel.h"

std::unique_ptr<CFormDef> FindFormDef(const std::vector<const CPeModule*>& libraries, const std::string& name) {
  for (std::size_t i = libraries.size(); i-- > 0;) {
    if (!libraries[i]) continue;
    ResourceData data = libraries[i]->Find(CResName("FORM_DEF"), CResName(name));
    if (!data) continue;
    try {
      return std::make_unique<CFormDef>(CFormDef::Read(data.Bytes(), name));
    } catch (const CArchiveException&) {
      return nullptr;
    }
  }
  return nullptr;
}

int CountFormOverrides(CKelDoc32& document, const CFormDef& form) {
  int count = 0;
  for (const FrField* field : form.GetFields()) {
    const VariableId id = document.FindData(field->dataName);
    if (id == 0) continue;
    CDataInfo info;
    document.GetDataInfo(id, info);
    if (info.GetFlags() & DI_OVERRIDE) ++count;
  }
  return count;
}

std::vector<AdviceLine> ListFormOverrides(CKelDoc32& document, const std::vector<const CPeModule*>& libraries,
                                          const CFormDirectory& directory) {
  std::vector<AdviceLine> lines;
  for (const FormDirectoryGroup& group : directory.GetGroups()) {
    if (group.name == CFormTreeModel::kTestingGroup) continue;
    for (const FormDirectoryEntry& entry : group.entries) {
      std::unique_ptr<CFormDef> form = FindFormDef(libraries, entry.name);
      if (!form) continue;
      const int count = CountFormOverrides(document, *form);
      if (count <= 0) continue;
      lines.push_back({entry.title + ": " + std::to_string(count) + " override" + (count == 1 ? "" : "s") + " found",
                       group.name + "\\" + entry.name});
    }
  }
  return lines;
}
