// The form compiler: a readable form source in, "FORM_DEF" resources out (one
// per form), laid out header, attribute table, format table, font table,
// record stream; and the form directory ("FORMS" "MENU") of the base module
// from its own small source.  Both formats are described at the top of
// tools/kelform.cpp and in sample/forms/README.md.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"
#include "views/LogFont.h"
#include "tools/lib/DictionaryCompiler.h"

namespace keltools {

// A source the compiler refuses: "file:line: problem".
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every form of the source as a "FORM_DEF" resource named after the form, in
// source order.
std::vector<CompiledResource> CompileForms(std::string_view source, const std::string& fileName);

// The form directory: groups of (title, form name, note) entries as
// zero-terminated texts, each group ended by an empty text, the directory by
// a second one.
std::vector<BYTE> CompileFormDirectory(std::string_view source, const std::string& fileName);

// The advance of one cp1252 character in the font, in the font's logical
// units: the Windows core-font width (Liberation 2 metrics) scaled to the
// font's character height.
int TextAdvance(const LOGFONT& font, unsigned char c);

}  // namespace keltools
