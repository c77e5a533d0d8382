// The form's drawing rules: records in stream order with their page origins,
// fields formatted by their pictures (or their choice descriptions) in the
// colours of their value's state, frames and panels in whole device pixels.
#include "views/CFormPainter.h"

#include <cstdlib>
#include <variant>

#include "document/CDataInfo.h"
#include "document/CKelDoc32.h"
#include "views/CMetafileSet.h"

namespace {

// Paints a form in one pass over its records, each drawn over the ones before it. Draw keeps the
// page origin and separate running numbers for fields and pictures, which tie a record to its
// entry in m_fields or m_pictures purely by position. For a field it selects the font, then
// DrawField gets the text from FieldText, the colours from GetFieldColors and paints both. Most
// shapes are passed in logical units, but panels and sunken frames are mapped to device pixels
// first so that their edges stay one pixel wide at every zoom.
const KelColor kBlack{0, 0, 0};
const KelColor kWhite{255, 255, 255};
const KelColor kGrey{128, 128, 128};
const KelColor kLightGrey{192, 192, 192};

KelRect ToKelRect(const FormRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A colour word of the form; fallback for -1.
KelColor FormColor(int value, KelColor fallback) {
  return value == kFormDefaultColor ? fallback : KelColor::FromColorRef(static_cast<std::uint32_t>(value));
}

// Fills (x, y, width, height) in device pixels; nothing when empty.
void Fill(IKelDC& dc, int x, int y, int width, int height, KelColor color) {
  // Callers pass sizes such as W - 4 without checking them; on a tiny panel these turn negative
  // and are dropped here.
  if (width <= 0 || height <= 0) return;
  dc.FillDeviceRect({x, y, x + width, y + height}, color);
}

// A 3-D rectangle one pixel wide: top and left edges in one colour, right and
// bottom in the other (device pixels, right and bottom exclusive).
void Draw3dRect(IKelDC& dc, const KelRect& r, KelColor topLeft, KelColor bottomRight) {
  const int w = r.Width(), h = r.Height();
  // The top and left runs stop one pixel short, which leaves the top right and bottom left corners
  // to the second colour. In a 10 by 6 rectangle the top covers x 0 to 8 and the right edge takes
  // x 9 at full height.
  Fill(dc, r.left, r.top, w - 1, 1, topLeft);
  Fill(dc, r.left, r.top, 1, h - 1, topLeft);
  Fill(dc, r.right - 1, r.top, 1, h, bottomRight);
  Fill(dc, r.left, r.bottom - 1, w, 1, bottomRight);
}

KelTextAlign TextAlign(int alignment) {
  if (alignment == FA_RIGHT) return KelTextAlign::Right;
  if (alignment == FA_CENTER) return KelTextAlign::Center;
  return KelTextAlign::Left;
}

// Words of text broken into lines no wider than width (a word wider than the
// line stands alone on its line).
std::vector<std::string> WrapText(IKelDC& dc, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  // Breaks greedily at spaces and newlines, measuring with the font currently selected in dc, so
  // the caller must select it first. Leading spaces of a line vanish because an empty word added
  // to an empty line leaves it empty.
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(" \n", pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    // The test for an empty line lets an overlong word through as a line of its own; without it an
    // empty line would be pushed ahead of that word.
    if (!line.empty() && dc.GetTextExtent(candidate).width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    // A newline pushes the line even when it is empty, so "a\n\nb" yields three lines.
    if (end < text.size() && text[end] == '\n') {
      lines.push_back(line);
      line.clear();
    }
    pos = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// --- colours ----------------------------------------------------------------------

void CFormColors::ApplyForm(const FrForm& form) {
  // Each current value serves as its own fallback, so a colour word of -1 changes nothing.
  // Applying a second form to the same object would inherit the colours of the first.
  page = FormColor(form.pageColor, page);
  fieldBackground = FormColor(form.fieldBackColor, fieldBackground);
  third = FormColor(form.thirdColor, third);
}

// Only the exact light grey 192, 192, 192 is exchanged for the button face; any other page colour
// is used as it is.
KelColor CFormColors::PaperColor() const { return page == kLightGrey ? buttonFace : page; }

FieldColors GetFieldColors(const CFormColors& colors, const CField& field, std::int32_t dataFlags,
                           const std::string& text, bool printing) {
  FieldColors c;
  c.background = colors.fieldBackground;
  // The first matching case wins. Unknown data comes first, so it shows even on disabled fields
  // and on paper, where it loses only the error background. This return and the next two leave the
  // underline at None.
  if (dataFlags & DI_UNKNOWN) {
    c.text = colors.enteredText;
    if (!printing) c.background = colors.errorBackground;
    return c;
  }
  if (printing) {
    c.text = kBlack;
    return c;
  }
  if (field.Has(FF_DISABLED) && !field.Has(FF_DISPLAYONLY)) {
    c.background = colors.PaperColor();
    c.text = colors.disabledText;
    return c;
  }
  // Only a field that can be typed in and has no frame gets the dotted line; a framed one is
  // already marked by its border.
  const bool plain = !field.Has(FF_READONLY) && !field.Has(FF_FRAMED) && !field.Has(FF_DISPLAYONLY);
  c.underline = plain ? KelPenStyle::Dot : KelPenStyle::None;
  // An itemized value that is also overridden or calculated takes the itemized colours, and an
  // overridden one wins over calculated.
  if (dataFlags & DI_ITEMIZED) {
    c.text = colors.itemizedText;
    c.underlineColor = colors.itemizedUnderline;
  } else if (dataFlags & DI_OVERRIDE) {
    c.text = colors.overriddenText;
    c.underlineColor = colors.overriddenUnderline;
    // A blank text cannot show the override colour, so the underline is switched on even for
    // framed or read-only fields.
    if (text.find_first_not_of(' ') == std::string::npos) c.underline = KelPenStyle::Dot;
  } else if ((dataFlags & DI_CALCULATED) || field.Has(FF_READONLY) || field.Has(FF_DISPLAYONLY)) {
    c.text = colors.calculatedText;
    c.underlineColor = colors.calculatedUnderline;
  } else {
    c.text = colors.enteredText;
    c.underlineColor = colors.enteredUnderline;
  }
  return c;
}

// --- frames and panels ------------------------------------------------------------------

void DrawPanel(IKelDC& dc, const CFormColors& /*colors*/, const FrPanel& panel, KelPoint origin, bool printing) {
  // Mapped once, after which all arithmetic is in whole pixels; right and bottom are exclusive, so
  // the last column is R - 1.
  const KelRect device = dc.GetMapping().ToDevice(ToKelRect(panel.rect).Offset(origin.x, origin.y));
  const int L = device.left, T = device.top, R = device.right, B = device.bottom;
  const int W = R - L, H = B - T;
  // Only style 2 falls back to a white face.
  const KelColor face = FormColor(panel.faceColor, panel.style == 2 ? kWhite : kLightGrey);
  const KelColor light = FormColor(panel.lightColor, kWhite);
  const KelColor shadow = FormColor(panel.shadowColor, kGrey);
  switch (panel.style) {
    case 0:  // raised button
      if (H >= 2) {
        Fill(dc, L, T, 1, H - 1, kBlack);
        Fill(dc, R - 1, T + 1, 1, H - 1, kBlack);
      }
      if (W >= 2) {
        Fill(dc, L + 1, T, W - 1, 1, kBlack);
        Fill(dc, L, B - 1, W - 1, 1, kBlack);
      }
      if (W > 2 && H > 2) {
        // Painted over the black outline, which has already covered the corners; the order gives
        // the button its softened corners.
        for (KelPoint p : {KelPoint{L, T}, KelPoint{R - 1, T}, KelPoint{L, B - 1}, KelPoint{R - 1, B - 1}})
          Fill(dc, p.x, p.y, 1, 1, kGrey);
        Fill(dc, L + 1, T + 1, W - 2, H - 2, face);
      }
      // At 7 pixels the shortest edge, H - 6, is still one pixel high; smaller buttons and printed
      // ones keep only the outline and face.
      if (W >= 7 && H >= 7 && !printing) {
        Fill(dc, L + 1, T + 3, 2, H - 5, light);
        Fill(dc, L + 1, T + 1, W - 2, 2, light);
        // The shadow edges come after the light ones because they overlap: at the lower left,
        // pixel (L + 2, B - 3) ends up in shadow.
        Fill(dc, L + 1, B - 2, W - 2, 1, shadow);
        Fill(dc, L + 2, B - 3, W - 3, 1, shadow);
        Fill(dc, R - 2, T + 2, 1, H - 5, shadow);
        Fill(dc, R - 3, T + 3, 1, H - 6, shadow);
      }
      break;
    case 1:  // sunken
      Fill(dc, L + 1, T + 1, W - 2, H - 2, face);
      Fill(dc, R - 1, T, 1, H, light);
      Fill(dc, L + 1, B - 1, W - 2, 1, light);
      Fill(dc, L, T, W - 1, 1, shadow);
      Fill(dc, L, T + 1, 1, H - 1, shadow);
      break;
    case 2:  // deeply sunken
      // The face is inset by 2 pixels on every side to leave room for the two rings drawn next.
      Fill(dc, L + 2, T + 2, W - 4, H - 4, face);
      Fill(dc, L, T, W, 1, shadow);
      Fill(dc, L, T + 1, 1, H - 2, shadow);
      Fill(dc, L + 1, T + 1, W - 2, 1, kBlack);
      Fill(dc, L + 1, T + 2, 1, H - 3, kBlack);
      Fill(dc, L + 1, B - 2, W - 2, 1, kLightGrey);
      Fill(dc, R - 2, T + 2, 1, H - 3, kLightGrey);
      Fill(dc, L, B - 1, W, 1, light);
      Fill(dc, R - 1, T + 1, 1, H - 1, light);
      break;
    case 3:  // etched
      // Two one-pixel outlines, the light one shifted one pixel right and down from the shadow. No
      // face is filled, so whatever was drawn before stays visible inside.
      Fill(dc, L + 1, T + 1, 1, H - 3, light);
      Fill(dc, L + 2, T + 1, W - 2, 1, light);
      Fill(dc, R - 1, T + 2, 1, H - 2, light);
      Fill(dc, L, B - 1, W - 1, 1, light);
      Fill(dc, L, T, 1, H - 1, shadow);
      Fill(dc, L + 1, T, W - 1, 1, shadow);
      Fill(dc, R - 2, T + 2, 1, H - 3, shadow);
      Fill(dc, L + 1, B - 2, W - 3, 1, shadow);
      break;
    case 4:
      Fill(dc, L, T, W, H, face);
      break;
    default:
      break;
  }
}

void DrawFieldFrame(IKelDC& dc, const CFormColors& colors, const CField& field, bool printing) {
  if (!field.Has(FF_SUNKEN)) {
    dc.DrawPixelFrame(field.rect, kBlack, 1, 1);
    return;
  }
  // Inflated after the mapping, so the border lies exactly 2 device pixels outside the field at
  // any zoom.
  const KelRect outer = dc.GetMapping().ToDevice(field.rect).Inflate(2);
  // On paper only the left and bottom edges are drawn.
  if (printing) {
    Fill(dc, outer.left, outer.top, 1, outer.Height(), kBlack);
    Fill(dc, outer.left, outer.bottom - 1, outer.Width(), 1, kBlack);
    return;
  }
  Draw3dRect(dc, outer, colors.buttonShadow, colors.buttonHighlight);
  Draw3dRect(dc, outer.Inflate(-1), colors.windowFrame, colors.buttonFace);
}

// --- fonts ----------------------------------------------------------------------------

KelFont ToKelFont(const LOGFONT& font) {
  KelFont f;
  f.faceName = font.GetFaceName();
  // The sign of lfHeight is dropped, so a negative height gives the same point size as the
  // positive one.
  f.pointSizeTenths = KelFont::TenthsFromLogicalHeight(std::abs(font.lfHeight));
  f.bold = font.lfWeight >= 600;
  f.italic = font.lfItalic != 0;
  f.underline = font.lfUnderline != 0;
  f.pitchAndFamily = font.lfPitchAndFamily;
  return f;
}

const CharWidthTable& CFontWidthCache::Widths(IKelDC& dc, const LOGFONT& font) {
  // The key is the whole font in bytes, height included, so the same face in two sizes is measured
  // twice. Tables are held by pointer, which keeps a returned reference valid when further fonts
  // are added.
  auto key = font.ToBytes();
  auto found = m_tables.find(key);
  if (found != m_tables.end()) return *found->second;
  constexpr int kReferenceHeight = 2048;
  auto table = std::make_unique<CharWidthTable>();
  LOGFONT reference = font;
  // Measured at a large height so that rounding each width to a whole unit costs little precision.
  reference.lfHeight = -kReferenceHeight;
  // Measuring changes the mapping and the font. The state is restored afterwards because this runs
  // in the middle of drawing a field, where SelectFont's choice must still be in force.
  dc.SaveState();
  // One logical unit per pixel, so the measure does not depend on the zoom.
  dc.SetMapping(CPageMapping::ForDevicePixelsPerInch(CPageMapping::kLogicalUnitsPerInch, CPageMapping::kLogicalUnitsPerInch));
  dc.SetFont(ToKelFont(reference));
  // The whole width goes into abcB; codes below 32 keep their initial values.
  for (int c = 32; c < 256; ++c) {
    std::string one(1, static_cast<char>(c));
    (*table)[static_cast<std::size_t>(c)].abcB = static_cast<unsigned>(std::max(0, dc.GetTextExtent(one).width));
  }
  dc.RestoreState();
  return *m_tables.emplace(key, std::move(table)).first->second;
}

// --- the form -----------------------------------------------------------------------------

void CFormPainter::SelectFont(IKelDC& dc, int index) {
  // Skipping is right only while nothing else changes the font of dc, which is why Draw resets
  // m_lastFont before its first record.
  if (index == m_lastFont) return;
  const auto& fonts = m_form.GetFonts();
  // A bad index leaves both the selected font and m_lastFont as they were.
  if (index < 0 || index >= static_cast<int>(fonts.size())) return;
  dc.SetFont(ToKelFont(fonts[static_cast<std::size_t>(index)]));
  m_lastFont = index;
}

std::string CFormPainter::FieldText(IKelDC& dc, const CField& field, bool printing, std::vector<int>* advances) {
  (void)printing;
  std::string text;
  std::vector<DWORD> widths;
  PictureOutput out{text, &widths, std::abs(field.font.lfHeight), &m_widths.Widths(dc, field.font),
                    field.Has(FF_FRAMED) && !field.Has(FF_MULTILINE) ? TRUE : FALSE};
  // A choice field stores a code: it is fetched as edit text, exchanged for its description, and
  // that description is then formatted by the picture. Other fields are formatted directly from
  // the document.
  if (CChoiceTable* table = m_fields.GetChoiceTable(field)) {
    std::string code;
    m_document.FormatForEdit(field.dataItem, field.picture, code);
    FormatStringForGrid(table->GetDescription(code), field.picture, out);
  } else {
    m_document.FormatForGrid(field.dataItem, field.picture, out, FALSE);
  }
  if (advances) advances->assign(widths.begin(), widths.end());
  return text;
}

void CFormPainter::DrawField(IKelDC& dc, const CField& field, const Target& target) {
  std::vector<int> advances;
  const std::string text = FieldText(dc, field, target.printing, &advances);
  CDataInfo info;
  m_document.GetDataInfo(field.dataItem, info);
  int x = field.x;
  // field.x serves left alignment only. Right alignment anchors at the right edge and centring at
  // the middle, so a field from 100 to 300 is centred on 200.
  if (field.alignment == FA_RIGHT) x = field.rect.right;
  if (field.alignment == FA_CENTER) x = (field.rect.left + field.rect.right) / 2;
  // Drawn before the clip is set, because a sunken frame lies outside field.rect and would be cut
  // away.
  if (field.Has(FF_FRAMED)) DrawFieldFrame(dc, m_colors, field, target.printing);
  const FieldColors colors = GetFieldColors(m_colors, field, info.GetFlags(), text, target.printing);
  const KelTextAlign align = TextAlign(field.alignment);

  dc.SaveState();
  dc.IntersectClipRect(field.rect);
  // Display-only fields are not filled, so a panel or other shape drawn earlier remains visible
  // behind the text.
  if (!field.Has(FF_DISPLAYONLY)) dc.FillRectangle(field.rect, colors.background);
  dc.SetTextColor(colors.text);
  // Comes before the multi-line case and passes no advances, so the text is spaced by the font
  // itself on a single line.
  if (info.Has(DI_UNKNOWN)) {
    dc.DrawText({dc.AlignedTextX(x, text, {}, align), field.baseline}, text);
  } else if (field.Has(FF_MULTILINE)) {
    const int blank = dc.GetTextExtent(" ").width;
    const KelFontMetrics metrics = dc.GetFontMetrics();
    // One blank's width is kept free on each side, and the wrapping width shrinks by the same
    // amount.
    const KelRect inner{field.rect.left + blank, field.rect.top, field.rect.right - blank, field.rect.bottom};
    // Lines are placed from the top of the field, not from field.baseline; those that run past the
    // bottom are cut by the clip.
    int y = inner.top + metrics.ascent;
    for (const std::string& line : WrapText(dc, text, inner.Width())) {
      int lineX = align == KelTextAlign::Right ? inner.right : align == KelTextAlign::Center ? (inner.left + inner.right) / 2 : inner.left;
      dc.DrawText({dc.AlignedTextX(lineX, line, {}, align), y}, line);
      y += std::max(1, metrics.Height());
    }
  } else {
    dc.DrawText({dc.AlignedTextX(x, text, advances, align), field.baseline}, text, advances);
  }
  dc.RestoreState();

  // After RestoreState, so the line is not subject to the field's clip.
  if (!target.printing && colors.underline != KelPenStyle::None) {
    dc.SetPen({colors.underline, 0, colors.underlineColor});
    dc.DrawLine({field.rect.left, field.baseline}, {field.rect.right, field.baseline});
  }
}

void CFormPainter::Draw(IKelDC& dc, const Target& target) {
  dc.SaveState();
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  dc.SetBrush({true, kWhite});
  m_lastFont = -1;
  int pageCounter = 0;
  int fieldNumber = 0;
  int pictureNumber = 0;
  KelPoint origin;
  for (const CFormRecord& record : m_form.GetRecords()) {
    std::visit(
        [&](const auto& body) {
          using T = std::decay_t<decltype(body)>;
          if constexpr (std::is_same_v<T, FrPage>) {
            // The counter is raised afterwards, so the first page starts at 0; with a page height
            // of 1000 the third starts at y 2000.
            origin = {0, pageCounter * target.displayedPageHeight};
            if (pageCounter > 0 && !target.printing) {
              dc.SetPen({KelPenStyle::Solid, 0, kBlack});
              dc.DrawLine(origin, {target.displayedPageWidth, origin.y});
            }
            ++pageCounter;
          } else if constexpr (std::is_same_v<T, FrText>) {
            SelectFont(dc, body.font);
            dc.SetTextColor(KelColor::FromColorRef(static_cast<std::uint32_t>(body.color)));
            dc.DrawText({body.x + origin.x, body.baseline + origin.y}, body.text, body.advances);
          } else if constexpr (std::is_same_v<T, FrLine>) {
            dc.SetPen({KelPenStyle::Solid, body.penWidth, kBlack});
            dc.DrawLine({body.x1 + origin.x, body.y1 + origin.y}, {body.x2 + origin.x, body.y2 + origin.y});
          } else if constexpr (std::is_same_v<T, FrRect>) {
            dc.SetPen({KelPenStyle::Solid, body.penWidth, kBlack});
            dc.DrawRectangle(ToKelRect(body.rect).Offset(origin.x, origin.y));
          } else if constexpr (std::is_same_v<T, FrRoundRect>) {
            dc.SetPen({KelPenStyle::Solid, body.penWidth, kBlack});
            dc.DrawRoundedRectangle(ToKelRect(body.rect).Offset(origin.x, origin.y), body.ellipseWidth, body.ellipseHeight);
          } else if constexpr (std::is_same_v<T, FrField>) {
            // The number advances even when the field set has no such entry, so later records keep
            // their position as index.
            if (fieldNumber < m_fields.GetCount()) {
              SelectFont(dc, body.font);
              // No origin is added here: the rectangle and baseline of a CField already contain
              // it, unlike the raw records in the other branches.
              DrawField(dc, m_fields.GetField(fieldNumber), target);
            }
            ++fieldNumber;
          } else if constexpr (std::is_same_v<T, FrMetafile>) {
            if (m_pictures) m_pictures->Draw(dc, pictureNumber, ToKelRect(body.frame).Offset(origin.x, origin.y), body.fit);
            ++pictureNumber;
          } else if constexpr (std::is_same_v<T, FrPanel>) {
            DrawPanel(dc, m_colors, body, origin, target.printing);
          }
        },
        record.body);
  }
  // Undoes the background mode, brush, pens and fonts set during the pass, so the caller gets dc
  // back as it was.
  dc.RestoreState();
}
