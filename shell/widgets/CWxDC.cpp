// The drawing interface over wxDC.
#include "shell/widgets/CWxDC.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "platform/FontNames.h"
#include "shell/widgets/WxText.h"

namespace {
wxColour ToWxColour(KelColor c) { return wxColour(c.red, c.green, c.blue); }

wxPoint ToWxPoint(KelPoint p) { return wxPoint(p.x, p.y); }

std::vector<wxPoint> ToWxPoints(std::span<const KelPoint> points) {
  std::vector<wxPoint> result;
  result.reserve(points.size());
  for (KelPoint p : points) result.push_back(ToWxPoint(p));
  return result;
}
}  // namespace

CWxDC::CWxDC(wxDC& dc) : m_dc(dc) { ApplyAll(); }
CWxDC::CWxDC(wxDC& dc, double pointsPerUnit) : m_dc(dc), m_pointsPerUnit(pointsPerUnit) { ApplyAll(); }

// wxWidgets sizes a font by pixels as its cell height (ascent + descent),
// which differs between faces, and by points at the DC's own resolution. The
// stored heights are ems, so the em of a point is measured once on the DC:
// every glyph of Liberation Mono advances 1229/2048 em (as Courier New's).
double CWxDC::PointsPerLogicalUnit() {
  if (m_pointsPerUnit > 0) return m_pointsPerUnit;
  constexpr double kCalibrationPoints = 720.0;
  constexpr double kMonoAdvance = 1229.0 / 2048.0;
  constexpr int kChars = 10;
  m_dc.SetUserScale(1.0, 1.0);
  wxFont mono(wxFontInfo().FaceName("Liberation Mono"));
  mono.SetFractionalPointSize(kCalibrationPoints);
  m_dc.SetFont(mono);
  int width = m_dc.GetTextExtent(wxString('0', kChars)).GetWidth();
  double emUnits = width / (kChars * kMonoAdvance);
  // Without the face, assume the usual 96 pixels to the inch.
  m_pointsPerUnit = emUnits > 0 ? kCalibrationPoints / emUnits : 72.0 / 96.0;
  ApplyMapping();
  return m_pointsPerUnit;
}

wxFont CWxDC::MakeFont(const KelFont& font) {
  int height = std::max(1, std::abs(KelFont::LogicalHeightFromTenths(font.pointSizeTenths)));
  wxFont result(wxFontInfo()
                    .FaceName(MapFontFace(font.faceName, font.pitchAndFamily))
                    .Bold(font.bold)
                    .Italic(font.italic)
                    .Underlined(font.underline));
  result.SetFractionalPointSize(height * PointsPerLogicalUnit());
  return result;
}

void CWxDC::ApplyMapping() {
  const CPageMapping& m = m_state.mapping;
  m_dc.SetMapMode(wxMM_TEXT);
  m_dc.SetUserScale(m.ScaleX(), m.ScaleY());
  m_dc.SetLogicalOrigin(m.windowOrigin.x, m.windowOrigin.y);
  m_dc.SetDeviceOrigin(m.viewportOrigin.x, m.viewportOrigin.y);
}

int CWxDC::LogicalPenWidth() const {
  double scale = std::min(m_state.mapping.ScaleX(), m_state.mapping.ScaleY());
  if (scale <= 0) return std::max(1, m_state.pen.width);
  int onePixel = std::max(1, static_cast<int>(std::lround(1.0 / scale)));
  return std::max(m_state.pen.width, onePixel);
}

void CWxDC::ApplyPen() {
  const KelPen& pen = m_state.pen;
  if (pen.style == KelPenStyle::None) {
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    return;
  }
  wxPenStyle style = pen.style == KelPenStyle::Dot ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID;
  m_dc.SetPen(wxPen(ToWxColour(pen.color), LogicalPenWidth(), style));
}

void CWxDC::ApplyBrush() {
  if (m_state.brush.hollow) {
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    return;
  }
  m_dc.SetBrush(wxBrush(ToWxColour(m_state.brush.color)));
}

const wxFont& CWxDC::FontFor(const KelFont& font) {
  for (const auto& [key, made] : m_fonts)
    if (key == font) return made;
  // A handful of fonts per paint; a long-lived DC that sees many keeps the
  // latest ones.
  if (m_fonts.size() >= 16) m_fonts.erase(m_fonts.begin());
  m_fonts.emplace_back(font, MakeFont(font));
  return m_fonts.back().second;
}

void CWxDC::ApplyAll() {
  ApplyMapping();
  m_metrics.reset();
  m_dc.SetFont(FontFor(m_state.font));
  m_dc.SetTextForeground(ToWxColour(m_state.textColor));
  m_dc.SetTextBackground(ToWxColour(m_state.backgroundColor));
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);  // opaque text is filled by DrawText itself
  ApplyPen();
  ApplyBrush();
  m_dc.DestroyClippingRegion();
  if (m_state.clip) {
    const KelRect& r = *m_state.clip;
    m_dc.SetClippingRegion(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
  }
}

void CWxDC::SaveState() { m_saved.push_back(m_state); }

void CWxDC::RestoreState() {
  if (m_saved.empty()) return;
  m_state = m_saved.back();
  m_saved.pop_back();
  ApplyAll();
}

void CWxDC::SetMapping(const CPageMapping& mapping) {
  m_state.mapping = mapping;
  m_metrics.reset();
  ApplyMapping();
  ApplyPen();  // the pen's width follows the scale
}

void CWxDC::SetFont(const KelFont& font) {
  if (font == m_state.font) return;
  m_state.font = font;
  m_metrics.reset();
  m_dc.SetFont(FontFor(font));
}

void CWxDC::SetTextColor(KelColor color) {
  m_state.textColor = color;
  m_dc.SetTextForeground(ToWxColour(color));
}

void CWxDC::SetBackgroundColor(KelColor color) {
  m_state.backgroundColor = color;
  m_dc.SetTextBackground(ToWxColour(color));
}

void CWxDC::SetBackgroundMode(KelBackgroundMode mode) { m_state.backgroundMode = mode; }

void CWxDC::SetPen(const KelPen& pen) {
  m_state.pen = pen;
  ApplyPen();
}

void CWxDC::SetBrush(const KelBrush& brush) {
  m_state.brush = brush;
  ApplyBrush();
}

KelFontMetrics CWxDC::GetFontMetrics() {
  if (m_metrics) return *m_metrics;
  wxCoord width = 0, height = 0, descent = 0;
  m_dc.GetTextExtent(wxString("Xg"), &width, &height, &descent);
  m_metrics = KelFontMetrics{height - descent, descent};
  return *m_metrics;
}

KelSize CWxDC::GetTextExtent(std::string_view text) {
  wxSize size = m_dc.GetTextExtent(ToWx(std::string(text)));
  return {size.GetWidth(), size.GetHeight()};
}

void CWxDC::DrawText(KelPoint baselineStart, std::string_view text, std::span<const int> advances) {
  if (text.empty()) return;
  KelFontMetrics metrics = GetFontMetrics();
  int top = baselineStart.y - metrics.ascent;
  if (m_state.backgroundMode == KelBackgroundMode::Opaque) {
    int width = advances.empty() ? GetTextExtent(text).width : SumOfAdvances(advances.first(std::min(advances.size(), text.size())));
    FillRectangle({baselineStart.x, top, baselineStart.x + width, top + metrics.Height()}, m_state.backgroundColor);
  }
  if (advances.empty()) {
    m_dc.DrawText(ToWx(std::string(text)), baselineStart.x, top);
    return;
  }
  // Each byte at its accumulated position; a byte without an advance moves on
  // by its own width.
  int x = baselineStart.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wxString ch = ToWx(std::string(1, text[i]));
    m_dc.DrawText(ch, x, top);
    x += i < advances.size() ? advances[i] : m_dc.GetTextExtent(ch).GetWidth();
  }
}

void CWxDC::DrawLine(KelPoint from, KelPoint to) { m_dc.DrawLine(from.x, from.y, to.x, to.y); }

void CWxDC::DrawPolyline(std::span<const KelPoint> points) {
  if (points.size() < 2) return;
  std::vector<wxPoint> wx = ToWxPoints(points);
  m_dc.DrawLines(static_cast<int>(wx.size()), wx.data());
}

void CWxDC::DrawPolygon(std::span<const KelPoint> points) {
  if (points.size() < 2) return;
  std::vector<wxPoint> wx = ToWxPoints(points);
  m_dc.DrawPolygon(static_cast<int>(wx.size()), wx.data());
}

void CWxDC::DrawRectangle(const KelRect& rect) { m_dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height()); }

void CWxDC::DrawRoundedRectangle(const KelRect& rect, int ellipseWidth, int ellipseHeight) {
  double radius = std::min(ellipseWidth, ellipseHeight) / 2.0;
  m_dc.DrawRoundedRectangle(rect.left, rect.top, rect.Width(), rect.Height(), radius);
}

void CWxDC::DrawEllipse(const KelRect& rect) { m_dc.DrawEllipse(rect.left, rect.top, rect.Width(), rect.Height()); }

void CWxDC::FillRectangle(const KelRect& rect, KelColor color) {
  if (rect.IsEmpty()) return;
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ToWxColour(color)));
  m_dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
  ApplyPen();
  ApplyBrush();
}

void CWxDC::FillDeviceRect(const KelRect& device, KelColor color) {
  if (device.IsEmpty()) return;
  m_dc.SetUserScale(1.0, 1.0);
  m_dc.SetLogicalOrigin(0, 0);
  m_dc.SetDeviceOrigin(0, 0);
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ToWxColour(color)));
  m_dc.DrawRectangle(device.left, device.top, device.Width(), device.Height());
  ApplyMapping();
  ApplyPen();
  ApplyBrush();
}

void CWxDC::IntersectClipRect(const KelRect& logical) {
  KelRect clip = m_state.clip ? m_state.clip->Intersect(logical) : logical;
  m_state.clip = clip;
  m_dc.DestroyClippingRegion();
  m_dc.SetClippingRegion(clip.left, clip.top, std::max(0, clip.Width()), std::max(0, clip.Height()));
}

void CWxDC::ResetClip() {
  m_state.clip.reset();
  m_dc.DestroyClippingRegion();
}

KelRect CWxDC::GetClipBox() const {
  if (m_state.clip) return *m_state.clip;
  wxSize size = m_dc.GetSize();
  return m_state.mapping.ToLogical(KelRect{0, 0, size.GetWidth(), size.GetHeight()});
}
