// The advice list in the main view under the display server: Tools > Expert
// Advice through the frame's command routing fills it from the sample
// advice script, long lines wrap into taller items that follow the width,
// and Enter or a double click goes to a line's form and field.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "res/QuvCommandIds.h"
#include "shell/CKelMainView.h"
#include "shell/CListBoxView.h"
#include "shell/CPlaceholderView.h"
#include "shell/widgets/WxText.h"
#include "tests/document/DictionaryDocument.h"

namespace {

class ProgramHost : public CFakeHost {
 public:
  ProgramHost(const CPeModule* data, const CPeModule* baseModule) : base(baseModule) { modules = {{data, "QUVDBS"}}; }
  const CPeModule* base;
  const CPeModule* GetBaseModule() const override { return base; }
  std::string GetProgramFolder() const override { return KEL_PROGRAM_DIR "/"; }
};

class CHintLog : public IDocumentView {
 public:
  struct Entry {
    IDocumentView* sender;
    int hint;
    CKelHint target;
  };
  std::vector<Entry> entries;
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override {
    if (hint == HINT_GOTO_FIELD || hint == HINT_GOTO_OVERRIDE) entries.push_back({sender, hint, std::get<CKelHint>(object)});
  }
  void QueueViewVariables(CDWordStack&) override {}
};

class AdviceViewTest : public testing::Test {
 protected:
  AdviceViewTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")),
        base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")),
        host(data.get(), base.get()),
        navigator(dummyHost) {
    EXPECT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
    doc.SetModifiedFlag(FALSE);
    doc.AddView(&log);
    CViewContext first;
    first.Set("Data Entry", "F_GLOBAL", ViewClass::FormView);
    navigator.Start(first);
    frame = new wxFrame(nullptr, wxID_ANY, "Advice", wxDefaultPosition, wxSize(900, 700));
    view = new CKelMainView(frame, navigator);
    frame->Show();
    wxTheApp->Yield(true);
  }
  ~AdviceViewTest() override {
    frame->Destroy();
    wxTheApp->Yield(true);
    doc.RemoveView(&log);
  }
  void Attach() { view->AttachDocument(doc, KEL_PROGRAM_DIR "/", {}, messages, frame); }
  // The command as the frame routes it: offered to the main view first.
  bool Command(int id) {
    wxCommandEvent event(wxEVT_MENU, kel::cmd::WxId(id));
    return static_cast<wxEvtHandler*>(view)->ProcessEventLocally(event);
  }
  bool Enabled(int id) {
    wxUpdateUIEvent event(kel::cmd::WxId(id));
    static_cast<wxEvtHandler*>(view)->ProcessEventLocally(event);
    return event.GetEnabled();
  }
  std::string Shown() {
    auto* placeholder = dynamic_cast<CPlaceholderView*>(view->GetContentView());
    return placeholder == nullptr ? std::string() : FromWx(placeholder->GetShownText());
  }
  CListBoxView& List() { return view->GetAdviceList(); }

  std::unique_ptr<CPeModule> data, base;
  ProgramHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
  CHintLog log;
  class CNoHost : public INavigatorHost {
   public:
    bool CanLeaveView() override { return true; }
    void SaveViewState(CMemFile&) override {}
    void ShowContext(CViewContext&) override {}
  } dummyHost;
  CKelNavigator navigator;
  wxFrame* frame;
  CKelMainView* view;
};

TEST_F(AdviceViewTest, ExpertAdviceNeedsADocumentAndFillsTheAdvicePane) {
  EXPECT_FALSE(Enabled(kel::cmd::ID_TOOLS_EXPERT_ADVICE)) << "no document: disabled, never inert";
  Attach();
  EXPECT_TRUE(Enabled(kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  ASSERT_TRUE(Command(kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  wxTheApp->Yield(true);
  EXPECT_TRUE(view->IsAdvicePaneShown());
  EXPECT_EQ(view->GetAdviceTitle(), "Expert Advice");
  EXPECT_TRUE(List().IsShownOnScreen());
  // the sample household: retirement under-funded, the estate over the
  // exclusion (Washington's tax leaves no federal tax to elect against)
  ASSERT_EQ(List().GetItemCount(), 2u);
  EXPECT_EQ(List().GetList().GetLine(0).rfind(" 1.  Retirement is under-funded", 0), 0u);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(doc.IsModified());
  // A second run replaces the lines.
  ASSERT_TRUE(Command(kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  EXPECT_EQ(List().GetItemCount(), 2u);
}

TEST_F(AdviceViewTest, LongLinesWrapIntoTallerItemsThatFollowTheWidth) {
  Attach();
  view->ShowAdvicePane("Expert Advice");
  wxTheApp->Yield(true);
  CAdviceList& list = List().GetList();
  list.AddText("Short");
  list.AddText("A long advice text that has to wrap over several lines of the list: retirement looks"
               " under-funded, replacing seventy percent of today's income at a four percent withdrawal rate"
               " takes far more than today's savings grow to by the planned retirement age, before Social"
               " Security and pensions; closing the gap takes new savings, a later retirement or a lower goal.");
  wxTheApp->Yield(true);
  const int shortHeight = List().GetItemRect(0).GetHeight();
  const int longHeight = List().GetItemRect(1).GetHeight();
  EXPECT_EQ(List().GetWrappedLines(0).size(), 1u);
  EXPECT_GT(longHeight, shortHeight);
  const std::size_t wideLines = List().GetWrappedLines(1).size();
  frame->SetSize(wxSize(450, 700));
  frame->Layout();
  wxTheApp->Yield(true);
  ASSERT_LT(List().GetClientSize().GetWidth(), 450);
  EXPECT_GT(List().GetWrappedLines(1).size(), wideLines);
  EXPECT_GT(List().GetItemRect(1).GetHeight(), longHeight) << "measured again for the new width";
}

TEST_F(AdviceViewTest, EnterAndDoubleClickGoToTheLinesPlace) {
  Attach();
  CAdviceList& list = List().GetList();
  list.AddText("Plain text");
  list.AddFieldAdvice("Planning\\F_RETIRE", "CLN_RETIRE_AGE[0]", "Check the retirement age");
  list.AddFormAdvice("Data Entry\\F_ASSETS", "Assets: 1 override found");
  wxTheApp->Yield(true);

  List().SetSelection(0);
  wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, List().GetId());
  doubleClick.SetEventObject(&List());
  doubleClick.SetInt(0);
  List().ProcessWindowEvent(doubleClick);
  EXPECT_EQ(navigator.GetHistoryCount(), 1u) << "plain text goes nowhere";
  EXPECT_TRUE(log.entries.empty());

  List().SetSelection(1);
  List().ProcessWindowEvent(doubleClick);
  EXPECT_EQ(navigator.GetCurrentViewContext().GetPath(), "Planning\\F_RETIRE");
  EXPECT_EQ(Shown(), "CKelView32: Planning\\F_RETIRE");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].hint, HINT_GOTO_FIELD);
  EXPECT_EQ(log.entries[0].target.name, "CLN_RETIRE_AGE[0]");
  EXPECT_TRUE(log.entries[0].target.IsForFrame(frame));
  EXPECT_EQ(log.entries[0].sender, static_cast<IDocumentView*>(&List()));

  List().SetSelection(2);
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(&List());
  List().ProcessWindowEvent(enter);
  EXPECT_EQ(navigator.GetCurrentViewContext().GetPath(), "Data Entry\\F_ASSETS");
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].hint, HINT_GOTO_OVERRIDE);
}

TEST_F(AdviceViewTest, TheListLeavesTheDocumentWithTheView) {
  Attach();
  const std::size_t views = doc.GetViews().size();
  view->DetachDocument();
  EXPECT_EQ(doc.GetViews().size(), views - 1);
  EXPECT_FALSE(Enabled(kel::cmd::ID_TOOLS_EXPERT_ADVICE));
  Attach();
  frame->Destroy();  // the main view goes with its frame
  wxTheApp->Yield(true);
  EXPECT_EQ(doc.GetViews().size(), views - 1);
  frame = new wxFrame(nullptr, wxID_ANY, "again");
}

}  // namespace
