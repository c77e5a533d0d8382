// The sample lint over the readable sources themselves, so that its findings
// point at the lines a developer edits.
#include "tools/lib/SampleLint.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "tools/lib/DictionaryCompiler.h"

namespace keltools {
namespace {

// One statement of a source: its text (continuations joined, comment cut)
// and the line it starts on.
struct Statement {
  std::string text;
  int line = 0;
};

std::string CutComment(const std::string& line, bool hashNeedsBlank) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && quoted) {
      ++i;
      continue;
    }
    if (c == '"') quoted = !quoted;
    bool blankAfter = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
    if (c == '#' && !quoted && (!hashNeedsBlank || blankAfter)) return line.substr(0, i);
    if (c == '#' && !quoted && hashNeedsBlank && i == 0) return {};
  }
  return line;
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<Statement> Statements(const LintSource& source, bool continuations, bool hashNeedsBlank) {
  std::vector<Statement> out;
  std::istringstream in(source.text);
  std::string raw;
  int number = 0;
  Statement pending;
  bool open = false;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = CutComment(raw, hashNeedsBlank);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    bool more = continuations && !line.empty() && line.back() == '\\';
    if (more) line.pop_back();
    if (!open) pending = Statement{"", number};
    pending.text += line + " ";
    open = more;
    if (!open) {
      pending.text = Trim(pending.text);
      if (!pending.text.empty()) out.push_back(pending);
    }
  }
  if (open && !Trim(pending.text).empty()) out.push_back(pending);
  return out;
}

// Blank-separated words; a double-quoted run (with backslash escapes) stays
// inside its word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted && c == '\\' && i + 1 < text.size()) {
      word += c;
      word += text[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t')) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    word += c;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool GlobMatch(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return GlobMatch(pattern + 1, name) || (*name != '\0' && GlobMatch(pattern, name + 1));
  return *name == *pattern && GlobMatch(pattern + 1, name + 1);
}

// A double-quoted word without its quotes and escapes.
std::string Unquote(const std::string& word) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return word;
  std::string out;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    if (word[i] == '\\' && i + 2 < word.size()) ++i;
    out += word[i];
  }
  return out;
}

// What is wrong with a choice spec of a coded field or column, or nothing.
// The sample gives every code a description: a spec without ';' (a bare name
// such as "OWNER") would make each of its letters a code shown as itself.
std::string ChoiceSpecFault(const std::string& spec) {
  if (spec.empty() || spec.rfind(">=", 0) == 0) return {};
  std::size_t semi = spec.find(';');
  if (semi == std::string::npos)
    return "choice spec \"" + spec + "\" has no descriptions: each of its letters would be a code shown as itself";
  const std::string codes = spec.substr(0, semi);
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes.find(codes[i], i + 1) != std::string::npos)
      return "choice spec \"" + spec + "\" repeats the code '" + std::string(1, codes[i]) + "'";
  std::size_t at = semi + 1;
  if (at < spec.size() && spec[at] == ';') ++at;  // untranslated list
  std::size_t descriptions = 0;
  while (at <= spec.size()) {
    std::size_t comma = spec.find(',', at);
    std::string item = spec.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (item.rfind(";", 0) == 0) break;
    std::size_t open = item.find('['), dash = item.find('-');
    if (item.rfind("`", 0) == 0 && open != std::string::npos && dash != std::string::npos && dash > open)
      descriptions += static_cast<std::size_t>(std::max(0, std::atoi(item.c_str() + dash + 1) - std::atoi(item.c_str() + open + 1) + 1));
    else if (!item.empty())
      ++descriptions;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (descriptions < codes.size())
    return "choice spec \"" + spec + "\" describes " + std::to_string(descriptions) + " of its " +
           std::to_string(codes.size()) + " codes";
  return {};
}

// NAME[k] -> NAME (the array of an element).
std::string ArrayOf(const std::string& element) { return element.substr(0, element.find('[')); }

struct Variable {
  bool calculated = false;
  int size = 0;  // 0: a scalar
};

struct Reader {
  std::string formula;  // NAME or NAME[k] of the definition
  int line = 0;
  std::string read;     // NAME or NAME[k] it reads
};

class CLint {
 public:
  explicit CLint(const SampleSources& sources) : m_sources(sources) {}

  std::vector<std::string> Run() {
    ReadDictionary();
    ReadItemizations();
    ReadProgramWrites();
    ReadForms();
    std::set<std::pair<std::string, std::string>> told;  // one finding per formula and variable
    for (const Reader& r : m_readers)
      if (!IsWritten(r.read) && told.insert({r.formula, r.read}).second)
        Find(m_sources.dictionary.fileName, r.line,
             "formula " + r.formula + " reads " + r.read +
                 ", which no input field, preset, itemization, formula or program write gives a value");
    for (const auto& [place, name] : m_resultFields) {
      if (!Known(name))
        Find(place.first, place.second, "field " + name + " names no variable of the dictionary");
      else if (!IsWritten(name))
        Find(place.first, place.second, "results field " + name + " shows a variable no formula computes");
    }
    return m_findings;
  }

 private:
  void Find(const std::string& file, int line, const std::string& text) {
    m_findings.push_back(file + ":" + std::to_string(line) + ": " + text);
  }

  void ReadDictionary() {
    bool calculated = false;
    for (const Statement& s : Statements(m_sources.dictionary, true, false)) {
      std::vector<std::string> words = Words(s.text);
      if (words.empty() || words[0] == "hash") continue;
      if (words[0] == "page") {
        if (words.size() < 3) throw DictionaryError(Place(m_sources.dictionary, s.line) + ": page without a kind");
        calculated = words[2] == "calcnumber" || words[2] == "calctext" || words[2] == "alias";
        continue;
      }
      std::size_t eq = s.text.find('=');
      std::string head = Trim(s.text.substr(0, eq));
      std::string name = ArrayOf(head);
      int size = 0;
      if (std::size_t open = head.find('['); open != std::string::npos) {
        std::size_t close = head.find(']', open);
        std::string digits = close == std::string::npos ? std::string() : head.substr(open + 1, close - open - 1);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
          throw DictionaryError(Place(m_sources.dictionary, s.line) + ": " + head + " has no array size");
        size = std::stoi(digits);
      }
      m_variables[name] = Variable{calculated, size};
      if (eq == std::string::npos || !calculated) continue;
      ReadFormulas(head, name, size, s.text.substr(eq + 1), s.line);
    }
  }

  // The definitions of one calculated variable: ';' separates the elements'.
  void ReadFormulas(const std::string& head, const std::string& name, int size, const std::string& body, int line) {
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
      char c = body[i];
      if (quoted && c == '\\' && i + 1 < body.size()) {
        part += c;
        part += body[++i];
        continue;
      }
      if (c == '"') quoted = !quoted;
      if (c == ';' && !quoted) {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    parts.push_back(part);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      std::string formula = size > 0 ? name + "[" + std::to_string(k) + "]" : head;
      for (const std::string& word : Words(parts[k])) {
        if (word.size() < 2 || (word[0] != '@' && word[0] != '`')) continue;
        m_readers.push_back(Reader{formula, line, word.substr(1)});
      }
    }
  }

  void ReadItemizations() {
    for (const Statement& s : Statements(m_sources.itemizations, false, false)) {
      std::vector<std::string> words = Words(s.text);
      if (words[0] == "feeds") {
        for (std::size_t i = 1; i < words.size(); ++i) m_written.insert(words[i]);
      } else if (words[0] == "column" && words.size() > 5) {
        std::string fault = ChoiceSpecFault(Unquote(words[5]));
        if (!fault.empty()) Find(m_sources.itemizations.fileName, s.line, "column " + words[1] + ": " + fault);
      } else if (words[0] == "preset" && words.size() > 1) {
        m_written.insert(words[1]);
      } else if (words[0] == "calc" && words.size() > 1) {
        // [footer(r,c)=][FIELD=]name(args): the field before the calculator
        std::string entry = words[1];
        if (entry.size() > 1 && entry.front() == '"') entry = entry.substr(1, entry.size() - 2);
        std::size_t paren = entry.rfind('(');
        std::size_t eq = entry.rfind('=', paren);
        if (paren == std::string::npos || eq == std::string::npos) continue;
        std::size_t start = entry.rfind('=', eq == 0 ? 0 : eq - 1);
        start = start == std::string::npos || start >= eq ? 0 : start + 1;
        std::string field = entry.substr(start, eq - start);
        if (field.rfind("footer(", 0) != 0 && !field.empty()) m_written.insert(field);
      }
    }
  }

  // A write without '*' names a variable of the dictionary, and an element
  // within its declared size: the document would drop any other.
  void ReadProgramWrites() {
    for (const Statement& s : Statements(m_sources.programWrites, false, false)) {
      const std::string entry = Words(s.text)[0];
      m_patterns.push_back(entry);
      if (entry.find('*') != std::string::npos) continue;
      auto it = m_variables.find(ArrayOf(entry));
      std::size_t open = entry.find('[');
      if (it == m_variables.end()) {
        Find(m_sources.programWrites.fileName, s.line, "program write " + entry + " names no variable of the dictionary");
      } else if (open != std::string::npos) {
        int index = std::atoi(entry.c_str() + open + 1);
        if (index >= it->second.size)
          Find(m_sources.programWrites.fileName, s.line,
               "program write " + entry + " lies beyond the declared " + ArrayOf(entry) + "[" +
                   std::to_string(it->second.size) + "]");
      }
    }
  }

  void ReadForms() {
    for (const LintSource& form : m_sources.forms) {
      for (const Statement& s : Statements(form, false, true)) {
        std::vector<std::string> words = Words(s.text);
        if (words[0] != "field" || words.size() < 2) continue;
        bool display = false;
        for (std::size_t i = 2; i < words.size(); ++i) {
          display = display || words[i] == "display" || words[i] == "readonly";
          if (words[i].rfind("choices=", 0) != 0) continue;
          std::string fault = ChoiceSpecFault(Unquote(words[i].substr(8)));
          if (!fault.empty()) Find(form.fileName, s.line, "field " + words[1] + ": " + fault);
        }
        if (display) m_resultFields.push_back({{form.fileName, s.line}, words[1]});
        else m_written.insert(words[1]);
      }
    }
  }

  bool Known(const std::string& element) const { return m_variables.count(ArrayOf(element)) != 0; }

  // A formula's or a program's value, an input, a preset or a feed.  An
  // element counts as written when it or its whole array is.
  bool IsWritten(const std::string& element) const {
    auto it = m_variables.find(ArrayOf(element));
    if (it != m_variables.end() && it->second.calculated) return true;
    if (m_written.count(element) || m_written.count(ArrayOf(element))) return true;
    for (const std::string& pattern : m_patterns)
      if (GlobMatch(pattern.c_str(), ArrayOf(element).c_str()) || GlobMatch(pattern.c_str(), element.c_str())) return true;
    return false;
  }

  static std::string Place(const LintSource& source, int line) { return source.fileName + ":" + std::to_string(line); }

  const SampleSources& m_sources;
  std::map<std::string, Variable> m_variables;
  std::vector<Reader> m_readers;
  std::set<std::string> m_written;
  std::vector<std::string> m_patterns;
  std::vector<std::pair<std::pair<std::string, int>, std::string>> m_resultFields;
  std::vector<std::string> m_findings;
};

}  // namespace

std::vector<std::string> LintSample(const SampleSources& sources) { return CLint(sources).Run(); }

}  // namespace keltools
