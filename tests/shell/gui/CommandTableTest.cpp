// Every command of the menus, toolbars and keys, with the sample client file
// open on its first form: each is either enabled and taken by a handler on
// the frame's route (content view, main view, document, frame, application)
// or disabled, and a disabled command never runs.  Also the commands wired
// to what is built: the cell editor's edit commands, Find Overrides, the
// form tree's itemizations, window titles, the recent-file list, the
// form-tree width, Exit with a Cancel, the manuals and the calculator, and a
// form printed to PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "document/CKelDoc32.h"
#include "platform/CMemorySettings.h"
#include "platform/ExternalPrograms.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "views/CFieldSet.h"
#include "shell/CFormTree.h"
#include "shell/CFormView.h"
#include "shell/CFramedEdit.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/CListBoxView.h"
#include "shell/widgets/IContentPane.h"
#include "shell/CTextPrintout.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using namespace kel::cmd;
using kel::test::AllCommands;

class CommandAppTest : public testing::Test {
 protected:
  void SetUp() override {
    data = kel::test::ScratchFolder("gui_command_data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    folder = kel::test::ScratchFolder("gui_command_files");
    sample = folder + "/Sample.kel";
    std::filesystem::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), sample,
                               std::filesystem::copy_options::overwrite_existing);
    app.UseSettings(&settings);
    app.UseMessages(&messages);
    app.SetQuitHandler([this] { ++quits; });
    app.SetProgramStarter([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return 999999999L;  // no such process
    });
  }
  void TearDown() override {
    if (app.HasDocManager())
      for (CKelShellDoc* document : app.GetDocManager().GetDocuments())
        for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
    Flush();
    app.ExitInstance();
    unsetenv("XDG_DATA_HOME");
  }
  void Flush() {
    for (int i = 0; i < 5; ++i) {
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
    }
  }
  bool Start(std::vector<std::string> files) {
    std::vector<std::string> args = {"--program-dir", kel::test::ProgramPath("")};
    args.insert(args.end(), files.begin(), files.end());
    bool ok = app.InitInstance(args);
    Flush();
    return ok;
  }
  CKelMainFrame* Frame(std::size_t document, std::size_t frame = 0) {
    return dynamic_cast<CKelMainFrame*>(app.GetDocManager().GetDocuments().at(document)->GetFrames().at(frame));
  }
  CFormView* Form(CKelMainFrame* frame) { return dynamic_cast<CFormView*>(frame->GetContentView()); }
  // Sends a command as a menu does; true when some handler took it.
  bool Command(CKelMainFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, WxId(id));
    event.SetEventObject(frame);
    bool handled = frame->ProcessWindowEvent(event);
    Flush();
    return handled;
  }

  kel::test::KeepCurrentApp keepCurrentApp;
  std::string data, folder, sample;
  CMemorySettings settings;
  CScriptedMessages messages;
  CTvqQuvApp app;
  int quits = 0;
  std::vector<std::vector<std::string>> started;
};

// With the sample file on its first form and no field open.
const std::set<int> kEnabledOnAForm = {
    ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
    ID_FILE_PRINT_SETUP, ID_FILE_SEND_MAIL, ID_FILE_MRU_FILE1, ID_APP_EXIT, ID_NAV_NEXT_FORM, ID_TOOLS_CALCULATOR,
    ID_TOOLS_FIND_OVERRIDES, ID_TOOLS_MONTE_CARLO, ID_TOOLS_PROTECT, ID_OPTIONS_FILE_SAVE, ID_WINDOW_NEW,
    ID_HELP_USERS_MANUAL, ID_HELP_RELEASE_NOTES, ID_HELP_QUESTIONNAIRE, ID_APP_ABOUT, ID_DEBUG_MENU,
    ID_DEBUG_CALCULATE_ALL, ID_VIEW_ZOOM, ID_TOOLS_EXPERT_ADVICE, ID_FILE_IMPORT, ID_TOOLS_INVESTMENT_PRICES, ID_HELP_SEND_FILE,
    ID_OPTIONS_FILE_IMPORT, ID_TOOLS_TEXT_LIBRARY, ID_REPORT_CREATE, ID_REPORT_OPEN, ID_REPORT_CUSTOMIZE,
    ID_HELP_CURRENT_FIELD, ID_DEBUG_EXAMINE_DATA, ID_DEBUG_VERIFY_HELP, ID_CONTEXT_HELP, ID_HELP_FINDER,
};

TEST_F(CommandAppTest, EveryCommandIsHandledOrDisabled) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  frame->GetDocument()->SetMailStarter([](const std::vector<std::string>&) { return true; });
  ASSERT_NE(Form(frame), nullptr);
  const std::set<int> all = AllCommands();
  for (int id : kEnabledOnAForm) EXPECT_TRUE(all.contains(id)) << id;
  for (int id : all) {
    SCOPED_TRACE(id);
    const bool enabled = frame->IsCommandEnabled(id);
    EXPECT_EQ(enabled, kEnabledOnAForm.contains(id));
    // An enabled command reaches a handler; a probe asks without running it.
    wxCommandEvent probe = kel::MakeCommandProbe(id);
    probe.SetEventObject(frame);
    if (enabled) {
      EXPECT_TRUE(frame->ProcessWindowEvent(probe));
    }
  }
  // A disabled command is swallowed: Back has no history to go to.
  EXPECT_TRUE(Command(frame, ID_NAV_BACK));
  EXPECT_EQ(frame->GetCurrentViewContext(), "Data Entry\\F_GLOBAL");
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CommandAppTest, EditCommandsReachTheOpenCellEditorWhoseTextIsSelected) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  CFormView* form = Form(frame);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(frame->IsCommandEnabled(ID_EDIT_COPY));
  ASSERT_TRUE(form->GoToFieldByName("CLIENT_FIRST_NAME"));
  Flush();
  CFramedEdit* cell = form->GetEditorWindow();
  ASSERT_NE(cell, nullptr);
  // Entering a field selects its whole text, so typing replaces it.
  long from = -1, to = -1;
  cell->Edit().GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, static_cast<long>(cell->Edit().GetValue().length()));
  EXPECT_TRUE(frame->IsCommandEnabled(ID_EDIT_COPY));
  EXPECT_TRUE(frame->IsCommandEnabled(ID_EDIT_CUT));
  EXPECT_FALSE(frame->IsCommandEnabled(ID_EDIT_UNDO));
  // Cut goes to the editor: the text leaves it, and Undo brings it back.
  const wxString before = cell->Edit().GetValue();
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(Command(frame, ID_EDIT_CUT));
  EXPECT_EQ(cell->Edit().GetValue(), "");
  EXPECT_TRUE(frame->IsCommandEnabled(ID_EDIT_UNDO));
  EXPECT_TRUE(Command(frame, ID_EDIT_UNDO));
  EXPECT_EQ(cell->Edit().GetValue(), before);
  // A screenshot of the open editor on a right-aligned field, for people to
  // look at.
  ASSERT_TRUE(form->GoToFieldByName("CLN_BIRTH_DATE"));
  Flush();
  {
    wxScreenDC screen;
    wxRect rect = frame->GetScreenRect();
    wxBitmap shot(rect.width, rect.height);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    shot.SaveFile(kel::test::BinaryPath("quv-field-editor.png"), wxBITMAP_TYPE_PNG);
  }
  ASSERT_TRUE(form->GoToFieldByName("CLIENT_FIRST_NAME"));
  Flush();
  // The first name is neither overridden nor itemized.
  EXPECT_FALSE(frame->IsCommandEnabled(ID_EDIT_CLEAR_OVERRIDE));
  EXPECT_FALSE(frame->IsCommandEnabled(ID_EDIT_ITEMIZE));
}

TEST_F(CommandAppTest, ClearOverrideGivesACalculatedFieldBackToItsFormula) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  CKelDoc32& document = frame->GetDocument()->GetDocument();
  ASSERT_TRUE(document.SetTextByName("CLIENT_AGE", "40"));
  CFormView* form = Form(frame);
  ASSERT_TRUE(form->GoToNextOverride());
  EXPECT_EQ(form->Fields().GetCurrentField()->dataName, "CLIENT_AGE");
  EXPECT_TRUE(frame->IsCommandEnabled(ID_EDIT_CLEAR_OVERRIDE));
  EXPECT_TRUE(Command(frame, ID_EDIT_CLEAR_OVERRIDE));
  EXPECT_FALSE(frame->IsCommandEnabled(ID_EDIT_CLEAR_OVERRIDE));
}

TEST_F(CommandAppTest, FindOverridesListsTheFormsWithOverridesAndOpensThem) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  CKelMainView* view = frame->GetMainView();
  ASSERT_TRUE(frame->GetDocument()->GetDocument().SetTextByName("CLIENT_AGE", "40"));
  EXPECT_TRUE(Command(frame, ID_TOOLS_FIND_OVERRIDES));
  EXPECT_EQ(view->GetAdviceTitle(), "Find Overrides");
  const CAdviceList& list = view->GetAdviceList().GetList();
  bool found = false;
  for (std::size_t i = 0; i < list.GetCount(); ++i)
    if (list.GetReference(i).viewPath == "Data Entry\\F_GLOBAL") found = list.GetLine(i).find(" found") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(CommandAppTest, TheFormTreeListsTheDocumentsItemizations) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  CKelDoc32& document = frame->GetDocument()->GetDocument();
  CFormTree& tree = frame->GetMainView()->GetFormTree();
  ASSERT_GT(document.GetItemizationCount(), 0);
  std::string name;
  document.GetItemizationName(1, name);
  ASSERT_FALSE(name.empty());
  const std::size_t before = tree.GetModel().GetItemizations().size();
  document.GetItemization(1, name);  // creates it: HINT_ITEMIZE_CREATED
  Flush();
  EXPECT_EQ(tree.GetModel().GetItemizations().size(), before + (before == 0 ? 1 : 0));
  EXPECT_TRUE(tree.GetModel().HasPath("Itemizations\\" + name));
  EXPECT_TRUE(tree.FindItem("Itemizations\\" + name).IsOk());
  EXPECT_GT(tree.GetChildrenCount(tree.GetItemizationsNode(), false), 0u);
  // Groups carry the folder image.
  EXPECT_NE(tree.GetImageList(), nullptr);
  document.ReleaseItemization(1);
}

TEST_F(CommandAppTest, TitlesCarryTheWindowNumberAndTheModifiedState) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* first = Frame(0);
  EXPECT_EQ(first->GetTitle(), "Sample.kel - Quv");
  EXPECT_TRUE(Command(first, ID_WINDOW_NEW));
  CKelMainFrame* second = Frame(0, 1);
  first->UpdateFrameTitle();
  second->UpdateFrameTitle();
  EXPECT_EQ(first->GetTitle(), "Sample.kel:1 - Quv");
  EXPECT_EQ(second->GetTitle(), "Sample.kel:2 - Quv");
  first->GetDocument()->SetModifiedFlag(true);
  second->UpdateFrameTitle();
  EXPECT_EQ(second->GetTitle(), "*Sample.kel:2 - Quv");
  first->GetDocument()->SetModifiedFlag(false);
}

TEST_F(CommandAppTest, RecentFilesAreKeptAndOfferedInTheFileMenu) {
  ASSERT_TRUE(Start({sample}));
  EXPECT_EQ(settings.ReadText("Recent File List", "File1"), std::filesystem::absolute(sample).string());
  CKelMainFrame* frame = Frame(0);
  wxMenuBar* bar = frame->GetMenuBar();
  wxMenuItem* item = bar->FindItem(WxId(ID_FILE_MRU_FILE1));
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->GetItemLabelText().Find("Sample.kel"), wxNOT_FOUND);
  // The status bar shows a command's prompt.
  EXPECT_EQ(bar->FindItem(WxId(ID_FILE_SAVE))->GetHelp(), "Save the client file");
}

// The menu shows "1 path" with the number as mnemonic and every '&' of the
// path as it is (it showed "&1 ..." before).
TEST_F(CommandAppTest, RecentFileEntriesShowTheirNumberAndPathAsTheyAre) {
  const std::string odd = folder + "/R&D";
  std::filesystem::create_directories(odd);
  std::filesystem::copy_file(sample, odd + "/Sample.kel", std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(Start({odd + "/Sample.kel"}));
  wxMenuItem* item = Frame(0)->GetMenuBar()->FindItem(WxId(ID_FILE_MRU_FILE1));
  ASSERT_NE(item, nullptr);
  const std::string path = std::filesystem::absolute(odd + "/Sample.kel").string();
  EXPECT_EQ(item->GetItemLabelText().utf8_string(), "1 " + path);
  EXPECT_EQ(item->GetItemLabel().utf8_string(), "&1 " + folder + "/R&&D/Sample.kel");
}

TEST_F(CommandAppTest, DraggingTheTreeSplitterWritesItsWidth) {
  ASSERT_TRUE(Start({}));
  CKelMainFrame* frame = Frame(0);
  auto* splitter = dynamic_cast<wxSplitterWindow*>(frame->GetMainView()->GetFormTree().GetParent());
  ASSERT_NE(splitter, nullptr);
  wxSplitterEvent event(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
  event.SetSashPosition(234);
  splitter->ProcessWindowEvent(event);
  EXPECT_EQ(settings.ReadText("Settings", "FormTreeWidth"), "234");
  EXPECT_EQ(frame->GetFrameSettings().formTreeWidth, 234);
}

TEST_F(CommandAppTest, ExitOffersEverySaveFirstAndACancelStopsIt) {
  ASSERT_TRUE(Start({sample}));
  EXPECT_TRUE(Command(Frame(0), ID_FILE_NEW));
  ASSERT_EQ(app.GetDocManager().GetDocuments().size(), 2u);
  for (CKelShellDoc* document : app.GetDocManager().GetDocuments()) document->SetModifiedFlag(true);
  messages.Answer(MsgResult::No);      // the first: not saved
  messages.Answer(MsgResult::Cancel);  // the second: the exit stops
  EXPECT_TRUE(Command(Frame(0), ID_APP_EXIT));
  EXPECT_EQ(messages.Texts().size(), 2u);
  EXPECT_EQ(app.GetDocManager().GetDocuments().size(), 2u);
  EXPECT_EQ(app.GetLiveFrameCount(), 2);
  EXPECT_EQ(quits, 0);
  // Answering No to both ends the program.
  messages.Answer(MsgResult::No);
  messages.Answer(MsgResult::No);
  EXPECT_TRUE(Command(Frame(0), ID_APP_EXIT));
  Flush();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(app.GetLiveFrameCount(), 0);
}

TEST_F(CommandAppTest, ManualsOpenThroughTheDesktopOrSayWhy) {
  ASSERT_TRUE(Start({}));
  CKelMainFrame* frame = Frame(0);
  const std::string manual = app.GetManualPath(0);
  ASSERT_FALSE(manual.empty());
  EXPECT_TRUE(Command(frame, ID_HELP_USERS_MANUAL));
  if (std::filesystem::exists(manual) && kel::FindProgram("xdg-open")) {
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].back(), manual);
  } else if (std::filesystem::exists(manual)) {
    // No xdg-open on this machine.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to start " + manual + "\nNo application for this file type."});
  } else {
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Failed to start " + manual + "\nFile not found.");
  }
  // A manual that is not there.
  messages.Clear();
  app.ShellOpenFile(folder + "/Nothing.pdf");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to start " + folder + "/Nothing.pdf\nFile not found."});
}

// A graphics context made over a cairo surface cannot tell its size, and a
// DC without a size clips everything away: the page size is given to it.
struct SizedContext : wxGraphicsContext {
  static void SetSize(wxGraphicsContext& context, wxDouble width, wxDouble height) {
    context.*(&SizedContext::m_width) = width;
    context.*(&SizedContext::m_height) = height;
  }
};

// A form printed through its printout onto a PDF page (cairo's PDF surface
// stands in for the print dialog's "Print to File"), read back as text.
TEST_F(CommandAppTest, AFormPrintsToPdf) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  std::unique_ptr<wxPrintout> printout = frame->CreateContentPrintout();
  ASSERT_NE(printout, nullptr);
  const std::string pdf = folder + "/form.pdf";
  {
    // Letter at 72 points to the inch.
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    {
      wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
      ASSERT_NE(context, nullptr);
      SizedContext::SetSize(*context, 612, 792);
      wxGCDC dc(context);
      printout->SetDC(&dc);
      printout->SetPPIPrinter(72, 72);
      printout->SetPageSizePixels(612, 792);
      printout->SetPaperRectPixels(wxRect(0, 0, 612, 792));
      printout->OnPreparePrinting();
      printout->OnBeginPrinting();
      ASSERT_TRUE(printout->HasPage(1));
      ASSERT_TRUE(printout->OnPrintPage(1));
      printout->OnEndPrinting();
      printout->SetDC(nullptr);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  const std::string text = folder + "/form.txt";
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
  std::ifstream in(text);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("Client and Spouse Information"), std::string::npos) << all;
  EXPECT_NE(all.find("Robert"), std::string::npos) << all;  // a field's value
}

}  // namespace

namespace {

TEST_F(CommandAppTest, TheCalculatorIsTheDesktopsOrTheMessageSaysItFailed) {
  ASSERT_TRUE(Start({}));
  const char* saved = std::getenv("PATH");
  const std::string path = saved ? saved : "";
  // A folder with only a stand-in "xcalc" on PATH.
  const std::string bin = kel::test::ScratchFolder("gui_command_bin");
  std::ofstream(bin + "/xcalc") << "#!/bin/sh\n";
  std::filesystem::permissions(bin + "/xcalc", std::filesystem::perms::owner_all);
  setenv("PATH", bin.c_str(), 1);
  EXPECT_TRUE(Command(Frame(0), ID_TOOLS_CALCULATOR));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], std::vector<std::string>{bin + "/xcalc"});
  // None on PATH: the message with the error code.
  const std::string empty = kel::test::ScratchFolder("gui_command_nobin");
  setenv("PATH", empty.c_str(), 1);
  app.OnCalculator();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed to start gnome-calculator - error 2"});
  // A plain box: OK and no icon.
  EXPECT_EQ(messages.Messages().at(0).icon, MsgIcon::None);
  EXPECT_EQ(messages.Messages().at(0).buttons, MsgButtons::Ok);
}

}  // namespace

namespace {

TEST_F(CommandAppTest, SendAttachesTheClientFileToANewMail) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  std::vector<std::vector<std::string>> mails;
  frame->GetDocument()->SetMailStarter([&mails](const std::vector<std::string>& argv) {
    mails.push_back(argv);
    return true;
  });
  EXPECT_TRUE(frame->IsCommandEnabled(ID_FILE_SEND_MAIL));
  EXPECT_TRUE(Command(frame, ID_FILE_SEND_MAIL));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0], (std::vector<std::string>{"xdg-email", "--attach", sample, "--subject", "Sample.kel"}));
  EXPECT_TRUE(messages.Texts().empty());
}

// The advice list's printout on a memory bitmap standing in for a 100 ppi
// letter page: long lists take several pages, each page prints.
TEST(TextPrintout, PaginatesLongListsAndPrintsEveryPage) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back("Form " + std::to_string(i) + ": 2 overrides found");
  std::unique_ptr<wxPrintout> printout = CreateTextPrintout("Find Overrides", lines);
  wxBitmap bitmap(850, 1100, 24);
  wxMemoryDC dc(bitmap);
  printout->SetDC(&dc);
  printout->SetPPIPrinter(100, 100);
  printout->SetPageSizePixels(850, 1100);
  printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));
  printout->OnPreparePrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(minPage, 1);
  EXPECT_GT(maxPage, 1);
  for (int page = 1; page <= maxPage; ++page) EXPECT_TRUE(printout->OnPrintPage(page)) << page;
  EXPECT_FALSE(printout->HasPage(maxPage + 1));
  // A short list fits one page.
  std::unique_ptr<wxPrintout> small = CreateTextPrintout("Find Overrides", {"No overrides found"});
  small->SetDC(&dc);
  small->SetPPIPrinter(100, 100);
  small->SetPageSizePixels(850, 1100);
  small->OnPreparePrinting();
  small->GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(maxPage, 1);
  dc.SelectObject(wxNullBitmap);
}

}  // namespace

namespace {

TEST_F(CommandAppTest, ZoomChangesTheFormsAndIsKept) {
  ASSERT_TRUE(Start({sample}));
  CKelMainFrame* frame = Frame(0);
  std::vector<int> asked;
  frame->SetZoomChooser([&asked](int zoom) -> std::optional<int> {
    asked.push_back(zoom);
    return 75;
  });
  EXPECT_TRUE(Command(frame, ID_VIEW_ZOOM));
  EXPECT_EQ(asked, std::vector<int>{-1});  // a fresh profile fits the width
  EXPECT_EQ(settings.ReadText("Settings", "ZoomScale"), "75");
  EXPECT_EQ(frame->GetZoomScale(), 75);
  EXPECT_EQ(Form(frame)->Geometry().ZoomMode(), 75);
  // Whole page, and Cancel changes nothing.
  frame->SetZoomChooser([](int) -> std::optional<int> { return -2; });
  EXPECT_TRUE(Command(frame, ID_VIEW_ZOOM));
  EXPECT_EQ(Form(frame)->Geometry().ZoomMode(), -2);
  frame->SetZoomChooser([](int) -> std::optional<int> { return std::nullopt; });
  EXPECT_TRUE(Command(frame, ID_VIEW_ZOOM));
  EXPECT_EQ(settings.ReadText("Settings", "ZoomScale"), "-2");
}

}  // namespace
