// Drawing of a loaded form through IKelDC: the record stream (texts, lines,
// boxes, panels, pictures), the page separators on the screen and every
// field with the document's value in the colours of where the value comes
// from.  Works on any surface (screen, printer, recording), so the drawing
// rules are tested without a window.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "document/ValuePicture.h"
#include "platform/IKelDC.h"
#include "views/CFieldSet.h"
#include "views/CFormDef.h"

class CKelDoc32;
class CMetafileSet;

// The form view's colours (defaults as constructed; FR_FORM replaces the
// first three) and the system colours the frames and panels use.
struct CFormColors {
  KelColor page{255, 255, 255};
  KelColor fieldBackground{255, 255, 255};
  KelColor third{255, 255, 255};
  KelColor errorBackground{255, 0, 0};
  KelColor enteredText{0, 0, 255};
  KelColor enteredUnderline{0, 0, 255};
  KelColor overriddenText{255, 0, 0};
  KelColor overriddenUnderline{255, 0, 0};
  KelColor calculatedText{0, 0, 0};
  KelColor calculatedUnderline{192, 192, 192};
  KelColor itemizedText{128, 0, 128};
  KelColor itemizedUnderline{255, 0, 255};
  KelColor disabledText{128, 128, 128};

  // System colours, Windows' classic scheme until the view reads its own.
  KelColor buttonFace{192, 192, 192};
  KelColor buttonShadow{128, 128, 128};
  KelColor buttonHighlight{255, 255, 255};
  KelColor windowFrame{0, 0, 0};

  // Takes the FR_FORM colours other than -1.
  void ApplyForm(const FrForm& form);
  // The paper: light grey given exactly stands for the button face.
  KelColor PaperColor() const;
};

// Colours, background and underline of a field (printing: black, no underline).
FieldColors GetFieldColors(const CFormColors& colors, const CField& field, std::int32_t dataFlags,
                           const std::string& text, bool printing);

// The panel styles 0-4 as filled device-pixel rectangles; colours of -1 take
// the stock colours.
void DrawPanel(IKelDC& dc, const CFormColors& colors, const FrPanel& panel, KelPoint origin, bool printing);
// The frame of a framed field, in device pixels around its rectangle.
void DrawFieldFrame(IKelDC& dc, const CFormColors& colors, const CField& field, bool printing);

// The character widths of a form font, measured once per font at a height of
// 2048 units on the first surface that asks.
class CFontWidthCache {
 public:
  const CharWidthTable& Widths(IKelDC& dc, const LOGFONT& font);

 private:
  std::map<std::array<BYTE, LOGFONT::kSize>, std::unique_ptr<CharWidthTable>> m_tables;
};

// The drawn font of a form's LOGFONT (its height in logical units).
KelFont ToKelFont(const LOGFONT& font);

class CFormPainter {
 public:
  struct Target {
    bool printing = false;
    int displayedPageWidth = 0;
    int displayedPageHeight = 0;
  };

  CFormPainter(CKelDoc32& document, const CFormDef& form, const CFieldSet& fields, const CFormColors& colors,
               CFontWidthCache& widths, const CMetafileSet* pictures)
      : m_document(document), m_form(form), m_fields(fields), m_colors(colors), m_widths(widths), m_pictures(pictures) {}

  // Walks the records and draws them (the paper is the caller's).
  void Draw(IKelDC& dc, const Target& target);
  // One field at its place, as Draw does.
  void DrawField(IKelDC& dc, const CField& field, const Target& target);
  // The text a field shows and the start of each character (logical).
  std::string FieldText(IKelDC& dc, const CField& field, bool printing, std::vector<int>* advances);

 private:
  void SelectFont(IKelDC& dc, int index);

  CKelDoc32& m_document;
  const CFormDef& m_form;
  const CFieldSet& m_fields;
  const CFormColors& m_colors;
  CFontWidthCache& m_widths;
  const CMetafileSet* m_pictures;
  int m_lastFont = -1;
  bool m_haveTextColor = false;
  KelColor m_lastTextColor;
};
