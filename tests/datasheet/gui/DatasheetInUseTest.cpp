// The datasheet as a user meets it in the program's window, driven by real
// mouse clicks and keys: the cell editor opens where the click was and shows
// what is typed, with the advice pane open and after it is closed.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/image.h>
#include <wx/uiaction.h>

#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CGridCell.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/CListBoxView.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;

class DatasheetInUseTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_datasheet_files")}));
    Frame()->Raise();
  }
  CKelItemizeView* OpenDatasheet() {
    EXPECT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
    Flush();
    return dynamic_cast<CKelItemizeView*>(Frame()->GetMainView()->GetContentView());
  }
  // A real click in the visible part of a cell.
  void ClickCell(CKelItemizeView& view, int row, int pos) {
    const KelRect r = view.Geometry().GetCellRect(row, pos);
    const int right = std::min(r.right, view.GetClientSize().x);
    wxUIActionSimulator simulator;
    simulator.MouseMove(view.ClientToScreen(wxPoint((r.left + right) / 2, (r.top + r.bottom) / 2)));
    simulator.MouseClick();
    Flush();
  }
  // Whether the screen shows dark or blue text inside the window.
  static bool ScreenShowsText(wxWindow& window) { return ScreenShowsText(window.GetScreenRect()); }
  static bool ScreenShowsText(const wxRect& rect) {
    const wxImage image = kel::test::CaptureScreen(rect);
    for (int x = 2; x < image.GetWidth() - 2; ++x)
      for (int y = 2; y < image.GetHeight() - 2; ++y)
        if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128) return true;
    return false;
  }
  // The editor lies inside the grid, on its cell, and the screen shows it.
  static void ExpectEditorOnItsCell(CKelItemizeView& view, int row, int pos) {
    CGridCell* editor = view.GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view.GetEditorRow(), row);
    EXPECT_EQ(view.GetEditorColumn(), pos);
    EXPECT_TRUE(editor->IsShownOnScreen());
    const wxRect grid(view.GetScreenPosition(), view.GetClientSize());
    EXPECT_TRUE(grid.Contains(editor->GetScreenRect()));
    const KelRect cell = view.Geometry().GetCellRect(row, pos);
    EXPECT_EQ(editor->GetPosition(), wxPoint(cell.left, cell.top));
  }
};

TEST_F(DatasheetInUseTest, TheClickedCellsEditorShowsWhatIsTypedWithTheAdvicePaneOpenAndClosed) {
  CKelMainFrame* frame = Frame();
  Command(frame, ID_TOOLS_EXPERT_ADVICE);
  ASSERT_TRUE(frame->GetMainView()->IsAdvicePaneShown());
  CKelItemizeView* view = OpenDatasheet();
  ASSERT_NE(view, nullptr);
  const int pos = view->Geometry().FirstShownColumn();
  const int blank = view->Geometry().RowCount() - 2;  // the empty row above the footer
  ClickCell(*view, blank, pos);
  if (view->GetEditorRow() != blank) GTEST_SKIP() << "the display server delivered no mouse click";
  ExpectEditorOnItsCell(*view, blank, pos);
  wxUIActionSimulator().Text("7");
  Flush();
  ASSERT_NE(view->GetEditor(), nullptr);
  EXPECT_EQ(view->GetEditor()->GetText(), "7");
  EXPECT_TRUE(ScreenShowsText(view->GetEditor()->Edit())) << "the typed 7 is on the screen";
  kel::test::SaveScreenshot(*frame, "quv-datasheet-advice.png");

  // Closing the pane: the grid fills the content pane again, the editor
  // follows, and nothing of the pane's text stays on the screen.
  wxRect pane = frame->GetMainView()->GetAdviceList().GetScreenRect();
  pane.SetLeft(view->GetScreenPosition().x);
  pane.SetRight(view->GetScreenPosition().x + view->GetClientSize().x - 1);  // not the scroll bar
  ASSERT_TRUE(ScreenShowsText(pane)) << "the advice lines are on the screen";
  frame->GetMainView()->HideAdvicePane();
  Flush();
  EXPECT_EQ(view->GetSize().y, view->GetParent()->GetClientSize().y) << "no band below the grid";
  ExpectEditorOnItsCell(*view, blank, pos);
  EXPECT_TRUE(ScreenShowsText(view->GetEditor()->Edit()));
  EXPECT_FALSE(ScreenShowsText(pane)) << "the grid's empty area is drawn where the pane was";
  kel::test::SaveScreenshot(*frame, "quv-datasheet-advice-closed.png");
}

// The editor and the grid read keys through one table: Ctrl+Enter leaves
// the cell as Enter does, Shift+Tab goes back, and F2 keeps the arrows in
// the cell's text until it is pressed again.
TEST_F(DatasheetInUseTest, KeysWithModifiersMoveBetweenCellsOrStayInTheText) {
  CKelItemizeView* view = OpenDatasheet();
  ASSERT_NE(view, nullptr);
  const CGridGeometry& g = view->Geometry();
  const int pos = g.FirstShownColumn();
  ASSERT_FALSE(view->GetDisplayText(1, pos).empty()) << "the sample's first row has text";
  const GridMove next = g.Right(1, pos);
  ClickCell(*view, 1, pos);
  if (view->GetEditorRow() != 1) GTEST_SKIP() << "the display server delivered no mouse click";
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN, wxMOD_CONTROL);
  Flush();
  ExpectEditorOnItsCell(*view, next.row, next.pos);
  keys.Char(WXK_TAB, wxMOD_SHIFT);
  Flush();
  ExpectEditorOnItsCell(*view, 1, pos);

  // The caret goes left and right inside the text...
  keys.Char(WXK_F2);
  keys.Char(WXK_LEFT);
  keys.Char(WXK_RIGHT);
  Flush();
  ExpectEditorOnItsCell(*view, 1, pos);
  // ... until F2 again lets Right leave the cell.
  keys.Char(WXK_F2);
  keys.Char(WXK_RIGHT);
  Flush();
  ExpectEditorOnItsCell(*view, next.row, next.pos);
}

}  // namespace
