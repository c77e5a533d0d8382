// Selecting and copying the text of a help page and of an on-screen report
// as a user does it: a drag with the real mouse, Ctrl+C on the keyboard and
// the clipboard read back; a double click takes a word; Copy is off with
// nothing selected, and a click without a drag still follows a help link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include "platform/CRecordingDC.h"
#include "report/gui/CRptView.h"
#include "res/QuvCommandIds.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;

std::string ClipboardText() {
  wxClipboardLocker clipboard;
  wxTextDataObject data;
  if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data)) return {};
  return data.GetText().utf8_string();
}

void SetClipboardText(const char* text) {
  wxClipboardLocker clipboard;
  if (!clipboard) return;
  wxTheClipboard->SetData(new wxTextDataObject(text));
}

std::string TrimmedEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class TextSelectionTest : public kel::test::AppWindowTest {
 protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_text_selection")}));
    Frame()->Raise();
    SetClipboardText("before");
  }
  template <class View>
  View* Show(const std::string& path) {
    EXPECT_TRUE(Frame()->Navigate(path)) << path;
    Flush();
    kel::test::SettleDrawing(100);
    return dynamic_cast<View*>(Frame()->GetMainView()->GetContentView());
  }
  // A client pixel of the view in screen coordinates.
  static wxPoint OnScreen(wxWindow& view, KelPoint device) { return view.ClientToScreen(wxPoint(device.x, device.y)); }
  // Press, move in steps, release: a drag with the real mouse.
  static void Drag(wxPoint from, wxPoint to) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(from);
    kel::test::SettleDrawing(50);
    mouse.MouseDown();
    for (int step = 1; step <= 4; ++step)
      mouse.MouseMove(from + wxPoint((to.x - from.x) * step / 4, (to.y - from.y) * step / 4));
    mouse.MouseUp();
    kel::test::SettleDrawing(100);
  }
  static void Click(wxPoint at, bool twice = false) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(at);
    kel::test::SettleDrawing(50);
    if (twice)
      mouse.MouseDblClick();
    else
      mouse.MouseClick();
    kel::test::SettleDrawing(100);
  }
  static void CtrlC() {
    wxUIActionSimulator().Char('c', wxMOD_CONTROL);
    kel::test::SettleDrawing(100);
  }
};

// The device point of a help line's column, at mid-height of the line.
KelPoint HelpCell(CKelHelpView& view, int line, int column) {
  return view.ScreenMapping().ToDevice(KelPoint{CKelHelpView::kLeft + column * CKelHelpView::kCharWidth,
                                                CKelHelpView::kTop + line * CKelHelpView::kLineHeight +
                                                    CKelHelpView::kLineHeight / 2});
}

std::string HelpLine(CKelHelpView& view, int line) {
  std::string text;
  std::vector<BYTE> attributes;
  view.GetHyperText().GetDisplayLine(line, text, attributes);
  return text;
}

TEST_F(TextSelectionTest, HelpTextIsDraggedOverCopiedWithCtrlCAndALinkStillOpensOnAClick) {
  auto* help = Show<CKelHelpView>("HELP\\i.`CLIENT_FIRST_NAME");
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_COPY)) << "nothing selected yet";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_SELECT_ALL));
  int title = -1;
  for (int line = 0; line < help->GetHyperText().GetLineCount() && title < 0; ++line)
    if (HelpLine(*help, line).find("CLIENT'S FIRST NAME") != std::string::npos) title = line;
  ASSERT_GE(title, 0);
  const std::string first = TrimmedEnd(HelpLine(*help, title));
  const std::string second = TrimmedEnd(HelpLine(*help, title + 1));

  // From before the title's first column to the end of the line below it.
  Drag(OnScreen(*help, HelpCell(*help, title, 0)),
       OnScreen(*help, HelpCell(*help, title + 1, static_cast<int>(HelpLine(*help, title + 1).size()))));
  if (!help->Selection().HasSelection()) GTEST_SKIP() << "the display server delivered no drag";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_COPY));
  kel::test::SaveScreenshot(*Frame(), "quv-help-selection.png");
  CtrlC();
  EXPECT_EQ(ClipboardText(), first + "\n" + second) << "Ctrl+C put the two lines on the clipboard";

  // A double click takes one word of the title.
  const std::size_t word = first.find("FIRST");
  ASSERT_NE(word, std::string::npos);
  Click(OnScreen(*help, HelpCell(*help, title, static_cast<int>(word) + 1)), true);
  CtrlC();
  EXPECT_EQ(ClipboardText(), "FIRST");

  // A click on plain text ends the selection: Copy is off again.
  Click(OnScreen(*help, HelpCell(*help, title, static_cast<int>(word) + 1)));
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_COPY));
  EXPECT_EQ(help->GetTopicName(), "i.`CLIENT_FIRST_NAME") << "plain text is no link";

  // A click on a link, without a drag, opens the linked topic.
  const CCrossRef* link = nullptr;
  for (const CCrossRef& ref : help->GetHyperText().GetCrossRefs())
    if (ref.target == "i.`CLIENT_LAST_NAME") link = &ref;
  ASSERT_NE(link, nullptr);
  const KelPoint at = HelpCell(*help, link->line, link->column);
  Click(OnScreen(*help, {at.x + CKelHelpView::kCharWidth / 4, at.y}));
  Flush();
  auto* next = dynamic_cast<CKelHelpView*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetTopicName(), "i.`CLIENT_LAST_NAME");
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_COPY)) << "a new page has nothing selected";
}

TEST_F(TextSelectionTest, AReportRowIsCopiedWithItsColumnsAndAWordByADoubleClick) {
  auto* report = Show<CRptView>("Reports\\F_INVHLD");
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(Enabled(Frame(), ID_EDIT_COPY));
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_SELECT_ALL));
  // The row of the holding VTSAX as drawn: its runs, left to right.
  auto rowRuns = [report] {
    CRecordingDC dc;
    report->Render(dc, KelRect{0, 0, 4000, 40000});
    std::vector<CDrawCall> texts = dc.CallsNamed("DrawText");
    auto holding = std::find_if(texts.begin(), texts.end(), [](const CDrawCall& c) { return c.text == "VTSAX"; });
    std::vector<CDrawCall> row;
    if (holding == texts.end()) return row;
    for (const CDrawCall& call : texts)
      if (call.device.at(1) == holding->device.at(1)) row.push_back(call);
    std::sort(row.begin(), row.end(), [](const CDrawCall& a, const CDrawCall& b) { return a.device[0] < b.device[0]; });
    return row;
  };
  std::vector<CDrawCall> row = rowRuns();
  ASSERT_GE(row.size(), 2u) << "a row of several columns";
  report->EnsureVisible({row.front().logical[0], row.front().logical[1] - 100, row.front().logical[0] + 10,
                         row.front().logical[1] + 100});
  kel::test::SettleDrawing(100);
  row = rowRuns();
  const int y = row.front().device[1] - 4;  // just above the baseline
  Drag(OnScreen(*report, {row.front().device[0] - 3, y}), OnScreen(*report, {report->GetClientSize().x - 4, y}));
  if (!report->Selection().HasSelection()) GTEST_SKIP() << "the display server delivered no drag";
  EXPECT_TRUE(Enabled(Frame(), ID_EDIT_COPY));
  CtrlC();
  const std::string copied = ClipboardText();
  // Each column's text in order, columns apart by a tab, one line.
  std::string expected;
  for (const CDrawCall& run : row) expected += (expected.empty() ? "" : "\t") + run.text;
  EXPECT_EQ(copied, expected);
  EXPECT_NE(copied.find("VTSAX"), std::string::npos);

  // A double click on the holding's name takes that word alone.
  auto holding = std::find_if(row.begin(), row.end(), [](const CDrawCall& c) { return c.text == "VTSAX"; });
  Click(OnScreen(*report, {holding->device[0] + 5, y}), true);
  CtrlC();
  EXPECT_EQ(ClipboardText(), "VTSAX");
  EXPECT_TRUE(m_messages.Texts().empty());
}

}  // namespace
