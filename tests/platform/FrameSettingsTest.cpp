// Per-frame settings (read at creation, written at once) and the window
// placement (read for the first frame, written by the last).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "platform/CFrameSettings.h"
#include "platform/CMemorySettings.h"

TEST(FrameSettings, AFreshProfileGivesTheDefaults) {
  CMemorySettings settings;
  CFrameSettings frame = CFrameSettings::Load(settings);
  EXPECT_EQ(frame.zoomScale, -1);
  EXPECT_EQ(frame.formTreeWidth, 160);
  EXPECT_EQ(frame.gridFont, "Arial");
  EXPECT_EQ(frame.gridFontSize, 120);
  EXPECT_EQ(frame.gridRowHeight, 120);
  EXPECT_EQ(frame.gridLines, 1);
}

TEST(FrameSettings, SettersWriteAtOnceAndTheNextFrameReadsThem) {
  CMemorySettings settings;
  CFrameSettings first = CFrameSettings::Load(settings);
  first.SetFormTreeWidth(settings, 210);
  first.SetGridFont(settings, "Times New Roman", 100);
  first.SetGridRowHeight(settings, 0);
  first.SetGridLines(settings, 0);
  ASSERT_EQ(settings.Writes().size(), 5u);
  EXPECT_EQ(settings.Writes()[1].key, "Font");
  EXPECT_EQ(settings.Writes()[2].key, "FontSize");
  CFrameSettings next = CFrameSettings::Load(settings);
  EXPECT_EQ(next.formTreeWidth, 210);
  EXPECT_EQ(next.gridFont, "Times New Roman");
  EXPECT_EQ(next.gridFontSize, 100);
  EXPECT_EQ(next.gridRowHeight, 0);
  EXPECT_EQ(next.gridLines, 0);
}

TEST(FrameSettings, ZoomIsWrittenOnlyWhenItChanges) {
  CMemorySettings settings;
  CFrameSettings frame = CFrameSettings::Load(settings);
  EXPECT_FALSE(frame.SetZoomScale(settings, -1));
  EXPECT_TRUE(settings.Writes().empty());
  EXPECT_TRUE(frame.SetZoomScale(settings, 150));
  EXPECT_EQ(CFrameSettings::Load(settings).zoomScale, 150);
}

TEST(FrameSettings, ACopiedFrameKeepsItsOwnValues) {
  CMemorySettings settings;
  CFrameSettings first = CFrameSettings::Load(settings);
  first.SetZoomScale(settings, 75);
  CFrameSettings copy = first;  // Window > New Window copies, it does not read
  settings.Preset("Settings", "ZoomScale", "200");
  EXPECT_EQ(copy.zoomScale, 75);
}

TEST(WindowPlacement, FitsIntoTheOnlyMonitor) {
  struct Case {
    CPlacementRect saved;
    int monitors;
    std::optional<CPlacementRect> expected;
  } cases[] = {
      {{10, 20, 810, 620}, 1, CPlacementRect{10, 20, 810, 620}},
      {{0, 0, 0, 0}, 1, std::nullopt},                              // fresh profile
      {{100, 100, 180, 700}, 1, std::nullopt},                      // 80 x 600 is ignored
      {{100, 100, 700, 201}, 1, CPlacementRect{100, 100, 700, 201}},
      {{100, 100, 700, 200}, 1, std::nullopt},                      // 100 high is not enough
      {{-50, -30, 750, 570}, 1, CPlacementRect{0, 0, 800, 600}},    // moved down and right
      {{1500, 900, 2100, 1300}, 1, CPlacementRect{1320, 680, 1920, 1080}},  // moved up and left
      {{-100, 0, 3000, 500}, 1, CPlacementRect{0, 0, 1920, 500}},   // cut to the work-area width
      {{0, -10, 500, 5000}, 1, CPlacementRect{0, 0, 500, 1080}},    // cut to the height, moved down
      {{700, 100, 200, 600}, 1, std::nullopt},                      // right before left
      {{-1500, 100, -700, 700}, 2, CPlacementRect{-1500, 100, -700, 700}},  // several monitors: as read
      {{-1500, 100, -1450, 700}, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    auto fitted = kel::FitWindowPlacement(c.saved, c.monitors, 1920, 1080);
    EXPECT_EQ(fitted, c.expected) << c.saved.left << "," << c.saved.top << "," << c.saved.right << ","
                                  << c.saved.bottom;
  }
}

TEST(WindowPlacement, APlacementOffEveryDisplayMovesOntoTheNearest) {
  // Two displays side by side: 0..1920 and 1920..3200 (work areas).
  const std::vector<CPlacementRect> two = {{0, 0, 1920, 1040}, {1920, 0, 3200, 1000}};
  struct Case {
    CPlacementRect saved;
    std::vector<CPlacementRect> areas;
    std::optional<CPlacementRect> expected;
  } cases[] = {
      {{2000, 100, 2800, 700}, two, CPlacementRect{2000, 100, 2800, 700}},     // on the second: as read
      {{1800, 100, 2400, 700}, two, CPlacementRect{1800, 100, 2400, 700}},     // across both: as read
      {{-2000, 100, -1200, 700}, two, CPlacementRect{0, 100, 800, 700}},       // a display gone on the left
      {{4000, 1200, 4600, 1800}, two, CPlacementRect{2600, 400, 3200, 1000}},  // gone below right
      {{4000, 0, 4050, 700}, two, std::nullopt},                                // too narrow anyway
      {{100, 2000, 900, 2600}, {{1920, 0, 3200, 1024}}, CPlacementRect{1920, 424, 2720, 1024}},  // one, offset
      {{INT32_MIN, 0, INT32_MAX, 500}, {{100, 0, 1380, 1024}}, CPlacementRect{100, 0, 1380, 500}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kel::FitWindowPlacementToDisplays(c.saved, c.areas), c.expected)
        << c.saved.left << "," << c.saved.top << "," << c.saved.right << "," << c.saved.bottom;
  }
}

TEST(WindowPlacement, WrittenByTheLastFrameReadForTheFirst) {
  CMemorySettings settings;
  kel::WriteWindowPlacement(settings, false, {10, 20, 810, 620});
  ASSERT_EQ(settings.Writes().size(), 5u);
  EXPECT_EQ(settings.Writes()[0].key, "maximize");
  EXPECT_EQ(settings.Writes()[1].key, "top");
  EXPECT_EQ(settings.Writes()[4].key, "right");
  EXPECT_EQ(kel::ReadWindowPlacement(settings), (CPlacementRect{10, 20, 810, 620}));
  EXPECT_FALSE(kel::ReadWindowMaximized(settings));
  kel::WriteWindowPlacement(settings, true, {10, 20, 810, 620});
  EXPECT_EQ(kel::ReadWindowPlacement(settings), CPlacementRect{});
  EXPECT_TRUE(kel::ReadWindowMaximized(settings));
}

TEST(WindowPlacement, DamagedCoordinatesGiveNoPlacement) {
  CMemorySettings settings;
  settings.Preset("Settings", "left", "-99999999999");
  settings.Preset("Settings", "right", "2147483647");
  settings.Preset("Settings", "top", "0");
  settings.Preset("Settings", "bottom", "500");
  CPlacementRect rect = kel::ReadWindowPlacement(settings);
  EXPECT_EQ(rect, (CPlacementRect{0, 0, 0, 500}));
  EXPECT_EQ(kel::FitWindowPlacement(rect, 1, 1920, 1080), std::nullopt);
}

TEST(ActivatedFrames, FirstReadsLastWrites) {
  CActivatedFrames frames;
  EXPECT_TRUE(frames.ShouldReadPlacement());
  EXPECT_TRUE(frames.OnFirstActivation());      // first frame reads "maximize"
  EXPECT_FALSE(frames.ShouldReadPlacement());   // a second frame does not
  EXPECT_FALSE(frames.OnFirstActivation());
  EXPECT_FALSE(frames.OnActivatedFrameDestroyed());
  EXPECT_TRUE(frames.OnActivatedFrameDestroyed());  // the last one writes
  EXPECT_TRUE(frames.ShouldReadPlacement());
  EXPECT_FALSE(frames.OnActivatedFrameDestroyed()); // a never-activated frame
}
