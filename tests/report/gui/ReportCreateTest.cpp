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
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include "document/CKelDocDispatch.h"
#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "report/CReportGenerator.h"
#include "report/CReportRunner.h"
#include "report/CReportTempFolder.h"
#include "report/gui/CNewCustomizeReportDlg.h"
#include "report/gui/CSelectSectionsSheet.h"
#include "res/QuvCommandIds.h"
#include "shell/CFrameUserViews.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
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

// Lets the toolkit work for a while: events the display server delivers
// late (simulated clicks) are handled.
void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The screen point of a list item, found by the list's own hit test: the
// middle of the rows it reports for that index.
std::optional<wxPoint> ItemPoint(wxListBox* list, int index) {
  int first = -1, last = -1;
  for (int y = 0; y < list->GetClientSize().y; ++y)
    if (list->HitTest(wxPoint(8, y)) == index) {
      if (first < 0) first = y;
      last = y;
    }
  if (first < 0) return std::nullopt;
  return list->ClientToScreen(wxPoint(8, (first + last) / 2));
}

void Click(const wxPoint& at) {
  wxUIActionSimulator simulator;
  simulator.MouseMove(at);
  Pump(50);
  simulator.MouseClick();
  Pump(150);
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

// The program's own scripts (expert advice) reach the reports through the
// main view's Document: the result is the page-description file.
TEST_F(ReportCreateTest, TheWindowsScriptsGenerateReports) {
  CKelDocDispatch* dispatch = Frame()->GetMainView()->GetDispatch();
  ASSERT_NE(dispatch, nullptr);
  std::vector<CKelVariant> args{CKelVariant::Text("PlanSummary.win")};
  const CKelVariant path = dispatch->Invoke("GenerateReport", args);
  ASSERT_TRUE(path.Is(CKelVariant::Type::Text)) << (m_messages.Texts().empty() ? "" : m_messages.Texts()[0]);
  EXPECT_NE(ReadAll(path.text).find("Robert and Maria Sample"), std::string::npos);
  std::vector<CKelVariant> none{CKelVariant::Text("PlanSummary.win"), CKelVariant::Text("No such section")};
  EXPECT_TRUE(dispatch->Invoke("GenerateReportSections", none).Is(CKelVariant::Type::Empty));
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_EQ(m_messages.Texts()[0], "No section named No such section in the report PlanSummary.win.");
}

// The user's road: the sheet opens on its Sections page with every section
// listed and visible, two sections are ticked with the mouse, OK is
// clicked, and the PDF the renderer writes holds those two sections only.
TEST_F(ReportCreateTest, TheSectionsTickedWithTheMouseAreThePdfsSections) {
  Document().SetReportChooser([&](const std::string& folder) -> std::optional<std::string> {
    return folder + "PlanSummary.win";
  });
  bool clicked = false;
  std::vector<std::string> listed, ticked, tabs;
  wxTheApp->CallAfter([&] {
    CSelectSectionsSheet* sheet = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* found = dynamic_cast<CSelectSectionsSheet*>(window)) sheet = found;
    if (sheet == nullptr) return ADD_FAILURE() << "no selection sheet";
    wxListBox* sections = sheet->GetList(CSelectSectionsModel::kSectionsPage);
    for (int i = 0; i < 100 && !sections->IsShownOnScreen(); ++i) Pump(20);
    Pump(200);
    // What the user sees: the Sections page is the notebook's shown page,
    // its list is on the screen and holds every section.
    EXPECT_TRUE(sections->IsShownOnScreen());
    EXPECT_GT(sections->GetClientSize().y, 40);
    ASSERT_EQ(sheet->GetNotebook()->GetPageCount(), 1u);
    EXPECT_TRUE(sheet->GetNotebook()->GetPage(0)->IsShownOnScreen());
    for (unsigned i = 0; i < sections->GetCount(); ++i) listed.push_back(std::string(sections->GetString(i).utf8_str()));
    const std::optional<wxPoint> household = ItemPoint(sections, sections->FindString("Household"));
    const std::optional<wxPoint> netWorth = ItemPoint(sections, sections->FindString("Net Worth"));
    const std::optional<wxPoint> estate = ItemPoint(sections, sections->FindString("Estate"));
    auto* ok = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_OK, sheet));
    if (!household || !netWorth || !estate || ok == nullptr) {
      ADD_FAILURE() << "the sections cannot be reached on the screen";
      return sheet->EndModal(wxID_CANCEL);
    }
    // A click ticks one section and leaves the others; a second click unticks.
    Click(*household);
    Click(*estate);
    Click(*netWorth);
    Click(*estate);
    // A section with a table brings its page; the page shows its list.
    const std::optional<wxPoint> investments = ItemPoint(sections, sections->FindString("Investments"));
    if (investments) {
      Click(*investments);
      wxNotebook* notebook = sheet->GetNotebook();
      const int page = notebook->FindPage(sheet->GetList(CSelectSectionsModel::kInvestmentsPage)->GetParent());
      EXPECT_NE(page, wxNOT_FOUND);
      if (page != wxNOT_FOUND) {
        notebook->SetSelection(static_cast<size_t>(page));
        Pump(200);
        wxListBox* columns = sheet->GetList(CSelectSectionsModel::kInvestmentsPage);
        EXPECT_TRUE(columns->IsShownOnScreen());
        EXPECT_GT(columns->GetCount(), 3u);
        notebook->SetSelection(0);
        Pump(200);
      }
      Click(*investments);  // unticked: the page goes again
    }
    wxArrayInt selected;
    sections->GetSelections(selected);
    for (int index : selected) ticked.push_back(std::string(sections->GetString(static_cast<unsigned>(index)).utf8_str()));
    for (std::size_t i = 0; i < sheet->GetNotebook()->GetPageCount(); ++i)
      tabs.push_back(std::string(sheet->GetNotebook()->GetPageText(i).utf8_str()));
    clicked = true;
    Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
    if (sheet->IsModal()) sheet->EndModal(wxID_CANCEL);  // the click did not arrive
  });
  Document().GetDocument().FinishPendingWork();
  Command(ID_REPORT_CREATE);
  ASSERT_TRUE(clicked);
  EXPECT_EQ(listed, (std::vector<std::string>{"Cover Page", "Household", "Net Worth", "Estate", "Retirement",
                                              "Monte Carlo", "Investments", "Insurance", "Recommendations"}));
  EXPECT_EQ(ticked, (std::vector<std::string>{"Household", "Net Worth"}));
  EXPECT_EQ(tabs, (std::vector<std::string>{"Sections"}));  // neither section prints a table of its own

  const std::vector<std::string> reports = OutputFiles(".rep");
  ASSERT_EQ(reports.size(), 1u) << "OK did not run the report";
  const std::string pdf = reports[0].substr(0, reports[0].size() - 4) + ".pdf";
  ASSERT_TRUE(WaitForFile(m_scratch + "/shown.txt", 20)) << "the renderer did not show its PDF";
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + m_scratch + "/ticked.txt'").c_str()), 0);
  const std::string text = ReadAll(m_scratch + "/ticked.txt");
  for (const char* shown : {"Your Household", "State of residence: WA", "Net Worth", "Net worth"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  for (const char* left : {"Your Financial Plan", "Your Estate", "Retirement", "How Likely", "Current value of investments",
                           "Our Recommendations"})
    EXPECT_EQ(text.find(left), std::string::npos) << left << "\n" << text;
  std::vector<std::string> remembered;
  EXPECT_TRUE(Document().GetDocument().GetReportSections("PlanSummary.win", remembered));
  EXPECT_EQ(remembered, (std::vector<std::string>{"Household", "Net Worth"}));
  EXPECT_TRUE(m_messages.Texts().empty());
}

// INCLUDEUSER in the program: the on-screen report it names is made in a
// frame nobody sees, its sections written as USERTEXT, and the frame goes.
TEST_F(ReportCreateTest, IncludeUserWritesTheOnScreenReportItNames) {
  const std::string script = m_scratch + "/Views.win";
  std::ofstream(script) << "..version QUV2026.0\nPRINT \"PAGE User\\n\"\n"
                           "INCLUDEUSER \"Reports\\F_INVHLD\" BOX 0.75, 1.0, 7.75, 10.0\n";
  CReportRunner runner(Document().GetDocument(), m_messages, m_app.GetReportFiles(), m_app.GetReportOutput());
  CFrameUserViews views(m_app, Document());
  runner.SetUserViewSource(&views);
  CReportGenerator generator(Document().GetDocument(), &m_messages);
  ASSERT_TRUE(runner.PrepareAll(generator, script, TRUE, TRUE));
  const std::optional<std::string> written = runner.Generate(generator, script);
  ASSERT_TRUE(written);
  const std::string text = ReadAll(*written);
  EXPECT_NE(text.find("BOX 0.75, 1.0, 7.75, 10.0\r\nUSERTEXT \\z48 \\arial16 \\b+ Investment Holdings by Account"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("VTSAX"), std::string::npos) << text;
  EXPECT_NE(text.find("All accounts"), std::string::npos) << text;
  Flush();
  EXPECT_EQ(Document().GetFrames().size(), 1u);
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();
}

// Clicks the Cancel of the first progress dialog that is on the screen.  The
// run's dialog handles only its own events while the run goes on, so the
// click is sent from an event filter, as soon as an event shows the dialog.
class CancelProgressDialog : public wxEventFilter {
 public:
  CancelProgressDialog() { wxEvtHandler::AddFilter(this); }
  ~CancelProgressDialog() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent&) override {
    if (clicked) return Event_Skip;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxGenericProgressDialog*>(window);
      wxWindow* cancel = dialog ? wxWindow::FindWindowById(wxID_CANCEL, dialog) : nullptr;
      if (cancel == nullptr || !cancel->IsShownOnScreen()) continue;
      // Once the dialog has been on the screen for a moment, at its place.
      const auto now = std::chrono::steady_clock::now();
      if (!seen) seen = now;
      if (now - *seen < std::chrono::milliseconds(500)) continue;
      clicked = true;
      wxUIActionSimulator simulator;
      simulator.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
      simulator.MouseClick();
    }
    return Event_Skip;
  }
  bool clicked = false;
  std::optional<std::chrono::steady_clock::time_point> seen;
};

// A run that would take half an hour: after two seconds its progress dialog
// offers Cancel; a click on it ends the run, removes its output and starts
// no renderer.
TEST_F(ReportCreateTest, ALongRunIsCancelledFromItsProgressDialog) {
  const std::string script = m_scratch + "/Endless.win";
  std::ofstream(script) << "..version QUV2026.0\nFOR i = 0, 2147483647 DO PRINT i ENDFOR\n";
  Document().SetReportChooser([&](const std::string&) -> std::optional<std::string> { return script; });
  CancelProgressDialog cancel;
  const auto start = std::chrono::steady_clock::now();
  Command(ID_REPORT_CREATE);
  EXPECT_TRUE(cancel.clicked) << "no progress dialog appeared";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_TRUE(OutputFiles(".rep").empty());
  Pump(500);
  EXPECT_FALSE(fs::exists(m_scratch + "/shown.txt"));
  EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts().front();
  EXPECT_FALSE(wxIsBusy());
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
  // That run's renderer shows its PDF, and so does Report > Open below.
  EXPECT_TRUE(WaitForFile(m_scratch + "/shown.txt", 20));
  fs::remove(m_scratch + "/shown.txt");
  m_messages.Clear();

  const std::string chosen = m_scratch + "/saved.rep";
  std::ofstream(chosen) << "PAGE User\r\nBOXTEXT Saved report\r\nFOOTER 0,0\r\n";
  m_app.SetReportOpenChooser([&](const std::string&) -> std::optional<std::string> { return chosen; });
  Command(ID_REPORT_OPEN);
  EXPECT_TRUE(WaitForFile(m_scratch + "/saved.pdf", 20));
  ASSERT_TRUE(WaitForFile(m_scratch + "/shown.txt", 20)) << "Report > Open did not show the report";
  EXPECT_EQ(ReadAll(m_scratch + "/shown.txt"), m_scratch + "/saved.pdf\n");
}

}  // namespace
