// An itemization opened in the program's main window: the view path
// "Itemizations\INVESTMENTS2" shows the datasheet (not the placeholder),
// typing in it reaches the document, the Format commands reach the view
// through its own handlers, and going back to the form and forward again
// shows the stored rows.  A screenshot is kept in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include "datasheet/CKelItemizeData.h"
#include "datasheet/gui/CKelItemizeView.h"
#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CGridCell.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

class ItemizationAppTest : public kel::test::AppWindowTest {
 protected:
  void Type(CKelItemizeView& view, const std::string& text) {
    CGridCell* cell = view.GetEditor();
    ASSERT_NE(cell, nullptr);
    for (char c : text) {
      wxKeyEvent event(wxEVT_CHAR);
      event.m_keyCode = static_cast<unsigned char>(c);
      event.m_uniChar = static_cast<unsigned char>(c);
      event.SetEventObject(&cell->Edit());
      cell->Edit().GetEventHandler()->ProcessEvent(event);
      Flush();
    }
  }

};

TEST_F(ItemizationAppTest, AnItemizationPathShowsTheDatasheet) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  CKelMainFrame* frame = Frame();
  ASSERT_TRUE(frame->Navigate("Itemizations\\INVESTMENTS2"));
  Flush();
  auto* view = dynamic_cast<CKelItemizeView*>(frame->GetMainView()->GetContentView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Grid(), nullptr);
  EXPECT_TRUE(m_messages.Texts().empty());
  Type(*view, "Savings bond");
  CKelItemizeData* store = frame->GetDocument()->GetDocument().GetItemizeData(view->Grid()->Id());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetCellText(0, 0), "Savings bond");

  // The view answers the Format commands itself.
  wxUpdateUIEvent update(kel::cmd::WxId(kel::cmd::ID_FORMAT_FREEZE_COLUMNS));
  EXPECT_TRUE(view->ProcessWindowEvent(update));
  EXPECT_TRUE(update.GetEnabled());
  wxCommandEvent freeze(wxEVT_MENU, kel::cmd::WxId(kel::cmd::ID_FORMAT_FREEZE_COLUMNS));
  EXPECT_TRUE(view->ProcessWindowEvent(freeze));
  EXPECT_EQ(view->Geometry().FixedColumns(), 2);
  wxUpdateUIEvent rowHeight(kel::cmd::WxId(kel::cmd::ID_FORMAT_ROW_HEIGHT));
  view->ProcessWindowEvent(rowHeight);
  EXPECT_TRUE(rowHeight.GetEnabled());
  wxUpdateUIEvent help(kel::cmd::WxId(kel::cmd::ID_HELP_CURRENT_FIELD));
  view->ProcessWindowEvent(help);
  EXPECT_TRUE(help.GetEnabled()) << "F1 shows the help of the editor's column";
  EXPECT_EQ(view->HelpTopic().rfind(view->GridLayout().GetName() + ".", 0), 0u) << view->HelpTopic();

  wxScreenDC screen;
  wxRect rect = frame->GetScreenRect();
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  shot.SaveFile(kel::test::BinaryPath("quv-datasheet.png"), wxBITMAP_TYPE_PNG);

  // Back to the form and forward: the rows are the store's.
  ASSERT_TRUE(frame->GetNavigator().Back());
  Flush();
  ASSERT_TRUE(frame->GetNavigator().Forward());
  Flush();
  view = dynamic_cast<CKelItemizeView*>(frame->GetMainView()->GetContentView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDisplayText(1, view->GridLayout().FindDataColumn(0)), "Savings bond");
  EXPECT_EQ(view->Geometry().RowCount(), 4);  // header, the entry, the blank row, the footer
}

}  // namespace
