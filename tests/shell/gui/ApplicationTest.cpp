// The application on the sample program folder under the display server:
// one frame for the untitled document, File > New opens a second frame,
// closing the last frame ends the program, the progress bar and the CALC
// indicator, and the client file: the sample file opened from the command
// line, File > Save and Save As, the Monte Carlo command and the password
// dialogs.  A screenshot of the main window is kept in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gauge.h>
#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "res/QuvMenus.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainFrame.h"
#include "shell/CFormTree.h"
#include "shell/CFormView.h"
#include "shell/CKelMainView.h"
#include "shell/CDialogPassword.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"
#include "tests/support/gui/AppWindowTest.h"

namespace {

using ApplicationTest = kel::test::AppWindowTest;

// The window goes on the screen before its menus, bars and views are built;
// until the event loop has built them no command is on, and a command sent
// the way a key sends it does nothing.
TEST_F(ApplicationTest, TheWindowShowsFirstAndNothingIsOnUntilItsContentsAreBuilt) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath(""), kel::test::ProgramPath("Clients/Sample.kel")}));
  CKelMainFrame* frame = Frame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_EQ(frame->GetMenuBar(), nullptr);
  EXPECT_FALSE(frame->HasContents());
  EXPECT_EQ(frame->GetMainView(), nullptr);
  EXPECT_EQ(frame->GetToolBar(), nullptr);
  for (int id : kel::test::AllCommands()) EXPECT_FALSE(kel::test::CommandEnabled(*frame, id)) << id;
  wxCommandEvent close(wxEVT_MENU, kel::cmd::WxId(kel::cmd::ID_FILE_CLOSE));
  close.SetEventObject(frame);
  frame->ProcessWindowEvent(close);
  ASSERT_EQ(m_app.GetDocManager().GetDocuments().size(), 1u);

  Flush();
  ASSERT_EQ(Frame(0), frame);
  ASSERT_TRUE(frame->HasContents());
  ASSERT_NE(frame->GetMainView(), nullptr);
  EXPECT_NE(frame->GetToolBar(), nullptr);
  ASSERT_NE(frame->GetMenuBar(), nullptr);
  EXPECT_NE(frame->GetMenuBar()->FindItem(kel::cmd::WxId(kel::cmd::ID_FILE_SAVE)), nullptr);
  EXPECT_NE(dynamic_cast<CFormView*>(frame->GetMainView()->GetContentView()), nullptr);
  EXPECT_TRUE(frame->GetMainView()->GetFormTree().GetModel().HasPath("Data Entry\\F_GLOBAL"));
  EXPECT_TRUE(kel::test::CommandEnabled(*frame, kel::cmd::ID_NAV_NEXT_FORM));
  EXPECT_TRUE(kel::test::CommandEnabled(*frame, kel::cmd::ID_FILE_CLOSE));
  // As in a window built before it is shown, the focus is in the form tree.
  EXPECT_EQ(wxWindow::FindFocus(), &frame->GetMainView()->GetFormTree());
}

TEST_F(ApplicationTest, StartsWithOneUntitledFrameAndFileNewOpensASecond) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  EXPECT_TRUE(m_messages.Texts().empty());
  ASSERT_EQ(m_app.GetDocManager().GetDocuments().size(), 1u);
  CKelMainFrame* first = Frame(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(first->GetTitle(), "Quv1 - Quv");
  EXPECT_EQ(first->GetCurrentViewContext(), "Data Entry\\F_GLOBAL");
  // The form tree lists the sample groups from the base module.
  const CFormTreeModel& tree = first->GetMainView()->GetFormTree().GetModel();
  ASSERT_FALSE(tree.GetGroups().empty());
  EXPECT_TRUE(tree.HasPath("Data Entry\\F_GLOBAL"));
  // The first form is shown by a real form view, not the placeholder.
  EXPECT_NE(dynamic_cast<CFormView*>(first->GetMainView()->GetContentView()), nullptr);
  // Navigating to another form and back through the frame's history.
  ASSERT_TRUE(first->Navigate("Data Entry\\F_FAMILY"));
  EXPECT_EQ(first->GetCurrentViewContext(), "Data Entry\\F_FAMILY");
  EXPECT_TRUE(first->GetNavigator().Back());
  EXPECT_EQ(first->GetCurrentViewContext(), "Data Entry\\F_GLOBAL");
  EXPECT_TRUE(first->GetNavigator().Forward());
  EXPECT_EQ(first->GetCurrentViewContext(), "Data Entry\\F_FAMILY");
  EXPECT_TRUE(first->GetNavigator().Back());
  EXPECT_EQ(first->GetDocument()->GetDocument().GetDataSetCount(), 1);
  EXPECT_TRUE(first->IsStartupFrame());
  EXPECT_EQ(first->GetStatusBar()->GetFieldsCount(), CKelMainFrame::PANE_COUNT);

  // A screenshot of the main window for people to look at.
  kel::test::SaveScreenshot(*first, "quv-main-window.png");

  Command(first, kel::cmd::ID_FILE_NEW);
  ASSERT_EQ(m_app.GetDocManager().GetDocuments().size(), 2u);
  CKelMainFrame* second = Frame(1);
  EXPECT_EQ(second->GetTitle(), "Quv2 - Quv");
  EXPECT_NE(second, first);
  EXPECT_EQ(m_app.GetLiveFrameCount(), 2);

  second->Close();
  Flush();
  EXPECT_EQ(m_app.GetDocManager().GetDocuments().size(), 1u);
  EXPECT_EQ(m_quits, 0);
  Frame(0)->Close();
  Flush();
  EXPECT_EQ(m_app.GetDocManager().GetDocuments().size(), 0u);
  EXPECT_EQ(m_quits, 1);
  EXPECT_EQ(m_app.GetLiveFrameCount(), 0);
  // The last frame wrote the placement.
  EXPECT_TRUE(m_settings.ReadInt("Settings", "right").has_value());
}

TEST_F(ApplicationTest, MissingProgramFolderEndsStartUpWithoutAWindow) {
  std::string empty = kel::test::ScratchFolder("gui_empty_program");
  EXPECT_FALSE(m_app.InitInstance({"--program-dir", empty}));
  EXPECT_EQ(m_messages.Texts().size(), 6u);
  EXPECT_EQ(m_messages.Texts().front(), "Cannot load " + empty + "/QUVFRM1.DLL");
  EXPECT_EQ(m_app.GetLiveFrameCount(), 0);
}

TEST_F(ApplicationTest, ProgressBarShowsStepsAndGoes) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  CKelMainFrame* frame = Frame(0);
  frame->ShowProgress("Auto saving");
  ASSERT_NE(frame->GetProgressControl(), nullptr);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Auto saving");
  frame->ShowProgress("Another text");  // the first text stays
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Auto saving");
  frame->StepProgress(33);
  EXPECT_EQ(frame->GetProgressControl()->GetValue(), 40);
  frame->StepProgress(66);
  EXPECT_EQ(frame->GetProgressControl()->GetValue(), 70);
  frame->StepProgress(100);
  EXPECT_EQ(frame->GetProgressControl()->GetValue(), 100);
  EXPECT_TRUE(frame->GetProgressControl()->IsShown());
  frame->ShowProgress(nullptr);
  EXPECT_EQ(frame->GetProgressControl(), nullptr);
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "For Help, press F1");
}

TEST_F(ApplicationTest, CalcIndicatorIsLitWhileWorkIsPending) {
  ASSERT_TRUE(m_app.InitInstance({"--program-dir", kel::test::ProgramPath("")}));
  Flush();
  CKelMainFrame* frame = Frame(0);
  CKelShellDoc* document = frame->GetDocument();
  // Start from the first idle pass, as after any input: otherwise how far
  // the start-up passes got (time-sliced work) decides whether this pass
  // already does all the work.
  m_app.KickIdle();
  m_app.GetIdle().AddIdleDocument(document);
  m_app.RunIdlePass();
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(CKelMainFrame::PANE_CALC), "CALC");
  // However slow the machine: each pass is a time slice, so the number of
  // passes the work takes is not fixed.
  for (int i = 0; i < 100000 && m_app.GetIdle().HasIdleWork(); ++i) m_app.RunIdlePass();
  m_app.RunIdlePass();
  EXPECT_FALSE(m_app.GetIdle().HasIdleWork());
  EXPECT_EQ(frame->GetStatusBar()->GetStatusText(CKelMainFrame::PANE_CALC), "");
}


// --- the client file --------------------------------------------------------------

// The sample client file copied into a scratch folder, so saving it changes
// nothing of the program folder.
class ClientFileAppTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    m_folder = kel::test::ScratchFolder("gui_client_files");
    m_sample = m_folder + "/Sample.kel";
    std::filesystem::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), m_sample,
                               std::filesystem::copy_options::overwrite_existing);
  }
  static std::string Text(CKelShellDoc& document, const char* name) {
    std::string text;
    document.GetDocument().GetStringByName(name, text);
    return text;
  }
  std::string m_folder;
  std::string m_sample;
};

TEST_F(ClientFileAppTest, TheCommandLineOpensTheSampleFile) {
  ASSERT_TRUE(Start({m_sample}));
  EXPECT_TRUE(m_messages.Texts().empty());
  ASSERT_EQ(m_app.GetDocManager().GetDocuments().size(), 1u);
  CKelMainFrame* frame = Frame(0);
  EXPECT_EQ(m_app.GetLiveFrameCount(), 1);
  EXPECT_EQ(frame->GetTitle(), "Sample.kel - Quv");
  EXPECT_EQ(frame->GetDocument()->GetPathName(), m_sample);
  EXPECT_EQ(Text(*frame->GetDocument(), "CLIENT_FIRST_NAME"), "Robert");
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

// The icons are loaded from the event loop once the frame is shown: after
// it has run, every tool of the main toolbar and every image of the form
// tree is the theme's icon, none the clear image that held its place.
TEST_F(ClientFileAppTest, ToolbarAndFormTreeIconsArriveOnceTheFrameIsShown) {
  ASSERT_TRUE(Start({m_sample}));
  CKelMainFrame* frame = Frame(0);
  auto drawn = [](const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) return false;
    if (!image.HasAlpha()) return true;
    const unsigned char* alpha = image.GetAlpha();
    return std::any_of(alpha, alpha + image.GetWidth() * image.GetHeight(), [](unsigned char a) { return a != 0; });
  };
  wxToolBar* bar = frame->GetToolBar();
  ASSERT_NE(bar, nullptr);
  for (const auto& button : kel::res::GetMainToolbar()) {
    if (button.id == 0) continue;
    const wxToolBarToolBase* tool = bar->FindById(kel::cmd::WxId(button.id));
    ASSERT_NE(tool, nullptr) << button.label;
    EXPECT_TRUE(drawn(tool->GetNormalBitmap())) << button.label;
  }
  wxImageList* images = frame->GetMainView()->GetFormTree().GetImageList();
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->GetImageCount(), 3);
  for (int i = 0; i < images->GetImageCount(); ++i) EXPECT_TRUE(drawn(images->GetBitmap(i))) << "tree image " << i;
}

TEST_F(ClientFileAppTest, AFileThatCannotBeOpenedEndsStartUp) {
  EXPECT_FALSE(Start({m_folder + "/Missing.kel"}));
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_EQ(m_messages.Texts()[0].rfind("Failed to open document.", 0), 0u);
  EXPECT_NE(m_messages.Texts()[0].find(m_folder + "/Missing.kel"), std::string::npos) << m_messages.Texts()[0];
  EXPECT_EQ(m_app.GetLiveFrameCount(), 0);
}

TEST_F(ClientFileAppTest, FileSaveWritesTheChangeThatReopeningReads) {
  ASSERT_TRUE(Start({m_sample}));
  CKelMainFrame* frame = Frame(0);
  CKelShellDoc* document = frame->GetDocument();
  ASSERT_TRUE(document->GetDocument().SetTextByName("CLIENT_FIRST_NAME", "Roberta"));
  ASSERT_TRUE(document->IsModified());
  Command(frame, kel::cmd::ID_FILE_SAVE);
  EXPECT_TRUE(m_messages.Texts().empty());
  EXPECT_FALSE(document->IsModified());

  // Opened again here: the open document comes forward, the file is not
  // read a second time into a document that would save over this one.
  EXPECT_EQ(m_app.GetDocManager().OpenDocumentFile(m_sample), document);
  EXPECT_EQ(m_app.GetLiveFrameCount(), 1);

  // Read by a fresh document (as another copy of the program would, so
  // read-only while this one holds the file).
  std::unique_ptr<CKelShellDoc> fresh = m_app.CreateDocument();
  ASSERT_TRUE(fresh->OnOpenDocument(m_sample));
  EXPECT_EQ(Text(*fresh, "CLIENT_FIRST_NAME"), "Roberta");
  EXPECT_EQ(fresh->GetPathName(), "");
  ASSERT_EQ(m_messages.Texts().size(), 1u);
  EXPECT_NE(m_messages.Texts()[0].find("is open in another copy of the program"), std::string::npos);
}

TEST_F(ClientFileAppTest, SaveAsAddsTheExtensionAndRetitlesTheFrame) {
  ASSERT_TRUE(Start({}));
  CKelMainFrame* frame = Frame(0);
  CKelShellDoc* document = frame->GetDocument();
  document->GetDocument().SetTextByName("CLIENT_FIRST_NAME", "Ann");
  std::vector<std::string> folders;
  std::optional<std::string> answer = m_folder + "/Plan";
  document->SetSaveAsChooser([&](const std::string& folder) {
    folders.push_back(folder);
    return answer;
  });
  // File > Save of an untitled document asks for the path.
  Command(frame, kel::cmd::ID_FILE_SAVE);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_FALSE(folders[0].empty());
  EXPECT_TRUE(std::filesystem::exists(m_folder + "/Plan.kel"));
  EXPECT_EQ(document->GetPathName(), m_folder + "/Plan.kel");
  frame->UpdateFrameTitle();
  EXPECT_EQ(frame->GetTitle(), "Plan.kel - Quv");
  EXPECT_FALSE(document->IsModified());

  // Cancel leaves the document where it is.
  answer = std::nullopt;
  document->SetModifiedFlag(true);
  Command(frame, kel::cmd::ID_FILE_SAVE_AS);
  EXPECT_EQ(folders.size(), 2u);
  EXPECT_EQ(document->GetPathName(), m_folder + "/Plan.kel");
  EXPECT_TRUE(document->IsModified());
  CKelShellDoc* reopened = m_app.GetDocManager().OpenDocumentFile(m_folder + "/Plan.kel");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Text(*reopened, "CLIENT_FIRST_NAME"), "Ann");
}

TEST_F(ClientFileAppTest, AutosaveWritesAModifiedTitledDocument) {
  ASSERT_TRUE(Start({m_sample}));
  CKelShellDoc* document = Frame(0)->GetDocument();
  document->GetDocument().SetTextByName("CLIENT_FIRST_NAME", "Bob");
  document->SaveIfModified();
  EXPECT_FALSE(document->IsModified());
  CTvqQuvDoc back(&m_messages, document);
  ASSERT_TRUE(back.OnOpenDocument(m_sample));
  std::string name;
  back.GetStringByName("CLIENT_FIRST_NAME", name);
  EXPECT_EQ(name, "Bob");
}

TEST_F(ClientFileAppTest, MonteCarloCommandFillsTheResultsAndTheFramesShowProgress) {
  ASSERT_TRUE(Start({m_sample}));
  CKelMainFrame* frame = Frame(0);
  CKelShellDoc* document = frame->GetDocument();
  // The file holds no results: the idle work after opening runs the
  // analysis once the views are calculated, without modifying the document.
  double rate = MISSING_VALUE;
  for (int i = 0; i < 50 && m_app.GetIdle().HasIdleWork(); ++i) m_app.RunIdlePass();
  document->GetDocument().GetNumberByName("MC_SUCCESS_RATE[0]", rate);
  EXPECT_FALSE(IsMissing(rate));
  EXPECT_FALSE(document->IsModified());
  const double opened = rate;
  Command(frame, kel::cmd::ID_TOOLS_MONTE_CARLO);
  document->GetDocument().GetNumberByName("MC_SUCCESS_RATE[0]", rate);
  EXPECT_EQ(rate, opened) << "the same plan gives the same results";
  EXPECT_GE(rate, 0);
  EXPECT_LE(rate, 1);
  EXPECT_EQ(frame->GetProgressControl(), nullptr);  // gone when the analysis ends

  // The document's progress reaches every frame of the document.
  Command(frame, kel::cmd::ID_WINDOW_NEW);
  ASSERT_EQ(document->GetFrames().size(), 2u);
  document->ShowProgress("Generating Monte Carlo results");
  document->StepProgress(40);
  for (IDocFrame* each : document->GetFrames()) {
    auto* shown = dynamic_cast<CKelMainFrame*>(each);
    ASSERT_NE(shown->GetProgressControl(), nullptr);
    EXPECT_EQ(shown->GetProgressControl()->GetValue(), 40);
  }
  document->ShowProgress(nullptr);
  EXPECT_EQ(frame->GetProgressControl(), nullptr);
}

// The password dialogs' OK: enabled only by the texts the rules accept.
TEST_F(ClientFileAppTest, PasswordDialogsEnableOkOnlyForAcceptedTexts) {
  ASSERT_TRUE(Start({}));
  struct NewCase {
    const char* password;
    const char* confirm;
    bool ok;
  } newCases[] = {{"", "", false}, {"abc", "", false}, {"abc", "abd", false}, {"abc", "ABC", false}, {"abc", "abc", true}};
  CDialogProtectDocument protect(Frame(0));
  EXPECT_EQ(protect.GetTitle(), "Protect Document");
  EXPECT_FALSE(protect.GetOkButton()->IsEnabled());
  EXPECT_TRUE(protect.GetPasswordEdit()->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(protect.GetConfirmEdit()->HasFlag(wxTE_PASSWORD));
  for (const NewCase& c : newCases) {
    SCOPED_TRACE(std::string(c.password) + "/" + c.confirm);
    protect.GetPasswordEdit()->SetValue(c.password);
    protect.GetConfirmEdit()->SetValue(c.confirm);
    EXPECT_EQ(protect.GetOkButton()->IsEnabled(), c.ok);
  }
  EXPECT_EQ(protect.GetPassword(), "abc");
  protect.GetPasswordEdit()->SetValue(wxString::FromUTF8("\xE2\x82\xAC 5 caf\xC3\xA9"));  // beyond Latin-1
  EXPECT_EQ(protect.GetPassword(), "\x80 5 caf\xE9");

  for (bool entering : {false, true}) {
    CDialogUnprotectDocument unprotect(Frame(0), "S\xE9same", entering);  // cp1252 e-acute
    EXPECT_EQ(unprotect.GetTitle(), entering ? "Enter Password" : "Unprotect Document");
    EXPECT_TRUE(unprotect.GetPasswordEdit()->HasFlag(wxTE_PASSWORD));
    EXPECT_FALSE(unprotect.GetOkButton()->IsEnabled());
    unprotect.GetPasswordEdit()->SetValue(wxString::FromUTF8("s\xC3\xA9same"));  // another case
    EXPECT_FALSE(unprotect.GetOkButton()->IsEnabled());
    EXPECT_FALSE(unprotect.IsConfirmed());
    unprotect.GetPasswordEdit()->SetValue(wxString::FromUTF8("S\xC3\xA9same"));
    EXPECT_TRUE(unprotect.GetOkButton()->IsEnabled());
    EXPECT_TRUE(unprotect.IsConfirmed());
  }
}

}  // namespace
