// The update-all-views loop over a live list: handlers that destroy views,
// add views, start another loop; and the form tree's closed-itemization hint
// going Back, which destroys the content view in the middle of the loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "views/CFormTreeModel.h"
#include "views/CKelNavigator.h"
#include "views/CLiveViewList.h"

namespace {

// A view signs itself into the list when made and out again when destroyed, so the list must
// outlive its views. That destructor call is what lets a handler change the list in the middle of
// a loop just by deleting a view.
class CView {
 public:
  CView(CLiveViewList<CView>& list, std::string name, std::vector<std::string>& log)
      : m_list(list), m_name(std::move(name)), m_log(log) {
    m_list.Add(this);
  }
  virtual ~CView() { m_list.Remove(this); }
  virtual void OnUpdate(int hint) {
    // The entry is logged before the handler runs, so a view destroyed by its own handler still
    // shows in the log.
    m_log.push_back(m_name + ":" + std::to_string(hint));
    if (onUpdate) onUpdate(hint);
  }
  std::function<void(int)> onUpdate;

 private:
  CLiveViewList<CView>& m_list;
  std::string m_name;
  std::vector<std::string>& m_log;
};

void UpdateAll(CLiveViewList<CView>& list, int hint) {
  list.ForEach([hint](CView* view) { view->OnUpdate(hint); });
}

using Log = std::vector<std::string>;

}  // namespace

TEST(CLiveViewList, AHandlerDestroyingALaterViewSkipsIt) {
  CLiveViewList<CView> list;
  Log log;
  auto a = std::make_unique<CView>(list, "a", log);
  auto b = std::make_unique<CView>(list, "b", log);
  auto c = std::make_unique<CView>(list, "c", log);
  // Destroying b calls Remove while the loop is still at a. With b gone, b:1 must be missing and c
  // must still get its turn.
  a->onUpdate = [&](int) { b.reset(); };
  UpdateAll(list, 1);
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
  EXPECT_EQ(list.GetCount(), 2u);
}

// Removing the entry whose turn it is must not shift the loop past the next one, so b:1 has to
// follow a:1.
TEST(CLiveViewList, AHandlerDestroyingItselfLeavesTheRestCalled) {
  CLiveViewList<CView> list;
  Log log;
  auto a = std::make_unique<CView>(list, "a", log);
  auto b = std::make_unique<CView>(list, "b", log);
  a->onUpdate = [&](int) { a.reset(); };
  UpdateAll(list, 1);
  EXPECT_EQ(log, (Log{"a:1", "b:1"}));
  EXPECT_FALSE(a);
}

TEST(CLiveViewList, ViewsAddedDuringALoopWaitForTheNextOne) {
  CLiveViewList<CView> list;
  Log log;
  std::unique_ptr<CView> late;
  auto a = std::make_unique<CView>(list, "a", log);
  a->onUpdate = [&](int) {
    // Without the null check, the second loop would replace the late view with a fresh one that
    // again has to wait, and late:2 would never be logged.
    if (!late) late = std::make_unique<CView>(list, "late", log);
  };
  UpdateAll(list, 1);
  UpdateAll(list, 2);
  EXPECT_EQ(log, (Log{"a:1", "a:2", "late:2"}));
}

// A loop that compared addresses alone would take b2 for the view it still had to call and log
// b2:1. The expected log shows that signing out and in again counts as a new entry, even at an
// unchanged address.
TEST(CLiveViewList, AViewRemadeAtTheSameAddressIsANewRegistration) {
  CLiveViewList<CView> list;
  Log log;
  auto a = std::make_unique<CView>(list, "a", log);
  CView* b = new CView(list, "b", log);
  a->onUpdate = [&](int) {
    // b leaves and a new view takes its place in the same storage.
    b->~CView();
    new (b) CView(list, "b2", log);
  };
  UpdateAll(list, 1);
  EXPECT_EQ(log, (Log{"a:1"}));
  // The storage came from the first new and now holds b2, so this one delete ends b2, which signs
  // out of the list, and frees the memory.
  delete b;
}

// The outer loop logs a:1, then a's handler runs a whole inner loop that logs a:2 and b:2. There b
// destroys itself, so the outer loop, going on after a, must find it gone and log no b:1.
TEST(CLiveViewList, AnInnerLoopFromAHandlerSeesTheListAsItIsThen) {
  CLiveViewList<CView> list;
  Log log;
  auto a = std::make_unique<CView>(list, "a", log);
  auto b = std::make_unique<CView>(list, "b", log);
  a->onUpdate = [&](int hint) {
    if (hint == 1) UpdateAll(list, 2);
  };
  b->onUpdate = [&](int hint) {
    if (hint == 2) b.reset();
  };
  UpdateAll(list, 1);
  EXPECT_EQ(log, (Log{"a:1", "a:2", "b:2"}));
  EXPECT_EQ(list.GetCount(), 1u);
}

// The results of Add and Remove say whether the list changed: a null or a second Add of one
// pointer is refused, and so is a second Remove.
TEST(CLiveViewList, NullAndDuplicateViewsAreNotListed) {
  CLiveViewList<int> list;
  int x = 0;
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_TRUE(list.Add(&x));
  EXPECT_FALSE(list.Add(&x));
  EXPECT_EQ(list.GetCount(), 1u);
  EXPECT_TRUE(list.Remove(&x));
  EXPECT_FALSE(list.Remove(&x));
}

namespace {

// One itemization with the id 7, the same id the frame's tree handler passes to the model, so the
// closed hint concerns CARS.
class CItemizations : public IItemizationSource {
 public:
  std::vector<ItemizeId> GetItemizationIds() const override { return {7}; }
  std::string GetItemizeName(ItemizeId) const override { return "CARS"; }
  std::string GetItemizeDescription(ItemizeId, VariableId& from) const override {
    from = 0;
    return "Vehicles";
  }
};

// A frame with a form tree and a content pane, both views of the document's
// list: showing a context destroys the pane and makes a new one.
class CFrame : public INavigatorHost {
 public:
  CFrame() : navigator(*this, &model) {
    const std::vector<BYTE> directory{'G', 0, 'T', 0, 'F', '_', 'A', 0, 0, 0, 0};
    model.Build(directory);
    model.RebuildItemizations(itemizations);
    // The tree signs in before the first pane is made, so a loop reaches it first and its handler
    // can destroy the pane before the pane's turn.
    tree = std::make_unique<CView>(views, "tree", log);
    tree->onUpdate = [this](int hint) {
      const auto result = model.OnUpdate(hint, 7, itemizations);
      // The model only reports which path went away. The navigator then drops that path's contexts
      // and comes back through ShowContext, all within the tree's own update call.
      if (result.kind == CFormTreeModel::HintResult::Removed) navigator.RemoveContexts(result.removedPath);
    };
    CViewContext first;
    first.Set("G", "F_A", ViewClass::FormView);
    navigator.Start(first);
    ShowContext(navigator.GetCurrentViewContext());
  }
  bool CanLeaveView() override { return true; }
  void SaveViewState(CMemFile&) override {}
  void ShowContext(CViewContext& context) override {
    // The old pane goes first, so it is off the list before the new one signs in. Assigning
    // directly would have both listed for a moment.
    pane.reset();
    pane = std::make_unique<CView>(views, context.GetPath(), log);
  }

  // Declaration order matters here: members are destroyed in reverse, so the tree and the pane can
  // still sign out of the list, and the model exists before the navigator that holds a pointer to
  // it.
  CLiveViewList<CView> views;
  Log log;
  CFormTreeModel model;
  CItemizations itemizations;
  CKelNavigator navigator;
  std::unique_ptr<CView> tree;
  std::unique_ptr<CView> pane;
};

}  // namespace

TEST(CLiveViewList, TheClosedItemizationHintGoingBackDestroysThePaneMidLoop) {
  CFrame frame;
  ASSERT_TRUE(frame.navigator.Navigate("Itemizations\\CARS"));
  frame.log.clear();
  UpdateAll(frame.views, CFormTreeModel::kHintItemizeClosed);
  // The itemization's pane was destroyed by Back before its turn; the new
  // pane came after the loop started.
  EXPECT_EQ(frame.log, (Log{"tree:14"}));
  // Only the starting context is left in the history, and the list holds the tree and the new
  // pane.
  EXPECT_EQ(frame.navigator.GetCurrentViewContext().GetPath(), "G\\F_A");
  EXPECT_EQ(frame.navigator.GetHistoryCount(), 1u);
  EXPECT_EQ(frame.views.GetCount(), 2u);
}
