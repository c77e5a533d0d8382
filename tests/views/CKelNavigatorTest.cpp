// A frame's navigation headless: WM_NAVIGATE, Back, Forward, Next and
// Previous form, the history they leave, saved view states, refusals by the
// content pane and by the busy guard, and removal of entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "views/CKelNavigator.h"

namespace {

// The frame side: a content pane that saves "state:<path>:<n>" and may
// refuse to be left; every show is recorded.
class CFakeHost : public INavigatorHost {
 public:
  bool CanLeaveView() override { return !refuse; }
  // The bytes are built from shownPath, the host's own record of what is on screen, and not from
  // anything the navigator passes. A state stored under the wrong history entry therefore shows up
  // as a wrong path in the text, for example "state:Data Entry\F_GLOBAL".
  void SaveViewState(CMemFile& file) override {
    ++saves;
    const std::string text = "state:" + shownPath;
    file.Write(text.data(), text.size());
  }
  // The path and the state bytes are recorded before onShow runs, because a callback may call back
  // into the navigator and cause a further show. restored holds the bytes of the latest show
  // alone.
  void ShowContext(CViewContext& context) override {
    shown.push_back(context.GetPath());
    shownPath = context.GetPath();
    restored = std::string(context.GetStateFile().GetBytes().begin(), context.GetStateFile().GetBytes().end());
    if (onShow) onShow(context);
  }
  bool IsItemizationName(const std::string& name) override { return name == "CARS"; }

  bool refuse = false;
  int saves = 0;
  std::vector<std::string> shown;
  std::string shownPath;
  std::string restored;
  // Empty unless a test sets it, hence the check before the call: calling an empty std::function
  // throws.
  std::function<void(CViewContext&)> onShow;
};

// Tree order: Data Entry F_GLOBAL, F_FAMILY; Planning F_RETIRE.
class CFakeOrder : public IFormOrder {
 public:
  // Compares just the name part, so "F_RETIRE" becomes "Planning\F_RETIRE", while a path that
  // already has its folder matches nothing. On failure path is left as it came.
  bool QualifyFormName(std::string& path) const override {
    for (const auto& p : paths) {
      if (viewpath::NameOf(p) == path) {
        path = p;
        return true;
      }
    }
    return false;
  }
  // The bound i + 1 < size stops before the last form, so the last form and a path outside the
  // tree both give an empty path. Folders are crossed freely: after Data Entry\F_FAMILY comes
  // Planning\F_RETIRE.
  ViewPath NextFormPath(std::string_view current) const override {
    for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
      if (paths[i] == current) return paths[i + 1];
    }
    return {};
  }
  ViewPath PreviousFormPath(std::string_view current) const override {
    for (std::size_t i = 1; i < paths.size(); ++i) {
      if (paths[i] == current) return paths[i - 1];
    }
    return {};
  }
  // The order of these elements is the tree order that the next and previous lookups walk.
  std::vector<ViewPath> paths{"Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY", "Planning\\F_RETIRE"};
};

class NavigatorTest : public testing::Test {
 protected:
  NavigatorTest() : nav(host, &order) {
    CViewContext first;
    first.Set("Data Entry", "F_GLOBAL", ViewClass::StartupView);
    nav.Start(first);
    // Start adds nothing to host.shown, as the tests that expect it empty or holding one path rely
    // on, so the screen path is set by hand. Without it the first save would write "state:" with
    // no path.
    host.shownPath = "Data Entry\\F_GLOBAL";
  }
  std::vector<std::string> History() const {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < nav.GetHistoryCount(); ++i) paths.push_back(nav.GetHistoryEntry(i).GetPath());
    return paths;
  }
  std::string Current() const { return nav.GetCurrentViewContext().GetPath(); }

  // host and order must stay declared before nav: members are built in declaration order, and
  // nav's constructor is handed both.
  CFakeHost host;
  CFakeOrder order;
  CKelNavigator nav;
};

using Paths = std::vector<std::string>;

}  // namespace

TEST_F(NavigatorTest, NavigateSavesTheLeftViewResolvesAndShows) {
  EXPECT_TRUE(nav.Navigate("Data Entry\\F_INVRPT"));
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "Data Entry\\F_INVRPT"}));
  EXPECT_EQ(nav.GetCurrentIndex(), 1u);
  EXPECT_EQ(nav.GetCurrentViewContext().GetViewClass(), ViewClass::ReportView);
  EXPECT_EQ(nav.GetCurrentViewContext().GetReportName(), "INVESTMENTS2");
  EXPECT_EQ(host.shown, (Paths{"Data Entry\\F_INVRPT"}));
  EXPECT_EQ(host.saves, 1);
  const CMemFile* saved = nav.GetHistoryEntry(0).PeekStateFile();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(std::string(saved->GetBytes().begin(), saved->GetBytes().end()), "state:Data Entry\\F_GLOBAL");
  EXPECT_FALSE(nav.IsBusy());
}

TEST_F(NavigatorTest, TheCurrentPathAnswersTrueWithoutSavingOrShowing) {
  EXPECT_TRUE(nav.Navigate("Data Entry\\F_GLOBAL"));
  // The bare name has to be qualified before it is compared with the current path, otherwise this
  // would count as a move and add an entry.
  EXPECT_TRUE(nav.Navigate("F_GLOBAL"));
  EXPECT_EQ(host.saves, 0);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(nav.GetHistoryCount(), 1u);
}

TEST_F(NavigatorTest, ABareFormNameIsQualifiedByTheTreeOrRefused) {
  EXPECT_TRUE(nav.Navigate("F_RETIRE"));
  EXPECT_EQ(Current(), "Planning\\F_RETIRE");
  EXPECT_FALSE(nav.Navigate("F_NOSUCH"));
  EXPECT_EQ(nav.GetHistoryCount(), 2u);
  // With no form order given there is nothing to look a bare name up in, so the same name that
  // worked above is refused.
  CKelNavigator withoutTree(host);
  EXPECT_FALSE(withoutTree.Navigate("F_RETIRE"));
}

TEST_F(NavigatorTest, ARefusingPaneKeepsEverythingForEveryWayOut) {
  nav.Navigate("Data Entry\\F_FAMILY");
  nav.Navigate("Planning\\F_RETIRE");
  // Going back to F_FAMILY puts it in the middle of both the history and the tree, so each of the
  // five moves below has a destination and the refusal is what makes it fail.
  nav.Back();
  host.shown.clear();
  host.saves = 0;
  host.refuse = true;
  EXPECT_FALSE(nav.Navigate("Data Entry\\F_ASSETS"));
  EXPECT_FALSE(nav.Back());
  EXPECT_FALSE(nav.Forward());
  EXPECT_FALSE(nav.NextForm());
  EXPECT_FALSE(nav.PreviousForm());
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.saves, 0);
  EXPECT_EQ(Current(), "Data Entry\\F_FAMILY");
  EXPECT_EQ(nav.GetHistoryCount(), 3u);
}

TEST_F(NavigatorTest, NavigateAfterBackDropsTheForwardEntries) {
  nav.Navigate("Data Entry\\F_FAMILY");
  nav.Navigate("Planning\\F_RETIRE");
  EXPECT_TRUE(nav.Back());
  EXPECT_TRUE(nav.Back());
  EXPECT_FALSE(nav.CanGoBack());
  EXPECT_TRUE(nav.CanGoForward());
  EXPECT_TRUE(nav.Navigate("HELP\\Topic"));
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "HELP\\Topic"}));
  EXPECT_FALSE(nav.CanGoForward());
  EXPECT_EQ(nav.GetCurrentViewContext().GetViewClass(), ViewClass::HelpView);
}

TEST_F(NavigatorTest, NextFormKeepsTheForwardEntriesAndGoesToTheEnd) {
  nav.Navigate("Planning\\F_RETIRE");
  nav.Navigate("HELP\\Topic");
  nav.Back();
  nav.Back();
  ASSERT_EQ(Current(), "Data Entry\\F_GLOBAL");
  EXPECT_TRUE(nav.CanNextForm());
  EXPECT_FALSE(nav.CanPreviousForm());
  EXPECT_TRUE(nav.NextForm());
  // NextForm starts from F_GLOBAL at index 0, yet F_FAMILY is appended at index 3 and the two
  // forward entries stay. Back from there reaches HELP\Topic, the entry before it in the list, not
  // the form the user came from.
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "Planning\\F_RETIRE", "HELP\\Topic", "Data Entry\\F_FAMILY"}));
  EXPECT_EQ(nav.GetCurrentIndex(), 3u);
  EXPECT_EQ(nav.GetCurrentViewContext().GetViewClass(), ViewClass::FormView);
  EXPECT_TRUE(nav.Back());
  EXPECT_EQ(Current(), "HELP\\Topic");
}

TEST_F(NavigatorTest, NextAndPreviousFollowTheCurrentEntryAndEndAtTheTreeEnds) {
  nav.Navigate("Planning\\F_RETIRE");
  EXPECT_FALSE(nav.CanNextForm());
  EXPECT_TRUE(nav.PreviousForm());
  EXPECT_EQ(Current(), "Data Entry\\F_FAMILY");
  EXPECT_TRUE(nav.CanNextForm());
  nav.Navigate("HELP\\Topic");
  // The help topic is not in the form tree, so both lookups return an empty path.
  EXPECT_FALSE(nav.CanNextForm());
  EXPECT_FALSE(nav.CanPreviousForm());
  EXPECT_FALSE(nav.NextForm());
}

TEST_F(NavigatorTest, BackRestoresTheStateSavedWhenTheEntryWasLeft) {
  nav.Navigate("Data Entry\\F_FAMILY");
  // Back first saves F_FAMILY's state and then shows F_GLOBAL with the bytes saved by the Navigate
  // above; Forward then gets F_FAMILY's bytes in turn.
  nav.Back();
  EXPECT_EQ(host.restored, "state:Data Entry\\F_GLOBAL");
  nav.Forward();
  EXPECT_EQ(host.restored, "state:Data Entry\\F_FAMILY");
  EXPECT_EQ(host.shown, (Paths{"Data Entry\\F_FAMILY", "Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY"}));
}

TEST_F(NavigatorTest, ANavigationDuringAShowIsRefused) {
  // Starts as TRUE so that a callback that never ran would fail the check below.
  BOOL inner = TRUE;
  bool busyInside = false;
  host.onShow = [&](CViewContext&) {
    busyInside = nav.IsBusy();
    inner = nav.Navigate("Planning\\F_RETIRE");
    EXPECT_FALSE(nav.Back());
  };
  EXPECT_TRUE(nav.Navigate("Data Entry\\F_FAMILY"));
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(inner);
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY"}));
}

TEST_F(NavigatorTest, ItemizationNamesTheDocumentKnowsGetTheItemizationView) {
  nav.Navigate("Data Entry\\CARS");
  EXPECT_EQ(nav.GetCurrentViewContext().GetViewClass(), ViewClass::ItemizeView);
}

TEST_F(NavigatorTest, RemoveContextsTakesEveryEntryOfThePathAndBacksOffTheCurrentOne) {
  nav.Navigate("Itemizations\\CARS");
  nav.Navigate("Data Entry\\F_FAMILY");
  nav.Navigate("Itemizations\\CARS");
  host.shown.clear();
  // The history is F_GLOBAL, CARS, F_FAMILY, CARS with the last one current. Both CARS entries go,
  // the current entry becomes F_FAMILY, and it is shown once.
  nav.RemoveContexts("Itemizations\\CARS");
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY"}));
  EXPECT_EQ(Current(), "Data Entry\\F_FAMILY");
  EXPECT_EQ(host.shown, (Paths{"Data Entry\\F_FAMILY"}));
}

TEST_F(NavigatorTest, RemovingTheCurrentEntryOfARefusingPaneStillLeavesIt) {
  nav.Navigate("Data Entry\\F_FAMILY");
  nav.Navigate("Itemizations\\CARS");
  host.refuse = true;
  host.saves = 0;
  // Removal does not let the pane veto it, and the state of the view being dropped is not saved,
  // since its entry is gone.
  nav.RemoveContexts("Itemizations\\CARS");
  EXPECT_EQ(Current(), "Data Entry\\F_FAMILY");
  EXPECT_EQ(nav.GetHistoryCount(), 2u);
  EXPECT_EQ(host.shownPath, "Data Entry\\F_FAMILY");
  EXPECT_EQ(host.saves, 0);
}

TEST_F(NavigatorTest, RemovingTheCurrentEntryDuringANavigationShowsItsNeighbourAfterwards) {
  nav.Navigate("Data Entry\\F_FAMILY");
  bool removed = false;
  host.onShow = [&](CViewContext& context) {
    if (removed || context.GetPath() != "Itemizations\\CARS") return;
    // Set before the removal, and tested on entry, because the neighbour's show runs this callback
    // again. The removal happens while Navigate is still busy, so F_FAMILY is shown after the CARS
    // show has returned, and Navigate still answers true.
    removed = true;
    nav.RemoveContexts("Itemizations\\CARS");
  };
  host.shown.clear();
  EXPECT_TRUE(nav.Navigate("Itemizations\\CARS"));
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL", "Data Entry\\F_FAMILY"}));
  EXPECT_EQ(Current(), "Data Entry\\F_FAMILY");
  EXPECT_EQ(host.shown, (Paths{"Itemizations\\CARS", "Data Entry\\F_FAMILY"}));
}

TEST_F(NavigatorTest, TheOnlyEntryIsNeverRemoved) {
  nav.RemoveContexts("Data Entry\\F_GLOBAL");
  EXPECT_EQ(History(), (Paths{"Data Entry\\F_GLOBAL"}));
}

TEST_F(NavigatorTest, ANewWindowCopiesTheHistoryWithStatesAndTheCurrentEntry) {
  nav.Navigate("Data Entry\\F_FAMILY");
  nav.Navigate("Planning\\F_RETIRE");
  nav.Back();
  CFakeHost otherHost;
  CKelNavigator other(otherHost, &order);
  other.CopyHistory(nav);
  EXPECT_EQ(other.GetHistoryCount(), 3u);
  EXPECT_EQ(other.GetCurrentIndex(), 1u);
  // The copy was never shown anything itself, so the bytes it restores can only have come with the
  // copied entry, saved through the first host.
  other.Back();
  EXPECT_EQ(otherHost.restored, "state:Data Entry\\F_GLOBAL");
}
