// The common ground of the window tests: a wx assertion fails the running
// test instead of opening a dialog, a few event helpers, and the program's
// application over the sample program folder with settings and messages in
// memory (the real message boxes only where a test asks for them).
#pragma once
#include <gtest/gtest.h>

#include <wx/app.h>

#include <set>
#include <string>
#include <vector>

#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "shell/CKelApp32.h"

class CKelDoc32;
class CKelMainFrame;
class wxImage;
class wxRect;
class wxWindow;

namespace kel::test {

// Makes every failed wx assertion (wxASSERT, wxCHECK, wxFAIL) a failure of
// the running test; the test program installs it before any test runs.
void FailTestsOnWxAssert();

// Idle and pending events of the whole program, a few rounds.
void FlushEvents(int rounds = 5);
// A menu command as the menu sends it: to the window's event handlers.
void SendCommand(wxWindow& target, int id);
// Every command number of the menus, toolbars and accelerators.
std::set<int> AllCommands();
// Whether the window's update-UI handlers enable the command.
bool CommandEnabled(wxWindow& target, int id);
// Lets the display server lay out and draw what changed, a short while.
void SettleDrawing(int milliseconds = 200);
// What the screen shows in a rectangle (screen coordinates), once drawn.
wxImage CaptureScreen(const wxRect& rect);
// Saves a picture of the window as shown on screen into the build tree.
void SaveScreenshot(wxWindow& window, const std::string& fileName);

// Constructing an application object makes it the framework's current one;
// the test program's own is put back when the test's is gone.  While the
// test's was current, it ran (and removed) the idle source the program's had
// installed, which would then never install one again: pending calls
// (CallAfter) would wait for ever.  Its idle state is settled here.
struct KeepCurrentApp {
  wxAppConsole* saved = wxApp::GetInstance();
  ~KeepCurrentApp();
};

class AppWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // InitInstance on the sample program folder, then the given arguments.
  bool Start(const std::vector<std::string>& args = {});
  // A copy of the sample client file in a scratch folder of this test.
  std::string CopySample(const std::string& folderName);
  void Flush(int rounds = 5) { FlushEvents(rounds); }
  CKelMainFrame* Frame(std::size_t documentIndex = 0);
  CKelDoc32& Document(std::size_t documentIndex = 0);
  void Command(CKelMainFrame* frame, int id);
  bool Enabled(CKelMainFrame* frame, int id);

  KeepCurrentApp m_keepCurrentApp;
  CMemorySettings m_settings;
  CScriptedMessages m_messages;
  CTvqQuvApp m_app;
  int m_quits = 0;
};

}  // namespace kel::test
