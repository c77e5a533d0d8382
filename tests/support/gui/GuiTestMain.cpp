// Entry point of the window-level tests: starts wxWidgets once (it needs a
// display: the tests run under Xvfb), runs every test, shuts wxWidgets down.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/support/gui/AppWindowTest.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing or filtering tests must work without a display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // A failed wx assertion fails the test instead of opening a modal dialog
  // that would hang an unattended run.
  kel::test::FailTestsOnWxAssert();
  wxApp::SetInstance(new wxApp());  // wxWidgets owns and deletes the instance
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 2;
  wxTheApp->CallOnInit();
  // Logged errors go to the test's output: a log dialog would wait for a
  // click that never comes.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
