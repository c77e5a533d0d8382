// Turning a help topic's template into the JScript program that writes its
// text: literal text becomes Response.Write calls, "<% code %>" stays code,
// "<%= expression %>" writes its value; a code block filling a whole line
// takes that line's feed with it, so it leaves no empty line behind.
#pragma once
#include <string>
#include <string_view>

namespace kel {

// A JScript string literal of the text: double quotes around it, with tab,
// line feed, carriage return, double quote and backslash escaped.
std::string EscapeScriptString(std::string_view text);

// The script of a topic: "var i = K;\n" (K the number after the first '['
// of the topic name, 0 without one), then the template's statements.
std::string HelpTemplateToScript(std::string_view topicName, std::string_view templateText);

// The whole program of a topic: its template's script, then the text of
// the topic "globalInclude" (shared functions, hoisted by the engine).
inline std::string HelpTopicScript(std::string_view topicName, std::string_view templateText,
                                   std::string_view globalInclude) {
  return HelpTemplateToScript(topicName, templateText) + std::string(globalInclude);
}

// Every carriage return + line feed pair as a line feed: the topic text a
// user pastes into the script dialog may carry Windows line ends.
std::string CrLfToLineFeeds(std::string_view text);

}  // namespace kel
