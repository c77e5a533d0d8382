// The formatted-text view in a frame under the display server: its sections
// drawn on the screen page (through a recording surface), the screen page as
// high as its content, a changed body line, and printing page by page with
// the header and footer on every page and the closing after the last line.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "platform/CRecordingDC.h"
#include "shell/widgets/CLineView.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

// A derived view as the help and report views are: it fills the sections.
class TestLineView : public CLineView {
 public:
  using CLineView::CLineView;
  void BuildLines() override {
    SetTitle("\\arial14\\b1 Holdings", 2000, 100);
    SetHeader("\\b1 Name\\m1200 \\r Value", 2000, 60);
    std::string body;
    for (int i = 1; i <= 60; ++i) body += "Fund " + std::to_string(i) + "\\m1200 \\r " + std::to_string(i * 100) + ".00\\n12 ";
    AddBodyLines(body, 2000, 60 * 50, 50);
    SetClosing("\\fill\\b1 Total\\m1200 \\r 183,000.00", 2000, 60);
    SetFooter("\\arial8 Prepared for Jane", 2000, 50);
  }
};

class LineViewTest : public testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "lines", wxPoint(20, 20), wxSize(800, 600));
    view = new TestLineView(frame);
    frame->Show();
    Settle();
    view->Rebuild();
    Settle();
  }
  void TearDown() override {
    frame->Destroy();
    Settle();
  }
  std::vector<std::string> DrawnTexts() {
    CRecordingDC dc({0, 0, 800, 100000});
    view->Render(dc, {0, 0, 800, 100000});
    std::vector<std::string> texts;
    for (const CDrawCall& call : dc.CallsNamed("DrawText")) texts.push_back(call.text);
    return texts;
  }
  wxFrame* frame = nullptr;
  TestLineView* view = nullptr;
};

TEST_F(LineViewTest, ShowsEverySectionOnOneLongPage) {
  EXPECT_EQ(view->Sections().GetBodyLineCount(), 60u);
  EXPECT_EQ(view->Geometry().PageHeight(), 100 + 60 + 60 + 50 + 300 + 60 * 50);
  EXPECT_EQ(view->Geometry().PageCount(), 1);
  view->SetZoom(25);  // the whole page in the window
  const auto texts = DrawnTexts();
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts.front(), "Holdings");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Fund 60"), texts.end());
  EXPECT_EQ(texts.back(), "Prepared for Jane");
  view->SetBodyLineText(59, "Fund sixty");
  const auto changed = DrawnTexts();
  EXPECT_NE(std::find(changed.begin(), changed.end(), "Fund sixty"), changed.end());
  // An empty view is still a page of 3300 units.
  view->ClearSections();
  EXPECT_EQ(view->Geometry().PageHeight(), 3300);
}

TEST_F(LineViewTest, PrintsPageByPageWithHeaderAndFooter) {
  const auto starts = view->Paginate();
  ASSERT_EQ(starts.size(), 2u);
  auto printout = view->CreatePrintout("lines");
  // A 100 ppi printer, letter paper.
  wxBitmap bitmap(850, 1100, 24);
  wxMemoryDC dc(bitmap);
  printout->SetDC(&dc);
  printout->SetPPIPrinter(100, 100);
  printout->SetPageSizePixels(850, 1100);
  printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 2);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  ASSERT_TRUE(printout->OnPrintPage(2));
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  auto ink = [&](int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) count += image.GetRed(x, y) < 128 ? 1 : 0;
    return count;
  };
  // Page 2 (100 pixels an inch, origin at 0.75 inch): the header at the top,
  // the closing's grey fill after the last line, the footer at the bottom.
  EXPECT_GT(ink(75, 100, 400, 120), 10);      // header at 75 + 75 units
  EXPECT_GT(ink(75, 983, 400, 1000), 5);      // footer at 2775 - 50 units
  EXPECT_EQ(ink(75, 40, 850, 95), 0);         // no title on page 2
}

}  // namespace
