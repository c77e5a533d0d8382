// The zoom dialog's choices and percent text kept in step, and the check of
// a typed percent.
#include <gtest/gtest.h>

#include "shell/core/CZoomChoice.h"

namespace {

TEST(ZoomChoice, OpensOnTheChoiceOfItsValue) {
  struct Case {
    int zoom;
    CZoomChoice::Choice choice;
    const char* text;
  } cases[] = {
      {200, CZoomChoice::P200, "200"},       {100, CZoomChoice::P100, "100"}, {75, CZoomChoice::P75, "75"},
      {-1, CZoomChoice::PAGE_WIDTH, ""},     {-2, CZoomChoice::WHOLE_PAGE, ""}, {150, CZoomChoice::NONE, "150"},
  };
  for (const Case& c : cases) {
    CZoomChoice zoom(c.zoom);
    EXPECT_EQ(zoom.GetChoice(), c.choice) << c.zoom;
    EXPECT_EQ(zoom.GetText(), c.text) << c.zoom;
    EXPECT_EQ(zoom.GetZoom(), c.zoom);
  }
}

TEST(ZoomChoice, TheTextAndTheChoiceFollowEachOther) {
  CZoomChoice zoom(100);
  zoom.Choose(CZoomChoice::WHOLE_PAGE);
  EXPECT_EQ(zoom.GetText(), "");
  EXPECT_EQ(zoom.GetZoom(), -2);
  zoom.SetText("");  // empty keeps whole page
  EXPECT_EQ(zoom.GetChoice(), CZoomChoice::WHOLE_PAGE);
  zoom.SetText("75");
  EXPECT_EQ(zoom.GetChoice(), CZoomChoice::P75);
  zoom.SetText("");  // empty after a percent: page width
  EXPECT_EQ(zoom.GetChoice(), CZoomChoice::PAGE_WIDTH);
  EXPECT_EQ(zoom.GetZoom(), -1);
  zoom.SetText("120");
  EXPECT_EQ(zoom.GetChoice(), CZoomChoice::NONE);
  EXPECT_EQ(zoom.GetZoom(), 120);
  zoom.Choose(CZoomChoice::P200);
  EXPECT_EQ(zoom.GetText(), "200");
}

TEST(ZoomChoice, OkTakesAChoiceOrAWholePercentFrom25To200) {
  struct Case {
    const char* text;
    std::optional<int> zoom;
  } cases[] = {
      {"25", 25}, {" 130 ", 130}, {"200", 200}, {"24", std::nullopt}, {"201", std::nullopt},
      {"12x", std::nullopt}, {"abc", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    CZoomChoice zoom(100);
    zoom.SetText(c.text);
    std::string refusal;
    EXPECT_EQ(zoom.Accept(refusal), c.zoom) << c.text;
    EXPECT_EQ(refusal.empty(), c.zoom.has_value()) << c.text;
  }
  CZoomChoice page(-2);
  std::string refusal;
  EXPECT_EQ(page.Accept(refusal), -2);
}

}  // namespace
