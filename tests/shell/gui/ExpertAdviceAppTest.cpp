// Tools > Expert Advice in the program: the frame routes the menu command
// to its main view, the sample advice script fills the advice pane, and a
// line opens its form in the same frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>

#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/CListBoxView.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

class ExpertAdviceAppTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    m_sample = CopySample("gui_advice_files");
  }
  std::string m_sample;
};

TEST_F(ExpertAdviceAppTest, TheMenuCommandFillsTheAdvicePaneAndALineOpensItsForm) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), m_sample}));
  Flush();
  CKelMainFrame* frame = Frame();
  EXPECT_TRUE(Enabled(frame, kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  wxCommandEvent command(wxEVT_MENU, kel::cmd::WxId(kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  command.SetEventObject(frame);
  frame->ProcessWindowEvent(command);
  Flush();
  CKelMainView* view = frame->GetMainView();
  EXPECT_TRUE(view->IsAdvicePaneShown());
  EXPECT_EQ(view->GetAdviceTitle(), "Expert Advice");
  CListBoxView& list = view->GetAdviceList();
  // retirement under-funded, the estate over the exclusion, and the Monte
  // Carlo results that opening the file brought
  ASSERT_EQ(list.GetItemCount(), 3u);
  EXPECT_TRUE(m_messages.Texts().empty());
  EXPECT_FALSE(frame->GetDocument()->IsModified());

  list.SetSelection(0);
  list.GoToReference();
  Flush();
  EXPECT_EQ(frame->GetCurrentViewContext(), "Planning\\F_CAPNEED");
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
  EXPECT_TRUE(view->IsAdvicePaneShown()) << "the list stays while the form changes";
}

TEST_F(ExpertAdviceAppTest, FindOverridesListsTheFormAndALineOpensIt) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), m_sample}));
  Flush();
  CKelMainFrame* frame = Frame();
  EXPECT_TRUE(Enabled(frame, kel::cmd::ID_TOOLS_FIND_OVERRIDES));
  ASSERT_TRUE(frame->GetDocument()->GetDocument().SetNumberByName("NET_WORTH", 5));
  wxCommandEvent command(wxEVT_MENU, kel::cmd::WxId(kel::cmd::ID_TOOLS_FIND_OVERRIDES));
  command.SetEventObject(frame);
  frame->ProcessWindowEvent(command);
  Flush();
  CKelMainView* view = frame->GetMainView();
  EXPECT_EQ(view->GetAdviceTitle(), "Find Overrides");
  CListBoxView& list = view->GetAdviceList();
  ASSERT_GE(list.GetItemCount(), 1u);
  EXPECT_EQ(list.GetList().GetLine(0), " 1.  Assets and Liabilities: 1 override found") << "the first form listed";
  list.SetSelection(0);
  list.GoToReference();
  Flush();
  EXPECT_EQ(frame->GetCurrentViewContext(), "Data Entry\\F_ASSETS");
  EXPECT_TRUE(m_messages.Texts().empty());
}

}  // namespace
