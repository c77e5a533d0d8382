// Report > Create in the sample program on the sample client: the "Report
// Select" choice, the "Select Sections" sheet whose optional pages come and
// go with the chosen sections, the page-description file written into the
// private output folder with the client's figures, the choices remembered
// in the document, and the renderer started on the file (its PDF read back
// with pdftotext).  A custom report is
// built in the composer and run, Report > Open starts the renderer on a chosen file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "report/CReportTempFolder.h"
#include "report/gui/CNewCustomizeReportDlg.h"
#include "report/gui/CSelectSectionsSheet.h"
#include "res/QuvCommandIds.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace fs = std::filesystem;
using namespace kel::cmd;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitForFile(const std::string& path, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::vector<std::string> Pages(wxNotebook* notebook) {
  std::vector<std::string> pages;
  for (size_t i = 0; i < notebook->GetPageCount(); ++i) pages.push_back(std::string(notebook->GetPageText(i).utf8_str()));
  return pages;
}

class ReportCreateTest : public testing::Test {
 protected:
  void SetUp() override {
    m_scratch = kel::test::ScratchFolder("gui_report_create");
    setenv("XDG_DATA_HOME", (m_scratch + "/data").c_str(), 1);
    m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", m_scratch.c_str(), 1);
    // The renderer's "-I" asks the desktop to show the PDF: a stand-in
    // records the request instead.
    fs::create_directories(m_scratch + "/bin");
    std::ofstream(m_scratch + "/bin/xdg-open") << "#!/bin/sh\necho \"$1\" > \"" << m_scratch << "/shown.txt\"\n";
    fs::permissions(m_scratch + "/bin/xdg-open", fs::perms::owner_all);
    m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (m_scratch + "/bin:" + m_savedPath).c_str(), 1);
    fs::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), m_scratch + "/Sample.kel",
                  fs::copy_options::overwrite_existing);
    m_app.UseSettings(&m_settings);
    m_app.UseMessages(&m_messages);
    m_app.SetQuitHandler([] {});
    ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), m_scratch + "/Sample.kel"}));
    Flush();
  }
  void TearDown() override {
    if (m_app.HasDocManager())
      for (CKelShellDoc* document : m_app.GetDocManager().GetDocuments())
        for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
    Flush();
    m_app.ExitInstance();
    EXPECT_FALSE(wxIsBusy());
    unsetenv("XDG_DATA_HOME");
    setenv("PATH", m_savedPath.c_str(), 1);
    if (m_savedTmp.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", m_savedTmp.c_str(), 1);
  }
  void Flush() {
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
    }
  }
  CKelShellDoc& Document() { return *m_app.GetDocManager().GetDocuments().at(0); }
  CKelMainFrame* Frame() { return dynamic_cast<CKelMainFrame*>(Document().GetFrames().at(0)); }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, kel::cmd::WxId(id));
    event.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(event);
    Flush();
  }
  std::vector<std::string> OutputFiles(const char* extension) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_app.GetReportOutput().GetPath(), ec))
      if (entry.path().extension() == extension) found.push_back(entry.path().string());
    return found;
  }

  kel::test::KeepCurrentApp m_keepCurrentApp;
  std::string m_scratch, m_savedPath, m_savedTmp;
  CMemorySettings m_settings;
  CScriptedMessages m_messages;
  CTvqQuvApp m_app;
};

TEST_F(ReportCreateTest, CreateShowsTheSheetWritesTheReportAndStartsTheRenderer) {
  std::string offeredFolder;
  Document().SetReportChooser([&](const std::string& folder) -> std::optional<std::string> {
    offeredFolder = folder;
    return folder + "PlanSummary.win";
  });
  std::vector<std::vector<std::string>> pagesSeen;
  bool sheetShown = false;
  wxTheApp->CallAfter([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* sheet = dynamic_cast<CSelectSectionsSheet*>(window);
      if (!sheet) continue;
      sheetShown = true;
      EXPECT_EQ(std::string(sheet->GetTitle().utf8_str()), "Select Sections");
      wxListBox* sections = sheet->GetList(CSelectSectionsModel::kSectionsPage);
      const int household = sections->FindString("Household");
      const int investments = sections->FindString("Investments");
      const int insurance = sections->FindString("Insurance");
      EXPECT_NE(household, wxNOT_FOUND);
      EXPECT_NE(investments, wxNOT_FOUND);
      EXPECT_NE(insurance, wxNOT_FOUND);
      wxArrayInt selected;
      EXPECT_EQ(sections->GetSelections(selected), 0);  // never run for this client
      pagesSeen.push_back(Pages(sheet->GetNotebook()));
      // Choosing sections adds their pages; letting one go removes its page.
      for (int index : {household, investments, insurance}) {
        sections->SetSelection(index);
        sheet->OnListChanged(CSelectSectionsModel::kSectionsPage);
        pagesSeen.push_back(Pages(sheet->GetNotebook()));
      }
      sections->Deselect(insurance);
      sheet->OnListChanged(CSelectSectionsModel::kSectionsPage);
      pagesSeen.push_back(Pages(sheet->GetNotebook()));
      // The investment table without its second column.
      sheet->GetNotebook()->SetSelection(1);
      wxListBox* columns = sheet->GetList(CSelectSectionsModel::kInvestmentsPage);
      if (columns->GetCount() < 2) {
        ADD_FAILURE() << "no investment columns offered";
        sheet->EndModal(wxID_CANCEL);
        return;
      }
      sheet->SelectAll(CSelectSectionsModel::kInvestmentsPage, true);
      columns->Deselect(1);
      sheet->OnListChanged(CSelectSectionsModel::kInvestmentsPage);
      sheet->EndModal(wxID_OK);
      return;
    }
    ADD_FAILURE() << "no selection sheet";
  });
  // The sample file holds no Monte Carlo results: the first run's analysis
  // writes them.  Choosing sections alone never marks the file modified.
  Document().GetDocument().FinishPendingWork();
  Document().SetModifiedFlag(false);
  Command(ID_REPORT_CREATE);
  ASSERT_TRUE(sheetShown);
  EXPECT_EQ(offeredFolder, kel::test::ProgramPath("Reports/"));
  using Pages = std::vector<std::string>;
  EXPECT_EQ(pagesSeen, (std::vector<Pages>{{"Sections"},
                                            {"Sections"},
                                            {"Sections", "Investments"},
                                            {"Sections", "Investments", "Insurance"},
                                            {"Sections", "Investments"}}));

  // The page-description file: private, with the chosen sections only.
  const std::vector<std::string> reports = OutputFiles(".rep");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(fs::status(reports[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::string text = ReadAll(reports[0]);
  EXPECT_NE(text.find("State of residence: WA"), std::string::npos) << text;
  EXPECT_NE(text.find("Current value of investments: $"), std::string::npos) << text;
  EXPECT_EQ(text.find("Net worth"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nFOOTER "), std::string::npos);
  // The column left out on the Investments page is hidden, the others shown.
  EXPECT_NE(text.find("COLUMN \\width0\\"), std::string::npos) << text;
  EXPECT_NE(text.find("COLUMN \\width"), text.find("COLUMN \\width0\\")) << text;

  // Remembered for the next run, without marking the client file modified.
  std::vector<std::string> remembered;
  EXPECT_TRUE(Document().GetDocument().GetReportSections("PlanSummary.win", remembered));
  EXPECT_EQ(remembered, (std::vector<std::string>{"Household", "Investments"}));
  EXPECT_TRUE(Document().GetDocument().GetReportInvestments("PlanSummary.win", remembered));
  EXPECT_FALSE(remembered.empty());
  EXPECT_FALSE(Document().IsModified());

  ASSERT_TRUE(fs::exists(kel::test::ProgramPath("quv-report")));
  std::string pdf = reports[0].substr(0, reports[0].size() - 4) + ".pdf";
  ASSERT_TRUE(WaitForFile(m_scratch + "/shown.txt", 20)) << "the renderer did not show its PDF";
  EXPECT_EQ(ReadAll(m_scratch + "/shown.txt"), pdf + "\n");
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + m_scratch + "/report.txt'").c_str()), 0);
  const std::string pdfText = ReadAll(m_scratch + "/report.txt");
  EXPECT_NE(pdfText.find("Robert and Maria Sample"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("State of residence: WA"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("Current value of investments: $"), std::string::npos) << pdfText;
  EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(ReportCreateTest, TheSameReportIsProducedWithoutAWindow) {
  const std::string path = Document().GenerateReport("PlanSummary.win");
  ASSERT_FALSE(path.empty());
  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("Robert and Maria Sample"), std::string::npos);
  EXPECT_NE(text.find("ROW Cash and savings\t$85,000\r\n"), std::string::npos);
  const std::string sections = "Investments";
  EXPECT_EQ(ReadAll(Document().GenerateReport("PlanSummary.win", &sections)).find("Cash and savings"), std::string::npos);
  EXPECT_TRUE(Document().GenerateReport("../Clients/Sample.kel").empty());
  EXPECT_TRUE(m_messages.Texts().empty());
  // The output folder goes when the program ends.
  const std::string folder = m_app.GetReportOutput().GetPath();
  for (IDocFrame* frame : std::vector<IDocFrame*>(Document().GetFrames())) frame->DestroyFrame();
  Flush();
  m_app.ExitInstance();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ReportCreateTest, CustomizeComposesACustomReportAndOpenStartsTheRendererOnTheChosenFile) {
  const std::string custom = m_scratch + "/data/Quv/Reports/Report1.win";
  bool shown = false;
  wxTheApp->CallAfter([&] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<CNewCustomizeReportDlg*>(window);
      if (!dialog) continue;
      shown = true;
      EXPECT_NE(dialog->GetBaseCombo()->FindString("PlanSummary.win"), wxNOT_FOUND);
      dialog->ChooseBase("PlanSummary.win");
      EXPECT_GT(dialog->GetBaseList()->GetCount(), 3u);
      dialog->GetBaseList()->SetSelection(1);  // the list starts with its first title selected
      dialog->OnAdd(false);
      EXPECT_EQ(dialog->GetNewList()->GetCount(), 2u);
      dialog->SetSaveChooser([&](const std::string& folder, const std::string& name) -> std::optional<std::string> {
        EXPECT_EQ(name, "Report1.win");
        return folder + "/" + name;
      });
      EXPECT_TRUE(dialog->SaveAs());
      dialog->EndModal(wxID_OK);
      return;
    }
    ADD_FAILURE() << "no composer";
  });
  Command(ID_REPORT_CUSTOMIZE);
  ASSERT_TRUE(shown);
  const std::string text = ReadAll(custom);
  EXPECT_EQ(text.rfind("..version QUV2026.0 custom\n", 0), 0u) << text;
  EXPECT_NE(text.find("..section Cover Page \"" + kel::test::ProgramPath("Reports/PlanSummary.win") + "\"\n"),
            std::string::npos)
      << text;
  // The composed report runs like any other.
  Document().SetReportChooser([&](const std::string&) -> std::optional<std::string> { return custom; });
  wxTheApp->CallAfter([] {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* sheet = dynamic_cast<CSelectSectionsSheet*>(window)) {
        sheet->SelectAll(CSelectSectionsModel::kSectionsPage, true);
        sheet->EndModal(wxID_OK);
      }
  });
  Command(ID_REPORT_CREATE);
  const std::vector<std::string> reports = OutputFiles(".rep");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(ReadAll(reports[0]).find("Robert and Maria Sample"), std::string::npos);
  // That run's renderer shows its PDF; Report > Open below must not.
  EXPECT_TRUE(WaitForFile(m_scratch + "/shown.txt", 20));
  fs::remove(m_scratch + "/shown.txt");
  m_messages.Clear();

  const std::string chosen = m_scratch + "/saved.rep";
  std::ofstream(chosen) << "PAGE User\r\nBOXTEXT Saved report\r\nFOOTER 0,0\r\n";
  m_app.SetReportOpenChooser([&](const std::string&) -> std::optional<std::string> { return chosen; });
  Command(ID_REPORT_OPEN);
  EXPECT_TRUE(WaitForFile(m_scratch + "/saved.pdf", 20));
  EXPECT_FALSE(fs::exists(m_scratch + "/shown.txt"));  // no "-I": written only
}

}  // namespace
