// The drawing interface over a wxDC: the page mapping becomes the DC's user
// scale, logical origin and device origin; fonts are the Liberation stand-ins
// with their em in logical units (the DC's scale sizes them); text is placed
// by its baseline through the font's ascent, with per-character advances
// drawn character by character.
#pragma once
#include <optional>
#include <vector>

#include <wx/dc.h>

#include "platform/IKelDC.h"

class CWxDC : public IKelDC {
 public:
  // Draws on `dc`, which must outlive this object; the DC's own state
  // (scale, origins, font, pen, brush, clip) is left as this object set it.
  explicit CWxDC(wxDC& dc);
  // With the font calibration of an earlier CWxDC on the same kind of DC
  // (PointsPerLogicalUnit), so that a paint handler measures it only once.
  CWxDC(wxDC& dc, double pointsPerUnit);

  void SaveState() override;
  void RestoreState() override;
  void SetMapping(const CPageMapping& mapping) override;
  const CPageMapping& GetMapping() const override { return m_state.mapping; }
  void SetFont(const KelFont& font) override;
  void SetTextColor(KelColor color) override;
  void SetBackgroundColor(KelColor color) override;
  void SetBackgroundMode(KelBackgroundMode mode) override;
  void SetPen(const KelPen& pen) override;
  void SetBrush(const KelBrush& brush) override;
  void DrawText(KelPoint baselineStart, std::string_view text, std::span<const int> advances = {}) override;
  KelSize GetTextExtent(std::string_view text) override;
  KelFontMetrics GetFontMetrics() override;
  void DrawLine(KelPoint from, KelPoint to) override;
  void DrawPolyline(std::span<const KelPoint> points) override;
  void DrawPolygon(std::span<const KelPoint> points) override;
  void DrawRectangle(const KelRect& rect) override;
  void DrawRoundedRectangle(const KelRect& rect, int ellipseWidth, int ellipseHeight) override;
  void DrawEllipse(const KelRect& rect) override;
  void FillRectangle(const KelRect& rect, KelColor color) override;
  void FillDeviceRect(const KelRect& device, KelColor color) override;
  void IntersectClipRect(const KelRect& logical) override;
  void ResetClip() override;
  KelRect GetClipBox() const override;

  // The wxFont drawn for a stored font: the mapped face, its em the
  // character height in logical units.
  wxFont MakeFont(const KelFont& font);
  // Points of a wxFont per logical unit of em on this DC at scale 1.
  double PointsPerLogicalUnit();

 private:
  struct State {
    CPageMapping mapping;
    KelFont font;
    KelColor textColor;
    KelColor backgroundColor{255, 255, 255};
    KelBackgroundMode backgroundMode = KelBackgroundMode::Opaque;
    KelPen pen;
    KelBrush brush;
    std::optional<KelRect> clip;  // logical, under the state's mapping
  };

  void ApplyMapping();
  void ApplyPen();
  void ApplyBrush();
  void ApplyAll();
  // The pen width in logical units that the DC scales to the pen's device
  // width: never below one device pixel.
  int LogicalPenWidth() const;

  // The wxFont of a stored font, made once per font on this DC.
  const wxFont& FontFor(const KelFont& font);

  wxDC& m_dc;
  double m_pointsPerUnit = 0;  // measured on first use
  std::vector<std::pair<KelFont, wxFont>> m_fonts;
  std::optional<KelFontMetrics> m_metrics;  // of the font in force; reset when font or mapping change
  State m_state;
  std::vector<State> m_saved;
};
