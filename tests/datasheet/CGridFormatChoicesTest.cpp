// The datasheet dialogs' decisions: the standard check box coupled to its
// text, Column Width in characters of the grid font and back (text and
// negative widths refused), Row Height in points and back, the Unhide
// Columns list and the Sort dialog's keys (the second key's blank lines on
// every data column).
#include <gtest/gtest.h>

#include "datasheet/CGridFormatChoices.h"
#include "datasheet/CGridLayout.h"

namespace {

// Row-number column, then data columns A (default 1440), B (never shown),
// C (default 720, shown at 360), D (default 720, hidden); display order
// puts D first.
CGridLayout MakeLayout() {
  CGridLayout layout;
  layout.SetColumnCount(5);
  const char* titles[] = {"", "A", "B", "C", "D"};
  const WORD defaults[] = {300, 1440, 0, 720, 720};
  const WORD widths[] = {300, 1440, 0, 360, 0};
  for (int i = 0; i < 5; ++i) {
    layout.SetTitle(i, titles[i]);
    layout.SetDefaultWidth(i, defaults[i]);
    layout.SetWidth(i, widths[i]);
  }
  layout.MoveColumn(4, 1);  // order: #, D, A, B, C
  layout.MoveColumn(3, 5);  // order: #, D, A, C, B  (never shown last)
  return layout;
}

TEST(StandardValueChoice, TextAndBoxFollowEachOther) {
  CStandardValueChoice c("12.0000", "10.0000", false);
  c.OnStandardClicked(true);
  EXPECT_EQ(c.Text(), "10.0000");
  EXPECT_TRUE(c.IsStandard());
  c.OnTextChanged("10.0000");  // the standard text itself leaves the box alone
  EXPECT_TRUE(c.IsStandard());
  c.OnTextChanged("11");
  EXPECT_FALSE(c.IsStandard());
  c.OnTextChanged("10.0000");
  EXPECT_FALSE(c.IsStandard()) << "the box stays as the user left it";
  c.OnStandardClicked(false);
  EXPECT_EQ(c.Text(), "10.0000");
}

// 96 ppi, characters 8 pixels wide: 720/720 inch = 96 pixels = 12 characters.
TEST(ColumnWidthChoice, OpensInCharacters) {
  const CGridLayout layout = MakeLayout();
  const CColumnWidthChoice choice(96, 8);
  const CStandardValueChoice a = choice.Open(layout, 2, 2);  // A at its default
  EXPECT_EQ(a.Text(), "24.0000");
  EXPECT_EQ(a.StandardText(), "24.0000");
  EXPECT_TRUE(a.IsStandard());
  const CStandardValueChoice c = choice.Open(layout, 3, 3);  // C narrowed
  EXPECT_EQ(c.Text(), "6.0000");
  EXPECT_EQ(c.StandardText(), "12.0000");
  EXPECT_FALSE(c.IsStandard());
  const CStandardValueChoice several = choice.Open(layout, 2, 3);
  EXPECT_EQ(several.Text(), "");
  EXPECT_EQ(several.StandardText(), "");
  EXPECT_FALSE(several.IsStandard());
}

struct WidthCase {
  const char* text;
  std::optional<WORD> width;
};

class ColumnWidthFromText : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidthFromText, ConvertsOrRefuses) {
  EXPECT_EQ(CColumnWidthChoice(96, 8).WidthFromText(GetParam().text), GetParam().width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnWidthFromText,
                         ::testing::Values(WidthCase{"12", 720}, WidthCase{" 12.5 ", 750},
                                           WidthCase{"0.1", 0},  // 0.8 pixels truncate to 0: hidden
                                           WidthCase{"0", 0}, WidthCase{"1e1", 600},
                                           WidthCase{"", std::nullopt}, WidthCase{"wide", std::nullopt},
                                           WidthCase{"12px", std::nullopt}, WidthCase{"-3", std::nullopt},
                                           WidthCase{"1100", std::nullopt},  // beyond 16 bits of 1/720 inch
                                           WidthCase{"1000", 60000}));

// 96 ppi; rows of 20 pixels (15 points), header 16 pixels (12 points).
TEST(RowHeightChoice, OpensInPointsAndReadsTenths) {
  const CRowHeightChoice choice(96, 20, 16);
  CStandardValueChoice c = choice.Open();
  EXPECT_EQ(c.Text(), "15.0");
  EXPECT_EQ(c.StandardText(), "12.0");
  EXPECT_FALSE(c.IsStandard());
  EXPECT_TRUE(CRowHeightChoice(96, 16, 16).Open().IsStandard());

  struct Case {
    const char* text;
    bool standard;
    std::optional<int> setting;
  };
  for (const Case& k : {Case{"18.25", false, 182}, Case{"-4", false, 0}, Case{"abc", false, std::nullopt},
                        Case{"", false, std::nullopt}, Case{"720.1", false, std::nullopt}, Case{"99", true, 0}}) {
    CStandardValueChoice v("15.0", "12.0", false);
    v.OnTextChanged(k.text);
    if (k.standard) v.OnStandardClicked(true);
    EXPECT_EQ(choice.SettingFrom(v), k.setting) << k.text;
  }
  EXPECT_FALSE(choice.Changes(150));  // 15 points: the rows as they are
  EXPECT_TRUE(choice.Changes(151));
  EXPECT_TRUE(choice.Changes(0));
  EXPECT_FALSE(CRowHeightChoice(96, 16, 16).Changes(0));
}

TEST(UnhideEntries, ListShowableColumnsInDisplayOrder) {
  const CGridLayout layout = MakeLayout();
  const std::vector<UnhideEntry> entries = UnhideEntries(layout, 4);  // the grid shows 4 positions
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].title, "D");
  EXPECT_FALSE(entries[0].shown);
  EXPECT_EQ(entries[1].title, "A");
  EXPECT_TRUE(entries[1].shown);
  EXPECT_EQ(entries[2].title, "C");
  EXPECT_EQ(entries[2].pos, 3);
}

struct SortKeyCase {
  const char* name;
  SortKeyChoice first, second;
  ItemizeSortKeys keys;
};

class SortChoiceKeys : public ::testing::TestWithParam<SortKeyCase> {};

TEST_P(SortChoiceKeys, MapComboIndexesToDataColumns) {
  const CSortChoice choice(MakeLayout());
  const ItemizeSortKeys k = choice.Keys(GetParam().first, GetParam().second);
  const ItemizeSortKeys& e = GetParam().keys;
  EXPECT_EQ(k.column1, e.column1) << GetParam().name;
  EXPECT_EQ(k.descending1, e.descending1) << GetParam().name;
  EXPECT_EQ(k.blankLines1, e.blankLines1) << GetParam().name;
  EXPECT_EQ(k.column2, e.column2) << GetParam().name;
  EXPECT_EQ(k.descending2, e.descending2) << GetParam().name;
  EXPECT_EQ(k.blankLines2, e.blankLines2) << GetParam().name;
}

// Entries: (none), A (data 0), C (data 2), D (data 3); B is never shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortChoiceKeys,
    ::testing::Values(SortKeyCase{"nothing chosen", {}, {}, {-1, FALSE, FALSE, -1, FALSE, FALSE}},
                      SortKeyCase{"none chosen", {0, 1, true}, {}, {-1, TRUE, TRUE, -1, FALSE, FALSE}},
                      SortKeyCase{"first data column, no order button", {1, -1, false}, {}, {0, FALSE, FALSE, -1, FALSE, FALSE}},
                      SortKeyCase{"past the never-shown column", {2, 1, false}, {3, 0, false}, {2, TRUE, FALSE, 3, FALSE, FALSE}},
                      SortKeyCase{"second key on the first data column keeps its blank lines",
                                  {3, 0, false}, {1, 1, true}, {3, FALSE, FALSE, 0, TRUE, TRUE}},
                      SortKeyCase{"second key none drops its blank lines", {1, 0, false}, {0, 0, true},
                                  {0, FALSE, FALSE, -1, FALSE, FALSE}}));

TEST(SortChoice, EntriesInDataColumnOrder) {
  const CSortChoice choice(MakeLayout());
  EXPECT_EQ(choice.Entries(), (std::vector<std::string>{"(none)", "A", "C", "D"}));
  EXPECT_EQ(choice.DataColumnOf(4), -1);
}

}  // namespace
