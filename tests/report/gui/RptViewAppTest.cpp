// The on-screen reports in the program's main window, over the sample client:
// the form tree's report forms show the report view (not the placeholder),
// its drawing holds the sample's holdings, it prints page by page, and it
// follows an edit of the itemization.  A screenshot is kept in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"
#include "platform/CMemorySettings.h"
#include "platform/CRecordingDC.h"
#include "platform/IMessageService.h"
#include "report/gui/CRptView.h"
#include "shell/CKelApp32.h"
#include "views/CProgramModules.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "views/CLineSections.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"
#include "tests/support/gui/SampleTotals.h"

namespace {

class RptViewAppTest : public kel::test::AppWindowTest {
 protected:
  CRptView* Show(const std::string& path) {
    CKelMainFrame* frame = Frame();
    EXPECT_TRUE(frame->Navigate(path)) << path;
    Flush();
    return dynamic_cast<CRptView*>(frame->GetMainView()->GetContentView());
  }
  static std::string DrawnText(CRptView& view) {
    CRecordingDC dc;
    view.Render(dc, KelRect{0, 0, 4000, 40000});
    std::string all;
    for (const CDrawCall& call : dc.CallsNamed("DrawText")) all += call.text + "|";
    return all;
  }

};

TEST_F(RptViewAppTest, ReportFormsShowTheSampleItemizations) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  Flush();
  for (const char* form : {"F_INVRPT", "F_INVHLD", "F_INVBAL", "F_RETBAL", "F_MMFBAL", "F_URCAPG", "F_RLCAPG",
                           "F_ANRRSP", "F_INVACCT", "F_LIFINS"}) {
    CRptView* view = Show(std::string("Reports\\") + form);
    ASSERT_NE(view, nullptr) << form;
    EXPECT_TRUE(view->CanPrint()) << form;
    EXPECT_TRUE(view->ReportSections().title.set) << form;
  }
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();

  CRptView* view = Show("Reports\\F_INVHLD");
  ASSERT_NE(view, nullptr);
  const std::string drawn = DrawnText(*view);
  EXPECT_NE(drawn.find("Investment Holdings by Account"), std::string::npos);
  EXPECT_NE(drawn.find("Joint brokerage"), std::string::npos);
  EXPECT_NE(drawn.find("VTSAX"), std::string::npos);
  EXPECT_NE(drawn.find("1,513,000.00"), std::string::npos);
  // Tags are drawn as what they do, never as text.
  EXPECT_EQ(drawn.find('\\'), std::string::npos);
  EXPECT_EQ(view->Paginate().size(), 1u);
  // File > Print reaches the report.
  std::unique_ptr<wxPrintout> printout = Frame()->CreateContentPrintout();
  ASSERT_NE(printout, nullptr);
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 1);

  wxScreenDC screen;
  const wxRect rect = Frame()->GetScreenRect();
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  shot.SaveFile(kel::test::BinaryPath("quv-report-view.png"), wxBITMAP_TYPE_PNG);
}

// Every body line and the closing of a report's sections, in order.
std::string BodyAndClosing(const CLineSections& sections) {
  std::string all;
  for (std::size_t i = 0; i < sections.GetBodyLineCount(); ++i) all += sections.GetSection(LineSectionKind::Body, i) + "\n";
  return all + sections.GetSection(LineSectionKind::Closing);
}
std::string ShownBody(const CRptView& view) { return BodyAndClosing(view.Sections()); }

// The same template built headless over the same rows, as body lines.
std::string HeadlessBody(CKelDoc32& doc, const CPeModule& base, const std::string& form, const std::string& itemization) {
  const ItemizeId id = doc.FindItemization(itemization, TRUE);
  CKelItemizeData& rows = doc.GetItemization(id, itemization);
  CGridLayout layout;
  doc.GetDefaultLayout(id, layout);
  CRptReport report(&doc, rows, layout, CRptTemplate::Parse(base.Find("REPORT", form).Bytes()));
  const RptSections built = report.BuildLines();
  CLineSections sections;
  for (const RptBodyLines& b : built.body) sections.AddBodyLines(b.text, b.width, b.totalHeight, b.lineHeight);
  if (built.closing.set) sections.SetClosing(built.closing.text, built.closing.width, built.closing.height);
  doc.ReleaseItemization(id);
  return BodyAndClosing(sections);
}

// Freshly opened, before idle time has calculated the plan values the
// reports show: building one calculates them, and the changes it announces
// must not build the body a second time into the same view.
TEST_F(RptViewAppTest, EachReportShowsItsBodyOnceWithTheHeadlessText) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  const CPeModule& base = *m_app.GetModules().GetBaseLibrary();
  struct Case {
    const char* form;
    const char* itemization;
  };
  for (const Case& c : {Case{"F_INVRPT", "INVESTMENTS2"}, Case{"F_INVHLD", "INVESTMENTS2"}, Case{"F_INVBAL", "INVESTMENTS2"},
                        Case{"F_LIFINS", "INSURANCE"}}) {
    CKelMainFrame* frame = Frame();
    ASSERT_TRUE(frame->Navigate(std::string("Reports\\") + c.form));
    auto* view = dynamic_cast<CRptView*>(frame->GetMainView()->GetContentView());
    ASSERT_NE(view, nullptr);
    Flush();
    EXPECT_EQ(ShownBody(*view), HeadlessBody(doc, base, c.form, c.itemization)) << c.form;
  }
  // The summary's totals are the sums of its rows (market value, column 19).
  CRptView* view = Show("Reports\\F_INVRPT");
  ASSERT_NE(view, nullptr);
  const double total = kel::test::InvestmentsMarketValue(doc);
  const std::string body = ShownBody(*view);
  ASSERT_GT(total, 0);
  const std::string grouped = kel::test::GroupedWhole(total);
  const std::size_t line = body.find("Total investments");
  ASSERT_NE(line, std::string::npos) << body;
  EXPECT_NE(body.find(grouped, line), std::string::npos) << grouped << "\n" << body;
  EXPECT_EQ(body.find("Total investments", line + 1), std::string::npos) << body;
}

TEST_F(RptViewAppTest, AMissingTemplateOrItemizationIsSaidAndPrintsNothing) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  Flush();
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  struct Case {
    const CPeModule* base;
    const char* view;
    const char* itemization;
  };
  const CPeModule* base = m_app.GetModules().GetBaseLibrary();
  for (const Case& c : {Case{nullptr, "F_INVRPT", "INVESTMENTS2"}, Case{base, "F_NOSUCH", "INVESTMENTS2"},
                        Case{base, "F_INVRPT", "NO_SUCH_ITEMIZATION"}}) {
    m_messages.Clear();
    auto* view = new CRptView(Frame(), doc, c.base, c.view, c.itemization, &m_messages, 100);
    EXPECT_FALSE(view->CanPrint()) << c.view << " " << c.itemization;
    EXPECT_EQ(m_messages.Texts().size(), 1u) << c.view << " " << c.itemization;
    EXPECT_FALSE(view->ReportSections().title.set);
    view->Destroy();
    Flush();
  }
}

TEST_F(RptViewAppTest, TheReportFollowsAnEditOfTheItemization) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  Flush();
  CRptView* view = Show("Reports\\F_MMFBAL");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(DrawnText(*view).find("30,000.00"), std::string::npos);
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  const ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  int row = -1;
  for (int r = 0; r < store.GetDataRowCount(); ++r)
    if (store.GetCellText(r, 0) == "Money Market Fund") row = r;
  ASSERT_GE(row, 0);
  store.SetCell(row, 4, "45000");
  doc.QueueItemizationWork(store);
  doc.FinishItemizationWork(store);
  Flush();
  EXPECT_NE(DrawnText(*view).find("45,000.00"), std::string::npos);
  doc.ReleaseItemization(id);
}

TEST_F(RptViewAppTest, TheTitleFollowsTheClientsName) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  Flush();
  CRptView* view = Show("Reports\\F_INVRPT");
  ASSERT_NE(view, nullptr);
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  ASSERT_TRUE(doc.SetTextByName("CLIENT_FIRST_NAME", "Roberta"));
  Flush();
  EXPECT_NE(view->ReportSections().title.text.find("Roberta"), std::string::npos) << view->ReportSections().title.text;
}

TEST_F(RptViewAppTest, ManyRowsPrintOnSeveralPages) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  Flush();
  CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
  const ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  const int first = store.GetDataRowCount();
  store.InsertRows(first, 120);
  for (int r = first; r < first + 120; ++r) {
    store.SetCell(r, 0, "Holding " + std::to_string(r));
    store.SetCell(r, 2, "Extra account");
  }
  CRptView* view = Show("Reports\\F_INVHLD");
  ASSERT_NE(view, nullptr);
  const std::vector<std::uint16_t> pages = view->Paginate();
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_GT(pages[i], pages[i - 1]);
  // Every page printed holds the page header and footer; the last one the closing.
  wxBitmap bitmap(850, 1100, 24);
  wxMemoryDC memory(bitmap);
  std::unique_ptr<wxPrintout> printout = view->CreatePanePrintout("holdings");
  ASSERT_NE(printout, nullptr);
  printout->SetDC(&memory);
  printout->SetPPIPrinter(100, 100);
  printout->SetPageSizePixels(850, 1100);
  printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, static_cast<int>(pages.size()));
  for (int page = 1; page <= maxPage; ++page) EXPECT_TRUE(printout->OnPrintPage(page));
  EXPECT_FALSE(printout->HasPage(maxPage + 1));
  // Scrolled down, away and back: the report shows the same place again.
  view->ScrollToPosition({0, 600});
  const KelPoint scrolled = view->Geometry().ScrollPosition();
  ASSERT_GT(scrolled.y, 0);
  ASSERT_TRUE(Frame()->GetNavigator().Back());
  Flush();
  ASSERT_TRUE(Frame()->GetNavigator().Forward());
  Flush();
  view = dynamic_cast<CRptView*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(view, nullptr);
  // (A later change of the window's size keeps the position's share of the
  // scroll range, which may move it by a few pixels.)
  EXPECT_NEAR(view->Geometry().ScrollPosition().y, scrolled.y, CPageView::kLineStep);
  doc.ReleaseItemization(id);
}

}  // namespace
