// The cell editor's one-level undo and its maximum length.
#include <gtest/gtest.h>

#include "views/CEditUndo.h"

namespace {

TEST(EditUndo, TypingRunIsUndoneAsOneStepAndUndoTwiceRedoes) {
  CEditUndo undo;
  EXPECT_FALSE(undo.CanUndo());
  undo.Changed("12", "123", true);
  undo.Changed("123", "1234", true);
  ASSERT_TRUE(undo.CanUndo());
  EXPECT_EQ(undo.Undo("1234"), "12");
  EXPECT_EQ(undo.Undo("12"), "1234");
}

TEST(EditUndo, OtherChangesAreStepsOfTheirOwn) {
  CEditUndo undo;
  undo.Changed("", "ab", true);
  undo.Changed("ab", "a", false);  // backspace
  EXPECT_EQ(undo.Undo("a"), "ab");
  undo.Changed("ab", "abc", true);  // typing after an undo starts a new run
  EXPECT_EQ(undo.Undo("abc"), "ab");
}

TEST(EditUndo, TypingAfterAChangeFromElsewhereStartsANewRun) {
  CEditUndo undo;
  undo.Changed("", "a", true);
  undo.Changed("xyz", "xyzb", true);  // the text was replaced in between
  EXPECT_EQ(undo.Undo("xyzb"), "xyz");
}

TEST(EditUndo, TextSetByTheProgramLeavesNothingToUndo) {
  CEditUndo undo;
  undo.Changed("", "a", true);
  undo.Reset();
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.Undo("a").has_value());
}

struct LimitCase {
  const char* insertion;
  std::size_t length, selection, limit;
  const char* expected;
};

class EditLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(EditLimit, KeepsWhatFits) {
  const LimitCase& c = GetParam();
  EXPECT_EQ(LimitInsertion(c.insertion, c.length, c.selection, c.limit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EditLimit, testing::Values(
    LimitCase{"abc", 2, 0, 0, "abc"},  // no limit
    LimitCase{"abc", 2, 0, 4, "ab"},
    LimitCase{"abc", 4, 0, 4, ""},
    LimitCase{"abc", 4, 2, 4, "ab"},   // the selection is replaced
    LimitCase{"abc", 6, 0, 4, ""}));   // already over the limit: nothing more

}  // namespace
