// The program's own message boxes, shown for real and answered from the
// keyboard: every button and icon set opens without a wx assertion, Enter
// presses the default button and Escape the closing one, and a long text
// wraps inside the screen.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/stattext.h>

#include <string>

#include "shell/CWxMessageService.h"
#include "tests/support/gui/AppWindowTest.h"
#include "tests/support/gui/ModalKeyAnswer.h"

namespace {

// The box's size and its text's width, as shown.
struct Shown {
  // Starts at 0 by 0, so a box that never reached the callback is told apart from one that was
  // measured.
  wxSize size;
  int textWidth = 0;
  // Has to run while the box is open. Only direct children are searched, and the wxID_STATIC check
  // keeps other labels out; if several match, the last one's width stays.
  void operator()(wxDialog& dialog) {
    size = dialog.GetSize();
    for (wxWindow* child : dialog.GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetId() == wxID_STATIC)
        textWidth = text->GetSize().x;
  }
};

// In the rows with Return, expected equals defaultButton. In the rows with Escape it follows the
// button set instead: Ok alone gives Ok, OkCancel gives Cancel, and YesNo gives No even though Yes
// is the default.
struct BoxCase {
  MsgButtons buttons;
  MsgIcon icon;
  MsgResult defaultButton;
  int key;
  MsgResult expected;
};

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, OpensWithoutAssertionAndTheKeyAnswers) {
  const BoxCase& c = GetParam();
  // Made before Show, because Show returns only once the box has been answered.
  kel::test::ModalKeyAnswer answer(c.key);
  CWxMessageService service;
  MsgResult result = service.Show("Cannot load /opt/quv/QUVFRM1.DLL", c.buttons, c.icon, c.defaultButton);
  // Checked before the result is compared: without a delivered key, the result says nothing about
  // which button the key chose.
  if (answer.unanswered) GTEST_SKIP() << "the display server delivered no key to the box";
  EXPECT_EQ(result, c.expected);
}

// The two YesNo rows with the Question icon differ only in the default button: Return must give
// Yes in one and No in the other, so a box that ignores defaultButton fails one of them.
INSTANTIATE_TEST_SUITE_P(
    EveryButtonSet, MessageBoxTest,
    testing::Values(BoxCase{MsgButtons::Ok, MsgIcon::None, MsgResult::Ok, WXK_RETURN, MsgResult::Ok},
                    BoxCase{MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok, WXK_ESCAPE, MsgResult::Ok},
                    BoxCase{MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok, WXK_RETURN, MsgResult::Ok},
                    BoxCase{MsgButtons::OkCancel, MsgIcon::Warning, MsgResult::Ok, WXK_RETURN, MsgResult::Ok},
                    BoxCase{MsgButtons::OkCancel, MsgIcon::None, MsgResult::Ok, WXK_ESCAPE, MsgResult::Cancel},
                    BoxCase{MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes, WXK_RETURN, MsgResult::Yes},
                    BoxCase{MsgButtons::YesNo, MsgIcon::Question, MsgResult::No, WXK_RETURN, MsgResult::No},
                    BoxCase{MsgButtons::YesNo, MsgIcon::None, MsgResult::Yes, WXK_ESCAPE, MsgResult::No},
                    BoxCase{MsgButtons::YesNoCancel, MsgIcon::Warning, MsgResult::Cancel, WXK_RETURN,
                            MsgResult::Cancel},
                    BoxCase{MsgButtons::YesNoCancel, MsgIcon::Question, MsgResult::Yes, WXK_ESCAPE,
                            MsgResult::Cancel}));

TEST(MessageBoxLayout, ALongTextWrapsInsideTheScreen) {
  std::string text;
  // 60 copies of a 49-character sentence make 2,940 characters without a line break, so any break
  // in the box comes from wrapping.
  for (int i = 0; i < 60; ++i) text += "The price of ACME Growth Fund could not be read. ";
  Shown shown;
  kel::test::ModalKeyAnswer answer(WXK_RETURN, [&shown](wxDialog& dialog) { shown(dialog); });
  CWxMessageService service;
  service.Show(text, MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  const wxRect screen = wxDisplay().GetClientArea();
  // Must stop here on failure, since a width of 0 would satisfy both upper bounds below.
  ASSERT_GT(shown.size.x, 0);
  EXPECT_LT(shown.size.x, screen.width);
  // The limit is three quarters of the screen, inclusive: at a width of 1920 the bound is 1441, so
  // 1440 still passes.
  EXPECT_LT(shown.textWidth, screen.width * 3 / 4 + 1);
  EXPECT_GT(shown.size.y, 100) << "the text wraps onto many lines";
}

}  // namespace
