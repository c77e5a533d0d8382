// Reading and writing the per-frame settings and the window placement.
#include "platform/CFrameSettings.h"

#include <algorithm>
#include <cstdint>

#include "platform/ISettings.h"
#include "platform/SettingKeys.h"

using kel::SECTION_GRID_LAYOUT;
using kel::SECTION_SETTINGS;

CFrameSettings CFrameSettings::Load(const ISettings& settings) {
  CFrameSettings frame;
  frame.zoomScale = kel::ReadIntSetting(settings, SECTION_SETTINGS, "ZoomScale");
  frame.formTreeWidth = kel::ReadIntSetting(settings, SECTION_SETTINGS, "FormTreeWidth");
  frame.gridFont = kel::ReadTextSetting(settings, SECTION_GRID_LAYOUT, "Font");
  frame.gridFontSize = kel::ReadIntSetting(settings, SECTION_GRID_LAYOUT, "FontSize");
  frame.gridRowHeight = kel::ReadIntSetting(settings, SECTION_GRID_LAYOUT, "RowHeight");
  frame.gridLines = kel::ReadIntSetting(settings, SECTION_GRID_LAYOUT, "Lines");
  return frame;
}

bool CFrameSettings::SetZoomScale(ISettings& settings, int zoom) {
  if (zoom == zoomScale) return false;
  zoomScale = zoom;
  kel::WriteIntSetting(settings, SECTION_SETTINGS, "ZoomScale", zoom);
  return true;
}

void CFrameSettings::SetFormTreeWidth(ISettings& settings, int width) {
  formTreeWidth = width;
  kel::WriteIntSetting(settings, SECTION_SETTINGS, "FormTreeWidth", width);
}

void CFrameSettings::SetGridFont(ISettings& settings, const std::string& faceName, int size) {
  gridFont = faceName;
  gridFontSize = size;
  kel::WriteTextSetting(settings, SECTION_GRID_LAYOUT, "Font", faceName);
  kel::WriteIntSetting(settings, SECTION_GRID_LAYOUT, "FontSize", size);
}

void CFrameSettings::SetGridRowHeight(ISettings& settings, int height) {
  gridRowHeight = height;
  kel::WriteIntSetting(settings, SECTION_GRID_LAYOUT, "RowHeight", height);
}

void CFrameSettings::SetGridLines(ISettings& settings, int lines) {
  gridLines = lines;
  kel::WriteIntSetting(settings, SECTION_GRID_LAYOUT, "Lines", lines);
}

namespace kel {

CPlacementRect ReadWindowPlacement(const ISettings& settings) {
  CPlacementRect rect;
  rect.top = ReadIntSetting(settings, SECTION_SETTINGS, "top");
  rect.left = ReadIntSetting(settings, SECTION_SETTINGS, "left");
  rect.bottom = ReadIntSetting(settings, SECTION_SETTINGS, "bottom");
  rect.right = ReadIntSetting(settings, SECTION_SETTINGS, "right");
  return rect;
}

bool ReadWindowMaximized(const ISettings& settings) {
  return ReadIntSetting(settings, SECTION_SETTINGS, "maximize") != 0;
}

void WriteWindowPlacement(ISettings& settings, bool maximized, const CPlacementRect& rect) {
  CPlacementRect saved = maximized ? CPlacementRect{} : rect;
  WriteIntSetting(settings, SECTION_SETTINGS, "maximize", maximized ? 1 : 0);
  WriteIntSetting(settings, SECTION_SETTINGS, "top", saved.top);
  WriteIntSetting(settings, SECTION_SETTINGS, "left", saved.left);
  WriteIntSetting(settings, SECTION_SETTINGS, "bottom", saved.bottom);
  WriteIntSetting(settings, SECTION_SETTINGS, "right", saved.right);
}

std::optional<CPlacementRect> FitWindowPlacement(const CPlacementRect& saved, int monitorCount, int workWidth,
                                                 int workHeight) {
  // 64-bit arithmetic: the coordinates come from outside.
  std::int64_t left = saved.left, top = saved.top, right = saved.right, bottom = saved.bottom;
  if (monitorCount <= 1) {
    if (right - left > workWidth) right = left + workWidth;
    if (bottom - top > workHeight) bottom = top + workHeight;
    if (top < 0) bottom -= top, top = 0;
    if (left < 0) right -= left, left = 0;
    if (bottom > workHeight) top -= bottom - workHeight, bottom = workHeight;
    if (right > workWidth) left -= right - workWidth, right = workWidth;
  }
  if (right - left <= 100 || bottom - top <= 100) return std::nullopt;
  return CPlacementRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom)};
}

namespace {

std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// Squared distance between the centres of two rectangles (doubled coordinates).
std::int64_t CentreDistance(const CPlacementRect& a, const CPlacementRect& b) {
  const std::int64_t dx = (std::int64_t{a.left} + a.right) - (std::int64_t{b.left} + b.right);
  const std::int64_t dy = (std::int64_t{a.top} + a.bottom) - (std::int64_t{b.top} + b.bottom);
  return dx * dx + dy * dy;
}

}  // namespace

std::optional<CPlacementRect> FitWindowPlacementToDisplays(const CPlacementRect& saved,
                                                           const std::vector<CPlacementRect>& workAreas) {
  if (workAreas.empty()) return FitWindowPlacement(saved, 1, 0, 0);
  if (workAreas.size() == 1) {
    const CPlacementRect& area = workAreas.front();
    auto shift = [](int value, int by) {
      const std::int64_t moved = std::int64_t{value} - by;
      return static_cast<int>(std::clamp<std::int64_t>(moved, INT32_MIN / 2, INT32_MAX / 2));
    };
    CPlacementRect local{shift(saved.left, area.left), shift(saved.top, area.top), shift(saved.right, area.left),
                         shift(saved.bottom, area.top)};
    auto fitted = FitWindowPlacement(local, 1, area.right - area.left, area.bottom - area.top);
    if (!fitted) return std::nullopt;
    return CPlacementRect{fitted->left + area.left, fitted->top + area.top, fitted->right + area.left,
                          fitted->bottom + area.top};
  }
  for (const CPlacementRect& area : workAreas) {
    if (Overlap(saved.left, saved.right, area.left, area.right) > 0 &&
        Overlap(saved.top, saved.bottom, area.top, area.bottom) > 0)
      return FitWindowPlacement(saved, static_cast<int>(workAreas.size()), 0, 0);
  }
  const CPlacementRect* nearest = &workAreas.front();
  for (const CPlacementRect& area : workAreas)
    if (CentreDistance(saved, area) < CentreDistance(saved, *nearest)) nearest = &area;
  return FitWindowPlacementToDisplays(saved, {*nearest});
}

}  // namespace kel
