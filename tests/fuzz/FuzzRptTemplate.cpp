// libFuzzer target: any bytes as a "REPORT" template resource.  The reader
// either refuses them with an archive exception or gives at least the two
// groups every report needs, and what it gives is written and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/KelExceptions.h"
#include "report/CRptTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const CRptTemplate t = CRptTemplate::Parse(std::span<const BYTE>(data, size));
    if (t.groups.size() < CRptTemplate::kMinGroups || t.groups.size() > CRptTemplate::kMaxGroups) std::abort();
    const CRptTemplate back = CRptTemplate::Parse(t.Write());
    if (back.filter != t.filter || back.groups.size() != t.groups.size()) std::abort();
    for (std::size_t i = 0; i < t.groups.size(); ++i)
      if (back.groups[i].headerTemplate != t.groups[i].headerTemplate ||
          back.groups[i].footerTemplate != t.groups[i].footerTemplate)
        std::abort();
  } catch (const CArchiveException&) {
  }
  return 0;
}
