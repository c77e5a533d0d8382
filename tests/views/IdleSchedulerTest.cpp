// The idle passes: the order of the idle-work list, deferred validation at
// pass 1, slices before autosave, the autosave clock and its progress, and
// no re-entry from the idle passes of a modal dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/CIdleScheduler.h"
#include "platform/NumberText.h"
#include "views/IProgressDisplay.h"

namespace {

// Stands in for an open document and writes each call to a shared log, which lets a test compare
// the order of slices and saves across several documents.
struct FakeDocument : IIdleDocument {
  std::string name;
  std::vector<std::string>* log;
  int slicesLeft = 0;
  bool modified = false;
  CIdleScheduler* scheduler = nullptr;
  std::function<void()> duringSave;

  FakeDocument(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void DoIdleWork() override {
    log->push_back("slice " + name);
    // The document takes itself off the list from inside its own slice, so the scheduler must cope
    // with its list changing during DoIdleWork. With slicesLeft at 0 the first slice is also the
    // last.
    if (--slicesLeft <= 0) scheduler->RemoveIdleDocument(this);
  }
  void SaveIfModified() override {
    // Runs before the modified check, so a test can act in the middle of an autosave whether or
    // not the document has changes.
    if (duringSave) duringSave();
    if (!modified) return;
    log->push_back("save " + name);
    modified = false;
  }
};

// A position of -1 means the bar is hidden. Showing a new text while it is visible keeps the
// position, and steps while it is hidden leave no log entry.
struct FakeProgress : IProgressDisplay {
  std::vector<std::string>* log;
  int position = -1;
  explicit FakeProgress(std::vector<std::string>* l) : log(l) {}
  void ShowProgress(const char* text) override {
    if (text && position < 0) position = 0;
    if (!text) position = -1;
    log->push_back(text ? std::string("show ") + text : "hide");
  }
  void StepProgress(int target) override {
    if (position < 0) return;
    position = SteppedPosition(position, target);
    log->push_back("bar " + kel::FormatC("%d", position));
  }
};

// The fixture is itself the scheduler's host, so the tests decide which documents are open,
// whether there is a main window and what time it is.
class IdleTest : public testing::Test, public IIdleHost {
 protected:
  void BroadcastValidateCell() override { m_log.push_back("validate"); }
  std::vector<IIdleDocument*> GetOpenDocuments() override { return m_open; }
  IProgressDisplay* GetMainProgress() override { return m_hasMainWindow ? &m_progress : nullptr; }

  // Creates an open document that is not yet on the idle list. Each one is allocated separately,
  // so the returned reference stays valid when m_docs grows.
  FakeDocument& Document(const std::string& name) {
    m_docs.push_back(std::make_unique<FakeDocument>(name, &m_log));
    m_docs.back()->scheduler = &m_idle;
    m_open.push_back(m_docs.back().get());
    return *m_docs.back();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // The cast holds because these tests put only documents made by Document() on the list.
    for (IIdleDocument* doc : m_idle.GetIdleList()) names.push_back(static_cast<FakeDocument*>(doc)->name);
    return names;
  }
  // Passes from 0 until the scheduler wants no more.
  void IdleUntilDone() {
    // The limit of 1000 passes ends the loop if the scheduler never stops asking for more.
    for (int pass = 0; pass < 1000 && m_idle.OnIdle(pass); ++pass) {
    }
  }

  std::int64_t m_now = 1000000;
  std::vector<std::string> m_log;
  FakeProgress m_progress{&m_log};
  bool m_hasMainWindow = true;
  std::vector<std::unique_ptr<FakeDocument>> m_docs;
  std::vector<IIdleDocument*> m_open;
  // Declared last, so it is built after the members its host methods and clock use and destroyed
  // before the documents it points to.
  CIdleScheduler m_idle{*this, [this] { return m_now; }};
};

TEST_F(IdleTest, NewWorkGoesToTheHeadUnlessListedAndActivationMovesToTheHead) {
  FakeDocument& a = Document("a");
  FakeDocument& b = Document("b");
  FakeDocument& c = Document("c");
  m_idle.AddIdleDocument(&a);
  m_idle.AddIdleDocument(&b);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
  m_idle.AddIdleDocument(&a);  // listed: keeps its place
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
  m_idle.MoveDocumentToIdleHead(&a);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  m_idle.MoveDocumentToIdleHead(&c);  // not listed: nothing
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  m_idle.RemoveIdleDocument(&b);
  // Removing a document that is no longer listed changes nothing.
  m_idle.RemoveIdleDocument(&b);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
}

TEST_F(IdleTest, ActivatedDocumentIsCalculatedFirstEvenAfterALaterChange) {
  FakeDocument& first = Document("first");
  FakeDocument& second = Document("second");
  FakeDocument& later = Document("later");
  // One slice each, so every document leaves the list after its turn and the log shows the list
  // order.
  first.slicesLeft = second.slicesLeft = later.slicesLeft = 1;
  m_idle.AddIdleDocument(&first);
  m_idle.AddIdleDocument(&second);
  m_idle.MoveDocumentToIdleHead(&first);  // its frame is activated
  m_idle.AddIdleDocument(&later);
  // The list, head first, goes from "first" to "second, first", then "first, second", "later,
  // first, second" and finally "second, later, first", which is the order of the slices below.
  m_idle.MoveDocumentToIdleHead(&second);
  IdleUntilDone();
  EXPECT_EQ(m_log, (std::vector<std::string>{"slice second", "slice later", "slice first"}));
}

TEST_F(IdleTest, PassesZeroAndOneDoNoWorkButAskForMore) {
  FakeDocument& a = Document("a");
  a.slicesLeft = 2;
  m_idle.AddIdleDocument(&a);
  EXPECT_TRUE(m_idle.OnIdle(0));
  EXPECT_TRUE(m_idle.OnIdle(1));
  EXPECT_TRUE(m_log.empty());
  EXPECT_TRUE(m_idle.OnIdle(2));
  // The last slice empties the list, yet this pass still asks for another. Only the next one,
  // finding nothing to do, returns false.
  EXPECT_TRUE(m_idle.OnIdle(3));
  EXPECT_EQ(m_log, (std::vector<std::string>{"slice a", "slice a"}));
  EXPECT_FALSE(m_idle.HasIdleWork());
  EXPECT_FALSE(m_idle.OnIdle(4));
}

TEST_F(IdleTest, DeferredValidationReachesTheViewsOnceAtPassOne) {
  m_idle.SetDeferredValidation();
  EXPECT_TRUE(m_idle.OnIdle(0));
  EXPECT_TRUE(m_log.empty());
  EXPECT_TRUE(m_idle.OnIdle(1));
  // Pass 1 comes a second time to show that the flag was cleared with the first broadcast. Pass 0
  // leaves it set.
  EXPECT_TRUE(m_idle.OnIdle(1));
  EXPECT_EQ(m_log, std::vector<std::string>{"validate"});
  EXPECT_FALSE(m_idle.IsDeferredValidationSet());
}

TEST_F(IdleTest, AutosaveWaitsForMoreThanTheIntervalAndShowsItsProgress) {
  Document("a").modified = true;
  Document("b").modified = true;
  m_idle.SetAutosaveInterval(5);
  IdleUntilDone();  // the clock starts at 0: the first check saves at once
  // One show, one hide, three bar steps and two saves.
  EXPECT_EQ(m_log.size(), 7u);
  m_log.clear();
  // The first autosave cleared the flags, so the documents are changed again to give the next one
  // something to save.
  for (auto& doc : m_docs) doc->modified = true;
  m_now += 300;
  IdleUntilDone();
  EXPECT_TRUE(m_log.empty()) << "300 seconds are not more than 5 minutes";
  // Now 301 seconds have passed. The check at exactly 300 must not have moved the clock, or only
  // one second would count here and nothing would be saved.
  m_now += 1;
  IdleUntilDone();
  // The bar moves before each save and once more at the end. The stops are those of
  // BarStepsByTenUpToTheTarget: 40 for a target of 33, 70 for 66, then 100.
  EXPECT_EQ(m_log, (std::vector<std::string>{"show Auto saving", "bar 40", "save a", "bar 70", "save b", "bar 100",
                                             "hide"}));
  EXPECT_EQ(m_idle.GetLastAutosaveCheck(), m_now);
}

TEST_F(IdleTest, NoAutosaveWhileCalculationIsPendingOrWhenSwitchedOff) {
  FakeDocument& a = Document("a");
  a.modified = true;
  // More slices than the 50 passes below can use up, so calculation is pending throughout and the
  // autosave that is due has to wait.
  a.slicesLeft = 1000;
  m_idle.SetAutosaveInterval(1);
  m_idle.AddIdleDocument(&a);
  for (int pass = 0; pass < 50; ++pass) m_idle.OnIdle(pass);
  EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "save a"), 0);

  // With the work gone only the interval of 0 holds the autosave back: the document is still open,
  // still modified and long overdue.
  m_idle.RemoveIdleDocument(&a);
  m_idle.SetAutosaveInterval(0);
  m_now += 100000;
  IdleUntilDone();
  EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "save a"), 0);
  // The check time still moves on, so a later interval counts from here.
  EXPECT_EQ(m_idle.GetLastAutosaveCheck(), m_now);
}

TEST_F(IdleTest, WithoutAMainWindowNothingIsSaved) {
  Document("a").modified = true;
  m_hasMainWindow = false;
  m_idle.SetAutosaveInterval(1);
  IdleUntilDone();
  // The log holds neither a progress line nor a save: without a progress display the documents are
  // not saved silently.
  EXPECT_TRUE(m_log.empty());
}

TEST_F(IdleTest, IdlePassesInsideAnAutosaveDoNothing) {
  FakeDocument& a = Document("a");
  a.modified = true;
  FakeDocument& b = Document("b");
  // The save opens a modal dialog, whose idle events reach the scheduler.
  bool innerResult = true;
  a.duringSave = [&] {
    // b gets work during the save, so the inner passes 2 and 5 would have a slice to do if they
    // were let through.
    m_idle.AddIdleDocument(&b);
    b.slicesLeft = 1;
    // Starts as true, so the test also fails if the save never ran. Pass 5 is tried only after
    // pass 2 has returned false.
    innerResult = m_idle.OnIdle(2) || m_idle.OnIdle(5);
  };
  m_idle.SetAutosaveInterval(1);
  IdleUntilDone();
  EXPECT_FALSE(innerResult);
  EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "show Auto saving"), 1);
  // b has had no slice by the time IdleUntilDone ends, neither from the inner passes nor from the
  // ones around the save.
  EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "slice b"), 0);
}

TEST(ProgressSteps, BarStepsByTenUpToTheTarget) {
  struct Case {
    int position, target, expected;
  };
  // Steps of ten go on until the target is reached or passed: 0 to 33 runs 10, 20, 30, 40. The
  // result is capped at 100, so 95 does not become 105, and a target behind the position does not
  // move the bar back.
  const Case cases[] = {{0, 33, 40}, {40, 66, 70}, {70, 100, 100}, {40, 40, 40}, {95, 100, 100}, {100, 150, 100},
                        {50, 10, 50}};
  for (const Case& c : cases)
    EXPECT_EQ(IProgressDisplay::SteppedPosition(c.position, c.target), c.expected) << c.position << "->" << c.target;
}

}  // namespace
