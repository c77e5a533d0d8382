// The template scanner: one pass with a literal buffer and a code buffer;
// literal text is flushed as a write at every line feed and before code.
#include "views/HelpScript.h"

#include "platform/NumberText.h"
#include "views/CHyperText.h"

namespace kel {

// Translates a template in one pass that switches between literal text and code blocks. Literal
// text passes through EscapeScriptString into write calls, while code is collected up to its
// closing mark and copied out. Each line feed of the template puts one into the script, so
// template line n stands on script line n + 1, after the opening var line.
std::string EscapeScriptString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + '"';
}

std::string HelpTemplateToScript(std::string_view topicName, std::string_view templateText) {
  std::string out = FormatC("var i = %d;\n", CHyperText::TopicIndex(std::string(topicName)));
  std::string literal;
  std::string code;
  bool inCode = false;
  bool expression = false;
  bool lineStart = false;
  // A block at the very start of the template counts as starting a line.
  char previous = '\n';
  auto flushLiteral = [&] {
    if (literal.empty()) return;
    out += "Response.Write(" + EscapeScriptString(literal) + ");";
    literal.clear();
  };
  const std::size_t n = templateText.size();
  for (std::size_t p = 0; p < n; ++p) {
    const char c = templateText[p];
    if (!inCode) {
      if (c == '<' && p + 1 < n && templateText[p + 1] == '%') {
        ++p;
        if (p + 1 < n && templateText[p + 1] == '=') {
          expression = true;
          ++p;
        }
        if (p + 1 < n && templateText[p + 1] == ' ') ++p;
        inCode = true;
        lineStart = previous == '\n';
        // Pending text must go out before the code, or the writes would run out of order.
        flushLiteral();
        continue;
      }
      literal += c;
      previous = c;
      if (c == '\n') {
        flushLiteral();
        out += '\n';
      }
      continue;
    }
    if (c == '%' && p + 1 < n && templateText[p + 1] == '>') {
      ++p;
      // Only the blank after the opening mark was dropped, so an expression i with a blank on both
      // sides becomes Response.Write(i );
      if (expression) code = "Response.Write(" + code + ");";
      if (lineStart && p + 1 < n && templateText[p + 1] == '\n') {
        code += '\n';
        ++p;
        previous = '\n';
      }
      inCode = false;
      expression = false;
      out += code;
      code.clear();
      continue;
    }
    code += c;
  }
  // A template that ends inside a block has no literal text pending, since the block's start
  // flushed it.
  if (inCode)
    out += code;
  else
    flushLiteral();
  return out;
}

std::string CrLfToLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A carriage return without a line feed after it is kept.
  for (std::size_t p = 0; p < text.size(); ++p)
    if (!(text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n')) out += text[p];
  return out;
}

}  // namespace kel
