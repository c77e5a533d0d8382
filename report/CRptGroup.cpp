// Group headers, footers and template expansion of the on-screen reports.
#include "report/CRptGroup.h"

#include "datasheet/CKelItemizeData.h"
#include "document/ValuePicture.h"

namespace {

const std::string kEmpty;

// The four tag names, matched at the start of a tag's text (case-sensitive).
enum class TagKind { None, DataCol, DataCalc, Item, Format };

TagKind KindOf(std::string_view tag) {
  if (tag.starts_with("datacol")) return TagKind::DataCol;
  if (tag.starts_with("datacalc")) return TagKind::DataCalc;
  if (tag.starts_with("`")) return TagKind::Item;
  if (tag.starts_with("format(")) return TagKind::Format;
  return TagKind::None;
}

// Leading decimal digits of text (at most 9 of them); -1 without any.
int LeadingNumber(std::string_view text) {
  int value = -1;
  for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
  return value;
}

std::size_t DigitCount(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  return n;
}

}  // namespace

void CRptGroup::Init(IRptContext& context, CKelItemizeData& datasheet, int keyColumn, int direction) {
  m_context = &context;
  m_datasheet = &datasheet;
  m_keyColumn = keyColumn < datasheet.GetColumnCount() ? keyColumn : -1;
  m_direction = direction;
}

void CRptGroup::SetCalcSpec(std::string_view spec) {
  if (m_datasheet) m_calcs.ParseSpec(*m_datasheet, spec);
}

void CRptGroup::SetHeader(int width, int height, std::string text) {
  m_headerWidth = width;
  m_headerHeight = height;
  m_headerTemplate = std::move(text);
}

void CRptGroup::SetFooter(int width, int height, std::string text) {
  m_footerWidth = width;
  m_footerHeight = height;
  m_footerTemplate = std::move(text);
}

const std::string& CRptGroup::KeyCell(int row) const {
  if (m_keyColumn < 0 || row < 0 || !m_datasheet || row >= m_datasheet->GetRowCount()) return kEmpty;
  return m_datasheet->GetCellText(row, m_keyColumn);
}

std::string CRptGroup::GetHeaderText(int row) {
  if (m_lastRow < 0) {
    m_lastRow = row < 0 ? -2 : row;  // -2: the header of "no row" was given
    return ExpandTemplate(m_headerTemplate, row);
  }
  if (m_keyColumn < 0 || KeyCell(row) == KeyCell(m_lastRow)) return {};
  m_lastRow = row;
  return ExpandTemplate(m_headerTemplate, row);
}

std::string CRptGroup::GetFooterText(int row) {
  std::string text = ExpandTemplate(m_footerTemplate, row);
  Reset();
  return text;
}

BOOL CRptGroup::KeyChangesAt(int row) const {
  if (row < 0) return TRUE;
  if (m_keyColumn < 0) return FALSE;
  return KeyCell(row) != KeyCell(m_lastRow) ? TRUE : FALSE;
}

void CRptGroup::AccumulateRow(int row) { m_calcs.AccumulateRow(row); }

void CRptGroup::Reset() {
  m_lastRow = -1;
  m_calcs.ResetAll();
}

std::string CRptGroup::ExpandTemplate(std::string_view text, int row) {
  std::string out;
  std::string format;  // \format( sets it for the rest of this expansion
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t slash = text.find('\\', pos);
    if (slash == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    std::size_t end = text.find_first_of(" \\", slash + 1);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view tag = text.substr(slash + 1, end - slash - 1);
    const TagKind kind = KindOf(tag);
    if (kind == TagKind::None) {
      // Markup of the view: copied up to the next backslash.
      out.append(text.substr(pos, end - pos));
      pos = end;
      continue;
    }
    out.append(text.substr(pos, slash - pos));
    pos = end < text.size() && text[end] == ' ' ? end + 1 : end;
    const bool separators = format.find(',') != std::string::npos;
    switch (kind) {
      case TagKind::DataCol: {
        const std::string_view rest = tag.substr(7);
        const int column = LeadingNumber(rest);
        std::string cell = column >= 0 && m_context ? m_context->CellText(row, column) : std::string();
        if (separators) InsertThousandsSeparators(cell);
        out += cell;
        out.append(rest.substr(DigitCount(rest)));  // "\datacol2)" keeps its ")"
        break;
      }
      case TagKind::DataCalc: {
        const std::string_view rest = tag.substr(8);
        const int n = LeadingNumber(rest);
        std::string result = n >= 0 ? m_calcs.GetResult(n, format) : std::string();
        if (separators) InsertThousandsSeparators(result);
        out += result;
        out.append(rest.substr(DigitCount(rest)));
        break;
      }
      case TagKind::Item:
        if (m_context) out += m_context->ItemText(std::string(tag.substr(1)), format);
        break;
      case TagKind::Format: {
        const std::string_view picture = tag.substr(7);
        const std::size_t close = picture.rfind(')');
        format = std::string(close == std::string_view::npos ? picture : picture.substr(0, close));
        break;
      }
      case TagKind::None:
        break;
    }
  }
  return out;
}
