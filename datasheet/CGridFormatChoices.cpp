// The Format and Sort dialogs' decisions.  Widths and heights convert with
// a multiply-divide at the screen's pixels per inch; texts are read and
// written without the process locale.
#include "datasheet/CGridFormatChoices.h"

#include <cmath>

#include "datasheet/CGridLayout.h"
#include "platform/NumberText.h"

namespace {

constexpr int kUnitsPerInch = 720;

// A whole text that is a decimal number (blanks around it allowed).
std::optional<double> ReadNumber(const std::string& text) {
  const char* begin = text.c_str();
  const char* end = nullptr;
  const double value = kel::StrToDouble(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

CStandardValueChoice::CStandardValueChoice(std::string text, std::string standardText, bool standard)
    : m_text(std::move(text)), m_standardText(std::move(standardText)), m_standard(standard) {}

void CStandardValueChoice::OnTextChanged(const std::string& text) {
  m_text = text;
  if (m_text != m_standardText) m_standard = false;
}

void CStandardValueChoice::OnStandardClicked(bool ticked) {
  m_standard = ticked;
  if (ticked) m_text = m_standardText;
}

// --- Column Width ------------------------------------------------------------------------

std::string CColumnWidthChoice::CharactersText(int width720) const {
  if (m_charWidth <= 0) return "0.0000";
  return kel::FormatC("%.4f", static_cast<double>(width720) * m_ppiX / (static_cast<double>(m_charWidth) * kUnitsPerInch));
}

CStandardValueChoice CColumnWidthChoice::Open(const CGridLayout& layout, int first, int last) const {
  if (first != last) return {"", "", false};
  const WORD width = layout.GetWidth(first);
  const WORD standard = layout.GetDefaultWidth(first);
  return {CharactersText(width), CharactersText(standard), width == standard};
}

std::optional<WORD> CColumnWidthChoice::WidthFromText(const std::string& text) const {
  const std::optional<double> v = ReadNumber(text);
  if (!v || *v < 0 || m_ppiX <= 0) return std::nullopt;
  const double pixels = std::floor(static_cast<double>(m_charWidth) * *v);
  const double width = std::round(pixels * kUnitsPerInch / m_ppiX);
  if (width > kMaxWidth) return std::nullopt;
  return static_cast<WORD>(width);
}

// --- Row Height ----------------------------------------------------------------------------

std::string CRowHeightChoice::PointsText(int pixels) const {
  if (m_ppiY <= 0) return "0.0";
  return kel::FormatC("%.1f", static_cast<double>(pixels) * kUnitsPerInch / m_ppiY / 10.0);
}

CStandardValueChoice CRowHeightChoice::Open() const {
  return {PointsText(m_rowHeight), PointsText(m_headerHeight), m_rowHeight == m_headerHeight};
}

std::optional<int> CRowHeightChoice::SettingFrom(const CStandardValueChoice& choice) const {
  if (choice.IsStandard()) return 0;
  const std::optional<double> v = ReadNumber(choice.Text());
  if (!v) return std::nullopt;
  const double setting = std::trunc(*v * 10);
  if (setting > kMaxSetting) return std::nullopt;
  return setting < 0 ? 0 : static_cast<int>(setting);
}

bool CRowHeightChoice::Changes(int setting) const {
  if (m_ppiY <= 0) return false;
  // The current height in the setting's unit (pixels x 720 / ppi).
  const int current = static_cast<int>(static_cast<long long>(m_rowHeight) * kUnitsPerInch / m_ppiY);
  if (setting == 0) return m_rowHeight != m_headerHeight;
  return setting != current;
}

// --- Unhide Columns ------------------------------------------------------------------------

std::vector<UnhideEntry> UnhideEntries(const CGridLayout& layout, int columnCount) {
  std::vector<UnhideEntry> entries;
  for (int pos = 1; pos < columnCount && pos < layout.GetColumnCount(); ++pos)
    if (layout.GetDefaultWidth(pos) != 0) entries.push_back({pos, layout.GetTitle(pos), layout.GetWidth(pos) > 0});
  return entries;
}

// --- Sort ---------------------------------------------------------------------------------

CSortChoice::CSortChoice(const CGridLayout& layout) {
  m_entries.emplace_back(kNone);
  // Layout column c + 1 holds data column c; the headings go by data
  // column, whatever the display order.
  for (int c = 0; c + 1 < layout.GetColumnCount(); ++c) {
    const int pos = layout.FindDataColumn(c);
    if (pos >= layout.GetColumnCount() || layout.GetDefaultWidth(pos) == 0) continue;
    m_entries.push_back(layout.GetTitle(pos));
    m_columns.push_back(c);
  }
}

int CSortChoice::DataColumnOf(int index) const {
  if (index < 1 || index > static_cast<int>(m_columns.size())) return -1;
  return m_columns[static_cast<std::size_t>(index - 1)];
}

ItemizeSortKeys CSortChoice::Keys(const SortKeyChoice& first, const SortKeyChoice& second) const {
  ItemizeSortKeys keys;
  keys.column1 = DataColumnOf(first.index);
  keys.descending1 = first.order == 1;
  keys.blankLines1 = first.blankLines;
  keys.column2 = DataColumnOf(second.index);
  keys.descending2 = second.order == 1;
  keys.blankLines2 = keys.column2 >= 0 && second.blankLines;
  return keys;
}
