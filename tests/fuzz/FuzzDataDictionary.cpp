// libFuzzer target: any bytes as the dictionary resources of a data-set
// module: "SYMB_INDEX", "GROUP_INDEX", "CONTENTS" and then pairs of a tag
// (0: the next "SYMB_PAGE", else the page number of a "CALC_DEF") and the
// resource.  The dictionary either refuses them with an archive exception or
// answers every lookup from inside the resources (the sanitizers check).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/CDataDictionary.h"
#include "platform/KelExceptions.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  CDictionaryResources resources;
  resources.symbIndex = pieces.Next();
  resources.groupIndex = pieces.Next();
  resources.contents = pieces.Next();
  while (!pieces.AtEnd()) {
    std::span<const BYTE> tag = pieces.Next();
    std::span<const BYTE> resource = pieces.Next();
    if (tag.empty() || tag[0] == 0)
      resources.symbPages.push_back(resource);
    else
      resources.calcDefs[tag[0]] = resource;
  }
  try {
    CDataDictionary dict("FUZZDBS", resources);
    std::vector<std::string> names;
    std::vector<DWORD> ids;
    dict.EnumerateNames(names, ids, 0, 0);
    if (names.size() != ids.size()) std::abort();
    for (std::size_t k = 0; k < names.size(); ++k) {
      (void)dict.Lookup(names[k], 0);
      (void)dict.Lookup(names[k], 1);
      // Names by id walk the whole dictionary: a sample of them.
      if (k < 16 || k % 61 == 0) (void)dict.GetName(ids[k]);
    }
    (void)dict.Lookup("", 0);
    for (const CDataDictionary::PageRow& row : dict.GetPageTable())
      for (int k = 0; k < row.variableCount; ++k) {
        std::string_view code = dict.GetCalcDef(row.pageNumber, k);
        if (!code.empty() && code.find('\0') == std::string_view::npos) std::abort();
        (void)dict.GetAliasName(row.pageNumber, k);
      }
  } catch (const CArchiveException&) {
  }
  return 0;
}
