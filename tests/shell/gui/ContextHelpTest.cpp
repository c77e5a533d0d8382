// Context help in the program over the sample plan, driven by real key and
// mouse events: Shift+F1 then a click on a field of the first form shows
// that field's help topic and leaves the field closed; Escape leaves the
// mode and the next click edits again; a datasheet column shows its topic;
// the form tree and a toolbar button show their prompts (the button's
// command does not run); in a dialog Shift+F1 shows the focused control's
// help text.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "datasheet/gui/CKelItemizeView.h"
#include "document/CKelDoc32.h"
#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "res/QuvHelpTexts.h"
#include "res/QuvStrings.h"
#include "shell/CContextHelp.h"
#include "shell/CDialogZoom.h"
#include "shell/CFormContentPane.h"
#include "shell/CFormTree.h"
#include "shell/CKelApp32.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/widgets/WxText.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/SampleAppTest.h"

// The toolbar's buttons are GTK's own widgets, which wxWidgets gives no
// place for: GTK's allocation of the tool item, through the GTK 3 library
// the program already runs on.
struct KelGtkAllocation {
  int x, y, width, height;
};

namespace {

// A tool's rectangle on the screen; empty when unknown.
wxRect ToolRect(wxToolBar& toolbar, int id) {
  using NthItem = void* (*)(void* toolbar, int n);
  using Allocation = void (*)(void* widget, KelGtkAllocation* allocation);
  auto nthItem = reinterpret_cast<NthItem>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
  auto allocation = reinterpret_cast<Allocation>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  const int pos = toolbar.GetToolPos(id);
  using TypeOf = unsigned long (*)();
  using IsA = int (*)(void* instance, unsigned long type);
  using Child = void* (*)(void* bin);
  auto toolbarType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_type"));
  auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  if (!nthItem || !allocation || !toolbarType || !isA || !child || pos < 0) return {};
  // wxWidgets may hold the GTK toolbar inside a box of its own.
  void* widget = toolbar.GetHandle();
  if (!isA(widget, toolbarType())) widget = child(widget);
  if (widget == nullptr || !isA(widget, toolbarType())) return {};
  void* item = nthItem(widget, pos);
  using Window = void* (*)(void* widget);
  using Origin = int (*)(void* window, int* x, int* y);
  auto windowOf = reinterpret_cast<Window>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  auto origin = reinterpret_cast<Origin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  if (item == nullptr || !windowOf || !origin) return {};
  // The item's allocation counts from the GDK window it draws on.
  KelGtkAllocation tool{};
  allocation(item, &tool);
  int x = 0, y = 0;
  origin(windowOf(item), &x, &y);
  return {x + tool.x, y + tool.y, tool.width, tool.height};
}

class ContextHelpTest : public kel::test::SampleAppTest {
 protected:
  ContextHelpTest() : SampleAppTest("gui_context_help") {}
  void SetUp() override {
    SampleAppTest::SetUp();
    if (HasFatalFailure()) return;
    Frame()->SetSize(20, 20, 1000, 760);
    Frame()->Raise();
    Settle();
  }
  // The display server's events need a moment to arrive.
  static void Settle() { Flush(8, 10); }
  CFormContentPane* Form() { return dynamic_cast<CFormContentPane*>(Content()); }

  void Click(wxPoint screen) {
    m_simulator.MouseMove(screen);
    Settle();
    m_simulator.MouseClick();
    Settle();
  }
  // Shift+F1 with the pointer over the window (the keyboard goes where the
  // pointer is on a display without a window manager).
  void ShiftF1Over(wxWindow& window) {
    m_simulator.MouseMove(window.GetScreenRect().GetPosition() + wxPoint(4, 4));
    Settle();
    window.SetFocus();
    Settle();
    m_simulator.Char(WXK_F1, wxMOD_SHIFT);
    Settle();
  }
  // The screen point at the middle of a field of the form shown.
  wxPoint FieldPoint(const CField& field) {
    const KelRect device = Form()->ScreenMapping().ToDevice(field.rect);
    return Form()->ClientToScreen(wxPoint((device.left + device.right) / 2, (device.top + device.bottom) / 2));
  }
  // The first field of the form shown that can be edited and has a topic
  // of its own in the sample help.
  const CField* FirstFieldWithHelp() {
    for (int i = 0; i < Form()->Fields().GetCount(); ++i) {
      const CField& field = Form()->Fields().GetField(i);
      if (field.IsSelectable() && field.dataName == "CLIENT_FIRST_NAME") return &field;
    }
    return nullptr;
  }
  std::string ShownTip() {
    CContextHelpProvider* provider = CContextHelpProvider::Get();
    CHelpTip* tip = provider ? provider->GetShownTip() : nullptr;
    if (!tip || !tip->IsShown()) return {};
    // The tip wraps long texts at blanks.
    std::string text = FromWx(tip->GetText());
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  void DismissTip() {
    if (CContextHelpProvider* provider = CContextHelpProvider::Get())
      if (CHelpTip* tip = provider->GetShownTip()) tip->Dismiss();
    Settle();
  }

  wxUIActionSimulator m_simulator;
};

TEST_F(ContextHelpTest, ShiftF1ThenAClickOnAFieldShowsThatFieldsHelp) {
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(Form()->GetFormName(), "F_GLOBAL") << "the sample client opens on its first form";
  const CField* field = FirstFieldWithHelp();
  ASSERT_NE(field, nullptr);
  const wxPoint at = FieldPoint(*field);

  ShiftF1Over(*Form());
  if (!Frame()->GetContextHelp().IsActive()) GTEST_SKIP() << "the display server delivered no key to the frame";
  Click(at);

  EXPECT_FALSE(Frame()->GetContextHelp().IsActive()) << "one click ends the mode";
  ASSERT_NE(HelpView(), nullptr) << "the help view replaced the form";
  EXPECT_EQ(Frame()->GetCurrentViewContext(), "HELP\\i.`CLIENT_FIRST_NAME");
  EXPECT_EQ(HelpView()->GetTopicName(), "i.`CLIENT_FIRST_NAME");
  EXPECT_NE(LineWith(*HelpView(), "CLIENT'S FIRST NAME"), "") << "the topic's text is shown";
  EXPECT_TRUE(m_messages.Messages().empty()) << m_messages.Texts().front();

  // The click asked for help only: back on the form, no field is open.
  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Settle();
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(Form()->Fields().GetCurrentField(), nullptr);
}

TEST_F(ContextHelpTest, EscapeLeavesTheModeAndTheNextClickEditsTheField) {
  ASSERT_NE(Form(), nullptr);
  const CField* field = FirstFieldWithHelp();
  ASSERT_NE(field, nullptr);
  const wxPoint at = FieldPoint(*field);
  ShiftF1Over(*Form());
  if (!Frame()->GetContextHelp().IsActive()) GTEST_SKIP() << "the display server delivered no key to the frame";
  m_simulator.Char(WXK_ESCAPE);
  Settle();
  EXPECT_FALSE(Frame()->GetContextHelp().IsActive());
  Click(at);
  ASSERT_NE(Form(), nullptr) << "the form stays";
  ASSERT_NE(Form()->Fields().GetCurrentField(), nullptr) << "the click opened the field as usual";
  EXPECT_EQ(Form()->Fields().GetCurrentField()->dataName, "CLIENT_FIRST_NAME");
}

TEST_F(ContextHelpTest, ADatasheetColumnShowsItsTopicAndTheRowNumbersTheItemizations) {
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
  Settle();
  auto* sheet = dynamic_cast<CKelItemizeView*>(Content());
  ASSERT_NE(sheet, nullptr);
  int units = -1;
  for (int pos = 1; pos < sheet->GridLayout().GetColumnCount(); ++pos)
    if (sheet->GridLayout().GetTitle(pos) == "Units") units = pos;
  ASSERT_GT(units, 0);
  sheet->EnsureVisible(1, units);
  Settle();
  const std::string layout = sheet->GridLayout().GetName();
  const KelRect heading = sheet->Geometry().GetCellRect(0, units);
  const wxPoint at = sheet->ClientToScreen(wxPoint((heading.left + heading.right) / 2, (heading.top + heading.bottom) / 2));
  const KelRect number = sheet->Geometry().GetCellRect(1, 0);
  const wxPoint rowNumber =
      sheet->ClientToScreen(wxPoint((number.left + number.right) / 2, (number.top + number.bottom) / 2));

  // The command enters the mode as the key does.
  Frame()->ProcessWindowEvent(*std::make_unique<wxCommandEvent>(wxEVT_MENU, kel::cmd::WxId(kel::cmd::ID_CONTEXT_HELP)));
  ASSERT_TRUE(Frame()->GetContextHelp().IsActive());
  Click(at);
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), layout + ".Units");
  EXPECT_NE(LineWith(*HelpView(), "UNITS, PRICE AND VALUE"), "");

  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Settle();
  ASSERT_NE(dynamic_cast<CKelItemizeView*>(Content()), nullptr);
  Frame()->GetContextHelp().Begin();
  Click(rowNumber);
  ASSERT_NE(HelpView(), nullptr);
  EXPECT_EQ(HelpView()->GetTopicName(), "INVESTMENTS2");
}

TEST_F(ContextHelpTest, TheFormTreeAndAToolbarButtonShowTheirPromptsAndTheButtonDoesNotRun) {
  CFormTree& tree = Frame()->GetMainView()->GetFormTree();
  Frame()->GetContextHelp().Begin();
  Click(tree.GetScreenRect().GetPosition() + wxPoint(tree.GetSize().GetWidth() / 2, tree.GetSize().GetHeight() / 2));
  EXPECT_FALSE(Frame()->GetContextHelp().IsActive());
  EXPECT_EQ(ShownTip(), kel::res::kHelpFormTree);
  ASSERT_NE(Form(), nullptr) << "the click chose no form";
  DismissTip();

  // The Save button, where GTK placed it.
  wxToolBar* toolbar = Frame()->GetToolBar();
  ASSERT_NE(toolbar, nullptr);
  const wxRect saveRect = ToolRect(*toolbar, kel::cmd::WxId(kel::cmd::ID_FILE_SAVE));
  ASSERT_FALSE(saveRect.IsEmpty());
  const wxPoint button = saveRect.GetPosition() + wxPoint(saveRect.GetWidth() / 2, saveRect.GetHeight() / 2);
  const auto written = std::filesystem::last_write_time(m_sample);
  Frame()->GetContextHelp().Begin();
  Click(button);
  EXPECT_FALSE(Frame()->GetContextHelp().IsActive());
  EXPECT_EQ(ShownTip(), "Save the client file");
  EXPECT_EQ(std::filesystem::last_write_time(m_sample), written) << "Save did not run";
  DismissTip();
}

TEST_F(ContextHelpTest, ShiftF1InADialogShowsTheFocusedControlsHelpText) {
  CDialogZoom dialog(Frame(), m_messages, 100);
  dialog.Show();
  Settle();
  wxTextCtrl* edit = dialog.GetPercentEdit();
  m_simulator.MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(4, 4));
  Settle();
  edit->SetFocus();
  Settle();
  if (wxWindow::FindFocus() != edit) GTEST_SKIP() << "the display server gave the keyboard focus to no window";
  m_simulator.Char(WXK_F1, wxMOD_SHIFT);
  Settle();
  EXPECT_EQ(ShownTip(), "Any size from 25 to 200 percent of the printed size.");
  DismissTip();
  // Another control, another text.
  wxWindow* radio = dialog.FindWindow(CDialogZoom::IDC_WHOLE_PAGE);
  ASSERT_NE(radio, nullptr);
  radio->SetFocus();
  Settle();
  ASSERT_EQ(wxWindow::FindFocus(), radio);
  m_simulator.Char(WXK_F1, wxMOD_SHIFT);
  Settle();
  EXPECT_EQ(ShownTip(), "Fits a whole page into the window.");
  DismissTip();
  dialog.Hide();
}

}  // namespace
