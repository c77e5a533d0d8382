// A "FORM_DEF" form definition read from its resource bytes: the header's
// tables (field attributes, field formats, fonts) and the record stream,
// decoded into records.  Every offset, count, length, index and text is
// checked against the resource when it is read; a damaged form throws a
// CArchiveException (badSchema) naming the form and the fault, and nothing
// read later can point outside the resource.  Texts are cp1252 copies.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/KelExceptions.h"
#include "platform/KelTypes.h"
#include "views/LogFont.h"

// Record types of the stream.
enum FormRecordType : int {
  FR_FORM = 1,
  FR_PAGE = 2,
  FR_TEXT = 3,
  FR_LINE = 4,
  FR_RECT = 5,
  FR_ROUNDRECT = 6,
  FR_FIELD = 7,
  FR_METAFILE = 8,
  FR_PANEL = 10,
};

// Field attribute flags as stored (0x08 is set or cleared when a form loads).
enum FieldFlags : DWORD {
  FF_READONLY = 0x01,
  FF_FRAMED = 0x02,
  FF_SUNKEN = 0x04,
  FF_ITEMIZED = 0x08,
  FF_UPPERCASE = 0x10,
  FF_DISPLAYONLY = 0x20,
  FF_MULTILINE = 0x40,
  FF_DISABLED = 0x80,
};

// Fit flags of a picture record.
enum PictureFitFlags : int {
  PF_CENTER_VERT = 0x03,
  PF_CENTER_HORZ = 0x0C,
  PF_FILL_WIDTH = 0x10,
  PF_FILL_HEIGHT = 0x20,
  PF_FILL = 0x30,
};

// Text alignments of the format table (Windows TA_ values).
enum FieldAlignment : int { FA_LEFT = 0, FA_RIGHT = 2, FA_CENTER = 6 };

// A colour word that leaves the default in force.
constexpr int kFormDefaultColor = -1;

struct FormRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const FormRect&) const = default;
};

struct FormAttributeEntry {
  DWORD flags = 0;
  std::string prompt;
};

struct FormFormatEntry {
  int alignment = FA_LEFT;
  std::string picture;
  std::string choiceSpec;
};

struct FrForm {
  int pageWidth = 0;
  int pageHeight = 0;
  BOOL landscape = FALSE;
  int pageColor = kFormDefaultColor;
  int fieldBackColor = kFormDefaultColor;
  int thirdColor = kFormDefaultColor;
};
struct FrPage {};
struct FrText {
  int x = 0;
  int baseline = 0;
  int font = 0;
  int color = 0;
  std::vector<int> advances;  // one per character
  std::string text;
};
struct FrLine {
  int penWidth = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct FrRect {
  int penWidth = 0;
  FormRect rect;
};
struct FrRoundRect {
  int penWidth = 0;
  FormRect rect;
  int ellipseWidth = 0;
  int ellipseHeight = 0;
};
struct FrField {
  FormRect rect;
  int x = 0;
  int baseline = 0;
  int font = 0;
  int format = 0;     // index into the format table
  int attribute = 0;  // index into the attribute table
  std::string dataName;
};
struct FrMetafile {
  FormRect frame;
  int fit = 0;
  std::string picture;  // "LIBRARY.DLL NAME"
};
struct FrPanel {
  FormRect rect;
  int style = 0;
  int faceColor = kFormDefaultColor;
  int lightColor = kFormDefaultColor;
  int shadowColor = kFormDefaultColor;
};

using FormRecordBody = std::variant<FrForm, FrPage, FrText, FrLine, FrRect, FrRoundRect, FrField, FrMetafile, FrPanel>;

struct CFormRecord {
  // The page the record belongs to, from 0: the number of FR_PAGE records
  // up to and including it, less one (records before the first FR_PAGE
  // count as page 0).
  int page = 0;
  FormRecordBody body;
};

class CFormDef {
 public:
  static constexpr std::size_t kHeaderWords = 8;
  static constexpr int kMaxPanelStyle = 4;

  // Reads and checks the resource; name labels the messages.  Throws
  // CArchiveException(badSchema, "The form NAME is damaged: ...").
  static CFormDef Read(std::span<const BYTE> resource, const std::string& name);

  const std::string& GetName() const { return m_name; }
  // The FR_FORM record's values (all defaults when the form has none).
  const FrForm& GetForm() const { return m_form; }
  int GetPageCount() const { return m_pageCount; }
  const std::vector<CFormRecord>& GetRecords() const { return m_records; }
  const std::vector<FormAttributeEntry>& GetAttributes() const { return m_attributes; }
  const std::vector<FormFormatEntry>& GetFormats() const { return m_formats; }
  const std::vector<LOGFONT>& GetFonts() const { return m_fonts; }

  // The field records in stream order (field number = position).
  std::vector<const FrField*> GetFields() const;

 private:
  class Reader;

  std::string m_name;
  FrForm m_form;
  int m_pageCount = 0;
  std::vector<CFormRecord> m_records;
  std::vector<FormAttributeEntry> m_attributes;
  std::vector<FormFormatEntry> m_formats;
  std::vector<LOGFONT> m_fonts;  // the fonts that records use, up to the highest index
};
