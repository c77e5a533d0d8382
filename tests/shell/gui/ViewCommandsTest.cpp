// The commands of each content view as a user reaches them, with real keys:
// Ctrl+X, Ctrl+V and Ctrl+Z in a note and in a datasheet cell change the text
// shown, a note brings its own menu bar with Format > Font and Select All
// (and a form takes the default one back), Edit > Itemize opens the clicked
// itemized total, keys typed after Esc in a field reach that field, and
// Help > Help Topics opens the help's contents page; the program's icon and
// the advice pane's Print label show whole.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "datasheet/gui/CKelItemizeView.h"
#include "res/QuvCommandIds.h"
#include "document/CKelDoc32.h"
#include "shell/CFormView.h"
#include "shell/CFramedEdit.h"
#include "shell/widgets/CGridCell.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelRecommendView.h"
#include "shell/ProgramIcon.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;

class ViewCommandsTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_view_commands")}));
    Frame()->Raise();
  }
  template <class View>
  View* Show(const std::string& path) {
    EXPECT_TRUE(Frame()->Navigate(path)) << path;
    Flush();
    return dynamic_cast<View*>(Frame()->GetMainView()->GetContentView());
  }
  // Real key presses with Ctrl held (the frame's accelerators see them).
  void CtrlKey(char key) {
    wxUIActionSimulator().Char(key, wxMOD_CONTROL);
    kel::test::SettleDrawing(100);
  }
  bool MenuBarHas(const char* menu, int command) {
    wxMenuBar* bar = Frame()->GetMenuBar();
    const int index = bar->FindMenu(menu);
    return index != wxNOT_FOUND && bar->GetMenu(static_cast<size_t>(index))->FindItem(WxId(command)) != nullptr;
  }
};

TEST_F(ViewCommandsTest, CutPasteAndSelectAllInANoteWithItsOwnMenuBar) {
  auto* note = Show<CKelRecommendView>("Notes\\RECOMMENDATIONS");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(MenuBarHas("Format", ID_FORMAT_FONT)) << "a note's menu bar has Format > Font";
  EXPECT_TRUE(MenuBarHas("Edit", ID_EDIT_SELECT_ALL));
  wxTextCtrl* edit = note->GetEdit();
  edit->SetFocus();
  kel::test::SettleDrawing(100);
  wxUIActionSimulator().Text("Review the beneficiaries");
  kel::test::SettleDrawing(100);
  if (edit->GetValue().empty()) GTEST_SKIP() << "the display server gave the keyboard focus to no window";
  ASSERT_EQ(edit->GetValue(), "Review the beneficiaries");
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_CUT)) << "nothing selected";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_SELECT_ALL));
  Command(Frame(), ID_EDIT_SELECT_ALL);  // as the menu item sends it
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_CUT));
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_COPY));
  CtrlKey('x');
  EXPECT_EQ(edit->GetValue(), "") << "Ctrl+X cut the selection";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_PASTE));
  CtrlKey('v');
  CtrlKey('v');
  EXPECT_EQ(edit->GetValue(), "Review the beneficiariesReview the beneficiaries") << "Ctrl+V pasted it";

  // Back to a form: the default menu bar, without the note's Format menu.
  Show<wxWindow>("Data Entry\\F_GLOBAL");
  EXPECT_FALSE(MenuBarHas("Format", ID_FORMAT_FONT));
  EXPECT_TRUE(MenuBarHas("Edit", ID_EDIT_ITEMIZE));
}

TEST_F(ViewCommandsTest, CutUndoAndPasteInADatasheetCell) {
  auto* view = Show<CKelItemizeView>("Itemizations\\INVESTMENTS2");
  ASSERT_NE(view, nullptr);
  const int pos = view->Geometry().FirstShownColumn();
  const int blank = view->Geometry().RowCount() - 2;
  const KelRect r = view->Geometry().GetCellRect(blank, pos);
  wxUIActionSimulator simulator;
  simulator.MouseMove(view->ClientToScreen(wxPoint(r.left + 20, (r.top + r.bottom) / 2)));
  simulator.MouseClick();
  kel::test::SettleDrawing(100);
  if (view->GetEditorRow() != blank) GTEST_SKIP() << "the display server delivered no mouse click";
  simulator.Text("Bond fund");
  kel::test::SettleDrawing(100);
  CGridCell* cell = view->GetEditor();
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->GetText(), "Bond fund");
  cell->Edit().SetSelection(0, 4);  // "Bond"
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_CUT));
  CtrlKey('x');
  EXPECT_EQ(cell->GetText(), " fund") << "Ctrl+X cut the selection";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_UNDO));
  CtrlKey('z');
  EXPECT_EQ(cell->GetText(), "Bond fund") << "Ctrl+Z undid the cut";
  cell->Edit().SetInsertionPointEnd();
  CtrlKey('v');
  EXPECT_EQ(cell->GetText(), "Bond fundBond") << "Ctrl+V pasted what was cut";
}

TEST_F(ViewCommandsTest, EditItemizeOpensTheClickedDisplayOnlyItemizedField) {
  auto* form = Show<CFormView>("Data Entry\\F_ASSETS");
  ASSERT_NE(form, nullptr);
  const CField* target = nullptr;
  for (int i = 0; i < form->Fields().GetCount(); ++i)
    if (form->Fields().GetField(i).dataName == "INVESTMENT_CURV") target = &form->Fields().GetField(i);
  ASSERT_NE(target, nullptr);
  ASSERT_FALSE(target->IsSelectable()) << "the total is display-only";
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_ITEMIZE));
  // The field's centre in client pixels, from the view's linear mapping.
  const KelPoint l0 = form->ClientToLogical({0, 0});
  const KelPoint l1 = form->ClientToLogical({1000, 1000});
  const KelPoint centre{(target->rect.left + target->rect.right) / 2, (target->rect.top + target->rect.bottom) / 2};
  const wxPoint pixel(static_cast<int>(static_cast<long long>(centre.x - l0.x) * 1000 / (l1.x - l0.x)),
                      static_cast<int>(static_cast<long long>(centre.y - l0.y) * 1000 / (l1.y - l0.y)));
  wxUIActionSimulator simulator;
  simulator.MouseMove(form->ClientToScreen(pixel));
  simulator.MouseClick();
  kel::test::SettleDrawing(100);
  if (!Enabled(Frame(), ID_EDIT_ITEMIZE)) {
    if (!form->GetScreenRect().Contains(form->ClientToScreen(pixel))) GTEST_SKIP() << "the field is off the screen";
    FAIL() << "Edit > Itemize stays off after a click on the itemized total";
  }
  Command(Frame(), ID_EDIT_ITEMIZE);
  auto* datasheet = dynamic_cast<CKelItemizeView*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(datasheet, nullptr);
  EXPECT_EQ(datasheet->GetItemizationName(), "INVESTMENTS2");
}

// Esc in a field gives the focus to the form but leaves the field open: what
// is typed next goes into that field, not nowhere.
TEST_F(ViewCommandsTest, TypingAfterEscapeReachesTheOpenField) {
  auto* form = Show<CFormView>("Data Entry\\F_GLOBAL");
  ASSERT_NE(form, nullptr);
  int index = -1;
  for (int i = 0; i < form->Fields().GetCount(); ++i)
    if (form->Fields().GetField(i).dataName == "CLIENT_LAST_NAME") index = i;
  ASSERT_GE(index, 0);
  ASSERT_TRUE(form->GoToField(index));
  kel::test::SettleDrawing(100);
  CFramedEdit* cell = form->GetEditorWindow();
  ASSERT_NE(cell, nullptr);
  const wxString opening = cell->Edit().GetValue();
  wxUIActionSimulator keys;
  keys.Text("Q");
  kel::test::SettleDrawing(100);
  if (cell->Edit().GetValue() == opening) GTEST_SKIP() << "the display server gave the keyboard focus to no window";
  keys.Char(WXK_ESCAPE);
  kel::test::SettleDrawing(100);
  ASSERT_EQ(form->GetEditorWindow(), cell) << "Esc leaves the field open";
  EXPECT_EQ(cell->Edit().GetValue(), opening) << "Esc put the opening text back";
  EXPECT_NE(wxWindow::FindFocus(), static_cast<wxWindow*>(&cell->Edit())) << "the form has the focus";
  keys.Text("K");
  kel::test::SettleDrawing(100);
  EXPECT_NE(cell->Edit().GetValue().Find('K'), wxNOT_FOUND) << "the key reached the field: " << cell->Edit().GetValue();
  keys.Text("L");
  kel::test::SettleDrawing(100);
  EXPECT_NE(cell->Edit().GetValue().Find("KL"), wxNOT_FOUND) << "and the next one too: " << cell->Edit().GetValue();
  std::string stored;
  CKelDoc32& doc = form->GetDocument();
  doc.GetString(doc.FindData("CLIENT_LAST_NAME"), stored, TRUE);
  EXPECT_EQ(stored, cell->Edit().GetValue().ToStdString()) << "the typed text reached the document";
}

// The program's own icon on the frame and in the About box (no missing-image
// picture), and the advice pane's Print button wide and high enough for its
// label.
TEST_F(ViewCommandsTest, TheProgramsIconAndTheAdvicePanesPrintLabelShowWhole) {
  const wxIcon icon = kel::ProgramIcon(64);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetWidth(), 64);
  EXPECT_TRUE(Frame()->GetIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE).IsOk())
      << "the frame shows the program's icon";
  Command(Frame(), ID_TOOLS_EXPERT_ADVICE);
  auto* print = dynamic_cast<wxButton*>(Frame()->FindWindow(CKelMainView::ID_ADVICE_PRINT));
  ASSERT_NE(print, nullptr);
  kel::test::SettleDrawing(100);
  const wxSize label = print->GetTextExtent(print->GetLabel());
  const wxSize best = print->GetBestSize();
  EXPECT_GE(print->GetSize().x, best.x) << "the button has its theme's width";
  EXPECT_GE(print->GetSize().y, best.y);
  EXPECT_GT(print->GetClientSize().x, label.x + 8) << "room beside the label";
}

TEST_F(ViewCommandsTest, HelpTopicsOpensTheContentsPage) {
  EXPECT_TRUE(Enabled(Frame(), ID_HELP_FINDER));
  Command(Frame(), ID_HELP_FINDER);
  EXPECT_EQ(Frame()->GetCurrentViewContext(), "HELP\\contents");
  auto* help = dynamic_cast<CKelHelpView*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();
  std::string text;
  std::vector<BYTE> attributes;
  bool listsAForm = false;
  for (int line = 0; line < help->GetHyperText().GetLineCount(); ++line) {
    help->GetHyperText().GetDisplayLine(line, text, attributes);
    if (text.find("Global information") != std::string::npos) listsAForm = true;
  }
  EXPECT_TRUE(listsAForm);
}

}  // namespace
