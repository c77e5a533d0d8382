// The settings each top-level frame keeps: zoom mode, form-tree width and the
// datasheet appearance, read when a frame is created (or copied from the
// frame it is opened from) and written at once by each setter, so the last
// change by any frame is what the next new frame starts with.  Also the
// window placement: read for the first frame, written by the last one.
#pragma once
#include <optional>
#include <string>
#include <vector>

class ISettings;

struct CFrameSettings {
  int zoomScale = -1;       // percent 25-200, -1 fit width, -2 fit page
  int formTreeWidth = 160;  // pixels
  int gridFontSize = 120;   // tenths of a point
  int gridRowHeight = 120;  // 1/720 inch; 0 = as high as the header row
  int gridLines = 1;        // grid lines shown
  std::string gridFont = "Arial";

  // The settings of a frame that is not a copy of another frame.
  static CFrameSettings Load(const ISettings& settings);

  // View > Zoom: stores and writes the mode when it changed; true then.
  bool SetZoomScale(ISettings& settings, int zoom);
  void SetFormTreeWidth(ISettings& settings, int width);
  // Writes "Font", then "FontSize".
  void SetGridFont(ISettings& settings, const std::string& faceName, int size);
  void SetGridRowHeight(ISettings& settings, int height);
  void SetGridLines(ISettings& settings, int lines);
};

// A window rectangle in screen pixels (right and bottom exclusive).
struct CPlacementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const CPlacementRect&) const = default;
};

namespace kel {

// The saved rectangle ("top", "left", "bottom", "right").
CPlacementRect ReadWindowPlacement(const ISettings& settings);
// The saved "maximize".
bool ReadWindowMaximized(const ISettings& settings);
// The placement of the last frame: "maximize", then the rectangle, or four
// zeros when the window is maximised.
void WriteWindowPlacement(ISettings& settings, bool maximized, const CPlacementRect& rect);

// Where the first frame goes: with several monitors the rectangle as read;
// with one it is cut to the work area's size and moved into it (down, right,
// up, left in this order).  nullopt (the default placement) unless the result
// is wider and higher than 100 pixels.
std::optional<CPlacementRect> FitWindowPlacement(const CPlacementRect& saved, int monitorCount, int workWidth,
                                                 int workHeight);

// The same for the displays of now, each given by its work area in screen
// coordinates: one display as above; with several the rectangle as read,
// unless it lies off every display (a display since removed), when it is
// fitted into the nearest display's work area like a single one's.
std::optional<CPlacementRect> FitWindowPlacementToDisplays(const CPlacementRect& saved,
                                                           const std::vector<CPlacementRect>& workAreas);

}  // namespace kel

// The program-wide count of frames activated and not yet closed, which
// decides who reads and who writes the window placement.  The application
// object owns the one instance.
class CActivatedFrames {
 public:
  // A new frame reads the placement when no activated frame is open.
  bool ShouldReadPlacement() const { return m_count == 0; }
  // At a frame's first activation; true when it is the first one open (it
  // then reads "maximize").
  bool OnFirstActivation() { return m_count++ == 0; }
  // When an activated frame is destroyed; true when it was the last one (it
  // then writes the placement).
  bool OnActivatedFrameDestroyed() { return m_count > 0 && --m_count == 0; }
  int Count() const { return m_count; }

 private:
  int m_count = 0;
};
