// cp1252 is the text of every stored format: each byte must survive the trip
// to UTF-8 and back, and bad UTF-8 from the GUI must not break anything.
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/KelText.h"

namespace {

TEST(KelText, EveryCp1252ByteRoundTrips) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  std::string utf8 = kel::Cp1252ToUtf8(all);
  EXPECT_EQ(kel::Utf8ToCp1252(utf8), all);
}

TEST(KelText, TypographicCharactersMapToTheirUnicodeForms) {
  EXPECT_EQ(kel::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");          // euro sign
  EXPECT_EQ(kel::Cp1252ToUtf8("\x93quoted\x94"), "\xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(kel::Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(kel::Utf8ToCp1252("\xE2\x80\x94"), "\x97");          // em dash
}

TEST(KelText, UnmappableAndMalformedUtf8BecomeTheReplacement) {
  EXPECT_EQ(kel::Utf8ToCp1252("\xE4\xB8\xAD"), "?");             // a CJK character
  EXPECT_EQ(kel::Utf8ToCp1252("a\xC3"), "a?");                   // truncated sequence
  EXPECT_EQ(kel::Utf8ToCp1252("\xFF\xFEz"), "??z");              // not UTF-8 at all
  EXPECT_EQ(kel::Utf8ToCp1252("\xC3(", '_'), "_(");              // bad continuation
  EXPECT_EQ(kel::Utf8ToCp1252("\xF0\x9F\x98\x80"), "?");         // outside the BMP
}

TEST(KelText, UpperCaseAndComparisonIgnoreCaseOfLatinLetters) {
  EXPECT_EQ(kel::UpperCp1252("Contents \xE9t\xE9"), "CONTENTS \xC9T\xC9");
  EXPECT_EQ(kel::CompareNoCase("contents", "CONTENTS"), 0);
  EXPECT_LT(kel::CompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(kel::CompareNoCase("abcd", "ABC"), 0);
  EXPECT_EQ(kel::UpperCp1252("\xF7"), "\xF7");  // division sign has no case
}

struct NoCaseCase {
  const char* a;
  const char* b;
  bool equalCp1252;
  bool equalAscii;
};

TEST(KelText, EqualityAndPrefixIgnoringCaseFoldTheLettersOfTheirFold) {
  const NoCaseCase cases[] = {
      {"", "", true, true},
      {"endsubroutine", "ENDSubroutine", true, true},
      {"Plan.WIN", "plan.win", true, true},
      {"plan", "plans", false, false},
      {"R\xC9SUM\xC9", "r\xE9sum\xE9", true, false},  // RESUME with acute accents, cp1252
      {"\x8A", "\x9A", true, false},                   // S and s with caron
      {"\x9F", "\xFF", true, false},                   // Y and y with diaeresis
      {"\xC3\xA9", "\xC3\x89", false, false},         // UTF-8 e and E acute: bytes of other letters
      {"\xE2\x80", "\xC2\x80", true, false},          // UTF-8 lead bytes that cp1252 reads as a and A
      {"\xD7", "\xF7", false, false},                  // multiplication and division signs
      {"[", "{", false, false},
  };
  for (const NoCaseCase& c : cases) {
    EXPECT_EQ(kel::EqualsNoCase(c.a, c.b), c.equalCp1252) << c.a << " " << c.b;
    EXPECT_EQ(kel::EqualsNoCase(c.a, c.b, kel::CaseFold::Ascii), c.equalAscii) << c.a << " " << c.b;
    EXPECT_EQ(kel::CompareNoCase(c.a, c.b) == 0, c.equalCp1252) << c.a << " " << c.b;
    const std::string longer = std::string(c.a) + "\xC9tc";
    EXPECT_EQ(kel::StartsWithNoCase(longer, c.b), c.equalCp1252) << c.a << " " << c.b;
    EXPECT_EQ(kel::StartsWithNoCase(longer, c.b, kel::CaseFold::Ascii), c.equalAscii) << c.a << " " << c.b;
  }
  EXPECT_FALSE(kel::StartsWithNoCase("..sec", "..section "));
  EXPECT_TRUE(kel::StartsWithNoCase("anything", ""));
}

// Every byte against every other: the ASCII fold is the test of tolower in
// the C locale, and where one side is ASCII the cp1252 fold answers the same
// (so a comparison with an ASCII word cannot tell the folds apart).
TEST(KelText, TheAsciiFoldIsTolowerAndAgreesWithCp1252AgainstAsciiText) {
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      const std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
      const bool ascii = kel::EqualsNoCase(a, b, kel::CaseFold::Ascii);
      ASSERT_EQ(ascii, std::tolower(x) == std::tolower(y)) << x << " " << y;
      if (x < 0x80 || y < 0x80) {
        ASSERT_EQ(kel::EqualsNoCase(a, b), ascii) << x << " " << y;
      }
    }
  }
}

TEST(KelText, TakeLineGivesEachLineWithoutItsLineEnd) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;  // what `at <= size` visits
  } cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\n", {"one", ""}},
      {"one\r\ntwo\n\nthree", {"one", "two", "", "three"}},
      {"a\rb\r\n", {"a\rb", ""}},  // only the carriage return before a line feed goes
      {"\r\n\r\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= c.text.size();) lines.push_back(kel::TakeLine(c.text, at));
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
