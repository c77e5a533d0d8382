// The main view under the display server: the form tree lists the groups,
// selecting a form navigates (and a refusing pane vetoes it), Back and
// Forward move the tree selection, the advice pane shows and hides.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>

#include "shell/CFormTree.h"
#include "shell/CKelMainView.h"
#include "shell/CListBoxView.h"
#include "shell/CPlaceholderView.h"
#include "shell/widgets/IContentPane.h"
#include "shell/widgets/WxText.h"

namespace {

// Packs the directory as consecutive zero-terminated strings. An empty text adds a lone zero byte,
// and these mark where lists end: after a form's name, after a group's last form and after the
// last group.
std::vector<BYTE> Directory() {
  std::vector<BYTE> bytes;
  for (const char* text : {"Data Entry", "Client and Spouse", "F_GLOBAL", "", "Children", "F_FAMILY", "", "",
                           "Testing", "Hidden", "F_HIDDEN", "", "", "Planning", "Retirement", "F_RETIRE", "", "",
                           ""}) {
    // The length leaves out the terminator, so the zero byte is pushed separately: "F_GLOBAL"
    // takes 8 bytes and then one more.
    bytes.insert(bytes.end(), text, text + std::char_traits<char>::length(text));
    bytes.push_back(0);
  }
  return bytes;
}

// A content pane that may refuse to be left.
class CRefusingPane : public wxPanel, public IContentPane {
 public:
  // The flag is read through the pointer at each query, so a test can change the answer after the
  // pane has been created.
  explicit CRefusingPane(wxWindow* parent, bool* refuse) : wxPanel(parent), m_refuse(refuse) {}
  bool RefusesToLeave() override { return *m_refuse; }

 private:
  bool* m_refuse;
};

// A source without itemizations; the tree still shows its "Itemizations" root, as the first test
// expects.
class CNoItemizations : public IItemizationSource {
 public:
  std::vector<ItemizeId> GetItemizationIds() const override { return {}; }
  std::string GetItemizeName(ItemizeId) const override { return {}; }
  std::string GetItemizeDescription(ItemizeId, VariableId& from) const override {
    from = 0;
    return {};
  }
};

class MainViewTest : public testing::Test {
 protected:
  // The navigator is started before the view is built, so there is already a current form for the
  // tree to select and the content area to show.
  MainViewTest() : navigator(dummyHost) {
    CViewContext first;
    first.Set("Data Entry", "F_GLOBAL", ViewClass::FormView);
    navigator.Start(first);
    frame = new wxFrame(nullptr, wxID_ANY, "Main view", wxDefaultPosition, wxSize(800, 600));
    view = new CKelMainView(frame, navigator);
    view->GetFormTree().Build(Directory(), &itemizations);
    frame->Show();
    wxTheApp->Yield(true);
  }
  // Destroy() defers deleting a top-level window. Yielding here lets that happen while the
  // navigator and the itemization source, which the view and tree were given, still exist; members
  // go only after this body.
  ~MainViewTest() override {
    frame->Destroy();
    wxTheApp->Yield(true);
  }
  std::string Selected() { return view->GetFormTree().PathOf(view->GetFormTree().GetSelection()); }
  // Gives an empty string when the content is not a placeholder, so a wrong kind of pane fails the
  // comparison instead of crashing.
  std::string Shown() {
    auto* placeholder = dynamic_cast<CPlaceholderView*>(view->GetContentView());
    return placeholder == nullptr ? std::string() : FromWx(placeholder->GetShownText());
  }

  // Satisfies the navigator's constructor before there is a view. It must stay declared above the
  // navigator, because members are constructed in declaration order.
  class CNoHost : public INavigatorHost {
   public:
    bool CanLeaveView() override { return true; }
    void SaveViewState(CMemFile&) override {}
    void ShowContext(CViewContext&) override {}
  } dummyHost;
  CNoItemizations itemizations;
  CKelNavigator navigator;
  wxFrame* frame;
  CKelMainView* view;
};

}  // namespace

TEST_F(MainViewTest, TheTreeListsTheGroupsWithoutTestingAndSelectsTheCurrentForm) {
  CFormTree& tree = view->GetFormTree();
  std::vector<std::string> roots;
  // The cookie holds the iteration state and has to be passed from GetFirstChild to each
  // GetNextChild; an invalid item ends the loop.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
       item = tree.GetNextChild(tree.GetRootItem(), cookie)) {
    roots.push_back(FromWx(tree.GetItemText(item)));
  }
  EXPECT_EQ(roots, (std::vector<std::string>{"Data Entry", "Planning", "Itemizations"}));
  EXPECT_EQ(Selected(), "Data Entry\\F_GLOBAL");
  EXPECT_EQ(Shown(), "CKelView32: Data Entry\\F_GLOBAL");
}

TEST_F(MainViewTest, SelectingAFormNavigatesAndBackAndForwardFollowInTheTree) {
  CFormTree& tree = view->GetFormTree();
  tree.SelectItem(tree.FindItem("Planning\\F_RETIRE"));
  wxTheApp->Yield(true);
  EXPECT_EQ(navigator.GetCurrentViewContext().GetPath(), "Planning\\F_RETIRE");
  EXPECT_EQ(Shown(), "CKelView32: Planning\\F_RETIRE");
  ASSERT_TRUE(navigator.Back());
  wxTheApp->Yield(true);
  EXPECT_EQ(Selected(), "Data Entry\\F_GLOBAL");
  EXPECT_EQ(Shown(), "CKelView32: Data Entry\\F_GLOBAL");
  ASSERT_TRUE(navigator.Forward());
  // Checked without yielding first: the tree selection has to follow before Forward() returns.
  EXPECT_EQ(Selected(), "Planning\\F_RETIRE");
  // Back and Forward move within the history and add nothing, so the two entries remain the
  // starting form and F_RETIRE.
  EXPECT_EQ(navigator.GetHistoryCount(), 2u);
}

TEST_F(MainViewTest, APathOutsideTheTreeClearsTheSelection) {
  ASSERT_TRUE(navigator.Navigate("HELP\\Topic"));
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(Shown(), "CKelHelpView: HELP\\Topic");
}

TEST_F(MainViewTest, ARefusingPaneVetoesTheTreeSelection) {
  bool refuse = false;
  // Set before navigating, since the starting form already has its placeholder; the move to
  // F_FAMILY is what creates a refusing pane.
  view->SetContentFactory([&refuse](wxWindow* parent, CViewContext&) { return new CRefusingPane(parent, &refuse); });
  ASSERT_TRUE(navigator.Navigate("Data Entry\\F_FAMILY"));
  refuse = true;
  CFormTree& tree = view->GetFormTree();
  tree.SelectItem(tree.FindItem("Planning\\F_RETIRE"));
  wxTheApp->Yield(true);
  EXPECT_EQ(navigator.GetCurrentViewContext().GetPath(), "Data Entry\\F_FAMILY");
  // The veto must also undo the click in the tree, or the selection would name a form that is not
  // shown.
  EXPECT_EQ(Selected(), "Data Entry\\F_FAMILY");
  refuse = false;
}

TEST_F(MainViewTest, GroupNodesSelectWithoutNavigating) {
  CFormTree& tree = view->GetFormTree();
  // The parent of F_RETIRE is the "Planning" group node, which has no form of its own.
  tree.SelectItem(tree.GetItemParent(tree.FindItem("Planning\\F_RETIRE")));
  wxTheApp->Yield(true);
  EXPECT_EQ(navigator.GetHistoryCount(), 1u);
  EXPECT_EQ(Shown(), "CKelView32: Data Entry\\F_GLOBAL");
}

TEST_F(MainViewTest, TheAdvicePaneShowsWithItsTitleAndHides) {
  EXPECT_FALSE(view->IsAdvicePaneShown());
  view->ShowAdvicePane("Expert Advice");
  wxTheApp->Yield(true);
  EXPECT_TRUE(view->IsAdvicePaneShown());
  EXPECT_EQ(view->GetAdviceTitle(), "Expert Advice");
  // IsShownOnScreen() also requires every parent to be visible, so this relies on the fixture
  // having shown the frame.
  EXPECT_TRUE(view->GetAdviceList().IsShownOnScreen());
  wxCommandEvent close(wxEVT_BUTTON, CKelMainView::ID_ADVICE_CLOSE);
  close.SetEventObject(view->FindWindow(CKelMainView::ID_ADVICE_CLOSE));
  // Imitates a click: command events propagate from the button to its parents, so a handler on the
  // view can receive it.
  view->FindWindow(CKelMainView::ID_ADVICE_CLOSE)->GetEventHandler()->ProcessEvent(close);
  EXPECT_FALSE(view->IsAdvicePaneShown());
}
