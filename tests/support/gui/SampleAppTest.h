// A window-test fixture: the program started on a copy of the sample client
// file (settings in memory, scripted message boxes, its data folder in the
// scratch area); after the test every frame is closed and the program ends.
#pragma once
#include <string>
#include <vector>

#include <wx/utils.h>

#include "document/CKelDoc32.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "tests/support/gui/AppWindowTest.h"

namespace kel::test {

class SampleAppTest : public AppWindowTest {
 protected:
  // name: the stem of the test's scratch folder of files.
  explicit SampleAppTest(std::string name) : m_name(std::move(name)) {}

  void SetUp() override {
    AppWindowTest::SetUp();
    m_sample = CopySample(m_name + "_files");
    ASSERT_TRUE(Start({m_sample}));
    Flush();
  }
  // Runs pending events and idle work; a pause before each pass lets the
  // display server's events arrive.
  static void Flush(int passes = 5, int pauseMs = 0) {
    for (int i = 0; i < passes; ++i) {
      if (pauseMs > 0) wxMilliSleep(pauseMs);
      FlushEvents(1);
    }
  }
  wxWindow* Content() { return Frame()->GetMainView()->GetContentView(); }
  CKelHelpView* HelpView() { return dynamic_cast<CKelHelpView*>(Content()); }
  // The display text of the help view's line that holds the text, or empty.
  static std::string LineWith(CKelHelpView& view, const std::string& part) {
    std::string text;
    std::vector<BYTE> attributes;
    for (int line = 0; line < view.GetHyperText().GetLineCount(); ++line) {
      view.GetHyperText().GetDisplayLine(line, text, attributes);
      if (text.find(part) != std::string::npos) return text;
    }
    return {};
  }

  std::string m_name;
  std::string m_sample;
};

}  // namespace kel::test
