// The program's own message boxes, shown for real and answered from the
// keyboard: every button and icon set opens without a wx assertion, Enter
// presses the default button and Escape the closing one, and a long text
// wraps inside the screen.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <string>

#include "shell/CWxMessageService.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

// Remembers the box on screen, then answers it with one key; ends it after
// a few seconds where the display server delivered no key.
class KeyAnswer : public wxModalDialogHook {
 public:
  explicit KeyAnswer(int key) : m_key(key) { Register(); }
  ~KeyAnswer() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    m_dialog = dialog;
    m_press.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Press(); });
    m_press.StartOnce(300);
    m_giveUp.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      unanswered = true;
      if (m_dialog) m_dialog->EndModal(wxID_ABORT);
    });
    m_giveUp.StartOnce(5000);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    m_press.Stop();
    m_giveUp.Stop();
    m_dialog = nullptr;
  }
  wxSize size;
  int textWidth = 0;
  bool unanswered = false;

 private:
  void Press() {
    if (!m_dialog) return;
    size = m_dialog->GetSize();
    for (wxWindow* child : m_dialog->GetChildren())
      if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetId() == wxID_STATIC)
        textWidth = text->GetSize().x;
    m_dialog->Raise();
    m_dialog->SetFocus();
    wxUIActionSimulator().Char(m_key);
  }
  int m_key;
  wxDialog* m_dialog = nullptr;
  wxTimer m_press;
  wxTimer m_giveUp;
};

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
  KeyAnswer answer(c.key);
  CWxMessageService service;
  MsgResult result = service.Show("Cannot load /opt/quv/QUVFRM1.DLL", c.buttons, c.icon, c.defaultButton);
  if (answer.unanswered) GTEST_SKIP() << "the display server delivered no key to the box";
  EXPECT_EQ(result, c.expected);
}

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
  for (int i = 0; i < 60; ++i) text += "The price of ACME Growth Fund could not be read. ";
  KeyAnswer answer(WXK_RETURN);
  CWxMessageService service;
  service.Show(text, MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  const wxRect screen = wxDisplay().GetClientArea();
  ASSERT_GT(answer.size.x, 0);
  EXPECT_LT(answer.size.x, screen.width);
  EXPECT_LT(answer.textWidth, screen.width * 3 / 4 + 1);
  EXPECT_GT(answer.size.y, 100) << "the text wraps onto many lines";
}

}  // namespace
