// Drop-down list matching: completion, finding an entry, the passed-on text.
#include <gtest/gtest.h>

#include "views/CGridListItems.h"

namespace {

// Relies on description mode being the default. Two entries share the beginning "Married filing",
// which the tests for ambiguous text need.
CGridListItems Descriptions() {
  CGridListItems items;
  for (const char* text : {"Married filing jointly", "Married filing separately", "Single", "Head of household"})
    items.Add(text);
  return items;
}

CGridListItems Codes() {
  CGridListItems items;
  // In code mode the first character of an entry is its code; "X" shows that an entry may consist
  // of the code alone.
  items.SetDescriptionMode(false);
  for (const char* text : {"M - Male", "F - Female", "X"}) items.Add(text);
  return items;
}

TEST(GridListItems, CompletionInDescriptionModeIsTheFirstEntryWithThePrefix) {
  CGridListItems items = Descriptions();
  EXPECT_EQ(items.Completion("marr"), "Married filing jointly");
  EXPECT_EQ(items.Completion("s"), "Single");
  EXPECT_FALSE(items.Completion("").has_value());
  EXPECT_FALSE(items.Completion("Widow").has_value());
}

TEST(GridListItems, CompletionInCodeModeIsTheOneTypedCode) {
  CGridListItems items = Codes();
  // The result keeps the typed case, "f" and not "F", so completing it adds nothing. Two
  // characters, as in "Fe", are never a code.
  EXPECT_EQ(items.Completion("f"), "f");
  EXPECT_FALSE(items.Completion("q").has_value());
  EXPECT_FALSE(items.Completion("Fe").has_value());
}

struct FindCase {
  bool codes;
  const char* text;
  int expected;
};

class GridListFind : public testing::TestWithParam<FindCase> {};

// In description mode a whole entry is looked for first, then a beginning that fits exactly one
// entry; "Married filing" fits entries 0 and 1 and so finds none. In code mode the first character
// decides.
TEST_P(GridListFind, FindsExactlyOneEntryOrNone) {
  const FindCase& c = GetParam();
  CGridListItems items = c.codes ? Codes() : Descriptions();
  EXPECT_EQ(items.Find(c.text), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, GridListFind, testing::Values(
    FindCase{false, "", -1},
    FindCase{false, "Single", 2},
    FindCase{false, "single", 2},                     // whole entry ignoring case
    FindCase{false, "sin", 2},                        // begins only one entry
    FindCase{false, "Married filing", -1},            // begins two entries
    FindCase{false, "married filing jointly", 0},
    FindCase{false, "Widow", -1},
    FindCase{true, "m", 0},                           // lower-case code
    FindCase{true, "Mister", 0},                      // same first character as a code line
    FindCase{true, "X", 2},
    FindCase{true, "Q", -1}));

TEST(GridListItems, ExactCaseWinsOverAnEarlierEntryEqualIgnoringCase) {
  CGridListItems items;
  items.Add("ABC");
  items.Add("abc");
  // Entry 0 already matches when case is ignored, so the exact comparison has to go through the
  // whole list first.
  EXPECT_EQ(items.Find("abc"), 1);
}

TEST(GridListItems, CodeModePassesOnOnlyTheCode) {
  CGridListItems codes = Codes();
  EXPECT_EQ(codes.ChosenText(1), "F");
  EXPECT_EQ(codes.ChosenText(2), "X");
  EXPECT_EQ(Descriptions().ChosenText(2), "Single");
}

TEST(GridListItems, CurrentEntryStaysOnTheEntries) {
  CGridListItems items = Codes();
  EXPECT_EQ(items.Stepped(1), 0);  // none current: Down takes the first
  items.SetCurrent(2);
  EXPECT_EQ(items.Stepped(1), 2);
  EXPECT_EQ(items.Stepped(-1), 1);
  // An index past the three entries leaves no entry current.
  items.SetCurrent(7);
  EXPECT_EQ(items.Current(), -1);
  items.Clear();
  // With no entries there is nothing to step to, so the result is -1 instead of the usual first
  // entry.
  EXPECT_EQ(items.Stepped(1), -1);
}

struct CompleteCase {
  // The text, then the start and end of the selection; equal numbers are a caret.
  EditTextState before;
  const char* completion;
  std::optional<EditTextState> expected;
};

class TypingCompletion : public testing::TestWithParam<CompleteCase> {};

// Typed "ma" keeps its two characters and gets "rried" from the completion. The selection 2 to 7
// covers the added part, so the next typed character replaces it.
TEST_P(TypingCompletion, ReplacesTheRestAndSelectsTheAddedPart) {
  const CompleteCase& c = GetParam();
  EXPECT_EQ(CompleteTyping(c.before, c.completion), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TypingCompletion, testing::Values(
    CompleteCase{{"ma", 2, 2}, "Married", EditTextState{"married", 2, 7}},   // typed case kept
    CompleteCase{{"maXY", 2, 2}, "Married", EditTextState{"married", 2, 7}}, // the rest replaced
    CompleteCase{{"m", 0, 0}, "Married", std::nullopt},                     // caret at the start
    CompleteCase{{"ma", 1, 2}, "Married", std::nullopt},                    // a selection
    CompleteCase{{"f", 1, 1}, "f", std::nullopt}));                         // nothing to add

}  // namespace
