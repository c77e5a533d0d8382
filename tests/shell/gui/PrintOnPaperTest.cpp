// Every printable view of the sample plan printed through the frame's
// printout onto A4 and onto Letter paper, read back by pdftotext: the
// form's rightmost column (the spouse's values) is on the page, a note's
// long line wraps inside the paper, an on-screen report keeps its right
// column, and a datasheet's pages carry their heading with "Page N of M";
// its print preview turns its pages.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <wx/print.h>
#include <wx/textctrl.h>

#include "datasheet/gui/CKelItemizeView.h"
#include "document/CKelDoc32.h"
#include "res/QuvCommandIds.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelShellDoc.h"
#include "shell/CKelMainView.h"
#include "shell/CKelRecommendView.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"
#include "tests/support/gui/PdfPrinter.h"
#include "tests/support/gui/SampleTotals.h"

namespace kel::test {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// PdfPaper. It makes messages show the paper's name instead of its raw bytes.
void PrintTo(const PdfPaper& paper, std::ostream* out) { *out << paper.name; }
}  // namespace kel::test

namespace {

using kel::test::PdfPaper;

// The fixture already is a GoogleTest test through AppWindowTest, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class PrintOnPaperTest : public kel::test::AppWindowTest, public testing::WithParamInterface<PdfPaper> {
 protected:
  // A skip or a failed assertion here keeps the test body from running. The paper's name is part
  // of both the sample copy's and the folder's name, so the A4 and Letter runs do not overwrite
  // each other's files.
  void SetUp() override {
    AppWindowTest::SetUp();
    if (!kel::test::HavePdfToText()) GTEST_SKIP() << "pdftotext missing";
    ASSERT_TRUE(Start({CopySample(std::string("gui_print_") + GetParam().name)}));
    m_folder = kel::test::ScratchFolder(std::string("print-on-paper-") + GetParam().name);
  }
  // Returns null when the content view is of another type, so callers that use the result assert
  // on it first. The check inside is an EXPECT because ASSERT works only in functions that return
  // void.
  template <class View = wxWindow>
  View* Show(const std::string& path) {
    EXPECT_TRUE(Frame()->Navigate(path)) << path;
    Flush();
    return dynamic_cast<View*>(Frame()->GetMainView()->GetContentView());
  }
  // The content view printed as File > Print prints it; the text of each
  // page, or nothing when printing failed.
  std::vector<std::string> Print(const std::string& stem) {
    std::unique_ptr<wxPrintout> printout = Frame()->CreateContentPrintout();
    if (!printout) return {};
    const std::string pdf = m_folder + "/" + stem + ".pdf";
    // The number of pages printed drives the loop, and pages count from 1. With none printed the
    // result stays empty, which the tests catch before they read pages[0].
    const int pages = kel::test::PrintToPdf(*printout, pdf, GetParam());
    std::vector<std::string> texts;
    for (int page = 1; page <= pages; ++page) texts.push_back(kel::test::PdfPageText(pdf, page));
    return texts;
  }
  // An unknown name and a blank value both give an empty string.
  std::string Value(const char* name) {
    CKelDoc32& doc = Frame()->GetDocument()->GetDocument();
    std::string text;
    if (const VariableId id = doc.FindData(name)) doc.GetString(id, text, TRUE);
    return text;
  }
  std::string m_folder;
};

TEST_P(PrintOnPaperTest, TheFirstFormKeepsItsSpouseColumn) {
  Show("Data Entry\\F_GLOBAL");
  const std::string spouse = Value("SPOUSE_FIRST_NAME");
  const std::string client = Value("CLIENT_FIRST_NAME");
  // Searching for an empty string succeeds at position 0, so without a name here the check on the
  // spouse's column would prove nothing.
  ASSERT_FALSE(spouse.empty());
  const std::vector<std::string> pages = Print("form");
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(pages[0].find(client), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find(spouse), std::string::npos) << "the spouse's column is on the page:\n" << pages[0];
}

TEST_P(PrintOnPaperTest, ANoteWrapsInsideThePaper) {
  auto* note = Show<CKelRecommendView>("Notes\\RECOMMENDATIONS");
  ASSERT_NE(note, nullptr);
  std::string line;
  // word0 to word39 with their spaces are 270 characters, all in one paragraph, so only wrapping
  // can bring the end onto the paper.
  for (int i = 0; i < 40; ++i) line += "word" + std::to_string(i) + " ";
  line += "LASTWORD";
  note->GetEdit()->SetValue(line);
  Flush();
  const std::vector<std::string> pages = Print("note");
  ASSERT_FALSE(pages.empty());
  // Whole words are compared, because a plain search for "word1" would also be satisfied by
  // "word10". Reading by white space also makes the places where the line wrapped irrelevant.
  std::set<std::string> words;
  std::istringstream printed(pages[0]);
  for (std::string word; printed >> word;) words.insert(word);
  EXPECT_TRUE(words.contains("LASTWORD")) << "the line's end is on the page:\n" << pages[0];
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(words.contains("word" + std::to_string(i))) << i << "\n" << pages[0];
}

TEST_P(PrintOnPaperTest, AHelpPagePrintsItsText) {
  Show("HELP\\F_ESTATE");
  const std::vector<std::string> pages = Print("help");
  ASSERT_FALSE(pages.empty());
  // The pages are joined because where the text falls depends on the paper.
  std::string all;
  for (const std::string& page : pages) all += page;
  EXPECT_NE(all.find("ESTATE TAX"), std::string::npos) << all;
  EXPECT_NE(all.find("dying"), std::string::npos) << all;
}

TEST_P(PrintOnPaperTest, AnOnScreenReportKeepsItsRightColumn) {
  Show("Reports\\F_INVRPT");
  // The summary's total market value (column 19 of the investments), the
  // report's rightmost column, as it groups it.
  const double total = kel::test::InvestmentsMarketValue(Frame()->GetDocument()->GetDocument());
  // The expected figure is worked out from the document, so it has to be a real amount before its
  // presence in the report means anything.
  ASSERT_GT(total, 0);
  const std::string grouped = kel::test::GroupedWhole(total);
  const std::vector<std::string> pages = Print("report");
  ASSERT_FALSE(pages.empty());
  std::string all;
  for (const std::string& page : pages) all += page;
  // The search is narrowed to the row starting at this label, so the same amount elsewhere in the
  // report does not count. If no line end follows, the length becomes huge and substr stops at the
  // end of the text.
  const std::size_t line = all.find("Total investments");
  ASSERT_NE(line, std::string::npos) << all;
  EXPECT_NE(all.substr(line, all.find('\n', line) - line).find(grouped), std::string::npos)
      << grouped << " is on the page:\n" << all;
}

TEST_P(PrintOnPaperTest, ADatasheetCarriesItsHeadingOnEveryPage) {
  auto* sheet = Show<CKelItemizeView>("Itemizations\\INVESTMENTS2");
  ASSERT_NE(sheet, nullptr);
  // Taken from the view itself, so the printed heading is compared with what the sheet says its
  // title is, and the check below rules out the bare path name.
  const std::string title = sheet->PrintTitle();
  EXPECT_NE(title, "INVESTMENTS2") << "the heading is the itemization's description";
  const std::vector<std::string> pages = Print("datasheet");
  ASSERT_FALSE(pages.empty());
  // The total comes from the pages really printed. With three pages, index 0 must carry "Page 1 of
  // 3", so a heading with a wrong total fails on every page.
  const std::string count = std::to_string(pages.size());
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_NE(pages[page].find(title), std::string::npos) << pages[page];
    EXPECT_NE(pages[page].find(sheet->PrintClientName()), std::string::npos) << pages[page];
    EXPECT_NE(pages[page].find("Page " + std::to_string(page + 1) + " of " + count), std::string::npos) << pages[page];
  }
}

// File > Print Preview on a datasheet, as the menu sends it: the window is
// titled by the itemization's description and its Next and Previous buttons
// leave page 1 and come back.
class PrintPreviewTest : public kel::test::AppWindowTest {
 protected:
  // Needs neither a paper size nor pdftotext, hence a fixture of its own that runs once.
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Start({CopySample("gui_print_preview")}));
  }
};

TEST_F(PrintPreviewTest, ADatasheetsPreviewTurnsItsPages) {
  ASSERT_TRUE(Frame()->Navigate("Itemizations\\INVESTMENTS2"));
  Flush();
  auto* sheet = dynamic_cast<CKelItemizeView*>(Frame()->GetMainView()->GetContentView());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(kel::test::CommandEnabled(*Frame(), kel::cmd::ID_FILE_PRINT_PREVIEW));
  kel::test::SendCommand(*Frame(), kel::cmd::ID_FILE_PRINT_PREVIEW);
  Flush();
  wxPreviewFrame* preview = nullptr;
  // The command hands back no window, so the preview is looked up in the toolkit's list of
  // top-level windows; if there were several, the last would be taken.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
  ASSERT_NE(preview, nullptr) << "a preview window opened";
  const std::string title = preview->GetTitle().ToStdString();
  EXPECT_NE(title.find(sheet->PrintTitle()), std::string::npos) << title;
  EXPECT_EQ(title.find("INVESTMENTS2"), std::string::npos) << title;
  wxPreviewControlBar* bar = preview->GetControlBar();
  ASSERT_NE(bar, nullptr);
  wxPrintPreviewBase* pages = bar->GetPrintPreview();
  ASSERT_GT(pages->GetMaxPage(), 1);
  EXPECT_EQ(pages->GetCurrentPage(), 1);
  // The walk goes 1, 2, 3 and back to 2. Previous is pressed from page 3, so a button that merely
  // returned to the first page would fail.
  bar->OnNext();
  Flush();
  EXPECT_EQ(pages->GetCurrentPage(), 2) << "Next leaves page 1";
  bar->OnNext();
  Flush();
  EXPECT_EQ(pages->GetCurrentPage(), 3);
  bar->OnPrevious();
  Flush();
  EXPECT_EQ(pages->GetCurrentPage(), 2) << "Previous goes back";
  // True means the close cannot be vetoed; the preview is a window of its own and should be gone
  // before the fixture is torn down.
  preview->Close(true);
  Flush();
}

// The paper's name becomes the suffix of the test name, so each name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Papers, PrintOnPaperTest, testing::Values(kel::test::kA4Paper, kel::test::kLetterPaper),
                         [](const testing::TestParamInfo<PdfPaper>& info) { return std::string(info.param.name); });

}  // namespace
