// Context help's steps: every input in every mode, one case a line.
#include <gtest/gtest.h>

#include "views/ContextHelpSteps.h"

namespace {
using kel::HelpAction;
using kel::HelpInput;
using kel::HelpMode;

struct Case {
  HelpMode mode;
  HelpInput input;
  HelpMode next;
  bool eat;
  HelpAction action;
};

constexpr HelpMode Off = HelpMode::Off, Active = HelpMode::Active, Release = HelpMode::AwaitingRelease;
constexpr HelpAction None = HelpAction::None, Help = HelpAction::RequestHelp, Prompt = HelpAction::ShowPrompt;

constexpr Case kCases[] = {
    // Off: nothing is touched.
    {Off, HelpInput::LeftDown, Off, false, None},
    {Off, HelpInput::Escape, Off, false, None},
    {Off, HelpInput::Command, Off, false, None},
    // Active: the press finds the target but does not act on it.
    {Active, HelpInput::LeftDown, Release, true, None},
    {Active, HelpInput::OtherButtonDown, Off, true, None},
    {Active, HelpInput::LeftUp, Active, true, None},
    {Active, HelpInput::OtherMouse, Active, true, None},
    {Active, HelpInput::Escape, Off, true, None},
    {Active, HelpInput::OtherKey, Active, true, None},
    {Active, HelpInput::Command, Off, true, Prompt},
    {Active, HelpInput::Deactivate, Off, false, None},
    // Awaiting the release: it asks for the help; nothing else gets through.
    {Release, HelpInput::LeftUp, Off, true, Help},
    {Release, HelpInput::OtherMouse, Release, true, None},
    {Release, HelpInput::LeftDown, Off, false, None},
    {Release, HelpInput::OtherButtonDown, Off, false, None},
    {Release, HelpInput::Escape, Off, true, None},
    {Release, HelpInput::OtherKey, Release, true, None},
    {Release, HelpInput::Command, Release, true, None},
    {Release, HelpInput::Deactivate, Off, false, None},
};

class ContextHelpSteps : public testing::TestWithParam<Case> {};

TEST_P(ContextHelpSteps, Step) {
  const Case& c = GetParam();
  const kel::HelpStep step = kel::NextHelpStep(c.mode, c.input);
  EXPECT_EQ(step.next, c.next);
  EXPECT_EQ(step.eat, c.eat);
  EXPECT_EQ(step.action, c.action);
}

INSTANTIATE_TEST_SUITE_P(EveryInput, ContextHelpSteps, testing::ValuesIn(kCases));

// One whole click in the mode asks for help once and ends it; the next
// click reaches the windows again.
TEST(ContextHelpClick, AsksOnceThenLetsTheNextClickThrough) {
  HelpMode mode = HelpMode::Active;
  int requests = 0;
  for (HelpInput input : {HelpInput::OtherMouse, HelpInput::LeftDown, HelpInput::OtherMouse, HelpInput::LeftUp,
                          HelpInput::LeftDown, HelpInput::LeftUp}) {
    const kel::HelpStep step = kel::NextHelpStep(mode, input);
    if (step.action == HelpAction::RequestHelp) ++requests;
    if (mode == HelpMode::Off) {
      EXPECT_FALSE(step.eat);
    }
    mode = step.next;
  }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(mode, HelpMode::Off);
}

}  // namespace
