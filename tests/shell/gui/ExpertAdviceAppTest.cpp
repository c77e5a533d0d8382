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

namespace {

class ExpertAdviceAppTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", kel::test::ScratchFolder("gui_advice_data").c_str(), 1);
    m_app.UseSettings(&m_settings);
    m_app.UseMessages(&m_messages);
    m_app.SetQuitHandler([] {});
    const std::string folder = kel::test::ScratchFolder("gui_advice_files");
    m_sample = folder + "/Sample.kel";
    std::filesystem::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), m_sample);
  }
  void TearDown() override {
    if (m_app.HasDocManager())
      for (CKelShellDoc* document : m_app.GetDocManager().GetDocuments())
        for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
    Flush();
    m_app.ExitInstance();
    unsetenv("XDG_DATA_HOME");
  }
  void Flush() {
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
    }
  }
  CKelMainFrame* Frame() {
    return dynamic_cast<CKelMainFrame*>(m_app.GetDocManager().GetDocuments().at(0)->GetFrames().at(0));
  }
  bool Enabled(CKelMainFrame* frame, int id) {
    wxUpdateUIEvent event(kel::cmd::WxId(id));
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    return event.GetEnabled();
  }

  struct KeepCurrentApp {
    wxAppConsole* saved = wxApp::GetInstance();
    ~KeepCurrentApp() { wxApp::SetInstance(saved); }
  } m_keepCurrentApp;
  CMemorySettings m_settings;
  CScriptedMessages m_messages;
  CTvqQuvApp m_app;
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
