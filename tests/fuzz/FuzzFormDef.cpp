// libFuzzer target: any bytes as a FORM_DEF resource.  The reader either
// refuses them with an archive exception or returns records whose table
// indexes all lie inside the tables it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "views/CFormDef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const CFormDef def = CFormDef::Read(std::span<const BYTE>(data, size), "F_FUZZ");
    for (const FrField* f : def.GetFields()) {
      if (static_cast<std::size_t>(f->format) >= def.GetFormats().size()) std::abort();
      if (static_cast<std::size_t>(f->attribute) >= def.GetAttributes().size()) std::abort();
      if (static_cast<std::size_t>(f->font) >= def.GetFonts().size()) std::abort();
    }
    for (const CFormRecord& r : def.GetRecords())
      if (const auto* t = std::get_if<FrText>(&r.body))
        if (t->advances.size() != t->text.size() || static_cast<std::size_t>(t->font) >= def.GetFonts().size())
          std::abort();
  } catch (const CArchiveException&) {
  }
  return 0;
}
