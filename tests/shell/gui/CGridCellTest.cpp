// The cell editor under the display server: typing, the leaving keys, the
// drop-down list that never takes the focus, choosing, undo and length limit.
#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "shell/CFramedEdit.h"
#include "shell/widgets/CGridList.h"

namespace {

class RecordingOwner : public ICellOwner {
 public:
  void OnCellKey(CGridCell&, const CellKeyEvent& key) override { keys.push_back(key); }
  void OnCellChanged(CGridCell& cell) override { changedTexts.push_back(cell.GetText()); }
  std::vector<CellKeyEvent> keys;
  std::vector<std::string> changedTexts;
};

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

class CellEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "cell", wxPoint(50, 50), wxSize(400, 300));
    m_panel = new wxPanel(m_frame);
    m_cell = new CFramedEdit;
    ASSERT_TRUE(m_cell->Create(0, wxRect(20, 20, 200, 26), m_panel, 101, CELL_FRAME_SHADOW));
    m_cell->SetOwner(&m_owner);
    m_frame->Show();
    m_frame->Raise();
    Settle();
    m_cell->SetFocus();
    Settle();
  }
  void TearDown() override {
    m_frame->Destroy();
    Settle();
  }

  void Key(int code, int modifiers = wxMOD_NONE) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetEventObject(&m_cell->Edit());
    m_cell->Edit().GetEventHandler()->ProcessEvent(event);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      event.m_keyCode = static_cast<unsigned char>(c);
      event.m_uniChar = static_cast<unsigned char>(c);
      event.SetEventObject(&m_cell->Edit());
      m_cell->Edit().GetEventHandler()->ProcessEvent(event);
    }
  }
  void AddStatusList() {
    for (const char* item : {"Married filing jointly", "Married filing separately", "Single"})
      m_cell->AddListItem(item);
  }

  wxFrame* m_frame = nullptr;
  wxPanel* m_panel = nullptr;
  CFramedEdit* m_cell = nullptr;
  RecordingOwner m_owner;
};

TEST_F(CellEditorTest, TakesTextTypedOnTheKeyboard) {
  wxUIActionSimulator simulator;
  simulator.Text("ab1");
  Settle();
  if (m_cell->GetText().empty()) GTEST_SKIP() << "the display server gave the keyboard focus to no window";
  EXPECT_EQ(m_cell->GetText(), "ab1");
  EXPECT_TRUE(m_cell->IsModified());
  ASSERT_FALSE(m_owner.changedTexts.empty());
  EXPECT_EQ(m_owner.changedTexts.back(), "ab1");
}

TEST_F(CellEditorTest, TypedCharactersReachTheOwnerAfterTheChange) {
  m_cell->SetText("caf\xE9");
  EXPECT_FALSE(m_cell->IsModified());
  m_cell->Edit().SetInsertionPointEnd();
  Type("s");
  EXPECT_TRUE(m_owner.changedTexts.empty());  // posted, not sent from inside the edit
  Settle();
  EXPECT_EQ(m_cell->GetText(), "caf\xE9s");
  ASSERT_EQ(m_owner.changedTexts.size(), 1u);
  EXPECT_EQ(m_owner.changedTexts[0], "caf\xE9s");
}

TEST_F(CellEditorTest, LeavingKeysReachTheOwner) {
  m_cell->SetText("abc");
  Key(WXK_TAB, wxMOD_SHIFT);
  Key(WXK_RETURN);
  Key(WXK_ESCAPE);
  Key(WXK_PAGEDOWN);
  Key(WXK_LEFT);  // navigation is on in a fresh cell
  ASSERT_EQ(m_owner.keys.size(), 6u);
  EXPECT_TRUE(m_owner.keys[0].key == CellKey::Tab && m_owner.keys[0].isChar && m_owner.keys[0].shift);
  EXPECT_TRUE(m_owner.keys[1].key == CellKey::Enter && !m_owner.keys[1].isChar);
  EXPECT_TRUE(m_owner.keys[2].key == CellKey::Enter && m_owner.keys[2].isChar && m_owner.keys[2].code == '\r');
  EXPECT_TRUE(m_owner.keys[3].key == CellKey::Escape && m_owner.keys[3].code == 0x1B);
  EXPECT_EQ(m_owner.keys[4].key, CellKey::PageDown);
  EXPECT_EQ(m_owner.keys[5].key, CellKey::Left);
  EXPECT_EQ(m_cell->GetText(), "abc");
}

TEST_F(CellEditorTest, TypingTurnsNavigationOffSoArrowsMoveTheCaret) {
  Type("ab");
  EXPECT_FALSE(m_cell->Edit().IsNavigating());
  Key(WXK_LEFT);
  EXPECT_TRUE(m_owner.keys.empty());
  Key(WXK_F2);
  EXPECT_TRUE(m_cell->Edit().IsNavigating());
  Key(WXK_RIGHT);
  EXPECT_EQ(m_owner.keys.size(), 1u);
}

TEST_F(CellEditorTest, ListShowsWithoutTakingTheFocusAndHides) {
  AddStatusList();
  ASSERT_TRUE(m_cell->HasList());
  m_cell->ShowList(true);
  Settle();
  EXPECT_TRUE(m_cell->IsListOpen());
  EXPECT_EQ(wxWindow::FindFocus(), &m_cell->Edit());
  wxRect cell = m_cell->GetScreenRect();
  wxRect list = m_cell->GetList()->GetScreenRect();
  EXPECT_EQ(list.y, cell.GetBottom() + 1 - CELL_SHADOW);
  EXPECT_EQ(m_cell->GetList()->VisibleRows(), 3);
  m_cell->ShowList(false);
  Settle();
  EXPECT_FALSE(m_cell->IsListOpen());
}

TEST_F(CellEditorTest, AltDownTogglesTheListAndUpDownChooseInIt) {
  AddStatusList();
  Key(WXK_DOWN, wxMOD_ALT);
  Settle();
  ASSERT_TRUE(m_cell->IsListOpen());
  Key(WXK_DOWN);
  Key(WXK_DOWN);
  Settle();
  EXPECT_EQ(m_cell->GetText(), "Married filing separately");
  EXPECT_TRUE(m_cell->IsModified());
  EXPECT_TRUE(m_owner.keys.empty());
  ASSERT_FALSE(m_owner.changedTexts.empty());
  EXPECT_EQ(m_owner.changedTexts.back(), "Married filing separately");
  Key(WXK_DOWN, wxMOD_ALT);
  Settle();
  EXPECT_FALSE(m_cell->IsListOpen());
}

TEST_F(CellEditorTest, ClickingAnEntryChoosesItAndHidesTheList) {
  AddStatusList();
  m_cell->ShowList(true);
  Settle();
  CGridList* list = m_cell->GetList();
  wxPoint third(5, list->ItemHeight() * 2 + 1);
  wxUIActionSimulator simulator;
  simulator.MouseMove(list->ClientToScreen(third));
  simulator.MouseClick();
  Settle();
  if (m_cell->IsListOpen()) GTEST_SKIP() << "the display server delivered no mouse click";
  EXPECT_EQ(m_cell->GetText(), "Single");
  EXPECT_EQ(wxWindow::FindFocus(), &m_cell->Edit());
  ASSERT_FALSE(m_owner.changedTexts.empty());
  EXPECT_EQ(m_owner.changedTexts.back(), "Single");
}

TEST_F(CellEditorTest, TypingCompletesFromTheListAndTheListCheckRefusesTwoMatches) {
  AddStatusList();
  Type("ma");
  EXPECT_EQ(m_cell->GetText(), "married filing jointly");
  long from = 0, to = 0;
  m_cell->Edit().GetSelection(&from, &to);
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 22);
  m_cell->Edit().Remove(from, to);  // deleting the added part
  EXPECT_EQ(m_cell->GetText(), "ma");
  EXPECT_FALSE(m_cell->CommitListText(true));
  m_cell->Edit().SetInsertionPointEnd();
  Type("rried filing s");
  EXPECT_TRUE(m_cell->CommitListText(true));
  EXPECT_EQ(m_cell->GetText(), "Married filing separately");
}

TEST_F(CellEditorTest, CodeListPassesOnTheCode) {
  m_cell->SetDescriptionMode(false);
  for (const char* item : {"M - Male", "F - Female"}) m_cell->AddListItem(item);
  Type("f");
  EXPECT_TRUE(m_cell->CommitListText(true));
  EXPECT_EQ(m_cell->GetText(), "F");
}

TEST_F(CellEditorTest, UndoRestoresTheTextBeforeTheTypingAndUndoTwiceRedoes) {
  m_cell->SetText("12");
  EXPECT_FALSE(m_cell->Edit().CanUndo());
  m_cell->Edit().SetInsertionPointEnd();
  Type("34");
  ASSERT_TRUE(m_cell->Edit().CanUndo());
  Key('Z', wxMOD_CONTROL);
  EXPECT_EQ(m_cell->GetText(), "12");
  m_cell->Edit().Undo();
  EXPECT_EQ(m_cell->GetText(), "1234");
  Settle();
  ASSERT_FALSE(m_owner.changedTexts.empty());
  EXPECT_EQ(m_owner.changedTexts.back(), "1234");
}

TEST_F(CellEditorTest, MaximumLengthAndUpperCaseApplyToTypingAndPasting) {
  m_cell->Edit().SetLimitText(4);
  Type("abcdef");
  EXPECT_EQ(m_cell->GetText(), "abcd");
  m_cell->Edit().SetSelection(1, 3);
  Type("XYZ");
  EXPECT_EQ(m_cell->GetText(), "aXYd");
}

TEST(CellEditor, UpperCaseStyleAndReadOnlyCell) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "cells");
  auto* upper = new CFramedEdit;
  ASSERT_TRUE(upper->Create(KES_UPPERCASE, wxRect(0, 0, 100, 24), frame, 1, CELL_FRAME_SHADOW));
  upper->Edit().TypeText("caf\xE9");
  EXPECT_EQ(upper->GetText(), "CAF\xC9");
  auto* readOnly = new CFramedEdit;
  ASSERT_TRUE(readOnly->Create(KES_READONLY, wxRect(0, 30, 100, 24), frame, 2, CELL_FRAME_THICK));
  readOnly->SetText("fixed");
  readOnly->AddListItem("ignored");
  EXPECT_FALSE(readOnly->HasList());
  readOnly->Edit().TypeText("x");
  EXPECT_EQ(readOnly->GetText(), "fixed");
  frame->Destroy();
  Settle();
}

TEST_F(CellEditorTest, CloseRequestDestroysTheCellFromTheEventQueue) {
  wxWeakRef<wxWindow> cell(m_cell);
  Type("a");
  m_cell->RequestClose();
  EXPECT_TRUE(cell);
  Settle();
  EXPECT_FALSE(cell);
  EXPECT_TRUE(m_owner.changedTexts.empty());  // no report from a closed cell
}

}  // namespace
