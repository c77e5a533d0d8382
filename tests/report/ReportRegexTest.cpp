// REGEXP's matcher: the report dialect's patterns (groups, classes, the
// abbreviations, "!") give the matches the dialect means, patterns that
// backtrack exponentially in a backtracking matcher finish at once on the
// longest text REGEXP takes, and what RE2 cannot express is refused.
#include <gtest/gtest.h>

#include <string>

#include "report/ReportRegex.h"

namespace {

struct MatchCase {
  const char* subject;
  const char* pattern;
  bool ignoreCase;
  CReportRegexCache::Result expected;
};

constexpr auto M = CReportRegexCache::MATCH;
constexpr auto N = CReportRegexCache::NO_MATCH;
constexpr auto BAD = CReportRegexCache::BAD_PATTERN;

TEST(ReportRegex, TheDialectMatchesAsItMeans) {
  const MatchCase cases[] = {
      {"Robert Sample", "^Rob", false, M},
      {"Robert Sample", "^Sam", false, N},
      {"Robert Sample", "Sam", false, M},
      {"ROBERT", "^rob", true, M},
      {"x = 42", "\\w\\b=\\b\\z$", false, M},
      {"AB", "{a}{b}", true, M},
      {"say \"hi\" now", "\\q", false, M},
      {"line\r\nnext", "e\\nn", false, M},
      {"C0FFEE", "^\\h+$", false, M},
      // "!" takes one character but the one it negates (or those of a class).
      {"ab", "a!c", false, M},
      {"ac", "a!c", false, N},
      {"a1", "a!\\d", false, N},
      {"ax", "a!\\d", false, M},
      {"a-", "a![a-z]", false, M},
      {"ab", "a![a-z]", false, N},
      {"ab", "a![^a-z]", false, M},
      {"a.b", "a\\.b", false, M},
      {"axb", "a\\.b", false, N},
      // Refused: unbalanced, trailing, negation of more than one character,
      // quantifiers on quantifiers.
      {"a", "{a", false, BAD},
      {"a", "a)", false, BAD},
      {"a", "a\\", false, BAD},
      {"a", "a!", false, BAD},
      {"ab", "!{ab}", false, BAD},
      {"ab", "!(ab)", false, BAD},
      {"ab", "!\\w", false, BAD},
      {"ab", "!.", false, BAD},
      {"ab", "^a**b", false, BAD},
      {"ab", "{a+}*", false, BAD},
  };
  CReportRegexCache cache;
  for (const MatchCase& c : cases)
    EXPECT_EQ(cache.Match(c.subject, c.pattern, c.ignoreCase), c.expected) << c.pattern << " on " << c.subject;
}

// Each of these takes exponential time in a backtracking matcher on a run
// of "a" that ends in a character the pattern cannot take; "(a|a)*c" took
// seconds at 26 characters.  Here the text is the longest REGEXP accepts.
TEST(ReportRegex, PatternsThatBacktrackExponentiallyEndAtOnceOnTheLongestText) {
  const std::string subject = std::string(CReportRegexCache::kMaxSubject - 1, 'a') + "!";
  const char* patterns[] = {"(a|a)*c",       "(a|aa)*c",        "(\\w)*c",    "(x|\\w)+c",   "a*a*a*a*a*a*a*a*c",
                            "^(a|a?)*c",     "{a|a}*c",         "(a|b|a)*c",  "([a-z])*c",   "(\\a|a)*c",
                            "(.|a)*c",       "^(a?a?a?a?)*c",   "{\\c}*{\\c}*c"};
  CReportRegexCache cache;
  for (const char* pattern : patterns) {
    const CReportRegexCache::Result result = cache.Match(subject, pattern, false);
    EXPECT_TRUE(result == N || result == BAD) << pattern << " gave " << result;
  }
  EXPECT_EQ(cache.Match(subject, "^a+\\!$", false), M);
  EXPECT_EQ(cache.Match(subject + "a", "a", false), CReportRegexCache::SUBJECT_TOO_LONG);
}

}  // namespace
