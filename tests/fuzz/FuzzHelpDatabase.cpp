// libFuzzer target: any bytes as a help database file, and the same bytes as
// a topic's text.  Opening, looking up names, walking the index, splitting a
// topic into lines, finding its links and fields, making its display lines
// and its script must end without a crash or a read past the file; a topic
// that loads holds whole text and every display line fits a line's buffer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "views/CHyperText.h"
#include "views/HelpScript.h"

namespace {

void CheckShownText(CHyperText& help) {
  const int lines = help.GetLineCount();
  std::string text;
  std::vector<BYTE> attributes;
  for (int line = 0; line < lines && line < 64; ++line) {
    if (help.GetLine(line).size() > CHyperText::kMaxLineLength) std::abort();
    const int length = help.GetDisplayLine(line, text, attributes);
    if (length < 0 || length > CHyperText::kMaxLineLength || attributes.size() != text.size()) std::abort();
    for (int column = -1; column <= length; ++column) {
      const CCrossRef* link = help.FindCrossRef(line, column);
      if (link && (link->line != line || column < link->column || column >= link->column + link->length)) std::abort();
    }
  }
  for (const CCrossRef& link : help.GetCrossRefs())
    if (link.column < 0 || link.length < 0 || link.column + link.length > CHyperText::kMaxLineLength) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    // The bytes as a script's output and as a template.
    CHyperText text;
    text.SetText(bytes);
    CheckShownText(text);
    const std::string script = kel::HelpTemplateToScript(bytes.substr(0, 32), bytes);
    if (script.rfind("var i = ", 0) != 0) std::abort();
  }
  static const std::string path = "/tmp/fuzz-help-" + std::to_string(::getpid()) + ".hlp";
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CHyperText help;
  if (!help.Open(nullptr, path)) return 0;
  const char* names[] = {"A", "=d", "globalInclude", "F_GLOBAL", "i.`CHILD_NAME[3]"};
  for (const char* name : names) help.LoadTopic(name);
  const int count = help.GetIndexNameCount();
  for (int n = 0; n < count && n < 64; ++n) {
    if (!help.LoadTopicByIndex(n)) continue;
    help.SetText(help.GetRawText());
    CheckShownText(help);
  }
  return 0;
}
