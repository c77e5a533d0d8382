// A real window under the display server: a frame opens, shows and closes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "shell/CWxMessageService.h"
#include "shell/widgets/WxText.h"

TEST(GuiSmoke, FrameOpensShowsAndCloses) {
  // The byte E9 is é in code page 1252 but no valid UTF-8 by itself, so the title comes back equal
  // only if both conversions use the single-byte encoding.
  auto* frame = new wxFrame(nullptr, wxID_ANY, ToWx("Quv caf\xE9"));
  frame->Show();
  wxTheApp->Yield(true);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(FromWx(frame->GetTitle()), "Quv caf\xE9");
  frame->Close(true);
  frame->Destroy();
  // Destroy defers the deletion, so events run once more.
  wxTheApp->Yield(true);
}

TEST(GuiSmoke, MessageBoxStylesFollowTheButtonsAndTheDefault) {
  long style = CWxMessageService::StyleFor(MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
  EXPECT_TRUE(style & wxYES_NO);
  EXPECT_TRUE(style & wxNO_DEFAULT);
  EXPECT_TRUE(style & wxICON_QUESTION);
  EXPECT_FALSE(CWxMessageService::StyleFor(MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok) & wxCANCEL);
}
