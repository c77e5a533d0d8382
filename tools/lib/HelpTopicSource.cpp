// Parsing the help topic sources line by line.  A line starting "@@@" stands
// for the same line with one '@' fewer, so a template may hold any text.
#include "tools/lib/HelpTopicSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace kel::tools {

namespace {

[[noreturn]] void Refuse(const std::string& fileName, int line, const std::string& what) {
  throw CArchiveException(CArchiveException::genericException, kel::FormatC("%s:%d: ", fileName.c_str(), line) + what);
}

// A live field as the help view parses it: COL,WIDTH, a backquote, NAME
// (at most 63 characters), a comma and the type letter.
bool IsFieldDefinition(std::string_view d) {
  std::size_t p = 0;
  auto number = [&] {
    const std::size_t start = p;
    while (p < d.size() && d[p] >= '0' && d[p] <= '9') ++p;
    return p > start && d[start] != '0';
  };
  if (!number() || p >= d.size() || d[p++] != ',' || !number() || p >= d.size() || d[p++] != '`') return false;
  const std::size_t comma = d.find(',', p);
  if (comma == std::string_view::npos || comma == p || comma - p > 63) return false;
  return comma + 1 < d.size() && std::isalpha(static_cast<unsigned char>(d[comma + 1]));
}

// The template's code blocks are closed, and every live field written as
// literal text parses: the program would show a message for each one that
// does not, every time the topic opens.
void CheckTemplate(const CHelpTopicSection& section, const std::string& fileName) {
  const std::string& text = section.text;
  auto lineOf = [&](std::size_t pos) { return section.line + 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n')); };
  std::size_t literal = 0;
  while (literal <= text.size()) {
    const std::size_t open = text.find("<%", literal);
    const std::size_t end = open == std::string::npos ? text.size() : open;
    for (std::size_t t = text.find('~', literal); t != std::string::npos && t < end; t = text.find('~', t + 1)) {
      const std::size_t stop = text.find_first_of("~\n", t + 1);
      if (stop == std::string::npos || stop > end) break;  // the definition goes on in code
      if (!IsFieldDefinition(std::string_view(text).substr(t + 1, stop - t - 1)))
        Refuse(fileName, lineOf(t), "a live field that does not parse: " + text.substr(t, stop - t));
    }
    if (open == std::string::npos) return;
    const std::size_t close = text.find("%>", open + 2);
    if (close == std::string::npos) Refuse(fileName, lineOf(open), "a \"<%\" block without its \"%>\"");
    literal = close + 2;
  }
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::vector<std::string> SplitNames(std::string_view rest) {
  std::vector<std::string> names;
  std::istringstream words{std::string(rest)};
  for (std::string word; words >> word;) names.push_back(std::move(word));
  return names;
}

std::string ToCp1252(std::string_view utf8, const std::string& fileName, int line) {
  std::string bytes = kel::Utf8ToCp1252(utf8);
  if (kel::Cp1252ToUtf8(bytes) != utf8) Refuse(fileName, line, "a character that cp1252 cannot hold");
  return bytes;
}

// The text always ends with a line feed; its last line runs from the feed
// before that one (or the start) to it.
void DropTrailingBlankLines(std::string& text) {
  while (!text.empty()) {
    const std::size_t feed = text.size() - 1;
    const std::size_t previous = feed == 0 ? std::string::npos : text.rfind('\n', feed - 1);
    const std::size_t from = previous == std::string::npos ? 0 : previous + 1;
    if (!IsBlank(std::string_view(text).substr(from, feed - from))) return;
    text.resize(from);
  }
}

}  // namespace

std::vector<CHelpTopicSection> ParseHelpTopicSource(std::string_view text, const std::string& fileName) {
  std::vector<CHelpTopicSection> sections;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string_view line = kel::TakeLine(text, pos);
    ++lineNumber;

    if (line.starts_with("@@") && !line.starts_with("@@@")) {
      CHelpTopicSection section;
      section.line = lineNumber;
      std::string_view rest = line.substr(2);
      if (rest.starts_with("-")) {
        section.hasTopic = false;
        rest.remove_prefix(1);
      } else if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        Refuse(fileName, lineNumber, "unknown marker (\"@@ NAME\" or \"@@- NAME\"; \"@@@\" for a text line starting \"@@\")");
      }
      for (const std::string& name : SplitNames(rest)) section.names.push_back(ToCp1252(name, fileName, lineNumber));
      if (section.names.empty()) Refuse(fileName, lineNumber, "a marker without a topic name");
      sections.push_back(std::move(section));
      continue;
    }
    if (sections.empty()) {
      if (IsBlank(line) || line.starts_with("#")) continue;
      Refuse(fileName, lineNumber, "text before the first \"@@ NAME\" marker");
    }
    CHelpTopicSection& current = sections.back();
    if (!current.hasTopic) {
      if (IsBlank(line)) continue;
      Refuse(fileName, lineNumber, "text after a \"@@-\" marker, whose names have no topic");
    }
    if (line.starts_with("@@@")) line.remove_prefix(1);
    current.text += ToCp1252(line, fileName, lineNumber);
    current.text += '\n';
  }
  for (CHelpTopicSection& section : sections) {
    DropTrailingBlankLines(section.text);
    // The global include is plain script, not a template.
    if (section.hasTopic && std::find(section.names.begin(), section.names.end(), "globalInclude") == section.names.end())
      CheckTemplate(section, fileName);
  }
  return sections;
}

std::vector<std::string> ListHelpTopicFiles(const std::string& path) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(path)) return {path};
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path))
    if (entry.is_regular_file() && entry.path().extension() == ".topics") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

void AddHelpTopicFiles(CHelpDatabaseWriter& writer, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    for (const std::string& file : ListHelpTopicFiles(path)) {
      std::ifstream in(file, std::ios::binary);
      if (!in) throw CArchiveException(CArchiveException::genericException, "cannot open " + file);
      std::ostringstream text;
      text << in.rdbuf();
      for (const CHelpTopicSection& section : ParseHelpTopicSource(text.str(), file)) {
        try {
          if (section.hasTopic) {
            writer.AddTopic(section.names, section.text);
          } else {
            for (const std::string& name : section.names) writer.AddNameWithoutTopic(name);
          }
        } catch (const CInvalidArgException& e) {
          Refuse(file, section.line, e.what());
        }
      }
    }
  }
}

}  // namespace kel::tools
