// REGEXP patterns.  Report scripts are written in the pattern dialect of the
// original platform's regular-expression class: "{...}" is a match group,
// "(...)" a plain group, "!" negates the next atom, and the abbreviations
// \a (letter or digit), \b (blank or tab), \c (letter), \d (digit), \h (hex
// digit), \n (a line end), \q (a quoted string), \w (a word of letters) and
// \z (an unsigned integer) stand for classes.  TranslateReportPattern turns
// such a pattern into ECMAScript for std::regex; the cache keeps compiled
// patterns for the run.  Case-insensitive matching is a compile flag.
#pragma once
#include <cstddef>
#include <list>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

// The ECMAScript text of pattern, or nothing when the pattern is malformed
// (an unbalanced group or class, a trailing backslash or "!").
std::optional<std::string> TranslateReportPattern(std::string_view pattern);

class CReportRegexCache {
 public:
  static constexpr std::size_t kMaxPattern = 512;
  static constexpr std::size_t kMaxSubject = 4096;
  static constexpr std::size_t kCapacity = 64;

  enum Result { NO_MATCH = 0, MATCH = 1, BAD_PATTERN, SUBJECT_TOO_LONG, TOO_COMPLEX };
  // A pattern that begins with "^" matches at the start only; any other
  // matches anywhere.
  Result Match(std::string_view subject, std::string_view pattern, bool ignoreCase);

 private:
  struct Entry {
    std::string pattern;
    bool ignoreCase;
    std::optional<std::regex> regex;  // none: the pattern is invalid
  };
  const Entry& Compile(std::string_view pattern, bool ignoreCase);
  std::list<Entry> m_entries;  // most recently used first
};
