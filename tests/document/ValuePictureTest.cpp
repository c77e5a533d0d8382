// Value pictures: display and edit texts of numbers and dates, the width of
// every output character, and parsing typed text back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "document/CDate.h"
#include "document/ValuePicture.h"

namespace {

std::string Display(double value, std::string_view picture) {
  std::string text;
  std::string_view section = SelectDisplaySection(value, picture);
  FormatNumberPicture(value, section, PictureOutput{text});
  return text;
}

std::string Edit(double value, std::string_view picture) {
  std::string text;
  FormatNumberForEdit(value, SelectEditSection(value, picture), text);
  return text;
}

const double k5March2026 = DayNumberFromYMD(2026, 3, 5);

struct PictureCase {
  double value;
  const char* picture;
  const char* display;
  const char* edit;
};

class NumberPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(NumberPictures, DisplayAndEdit) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(Display(c.value, c.picture), c.display);
  EXPECT_EQ(Edit(c.value, c.picture), c.edit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPictures,
    ::testing::Values(
        PictureCase{12, "#,##0.00", "12.00", "12.00"},
        PictureCase{1234567.891, "#,##0.00", "1,234,567.89", "1234567.89"},
        PictureCase{-1500, "#,##0;(#,##0);-", "(1,500)", "-1500"},
        PictureCase{0, "#,##0;(#,##0);-", "-", ""},  // the zero section has no number run
        PictureCase{1500, "#,##0;(#,##0);-", "1,500", "1500"},
        PictureCase{0, "#,##0;(#,##0)", "0", "0"},
        PictureCase{-1234, "#,##0", "-1,234", "-1234"},
        PictureCase{0.125, "0.0%", "12.5%", "12.5%"},
        PictureCase{2e21, "#,##0", "******", "2000000000000000000000"},
        PictureCase{-2e21, "#,##0", "******", "-2000000000000000000000"},
        PictureCase{2.5, "0", "2", "2"},  // "%.0f" rounds half to even
        PictureCase{3.5, "0", "4", "4"},
        PictureCase{0.125, "0.00", "0.12", "0.12"},  // an exact half rounds to even
        PictureCase{7, "0.", "7.", "7."},
        PictureCase{7, "0.##", "7.", "7."},
        PictureCase{1234.5, "$#,##0.00", "$1,234.50", "1234.50"},
        PictureCase{5, "0 \"yrs\"", "5 yrs", "5"},  // 'y' in a quoted literal is no date
        PictureCase{5, "0 \\m", "5 m", "5"},
        PictureCase{5, "\"unterminated", "unterminated", ""},
        PictureCase{5, "0\\", "5", "5"},
        PictureCase{5, "0;x\";\"", "5", "5"},
        PictureCase{1234, "#,##0_)", "1,234 ", "1234"},
        PictureCase{0, "", "", ""}));

TEST(ValuePicture, DatePictures) {
  struct Case {
    double value;
    const char* picture;
    const char* display;
  };
  const Case cases[] = {
      {k5March2026, "mm/dd/yyyy", "03/05/2026"},
      {k5March2026, "ddd, mmm d", "Thu, Mar 5"},
      {k5March2026, "dddd", "Thursday"},
      {k5March2026, "mmmm yy", "March 26"},
      {k5March2026, "m/d/y", "3/5/26"},
      {k5March2026 + 0.9, "mm/dd/yyyy", "03/05/2026"},
      {0, "mm/dd/yyyy", ""},
      {1e30, "mm/dd/yyyy", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Display(c.value, c.picture), c.display) << c.picture;
  EXPECT_TRUE(IsDatePicture("\"x\"d"));
  EXPECT_FALSE(IsDatePicture("0 \"yrs\" \\d _m"));
}

TEST(ValuePicture, DateEditTextsReadBackAsTheSameDate) {
  SetCurrentYear(2026);
  struct Case {
    int year;
    const char* picture;
    const char* edit;
  };
  const Case cases[] = {
      {2026, "mm/dd/yy", "03/05/2026"},
      {1960, "mm/dd/yy", "03/05/60"},
      {1928, "mm/dd/yy", "03/05/28"},
      {1927, "mm/dd/yy", "03/05/1927"},  // "27" would read back as 2027
      {1925, "mm/dd/yy", "03/05/1925"},
      {1960, "mm/dd/yyyy", "03/05/1960"},
  };
  for (const Case& c : cases) {
    double day = DayNumberFromYMD(c.year, 3, 5);
    std::string text = Edit(day, c.picture);
    EXPECT_EQ(text, c.edit) << c.year;
    EXPECT_EQ(ParseNumberText(text, c.picture), day) << text;
  }
  EXPECT_EQ(Edit(0, "mm/dd/yyyy"), "00/00/0");
}

TEST(ValuePicture, ParseNumberText) {
  struct Case {
    const char* text;
    const char* picture;
    double value;
  };
  const Case cases[] = {
      {"($1,234.50)", "#,##0.00", -1234.5},
      {"1,2x", "#,##0", 12},
      {"no digits", "#,##0", 0},
      {"", "0", 0},
      {"12.5%", "0.0%", 0.125},
      {" - $ 42", "0", -42},
      {"$ -42", "0", -42},
      {"+7", "0", 7},
      {",5", "0", 5},
      {"1,,2", "0", 1},
      {"1, 2", "0", 1},
      {".25", "0.00", 0.25},
      {"3.000000000000000000000000000001", "0", 3},
      {"3/5/2026", "mm/dd/yyyy", k5March2026},
      {"garbage", "mm/dd/yyyy", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseNumberText(c.text, c.picture), c.value) << c.text;
}

TEST(ValuePicture, InsertThousandsSeparators) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234567.89", "1,234,567.89"}, {"-1234", "-1,234"}, {"123", "123"}, {"1000", "1,000"}, {"ab", "ab"}, {"x12345y678", "x12,345y678"}};
  for (auto [in, want] : cases) {
    std::string text = in;
    InsertThousandsSeparators(text);
    EXPECT_EQ(text, want);
  }
}

// Character c is (c + 2) units wide at height 2048.
CharWidthTable MakeWidthTable() {
  CharWidthTable table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = ABCWidth{1, static_cast<unsigned>(c), 1};
  return table;
}

TEST(ValuePicture, EveryCharacterGetsItsScaledWidth) {
  static const CharWidthTable table = MakeWidthTable();
  std::string text;
  std::vector<DWORD> widths{99};
  FormatNumberPicture(12, "0_)", PictureOutput{text, &widths, 1024, &table, FALSE});
  EXPECT_EQ(text, "12 ");
  // MulDiv rounds half away from zero: '1' = 51 units -> 25.5 -> 26.
  EXPECT_EQ(widths, (std::vector<DWORD>{26, 26, 22}));  // the blank is as wide as ')'

  FormatNumberPicture(12, "0", PictureOutput{text, &widths, 1024, nullptr, FALSE});
  EXPECT_EQ(widths, (std::vector<DWORD>{0, 0}));

  FormatNumberPicture(k5March2026, "d", PictureOutput{text, &widths, 2048, &table, TRUE});
  EXPECT_EQ(text, " 5");
  EXPECT_EQ(widths, (std::vector<DWORD>{34, 55}));
}

TEST(ValuePicture, StringsForTheGrid) {
  static const CharWidthTable table = MakeWidthTable();
  std::string text;
  std::vector<DWORD> widths;
  FormatStringForGrid("ab", "@_)", PictureOutput{text, &widths, 2048, &table, TRUE});
  EXPECT_EQ(text, "ab ");
  EXPECT_EQ(widths, (std::vector<DWORD>{99, 100, 43}));
  FormatStringForGrid("ab", "", PictureOutput{text, &widths, 2048, &table, TRUE});
  EXPECT_EQ(text, " ab");
  FormatStringForGrid("ab", "@", PictureOutput{text, nullptr, 0, nullptr, TRUE});
  EXPECT_EQ(text, "ab");
}

TEST(ValuePicture, FormatToBufferRefusesWhatDoesNotFit) {
  char buffer[6];
  EXPECT_EQ(FormatToBuffer(buffer, sizeof buffer, "%.1f", 12.25), 4);
  EXPECT_STREQ(buffer, "12.2");
  EXPECT_EQ(FormatToBuffer(buffer, sizeof buffer, "%d", 123456), -1);
  EXPECT_STREQ(buffer, "");
}

}  // namespace

namespace {

// Below EditRoundTripLimit the edit text of a number reads back to the same
// edit text, which lets the itemizations store derived numbers without the
// round trip; pictures that give no bound say 0.
TEST(ValuePicture, EditTextsBelowTheRoundTripLimitReadBackUnchanged) {
  struct Case {
    const char* picture;
    bool bounded;
  };
  const Case cases[] = {
      {"#,##0", true},        {"#,##0.00", true},      {"0.000", true},   {"$#,##0.00_)", true},
      {"#.", true},           {"0.000000000000", true}, {"#,##0;(#,##0)", false}, {"0.0%", true},
      {"0.00%", true},        {"#,##0.000%", true},    {"\"%\"0.00", false},  {"0.00\"%\"", false},
      {"mm/dd/yyyy", false},  {"@", false},            {"\"abc\"", false}, {"0.0000000000000000", false},
  };
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  for (const Case& c : cases) {
    const double limit = EditRoundTripLimit(c.picture);
    EXPECT_EQ(limit > 0, c.bounded) << c.picture;
    if (limit <= 0) continue;
    for (int i = 0; i < 20000; ++i) {
      // Magnitudes from 1e-6 up to the limit, both signs, and halves of the
      // last decimal, where rounding ties live.
      double magnitude = std::ldexp(static_cast<double>(next()) / 9007199254740992.0, static_cast<int>(next() % 70) - 20);
      double value = std::fmod(magnitude, limit) * ((next() & 1) ? -1 : 1);
      if (i % 7 == 0) value = std::round(value * 1000) / 1000 + 0.0005;
      if (!(std::fabs(value) < limit)) continue;
      std::string text, again;
      FormatNumberForEdit(value, c.picture, text);
      FormatNumberForEdit(ParseNumberText(text, c.picture), c.picture, again);
      ASSERT_EQ(again, text) << c.picture << " " << value;
    }
  }
}

}  // namespace
