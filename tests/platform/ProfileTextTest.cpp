// The profile's text made safe for wxFileConfig: every byte sequence becomes
// valid UTF-8 without a byte lost, and group and key names of every spelling
// the program or a hand edit writes keep their group.
#include <gtest/gtest.h>

#include "platform/ProfileText.h"

namespace {

struct Utf8Case {
  const char* what;
  std::string bytes;
  std::string valid;
};

}  // namespace

TEST(ProfileTextTest, EveryByteSequenceBecomesValidUtf8) {
  const Utf8Case cases[] = {
      {"ASCII", "ZoomScale=150", "ZoomScale=150"},
      {"valid two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"Latin-1 hand edit", "Jos\xE9", "Jos\xC3\xA9"},
      {"cp1252 euro sign", "\x80 100", "\xE2\x82\xAC 100"},
      {"lone continuation bytes", "a\x80\xBF" "b", "a\xE2\x82\xAC\xC2\xBF" "b"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"overlong three-byte NUL", "\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", "\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"},
      {"surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"the fuzzer's bytes", "Lin=1\xF4\xA4\xAA\x8C" "er]", "Lin=1\xC3\xB4\xC2\xA4\xC2\xAA\xC5\x92" "er]"},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", "\xC3\xB8\xCB\x86\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
      {"sequence cut by the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A"},
      {"sequence cut by ASCII", "\xE2\x82x", "\xC3\xA2\xE2\x80\x9Ax"},
      {"bytes FE and FF", "\xFE\xFF", "\xC3\xBE\xC3\xBF"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(kel::ValidUtf8(c.bytes), c.valid) << c.what;
    EXPECT_EQ(kel::ValidUtf8(c.valid), c.valid) << c.what << ": valid text stays as it is";
  }
}

TEST(ProfileTextTest, NamesKeepTheirGroupInEverySpelling) {
  struct Case {
    const char* what;
    const char* text;
    const char* kept;
  };
  const Case cases[] = {
      {"the recent-file list as written", "[Recent\\ File\\ List]\nFile1=/home/a b/Sample.kel\n",
       "[Recent\\ File\\ List]\nFile1=/home/a b/Sample.kel\n"},
      {"blanks written plainly", "[Recent File List]\nFile1=/x.kel\n", "[Recent\\ File\\ List]\nFile1=/x.kel\n"},
      {"other case merges", "[Settings]\nZoomScale=150\n[settings]\nFormTreeWidth=200\n[SETTINGS]\nzoomscale=50\n",
       "[Settings]\nZoomScale=150\nFormTreeWidth=200\n"},
      {"escaped brackets and equals", "[a\\]b]\nk\\=1=v\n", "[a\\]b]\nk\\=1=v\n"},
      {"key with blanks", "[User]\nkey with space=1\n", "[User]\nkey\\ with\\ space=1\n"},
      {"comments stay in their group", "[User]\n# hand note\nName=Jo\n", "[User]\n# hand note\nName=Jo\n"},
      {"keys of an unreadable header are dropped", "[Settings]\nZoomScale=150\n[bad]]\nZoomScale=50\nTop=1\n",
       "[Settings]\nZoomScale=150\n"},
      {"a group path is not ours", "[a/b]\nc=1\n[Settings]\nZoomScale=150\n", "[Settings]\nZoomScale=150\n"},
      {"header whose bracket is escaped", "[Settings\\]\nZoomScale=150\n", ""},
      {"empty and blank names", "[]\nx=1\n[ ]\ny=1\n=v\n \\ =w\n", ""},
      {"name ending in an escape", "[User]\nName\\", "[User]\n"},
      {"non-ASCII name", "[Us\xC3\xA9r]\nName=1\n[User]\nN\xC3\xA9=1\n", "[User]\n"},
      {"entries before any group", "Top=1\n[User]\nName=Jo\n", "Top=1\n[User]\nName=Jo\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(kel::WellFormedProfile(c.text), c.kept) << c.what;
}
