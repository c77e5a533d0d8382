// REGEXP patterns.  Report scripts are written in the pattern dialect of the
// original platform's regular-expression class: "{...}" is a match group,
// "(...)" a plain group, "!" negates the next atom, and the abbreviations
// \a (letter or digit), \b (blank or tab), \c (letter), \d (digit), \h (hex
// digit), \n (a line end), \q (a quoted string), \w (a word of letters) and
// \z (an unsigned integer) stand for classes.  TranslateReportPattern turns
// such a pattern into RE2 syntax; RE2 matches in time linear in the text,
// whatever the pattern (a script is outside input).  What RE2 cannot express
// is refused as invalid: "!" negates one character only (it matches any one
// character but that one, or than those of a class).  The cache keeps
// compiled patterns for the run.  Case-insensitive matching is an option.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

// The RE2 text of pattern, or nothing when the pattern is malformed (an
// unbalanced group or class, a trailing backslash or "!", "!" before more
// than one character, a quantifier on a quantifier).
std::optional<std::string> TranslateReportPattern(std::string_view pattern);

class CReportRegexCache {
 public:
  static constexpr std::size_t kMaxPattern = 512;
  static constexpr std::size_t kMaxSubject = 4096;
  static constexpr std::size_t kCapacity = 64;
  // Memory one compiled pattern may use; a larger one is refused as invalid.
  static constexpr std::int64_t kMaxProgramMemory = 1 << 20;

  enum Result { NO_MATCH = 0, MATCH = 1, BAD_PATTERN, SUBJECT_TOO_LONG };
  // A pattern that begins with "^" matches at the start only; any other
  // matches anywhere.
  Result Match(std::string_view subject, std::string_view pattern, bool ignoreCase);

  CReportRegexCache();
  ~CReportRegexCache();
  CReportRegexCache(const CReportRegexCache&) = delete;
  CReportRegexCache& operator=(const CReportRegexCache&) = delete;

 private:
  struct Entry {
    std::string pattern;
    bool ignoreCase;
    std::shared_ptr<const re2::RE2> regex;  // none: the pattern is invalid
  };
  const Entry& Compile(std::string_view pattern, bool ignoreCase);
  std::list<Entry> m_entries;  // most recently used first
};
