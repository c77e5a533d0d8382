// The help view in the program over the sample plan: a field's help shows
// its text and live values, a link opens the linked topic in the same
// frame, Back and Forward go through the topics, F1 on a form asks for its
// help, names fall back to their field topics, values that change repaint
// only their lines; and the Debug menu's commands and dialogs.  A picture
// of a help page is kept in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include "document/CKelDoc32.h"
#include "platform/CMemorySettings.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/CDebugDialogs.h"
#include "shell/widgets/CWxDC.h"
#include "shell/CFormContentPane.h"
#include "shell/CKelApp32.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/widgets/WxText.h"
#include "views/HelpScript.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/SampleAppTest.h"

namespace {

class HelpViewTest : public kel::test::SampleAppTest {
 protected:
  HelpViewTest() : SampleAppTest("gui_help") {}
  CKelHelpView* Open(const std::string& path) {
    EXPECT_TRUE(Frame()->Navigate(path)) << path;
    Flush();
    return HelpView();
  }
  static KelPoint CellPoint(int line, int column) {
    return {CKelHelpView::kLeft + column * CKelHelpView::kCharWidth + CKelHelpView::kCharWidth / 2,
            CKelHelpView::kTop + line * CKelHelpView::kLineHeight + CKelHelpView::kLineHeight / 2};
  }
  void Command(wxEvtHandler& target, int id) {
    wxCommandEvent command(wxEVT_MENU, kel::cmd::WxId(id));
    command.SetEventObject(Frame());
    target.ProcessEvent(command);
    Flush();
  }
};

TEST_F(HelpViewTest, FieldHelpShowsLiveValuesAndALinkOpensItsTopicWithBackAndForward) {
  CKelHelpView* view = Open("HELP\\i.`CLIENT_FIRST_NAME");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTopicName(), "i.`CLIENT_FIRST_NAME");
  EXPECT_NE(LineWith(*view, "CLIENT'S FIRST NAME"), "");
  std::string first;
  Document().GetString(Document().FindData("CLIENT_FIRST_NAME"), first, TRUE);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(LineWith(*view, "As entered:     " + first), "") << "the live field shows the plan's value";
  EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts().front();

  // Left of column 0 and above line 0 follow nothing.
  const CCrossRef* last = nullptr;
  for (const CCrossRef& link : view->GetHyperText().GetCrossRefs())
    if (link.target == "i.`CLIENT_LAST_NAME") last = &link;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(view->LinkAt({CKelHelpView::kLeft - 1, CellPoint(last->line, 0).y}), "");
  EXPECT_EQ(view->LinkAt({CellPoint(0, last->column).x, CKelHelpView::kTop - 1}), "");
  EXPECT_EQ(view->LinkAt(CellPoint(last->line, last->column + last->length - 1)), "i.`CLIENT_LAST_NAME");
  EXPECT_EQ(view->LinkAt(CellPoint(last->line, last->column + last->length)), "");

  // The link's text is drawn in the link style at its columns, one fixed
  // advance per character; its line's markup is the formatted text's.
  EXPECT_NE(view->FormatLine(last->line).find("\\s13 last name\\s0 "), std::string::npos) << view->FormatLine(last->line);
  EXPECT_EQ(view->FormatLine(1000), "");
  CRecordingDC dc({0, 0, 2000, 4000});
  view->Render(dc, {0, 0, 2000, 4000});
  bool drawn = false;
  KelColor color;
  for (const CDrawCall& call : dc.Calls()) {
    if (call.name == "SetTextColor") color = call.color;
    if (call.name != "DrawText" || call.text != "last name") continue;
    drawn = true;
    EXPECT_EQ(call.logical.at(0), CKelHelpView::kLeft + last->column * CKelHelpView::kCharWidth);
    EXPECT_EQ(call.advances, std::vector<int>(9, CKelHelpView::kCharWidth));
    EXPECT_NE(color, (KelColor{0, 0, 0})) << "links have their own colour";
  }
  EXPECT_TRUE(drawn);

  // A picture of the help page, as the view paints it, for people to look at.
  {
    wxBitmap picture(640, 480);
    wxMemoryDC memory(picture);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    CWxDC surface(memory);
    view->Render(surface, {0, 0, 640, 480});
    memory.SelectObject(wxNullBitmap);
    picture.SaveFile(kel::test::BinaryPath("quv-help-view.png"), wxBITMAP_TYPE_PNG);
  }

  ASSERT_TRUE(view->FollowLinkAt(CellPoint(last->line, last->column)));
  Flush();
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "i.`CLIENT_LAST_NAME");
  EXPECT_EQ(Frame()->GetCurrentViewContext(), "HELP\\i.`CLIENT_LAST_NAME");

  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Flush();
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "i.`CLIENT_FIRST_NAME");
  ASSERT_TRUE(Frame()->GetNavigator().Forward());
  Flush();
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "i.`CLIENT_LAST_NAME");
}

TEST_F(HelpViewTest, GoingBackRestoresTheScrollPosition) {
  Frame()->SetSize(800, 500);
  Flush();
  CKelHelpView* view = Open("HELP\\F_ESTATE");
  ASSERT_NE(view, nullptr);
  view->ScrollToPosition({0, 120});
  ASSERT_GT(view->Geometry().ScrollPosition().y, 0) << "the page is taller than the window";
  const int top = view->ClientToLogical({0, 0}).y;  // the logical line at the window's top
  Open("HELP\\F_ASSETS");
  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Flush();
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "F_ESTATE");
  // The same place of the page (the zoom may differ by a pixel's rounding).
  EXPECT_NEAR(HelpView()->ClientToLogical({0, 0}).y, top, 10);
}

TEST_F(HelpViewTest, NamesFallBackToTheirFieldTopicsOrSayNoneWasFound) {
  struct Case {
    const char* path;
    const char* topic;
    const char* line;
  };
  const Case cases[] = {
      {"HELP\\CLIENT_LAST_NAME", "i.`CLIENT_LAST_NAME", "CLIENT'S LAST NAME"},
      {"HELP\\CHILD_AGE_2", "i.`CHILD_AGE[2]", "The age of child 3 today"},
      {"HELP\\F_ASSETS", "F_ASSETS", "ASSETS AND LIABILITIES"},
  };
  for (const Case& c : cases) {
    CKelHelpView* view = Open(c.path);
    ASSERT_NE(view, nullptr) << c.path;
    EXPECT_EQ(view->GetTopicName(), c.topic);
    EXPECT_NE(LineWith(*view, c.line), "") << c.path;
  }
  EXPECT_TRUE(m_messages.Messages().empty());
  Open("HELP\\NO_SUCH_TOPIC");
  EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Help text not found for NO_SUCH_TOPIC"});
}

TEST_F(HelpViewTest, AChangedValueRepaintsOnlyTheLinesThatShowIt) {
  CKelHelpView* view = Open("HELP\\F_ASSETS");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Document().SetNumberByName("CASH_ACCOUNTS", 123456));
  Flush();
  view = HelpView();
  ASSERT_NE(view, nullptr);
  // The lines of TOTAL_ASSETS and NET_WORTH, which follow CASH_ACCOUNTS,
  // are repainted; lines without a live field never are.
  const CHyperText& help = view->GetHyperText();
  std::set<int> changed, withFields;
  for (const CHyperTextField& field : help.GetFields()) {
    withFields.insert(field.line);
    if (field.variable == Document().FindData("TOTAL_ASSETS") || field.variable == Document().FindData("NET_WORTH"))
      changed.insert(field.line);
  }
  EXPECT_EQ(changed.size(), 2u);
  for (int line : changed) EXPECT_EQ(view->GetRepaintedLines().count(line), 1u) << line;
  for (int line : view->GetRepaintedLines()) EXPECT_EQ(withFields.count(line), 1u) << line;
  std::string total;
  Document().Format(Document().FindData("TOTAL_ASSETS"), "#,##0", total);
  EXPECT_NE(LineWith(*view, "Total assets:").find(total), std::string::npos) << total << " in " << LineWith(*view, "Total assets:");
}

TEST_F(HelpViewTest, F1OnAFormOpensTheFormHelpAndShowHelpScriptIsTheViewsCommand) {
  auto* pane = dynamic_cast<CFormContentPane*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(pane, nullptr);
  Command(*pane, kel::cmd::ID_HELP_CURRENT_FIELD);
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "F_GLOBAL");

  wxUpdateUIEvent update(kel::cmd::WxId(kel::cmd::ID_DEBUG_SHOW_HELP_SCRIPT));
  HelpView()->ProcessWindowEvent(update);
  EXPECT_TRUE(update.GetEnabled());
  EXPECT_NE(HelpView()->GetScript().find("Response.Write(\" GLOBAL INFORMATION\\n\");"), std::string::npos);
  EXPECT_NE(HelpView()->GetScript().find("function isBlank"), std::string::npos) << "the global include follows";
}

TEST_F(HelpViewTest, TheScriptDialogRunsTheScriptAndFollowsTheTopicText) {
  CDialogEditHelpScript dialog(Frame(), Document(), &m_messages, "i.`CHILD_NAME[2]", "function two() { return 2; }\n",
                               "x <%= i %>\n", kel::HelpTopicScript("i.`CHILD_NAME[2]", "x <%= i %>\n", ""), "");
  dialog.ExecuteScript();
  EXPECT_EQ(dialog.GetFinalText(), "x 2\n");
  auto* topic = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDialogEditHelpScript::ID_TOPIC_TEXT));
  ASSERT_NE(topic, nullptr);
  topic->SetValue("y <%= two() + i %>\r\n");
  EXPECT_EQ(dialog.GetScriptText(),
            kel::HelpTopicScript("i.`CHILD_NAME[2]", "y <%= two() + i %>\n", "function two() { return 2; }\n"));
  dialog.ExecuteScript();
  EXPECT_EQ(dialog.GetFinalText(), "y 4\n");
  EXPECT_TRUE(m_messages.Messages().empty());
}

TEST_F(HelpViewTest, DebugCommandsOfTheDocumentReport) {
  CKelShellDoc& document = *m_app.GetDocManager().GetDocuments().at(0);
  Command(document, kel::cmd::ID_DEBUG_CALCULATE_ALL);
  ASSERT_EQ(m_messages.Messages().size(), 1u);
  const std::string expected = std::to_string(Document().CountVariables()) + " items calculated in = ";
  EXPECT_EQ(m_messages.Texts().at(0).rfind(expected, 0), 0u) << m_messages.Texts().at(0);
  EXPECT_TRUE(m_messages.Texts().at(0).ends_with(" seconds"));
  m_messages.Clear();
  Command(document, kel::cmd::ID_DEBUG_VERIFY_HELP);
  ASSERT_EQ(m_messages.Messages().size(), 1u);
  EXPECT_TRUE(m_messages.Texts().at(0).ends_with(" help items executed.")) << m_messages.Texts().at(0);
}

TEST_F(HelpViewTest, ExamineDataSearchesSelectsAndClearsOverrides) {
  ASSERT_TRUE(Document().SetNumberByName("TOTAL_ASSETS", 5));
  CDialogExamineData dialog(Frame(), Document());
  dialog.GetDataNameText()->SetValue("CLIENT_");
  const long row = dialog.GetSelectedRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(dialog.GetModel().GetName(static_cast<int>(row)), dialog.GetModel().GetName(dialog.GetModel().FindPrefix("CLIENT_")));
  dialog.GetDataNameText()->SetValue("zz_none");
  EXPECT_EQ(dialog.GetSelectedRow(), row) << "no name starts so: the selection stays";
  EXPECT_FALSE(dialog.GetClearOverrideButton()->IsEnabled());

  dialog.GetDataNameText()->SetValue("TOTAL_ASSETS");
  EXPECT_TRUE(dialog.GetClearOverrideButton()->IsEnabled());
  EXPECT_EQ(dialog.GetCellText(dialog.GetSelectedRow(), 2), "Yes");
  wxCommandEvent clear(wxEVT_BUTTON, CDialogExamineData::ID_CLEAR_OVERRIDE);
  dialog.ProcessWindowEvent(clear);
  EXPECT_FALSE(dialog.GetClearOverrideButton()->IsEnabled());
  EXPECT_EQ(dialog.GetCellText(dialog.GetSelectedRow(), 2), "");
}

}  // namespace
