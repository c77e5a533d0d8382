// Translation of the report pattern dialect to RE2, and the cache of
// compiled patterns.
#include "report/ReportRegex.h"

#include <re2/re2.h>

#include <cctype>
#include <vector>

namespace {

// The class an abbreviation stands for; null when c is no abbreviation.
const char* Abbreviation(char c) {
  switch (c) {
    case 'a': return "[a-zA-Z0-9]";
    case 'b': return "[ \\t]";
    case 'c': return "[a-zA-Z]";
    case 'd': return "[0-9]";
    case 'h': return "[0-9a-fA-F]";
    case 'n': return "(?:\\r|\\r?\\n)";
    case 'q': return "(?:\"[^\"]*\"|'[^']*')";
    case 'w': return "[a-zA-Z]+";
    case 'z': return "[0-9]+";
    default: return nullptr;
  }
}

// The single-character class an abbreviation stands for, negated; null for
// the abbreviations of longer texts.
const char* NegatedAbbreviation(char c) {
  switch (c) {
    case 'a': return "[^a-zA-Z0-9]";
    case 'b': return "[^ \\t]";
    case 'c': return "[^a-zA-Z]";
    case 'd': return "[^0-9]";
    case 'h': return "[^0-9a-fA-F]";
    default: return nullptr;
  }
}

// One character as an RE2 literal.
void AppendLiteral(std::string& out, char c) {
  if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128 || c == ' ' || c == '_') {
    out += c;
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\t') {
    out += "\\t";
  } else {
    out += '\\';
    out += c;
  }
}


bool TranslateClass(std::string_view p, std::size_t& i, std::string& out) {
  out += '[';
  ++i;
  if (i < p.size() && p[i] == '^') {
    out += '^';
    ++i;
  }
  bool first = true;
  while (i < p.size() && (p[i] != ']' || first)) {
    char c = p[i];
    if (c == '\\') {
      if (++i >= p.size()) return false;
      c = p[i];
    }
    if (c == '-' && !first && i + 1 < p.size() && p[i + 1] != ']') {
      out += '-';
    } else if (c == '\\' || c == ']' || c == '[' || c == '^' || c == '-') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
    first = false;
    ++i;
  }
  if (i >= p.size()) return false;
  out += ']';
  ++i;
  return true;
}

// "!" and the one character it negates: any one character but that one (a
// class: any one character outside it).  RE2 has no look-ahead, so "!"
// before a group, a longer abbreviation or "." is refused.
bool TranslateNegation(std::string_view p, std::size_t& i, std::string& out) {
  ++i;
  if (i >= p.size()) return false;
  const char c = p[i];
  if (c == '\\') {
    if (i + 1 >= p.size()) return false;
    const char e = p[i + 1];
    i += 2;
    if (const char* cls = NegatedAbbreviation(e)) {
      out += cls;
      return true;
    }
    if (Abbreviation(e)) return false;
    out += "[^";
    AppendLiteral(out, e);
    out += ']';
    return true;
  }
  if (c == '[') {
    std::string cls;
    if (!TranslateClass(p, i, cls)) return false;
    // "[^...]" becomes "[...]" and "[...]" becomes "[^...]".
    const bool negated = cls.size() > 1 && cls[1] == '^';
    out += negated ? "[" : "[^";
    out.append(cls, negated ? 2 : 1, std::string::npos);
    return true;
  }
  if (std::string_view("{}()|!.^$*+?").find(c) != std::string_view::npos) return false;
  out += "[^";
  AppendLiteral(out, c);
  out += ']';
  ++i;
  return true;
}

bool TranslateAtom(std::string_view p, std::size_t& i, std::string& out, int& depth, std::string& closers) {
  char c = p[i];
  switch (c) {
    case '\\': {
      if (i + 1 >= p.size()) return false;
      char e = p[i + 1];
      i += 2;
      if (const char* cls = Abbreviation(e)) out += cls;
      else AppendLiteral(out, e);
      return true;
    }
    case '[': return TranslateClass(p, i, out);
    case '{':
      out += '(';
      closers += '}';
      ++depth;
      ++i;
      return true;
    case '(':
      out += "(?:";
      closers += ')';
      ++depth;
      ++i;
      return true;
    case '}':
    case ')':
      if (closers.empty() || closers.back() != c) return false;
      closers.pop_back();
      --depth;
      out += ')';
      ++i;
      return true;
    case '!': return TranslateNegation(p, i, out);
    case '.': case '^': case '$': case '|': case '*': case '+': case '?':
      out += c;
      ++i;
      return true;
    default:
      AppendLiteral(out, c);
      ++i;
      return true;
  }
}

// A quantifier on a quantifier, or on a group that holds one, is refused as
// invalid, as it always was (the matcher is linear in any case).
bool HasNestedQuantifiers(std::string_view p) {
  std::vector<bool> groups;  // per open group: holds a quantifier
  bool lastQuantifier = false;
  bool lastClosedQuantified = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    bool quantifier = c == '*' || c == '+' || c == '?';
    if (quantifier) {
      if (lastQuantifier || lastClosedQuantified) return true;
      if (!groups.empty()) groups.back() = true;
    }
    bool closed = false;
    bool closedQuantified = false;
    if (c == '\\') {
      ++i;
    } else if (c == '[') {
      while (i + 1 < p.size() && p[i + 1] != ']') i += p[i + 1] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '{' || c == '(') {
      groups.push_back(false);
    } else if ((c == '}' || c == ')') && !groups.empty()) {
      closedQuantified = groups.back();
      groups.pop_back();
      if (!groups.empty() && closedQuantified) groups.back() = true;
      closed = true;
    }
    lastQuantifier = quantifier;
    lastClosedQuantified = closed && closedQuantified;
  }
  return false;
}

}  // namespace

std::optional<std::string> TranslateReportPattern(std::string_view pattern) {
  if (HasNestedQuantifiers(pattern)) return std::nullopt;
  std::string out;
  std::string closers;
  int depth = 0;
  for (std::size_t i = 0; i < pattern.size();)
    if (!TranslateAtom(pattern, i, out, depth, closers)) return std::nullopt;
  if (!closers.empty()) return std::nullopt;
  return out;
}

CReportRegexCache::CReportRegexCache() = default;
CReportRegexCache::~CReportRegexCache() = default;

const CReportRegexCache::Entry& CReportRegexCache::Compile(std::string_view pattern, bool ignoreCase) {
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->ignoreCase == ignoreCase && it->pattern == pattern) {
      m_entries.splice(m_entries.begin(), m_entries, it);
      return m_entries.front();
    }
  }
  Entry entry{std::string(pattern), ignoreCase, nullptr};
  if (std::optional<std::string> text = TranslateReportPattern(pattern)) {
    re2::RE2::Options options;
    options.set_case_sensitive(!ignoreCase);
    options.set_log_errors(false);
    options.set_max_mem(kMaxProgramMemory);
    auto regex = std::make_shared<re2::RE2>(*text, options);
    if (regex->ok()) entry.regex = std::move(regex);
  }
  m_entries.push_front(std::move(entry));
  if (m_entries.size() > kCapacity) m_entries.pop_back();
  return m_entries.front();
}

CReportRegexCache::Result CReportRegexCache::Match(std::string_view subject, std::string_view pattern,
                                                   bool ignoreCase) {
  if (pattern.size() > kMaxPattern) return BAD_PATTERN;
  if (subject.size() > kMaxSubject) return SUBJECT_TOO_LONG;
  const Entry& entry = Compile(pattern, ignoreCase);
  if (!entry.regex) return BAD_PATTERN;
  return re2::RE2::PartialMatch(re2::StringPiece(subject.data(), subject.size()), *entry.regex) ? MATCH : NO_MATCH;
}
