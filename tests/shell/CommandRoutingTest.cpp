// The order in which a frame offers commands: main view, document, frame.
#include <gtest/gtest.h>

#include <wx/event.h>

#include "shell/widgets/CCommandRouter.h"

namespace {

constexpr int kCommand = 2850;  // Tools > Expert Advice as a window id

struct Recorder {
  std::vector<std::string> log;
  void Handle(wxEvtHandler& handler, const char* name, bool handles) {
    auto record = [this, name, handles](wxEvent& event) {
      log.push_back(name);
      if (!handles) event.Skip();
    };
    handler.Bind(wxEVT_MENU, record, kCommand);
    handler.Bind(wxEVT_UPDATE_UI, record, kCommand);
  }
};

struct RouteCase {
  const char* label;
  bool viewHandles, documentHandles;
  std::vector<std::string> expected;
  bool handled;
};

class CommandRoutingTest : public testing::TestWithParam<RouteCase> {};

TEST_P(CommandRoutingTest, CommandsAndUpdatesGoToTheViewThenTheDocument) {
  for (wxEventType type : std::vector<wxEventType>{wxEVT_MENU, wxEVT_UPDATE_UI}) {
    Recorder recorder;
    wxEvtHandler view, document;
    recorder.Handle(view, "view", GetParam().viewHandles);
    recorder.Handle(document, "document", GetParam().documentHandles);
    wxCommandEvent command(wxEVT_MENU, kCommand);
    wxUpdateUIEvent update(kCommand);
    wxEvent& event = type == wxEVT_MENU ? static_cast<wxEvent&>(command) : update;
    ASSERT_TRUE(kel::IsRoutedCommand(event));
    EXPECT_EQ(kel::RouteCommand(event, {&view, nullptr, &document}), GetParam().handled);
    EXPECT_EQ(recorder.log, GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Order, CommandRoutingTest,
    testing::Values(RouteCase{"View", true, true, {"view"}, true},
                    RouteCase{"Document", false, true, {"view", "document"}, true},
                    RouteCase{"Frame", false, false, {"view", "document"}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommandRouting, OtherEventsAreNotRouted) {
  wxCommandEvent text(wxEVT_TEXT, kCommand);
  EXPECT_FALSE(kel::IsRoutedCommand(text));
}

}  // namespace
