// Tools > Options > File Import under the display server, driven with the
// mouse: with no source set neither source shows chosen and the service's
// controls are off; OK then asks for a source, and what is shown chosen is
// what OK saves.
#include <gtest/gtest.h>

#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "import/CImportOptionsForm.h"
#include "import/gui/CDialogOptionsFileImport.h"
#include "platform/CAppSettings.h"
#include "platform/CKelFolders.h"
#include "platform/CMemorySettings.h"
#include "platform/IMessageService.h"
#include "platform/SettingKeys.h"
#include "tests/support/TestPaths.h"

namespace {

void Settle() {
  for (int i = 0; i < 10; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

void Click(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  wxUIActionSimulator simulator;
  wxRect rect = window->GetScreenRect();
  simulator.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
  Settle();
  simulator.MouseClick();
  Settle();
}

class DialogOptionsFileImportTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    setenv("XDG_DATA_HOME", (kel::test::ScratchFolder("FileImportOptions-" + name) + "/data").c_str(), 1);
    m_app.Load(m_settings, m_folders);
  }

  // Runs the command with a new profile; once the dialog is up, act drives it.
  bool RunWith(std::function<void(CDialogOptionsFileImport&)> act) {
    wxTheApp->CallAfter([act] {
      for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<CDialogOptionsFileImport*>(window)) {
          Settle();
          act(*dialog);
          return;
        }
      }
      ADD_FAILURE() << "no dialog";
    });
    return CDialogOptionsFileImport::Run(nullptr, m_app, m_settings, m_messages);
  }

  template <class T>
  static T* Control(CDialogOptionsFileImport& dialog, int id) {
    return dynamic_cast<T*>(dialog.FindWindow(id));
  }

  CMemorySettings m_settings;
  CKelFolders m_folders{"/opt/quv", "Quv"};
  CAppSettings m_app;
  CScriptedMessages m_messages;
};

}  // namespace

TEST_F(DialogOptionsFileImportTest, WithNoSourceNothingShowsChosenAndOkAsksForOne) {
  ASSERT_EQ(m_app.GetImportOptions().source, "");
  bool shownNone = false, serviceOff = false, keptOpen = false;
  bool saved = RunWith([&](CDialogOptionsFileImport& dialog) {
    auto* albridge = Control<wxRadioButton>(dialog, CDialogOptionsFileImport::IDC_ALBRIDGE);
    auto* dbcams = Control<wxRadioButton>(dialog, CDialogOptionsFileImport::IDC_DBCAMS);
    shownNone = !albridge->GetValue() && !dbcams->GetValue();
    serviceOff = !dialog.FindWindow(CDialogOptionsFileImport::IDC_USER)->IsEnabled() &&
                 dialog.FindWindow(CDialogOptionsFileImport::IDC_TRACE)->IsEnabled();
    Click(dialog.FindWindow(wxID_OK));
    keptOpen = dialog.IsShown();
    Click(dbcams);
    EXPECT_TRUE(dbcams->GetValue());
    EXPECT_FALSE(dialog.FindWindow(CDialogOptionsFileImport::IDC_USER)->IsEnabled());
    Click(dialog.FindWindow(wxID_OK));
  });
  EXPECT_TRUE(shownNone) << "neither source may show chosen while none is";
  EXPECT_TRUE(serviceOff);
  EXPECT_TRUE(keptOpen);
  ASSERT_FALSE(m_messages.Messages().empty());
  EXPECT_EQ(m_messages.Messages()[0].text, kel::CImportOptionsForm::NO_SOURCE);
  EXPECT_TRUE(saved);
  EXPECT_EQ(m_app.GetImportOptions().source, "dbCAMS");
  EXPECT_EQ(kel::ReadTextSetting(m_settings, kel::SECTION_SETTINGS, "ImportSource"), "dbCAMS");
}

TEST_F(DialogOptionsFileImportTest, TheServiceControlsFollowTheChosenSource) {
  bool enabled = false;
  bool saved = RunWith([&](CDialogOptionsFileImport& dialog) {
    Click(Control<wxRadioButton>(dialog, CDialogOptionsFileImport::IDC_ALBRIDGE));
    enabled = dialog.FindWindow(CDialogOptionsFileImport::IDC_USER)->IsEnabled() &&
              dialog.FindWindow(CDialogOptionsFileImport::IDC_FIRST_FLAG)->IsEnabled();
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(saved);
  EXPECT_EQ(kel::ReadTextSetting(m_settings, kel::SECTION_SETTINGS, "ImportSource"), "");
}
