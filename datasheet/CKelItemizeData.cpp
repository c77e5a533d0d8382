// The row store of one itemization: row operations on every column at once,
// cell text with the column formats, the stored row text (TAB between cells,
// LF after the last), the older length-prefixed streams and sorting.
#include "datasheet/CKelItemizeData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "datasheet/CGridLayout.h"
#include "datasheet/IItemizeHost.h"
#include "document/ValuePicture.h"
#include "document/VariableId.h"
#include "platform/CArchive.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

// The first TAB or LF at or after pos, or npos.  A plain scan: find_first_of
// searches its set once per character, which showed on opening large files.
std::size_t FindDelimiter(std::string_view text, std::size_t pos = 0) {
  for (; pos < text.size(); ++pos)
    if (text[pos] == '\t' || text[pos] == '\n') return pos;
  return std::string_view::npos;
}

// TAB and LF delimit cells and rows in the stored text: a cell holding one
// would shift every later cell when the file is read back.
std::string WithoutDelimiters(std::string text) {
  if (FindDelimiter(text) == std::string::npos) return text;
  std::replace(text.begin(), text.end(), '\t', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

bool IsTextFormat(const std::string& format) { return format.empty() || format[0] == '@'; }

}  // namespace

const double CKelItemizeData::kUnparsed = std::bit_cast<double>(std::uint64_t{0x7FF4000000000001});

bool CKelItemizeData::IsUnparsed(double value) {
  return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(kUnparsed);
}

CKelItemizeData::CKelItemizeData(IItemizeHost& host, const std::string& name, const CGridLayout& layout,
                                 std::string_view calcSpec)
    : m_name(name), m_host(host) {
  m_columnCount = std::max(layout.GetColumnCount() - 1, 0);
  m_columns.resize(static_cast<std::size_t>(m_columnCount));
  for (int c = 0; c < m_columnCount; ++c) {
    m_formats.push_back(layout.GetFormat(c + 1));
    const std::string& format = m_formats.back();
    ColumnKind kind;
    kind.text = IsTextFormat(format);
    kind.date = !format.empty() && IsDatePicture(format) != FALSE;
    kind.directLimit = format.empty() ? 0 : EditRoundTripLimit(format);
    kind.oneSection = !kind.date && format.find(';') == std::string::npos;
    if (kind.oneSection) kind.edit = ReadEditNumberForm(format);
    m_kinds.push_back(kind);
    m_titles.push_back(layout.GetTitle(c + 1));
    m_unsaved.push_back(host.IsColumnUnsaved(name, c, layout.GetDefaultWidth(c + 1)) ? 1 : 0);
  }
  m_calcs = std::make_unique<CKelItemizeCalcSet>();
  m_calcs->ParseSpec(*this, calcSpec);
}

CKelItemizeData::~CKelItemizeData() = default;

void CKelItemizeData::CheckCell(int row, int column) const {
  if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
    throw CInvalidArgException("cell outside the itemization");
}

void CKelItemizeData::CheckRows(int at, int n, int limit) const {
  if (n < 0 || at < 0 || at > limit - n) throw CInvalidArgException("rows outside the itemization");
}

// --- rows ---------------------------------------------------------------------

BOOL CKelItemizeData::InsertRows(int at, int n) {
  if (m_columnCount == 0 || n > MaxRows() - m_rowCount) return FALSE;
  CheckRows(at, 0, m_rowCount);
  if (n < 0) throw CInvalidArgException("negative row count");
  for (auto& column : m_columns) column.insert(column.begin() + at, static_cast<std::size_t>(n), Cell{});
  m_rowCount += n;
  m_modified = TRUE;
  if (n > 0) m_unloadedLines = FALSE;
  return TRUE;
}

BOOL CKelItemizeData::DuplicateRows(int at, int n) {
  if (!InsertRows(at, n)) return FALSE;
  if (at + 2 * n > m_rowCount) throw CInvalidArgException("rows to duplicate outside the itemization");
  for (auto& column : m_columns)
    std::copy(column.begin() + at + n, column.begin() + at + 2 * n, column.begin() + at);
  return TRUE;
}

void CKelItemizeData::DeleteRows(int at, int n) {
  CheckRows(at, n, m_rowCount);
  for (auto& column : m_columns) column.erase(column.begin() + at, column.begin() + at + n);
  m_rowCount -= n;
  m_footerCount = std::min(m_footerCount, m_rowCount);
  m_modified = TRUE;
}

void CKelItemizeData::MoveRows(int from, int n, int to) {
  CheckRows(from, n, m_rowCount);
  int insertAt = from < to ? to - n : to;
  CheckRows(insertAt, n, m_rowCount);
  for (auto& column : m_columns) {
    std::vector<Cell> moved(std::make_move_iterator(column.begin() + from),
                                   std::make_move_iterator(column.begin() + from + n));
    column.erase(column.begin() + from, column.begin() + from + n);
    column.insert(column.begin() + insertAt, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  }
  m_modified = TRUE;
}

BOOL CKelItemizeData::AddFooterRows(int n) {
  if (m_footerCount > 0) return FALSE;
  BOOL modified = m_modified;
  if (!InsertRows(m_rowCount, n)) return FALSE;
  m_footerCount = n;
  m_modified = modified;
  return TRUE;
}

BOOL CKelItemizeData::IsRowBlank(int row) const {
  if (row < 0) return TRUE;
  CheckCell(row, 0);
  for (const auto& column : m_columns) {
    const std::string& text = column[static_cast<std::size_t>(row)].text;
    if (text.find_first_not_of(' ') != std::string::npos) return FALSE;
  }
  return TRUE;
}

BOOL CKelItemizeData::IsLastRowBlank() const {
  int last = GetDataRowCount() - 1;
  return last >= 0 && IsRowBlank(last);
}

BOOL CKelItemizeData::AreAllRowsBlank() const {
  for (int row = 0; row < GetDataRowCount(); ++row)
    if (!IsRowBlank(row)) return FALSE;
  return TRUE;
}

// --- cells --------------------------------------------------------------------

BOOL CKelItemizeData::IsColumnUnsaved(int column) const {
  if (column < 0 || column >= m_columnCount) throw CInvalidArgException("column outside the itemization");
  return m_unsaved[static_cast<std::size_t>(column)] != 0;
}

const std::string& CKelItemizeData::GetColumnTitle(int column) const {
  if (column < 0 || column >= m_columnCount) throw CInvalidArgException("column outside the itemization");
  return m_titles[static_cast<std::size_t>(column)];
}

const CKelItemizeData::Cell& CKelItemizeData::CellAt(int row, int column) const {
  CheckCell(row, column);
  return m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

const std::string& CKelItemizeData::GetCellText(int row, int column) const { return CellAt(row, column).text; }

int CKelItemizeData::FindColumn(const std::string& name) const {
  for (int c = 0; c < m_columnCount; ++c)
    if (kel::CompareNoCase(m_titles[static_cast<std::size_t>(c)], name) == 0) return c;
  return -1;
}

std::string CKelItemizeData::GetCellTextByName(int row, const std::string& name) const {
  int column = FindColumn(name);
  return column < 0 ? std::string() : GetCellText(row, column);
}

const std::string& CKelItemizeData::GetColumnFormat(int /*row*/, int column) const {
  if (column < 0 || column >= m_columnCount) throw CInvalidArgException("column outside the itemization");
  return m_formats[static_cast<std::size_t>(column)];
}

BOOL CKelItemizeData::IsNumericColumn(int column) const { return !IsTextFormat(GetColumnFormat(0, column)); }

double CKelItemizeData::GetCellValue(int row, int column) const {
  const Cell& cell = CellAt(row, column);
  if (IsUnparsed(cell.value)) {
    const std::string& format = m_formats[static_cast<std::size_t>(column)];
    if (cell.text.empty())
      cell.value = MISSING_VALUE;
    else
      cell.value = format.empty() ? kel::ParseDouble(cell.text)
                                  : ParseNumberTextAs(cell.text, format, m_kinds[static_cast<std::size_t>(column)].date);
  }
  return cell.value;
}

CDate CKelItemizeData::GetCellDate(int row, int column) const {
  CDate date;
  date.Parse(GetCellText(row, column), GetColumnFormat(row, column));
  return date;
}

void CKelItemizeData::FormatForColumn(int column, double value, std::string& out) const {
  const std::string& format = m_formats[static_cast<std::size_t>(column)];
  const ColumnKind& kind = m_kinds[static_cast<std::size_t>(column)];
  if (kind.date) {
    FormatNumberForEditAs(value, format, TRUE, out);
    return;
  }
  if (kind.oneSection) {
    FormatEditNumber(value, kind.edit, out);
    return;
  }
  // A section of a number picture is read again: a quoted literal may hide
  // a ';' that makes a later section a date picture.
  std::string_view section = SelectEditSection(value, format);
  FormatNumberForEditAs(value, section, section.size() == format.size() ? FALSE : IsDatePicture(section), out);
}

std::string CKelItemizeData::FormatCellText(int row, int column, const std::string& text) const {
  const std::string& format = GetColumnFormat(row, column);
  const ColumnKind& kind = m_kinds[static_cast<std::size_t>(column)];
  // A text format ("@...") keeps what was typed: read as a number it would
  // turn every text into nothing.
  if (text.empty() || kind.text) return text;
  double value = ParseNumberTextAs(text, format, kind.date);
  if (kind.date && value == 0) return std::string();
  std::string out;
  FormatForColumn(column, value, out);
  return out;
}

BOOL CKelItemizeData::AssignCell(int row, int column, const std::string& text) {
  CheckCell(row, column);
  Cell& cell = m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  if (FindDelimiter(text) == std::string::npos) {
    if (cell.text == text) return FALSE;
    cell.text = text;
  } else {
    std::string clean = WithoutDelimiters(text);
    if (cell.text == clean) return FALSE;
    cell.text = std::move(clean);
  }
  cell.value = kUnparsed;
  return TRUE;
}

BOOL CKelItemizeData::StoreCell(int row, int column, const std::string& text) {
  CheckCell(row, column);
  if (GetCellText(row, column) == text) return FALSE;
  return AssignCell(row, column, FormatCellText(row, column, text));
}

BOOL CKelItemizeData::SetCell(int row, int column, const std::string& text) {
  return SetFormattedCell(row, column, FormatCellText(row, column, text));
}

BOOL CKelItemizeData::SetFormattedCell(int row, int column, const std::string& formatted) {
  if (!AssignCell(row, column, formatted)) return FALSE;
  RecalcRow(row);
  m_host.OnItemizeCellChanged(*this, row, column);
  if (!m_unsaved[static_cast<std::size_t>(column)]) m_modified = TRUE;
  return TRUE;
}

void CKelItemizeData::SetCellValue(int row, int column, double value) {
  if (IsMissing(value)) {
    SetCell(row, column, std::string());
    return;
  }
  CheckCell(row, column);
  std::string text;
  if (m_formats[static_cast<std::size_t>(column)].empty()) {
    text = kel::FormatShortest(value);
  } else {
    FormatForColumn(column, value, text);
    // Within the format's bound the edit text is what SetCell would make of
    // it again: store it as it is.
    if (std::fabs(value) < m_kinds[static_cast<std::size_t>(column)].directLimit) {
      SetFormattedCell(row, column, text);
      return;
    }
  }
  SetCell(row, column, text);
}

void CKelItemizeData::SetFooterCell(int n, int column, const std::string& text) {
  if (n < 0 || n >= m_footerCount) throw CInvalidArgException("footer row outside the itemization");
  SetCell(m_rowCount - m_footerCount + n, column, text);
}

// --- recalculation ------------------------------------------------------------

void CKelItemizeData::RecalcRow(int row) {
  if (row < 0 || row >= GetDataRowCount() || m_rowRecalcBusy) return;
  m_rowRecalcBusy = TRUE;
  try {
    m_host.CalcItemizeRow(*this, row);
  } catch (...) {
    m_rowRecalcBusy = FALSE;
    throw;
  }
  m_rowRecalcBusy = FALSE;
}

void CKelItemizeData::RecalcAllRows() {
  for (int row = 0; row < GetDataRowCount(); ++row) RecalcRow(row);
}

void CKelItemizeData::ResetRecalc() {
  m_cursor = 0;
  m_calcs->ResetAll();
}

BOOL CKelItemizeData::RecalcStep() {
  if (m_cursor >= GetDataRowCount()) {
    m_calcs->FinishAll();
    m_host.OnItemizeRecalculated(*this);
    return FALSE;
  }
  m_calcs->AccumulateRow(m_cursor++);
  return TRUE;
}

// --- stored row text ----------------------------------------------------------

std::string CKelItemizeData::MakeRowText(int row) const {
  std::string text;
  for (int c = 0; c < m_columnCount; ++c) {
    if (!m_unsaved[static_cast<std::size_t>(c)]) text += GetCellText(row, c);
    text += c + 1 < m_columnCount ? '\t' : '\n';
  }
  return text;
}

void CKelItemizeData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (m_unloadedLines) {
      ar << static_cast<std::int32_t>(m_pendingLines.size());
      for (const auto& line : m_pendingLines) ar.WriteString(line);
      return;
    }
    int rows = GetDataRowCount();
    ar << static_cast<std::int32_t>(rows);
    for (int row = 0; row < rows; ++row) ar.WriteString(MakeRowText(row));
    return;
  }
  std::int32_t count = 0;
  ar >> count;
  // Every string takes at least its one-byte length.
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, "negative itemization row count");
  if (static_cast<std::size_t>(count) > ar.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, "itemization row count larger than its data");
  // A row in memory is its line and, when the rows fit, a text per column,
  // however short it is in the file.  Everything is read before the store
  // changes, so damaged data keeps the rows.
  const std::uint64_t rows = static_cast<std::uint64_t>(count);
  const std::uint64_t cells = count <= MaxRows() ? static_cast<std::uint64_t>(m_columnCount) : 0;
  ar.ChargeMemory(rows * sizeof(std::string) * (1 + cells));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(rows));
  for (std::int32_t k = 0; k < count; ++k) {
    std::string line = ar.ReadString();
    ar.ChargeMemory(line.size());
    lines.push_back(std::move(line));
  }
  LoadLines(std::move(lines));
}

void CKelItemizeData::LoadLines(std::span<const std::string> lines) {
  m_pendingLines.insert(m_pendingLines.end(), lines.begin(), lines.end());
  RebuildFromLines();
}

void CKelItemizeData::LoadLines(std::vector<std::string>&& lines) {
  if (m_pendingLines.empty())
    m_pendingLines = std::move(lines);
  else
    m_pendingLines.insert(m_pendingLines.end(), std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
  RebuildFromLines();
}

void CKelItemizeData::RebuildFromLines() {
  // Footer rows stay where they are; the lines become the rows before them.
  DeleteRows(0, GetDataRowCount());
  m_unloadedLines = FALSE;
  int lineCount = static_cast<int>(std::min<std::size_t>(m_pendingLines.size(), kMaxRows + 1));
  if (lineCount == 0) return;
  if (!InsertRows(0, lineCount)) {
    m_unloadedLines = TRUE;
    return;
  }
  // Each cell's text goes from its line straight into the fresh (empty)
  // cell: split at the delimiters, it holds none, and nothing else is made.
  for (int row = 0; row < lineCount; ++row) {
    const std::string_view line = m_pendingLines[static_cast<std::size_t>(row)];
    std::size_t pos = 0;
    for (int c = 0; c < m_columnCount && !line.empty(); ++c) {
      std::size_t end = FindDelimiter(line, pos);
      const std::string_view text = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      m_columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)].text.assign(text);
      if (end == std::string_view::npos || end + 1 >= line.size()) break;
      pos = end + 1;
    }
  }
  for (int row = 0; row < lineCount; ++row) RecalcRow(row);
}

BOOL CKelItemizeData::ReadLines(std::span<const BYTE> stream, BOOL shortLengths) {
  std::size_t width = shortLengths ? 2 : 4;
  auto readLength = [&](std::size_t pos, std::size_t& length) {
    if (stream.size() - pos < width) return false;
    length = stream[pos] | (static_cast<std::size_t>(stream[pos + 1]) << 8);
    if (width == 4) length |= (static_cast<std::size_t>(stream[pos + 2]) << 16) | (static_cast<std::size_t>(stream[pos + 3]) << 24);
    return true;
  };
  std::vector<std::string> lines;
  std::size_t pos = 0, length = 0;
  const std::size_t room = static_cast<std::size_t>(std::max(MaxRows() - m_footerCount, 0));
  while (readLength(pos, length) && length != 0) {
    if (m_pendingLines.size() + lines.size() >= room) return FALSE;  // more lines than the itemization holds
    pos += width;
    if (stream.size() - pos < length)
      throw CArchiveException(CArchiveException::endOfFile, "itemization line longer than its stream");
    lines.emplace_back(reinterpret_cast<const char*>(stream.data() + pos), length);
    pos += length;
  }
  if (lines.empty()) return TRUE;
  if (m_pendingLines.size() + lines.size() > static_cast<std::size_t>(MaxRows() - m_footerCount)) return FALSE;
  LoadLines(std::move(lines));
  m_modified = FALSE;
  return TRUE;
}

// --- sorting ------------------------------------------------------------------

std::string CKelItemizeData::CellForCompare(int row, int column) const {
  const std::string& text = GetCellText(row, column);
  return m_sortText && *m_sortText ? (*m_sortText)(column, text) : text;
}

int CKelItemizeData::CompareCells(int a, int b, int column, BOOL descending) const {
  int result = 0;
  if (IsNumericColumn(column)) {
    double x = GetCellValue(a, column), y = GetCellValue(b, column);
    bool mx = IsMissing(x), my = IsMissing(y);
    if (mx || my)
      result = mx == my ? 0 : (mx ? -1 : 1);
    else
      result = x < y ? -1 : (x > y ? 1 : 0);
  } else {
    int c = CellForCompare(a, column).compare(CellForCompare(b, column));
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return descending ? -result : result;
}

int CKelItemizeData::CompareRows(int a, int b) const {
  int result = CompareCells(a, b, m_sortKeys.column1, m_sortKeys.descending1);
  if (result == 0 && m_sortKeys.column2 >= 0) result = CompareCells(a, b, m_sortKeys.column2, m_sortKeys.descending2);
  return result;
}

namespace {

// One row's sort key: the value of a numeric cell (missing = below every
// number) or the text of a text cell as the grid shows it.
struct SortKey {
  double value = 0;
  bool missing = true;
  std::string text;
};

int CompareKeys(const SortKey& a, const SortKey& b, bool numeric) {
  if (!numeric) {
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.missing || b.missing) return a.missing == b.missing ? 0 : (a.missing ? -1 : 1);
  return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
}

}  // namespace

void CKelItemizeData::RemoveBlankDataRows() {
  const int n = GetDataRowCount();
  std::vector<bool> keep(static_cast<std::size_t>(m_rowCount), true);
  int removed = 0;
  for (int row = 0; row < n; ++row)
    if (IsRowBlank(row)) {
      keep[static_cast<std::size_t>(row)] = false;
      ++removed;
    }
  if (removed == 0) return;
  for (auto& column : m_columns) {
    std::size_t to = 0;
    for (std::size_t from = 0; from < column.size(); ++from)
      if (keep[from]) {
        if (to != from) column[to] = std::move(column[from]);
        ++to;
      }
    column.resize(to);
  }
  m_rowCount -= removed;
  m_modified = TRUE;
}

BOOL CKelItemizeData::SortRows(const ItemizeSortKeys& keys, const SortTextFn& shownText) {
  if (keys.column1 < 0) return FALSE;
  if (keys.column1 >= m_columnCount || keys.column2 >= m_columnCount)
    throw CInvalidArgException("sort key outside the itemization");
  m_sortKeys = keys;
  m_sortText = &shownText;
  RemoveBlankDataRows();
  const int n = GetDataRowCount();
  if (n > 0) {
    // Every cell is read and parsed once; the sort compares the keys.  A
    // stable sort: rows equal in both keys keep their order.
    const int columns[2] = {keys.column1, keys.column2};
    const bool descending[2] = {keys.descending1 != FALSE, keys.descending2 != FALSE};
    bool numeric[2] = {false, false};
    std::vector<SortKey> rowKeys[2];
    for (int k = 0; k < 2; ++k) {
      if (columns[k] < 0) continue;
      numeric[k] = IsNumericColumn(columns[k]) != FALSE;
      rowKeys[k].resize(static_cast<std::size_t>(n));
      for (int row = 0; row < n; ++row) {
        SortKey& key = rowKeys[k][static_cast<std::size_t>(row)];
        if (numeric[k]) {
          key.value = GetCellValue(row, columns[k]);
          key.missing = IsMissing(key.value);
        } else {
          key.text = CellForCompare(row, columns[k]);
        }
      }
    }
    auto compare = [&](int a, int b) {
      for (int k = 0; k < 2; ++k) {
        if (columns[k] < 0) break;
        int c = CompareKeys(rowKeys[k][static_cast<std::size_t>(a)], rowKeys[k][static_cast<std::size_t>(b)], numeric[k]);
        if (c != 0) return descending[k] ? -c : c;
      }
      return 0;
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    for (auto& column : m_columns) {
      std::vector<Cell> sorted(static_cast<std::size_t>(m_rowCount));
      for (int i = 0; i < n; ++i) sorted[static_cast<std::size_t>(i)] = std::move(column[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
      column = std::move(sorted);
    }
    // Blank lines between groups, from the bottom up so that the rows above
    // keep their indices.
    bool skipped = false;
    if (keys.blankLines1 || (keys.blankLines2 && keys.column2 >= 0)) {
      auto differs = [&](int k, int a, int b) {
        const SortKey& x = rowKeys[k][static_cast<std::size_t>(order[static_cast<std::size_t>(a)])];
        const SortKey& y = rowKeys[k][static_cast<std::size_t>(order[static_cast<std::size_t>(b)])];
        return CompareKeys(x, y, numeric[k]) != 0;
      };
      std::vector<int> splits;
      for (int d = n - 1; d >= 1; --d)
        if ((keys.blankLines1 && differs(0, d - 1, d)) || (keys.blankLines2 && keys.column2 >= 0 && differs(1, d - 1, d)))
          splits.push_back(d);
      // At the row limit the lowest groups get their lines (the scan runs
      // bottom up); all lines go in with one pass over each column.
      const std::size_t room = static_cast<std::size_t>(std::max(0, MaxRows() - m_rowCount));
      if (splits.size() > room) {
        skipped = true;
        splits.resize(room);
      }
      if (!splits.empty()) {
        std::vector<bool> blankBefore(static_cast<std::size_t>(m_rowCount), false);
        for (int d : splits) blankBefore[static_cast<std::size_t>(d)] = true;
        for (auto& column : m_columns) {
          std::vector<Cell> spaced;
          spaced.reserve(column.size() + splits.size());
          for (std::size_t row = 0; row < column.size(); ++row) {
            if (blankBefore[row]) spaced.emplace_back();
            spaced.push_back(std::move(column[row]));
          }
          column = std::move(spaced);
        }
        m_rowCount += static_cast<int>(splits.size());
        m_unloadedLines = FALSE;
      }
    }
    if (skipped) m_host.ShowMessage("Some blank lines not inserted.  Maximum number of rows reached.");
  }
  m_sortText = nullptr;
  m_modified = TRUE;
  return TRUE;
}
