// A window-test fixture: the program started on a copy of the sample client
// file (settings in memory, scripted message boxes, its data folder in the
// scratch area); after the test every frame is closed and the program ends.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/utils.h>

#include "document/CKelDoc32.h"
#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "shell/CKelApp32.h"
#include "shell/CKelHelpView.h"
#include "shell/CKelMainFrame.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "tests/support/TestPaths.h"

namespace kel::test {

class SampleAppTest : public testing::Test {
 protected:
  // name: the stem of the test's scratch folders.
  explicit SampleAppTest(std::string name) : m_name(std::move(name)) {}

  void SetUp() override {
    setenv("XDG_DATA_HOME", ScratchFolder(m_name + "_data").c_str(), 1);
    m_app.UseSettings(&m_settings);
    m_app.UseMessages(&m_messages);
    m_app.SetQuitHandler([] {});
    m_sample = ScratchFolder(m_name + "_files") + "/Sample.kel";
    std::filesystem::remove(m_sample);
    std::filesystem::copy_file(ProgramPath("Clients/Sample.kel"), m_sample);
    ASSERT_TRUE(m_app.InitInstance({"--program-dir", ProgramPath(""), m_sample}));
    Flush();
  }
  void TearDown() override {
    if (m_app.HasDocManager())
      for (CKelShellDoc* document : m_app.GetDocManager().GetDocuments())
        for (IDocFrame* frame : std::vector<IDocFrame*>(document->GetFrames())) frame->DestroyFrame();
    Flush();
    m_app.ExitInstance();
    unsetenv("XDG_DATA_HOME");
  }
  // Runs pending events and idle work; a pause before each pass lets the
  // display server's events arrive.
  static void Flush(int passes = 5, int pauseMs = 0) {
    for (int i = 0; i < passes; ++i) {
      if (pauseMs > 0) wxMilliSleep(pauseMs);
      wxTheApp->Yield(true);
      wxTheApp->ProcessIdle();
    }
  }
  CKelMainFrame* Frame() {
    return dynamic_cast<CKelMainFrame*>(m_app.GetDocManager().GetDocuments().at(0)->GetFrames().at(0));
  }
  CKelDoc32& Document() { return m_app.GetDocManager().GetDocuments().at(0)->GetDocument(); }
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

  struct KeepCurrentApp {
    wxAppConsole* saved = wxApp::GetInstance();
    ~KeepCurrentApp() { wxApp::SetInstance(saved); }
  } m_keepCurrentApp;
  std::string m_name;
  CMemorySettings m_settings;
  CScriptedMessages m_messages;
  CTvqQuvApp m_app;
  std::string m_sample;
};

}  // namespace kel::test
