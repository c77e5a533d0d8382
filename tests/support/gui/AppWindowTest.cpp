#include "tests/support/gui/AppWindowTest.h"

#include <cstdlib>
#include <filesystem>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "res/QuvCommandIds.h"
#include "res/QuvMenus.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"

namespace kel::test {

namespace {

void FailTestOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg) {
  // A failure outside any test (start-up, a late CallAfter) still fails the run.
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
      << msg.utf8_str().data();
}

std::string ScratchName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string("gui_") + test->test_suite_name() : std::string("gui_app");
}

}  // namespace

KeepCurrentApp::~KeepCurrentApp() {
  wxApp::SetInstance(saved);
  // DoIdle forgets a source id that GTK no longer has; the next wake-up
  // installs a new one.
  if (auto* app = dynamic_cast<wxApp*>(saved))
    for (int round = 0; round < 10 && app->DoIdle(); ++round) {
    }
}

void FailTestsOnWxAssert() { wxSetAssertHandler(FailTestOnAssert); }

void FlushEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

void SendCommand(wxWindow& target, int id) {
  wxCommandEvent event(wxEVT_MENU, kel::cmd::WxId(id));
  event.SetEventObject(&target);
  target.ProcessWindowEvent(event);
  FlushEvents();
}

std::set<int> AllCommands() {
  std::set<int> ids;
  for (int menu : {kel::res::IDR_MENU_DEFAULT, kel::res::IDR_MENU_DATASHEET, kel::res::IDR_MENU_FORM_DEBUG,
                   kel::res::IDR_MENU_DATASHEET_DEBUG, kel::res::IDR_MENU_NOTE, kel::res::IDR_MENU_NOTE_DEBUG})
    for (const auto& item : kel::res::GetMenu(menu))
      if (item.kind == kel::res::MenuKind::Command || item.kind == kel::res::MenuKind::RecentFiles) ids.insert(item.id);
  for (const auto& button : kel::res::GetMainToolbar())
    if (button.id) ids.insert(button.id);
  for (const auto& button : kel::res::GetNavigationToolbar()) ids.insert(button.id);
  for (const auto& accelerator : kel::res::GetAccelerators()) ids.insert(accelerator.id);
  return ids;
}

bool CommandEnabled(wxWindow& target, int id) {
  wxUpdateUIEvent event(kel::cmd::WxId(id));
  event.SetEventObject(&target);
  target.ProcessWindowEvent(event);
  return event.GetEnabled();
}

void SettleDrawing(int milliseconds) {
  // GTK lays out and draws on its frame clock, not at once.
  const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
  while (wxGetLocalTimeMillis() < end) {
    FlushEvents(1);
    wxMilliSleep(10);
  }
}

wxImage CaptureScreen(const wxRect& rect) {
  SettleDrawing();
  // The X server's own picture (xwd, converted by imagemagick): what GTK
  // has drawn so far, where a screen DC of the toolkit may hand back older
  // contents.
  const std::string file = BinaryPath("test-scratch/screen-capture.png");
  const std::string command = "timeout 10 sh -c \"xwd -root -silent | convert xwd:- -crop " +
                              std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                              std::to_string(rect.x) + "+" + std::to_string(rect.y) + " +repage '" + file +
                              "'\" 2>/dev/null";
  if (std::system(command.c_str()) == 0 && std::filesystem::exists(file)) {
    wxBitmap picture(file, wxBITMAP_TYPE_PNG);  // read by GTK's pixbuf loader
    std::filesystem::remove(file);
    if (picture.IsOk()) return picture.ConvertToImage();
  }
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  return shot.ConvertToImage();
}

void SaveScreenshot(wxWindow& window, const std::string& fileName) {
  wxBitmap(CaptureScreen(window.GetScreenRect())).SaveFile(BinaryPath(fileName), wxBITMAP_TYPE_PNG);
}

void AppWindowTest::SetUp() {
  setenv("XDG_DATA_HOME", ScratchFolder(ScratchName() + "_data").c_str(), 1);
  m_app.UseSettings(&m_settings);
  m_app.UseMessages(&m_messages);
  m_app.SetQuitHandler([this] { ++m_quits; });
}

void AppWindowTest::TearDown() {
  if (m_app.HasDocManager())
    for (CKelShellDoc* document : m_app.GetDocManager().GetDocuments())
      for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
  Flush();
  m_app.ExitInstance();
  unsetenv("XDG_DATA_HOME");
}

bool AppWindowTest::Start(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--program-dir", ProgramPath("")};
  all.insert(all.end(), args.begin(), args.end());
  const bool started = m_app.InitInstance(all);
  Flush();
  return started;
}

std::string AppWindowTest::CopySample(const std::string& folderName) {
  const std::string copy = ScratchFolder(folderName) + "/Sample.kel";
  std::filesystem::copy_file(ProgramPath("Clients/Sample.kel"), copy,
                             std::filesystem::copy_options::overwrite_existing);
  return copy;
}

CKelMainFrame* AppWindowTest::Frame(std::size_t documentIndex) {
  auto documents = m_app.GetDocManager().GetDocuments();
  return dynamic_cast<CKelMainFrame*>(documents.at(documentIndex)->GetFrames().at(0));
}

CKelDoc32& AppWindowTest::Document(std::size_t documentIndex) {
  return m_app.GetDocManager().GetDocuments().at(documentIndex)->GetDocument();
}

void AppWindowTest::Command(CKelMainFrame* frame, int id) { SendCommand(*frame, id); }

bool AppWindowTest::Enabled(CKelMainFrame* frame, int id) { return CommandEnabled(*frame, id); }

}  // namespace kel::test
