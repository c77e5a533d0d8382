// The page-description writers. Texts taken from the client's data (cells,
// headings, titles, user-view sections) have their tabs and line ends turned
// into blanks: a line end inside a text would cut its line in two and leave
// the rest as a line of no known type, a tab would shift a row's cells.
#include "report/CPageDescriptionOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/ValuePicture.h"
#include "platform/NumberText.h"
#include "document/CChoiceTable.h"

namespace {

constexpr std::size_t kBoxTextPiece = 200;

std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return line;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first word skipped, then "%lf, %lf, %lf, %lf" as scanf reads it: each
// number after optional blanks, a comma between them. Values beyond any
// page (or not numbers) count as missing.
bool ReadBoxNumbers(std::string_view boxLine, double (&v)[4]) {
  std::string_view text = TrimLeft(boxLine);
  while (!text.empty() && !IsBlank(text.front())) text.remove_prefix(1);
  for (int i = 0; i < 4; ++i) {
    text = TrimLeft(text);
    if (i > 0) {
      if (text.empty() || text.front() != ',') return false;
      text = TrimLeft(text.substr(1));
    }
    const std::string piece(text.substr(0, 64));
    const char* end = nullptr;
    v[i] = kel::StrToDouble(piece.c_str(), &end);
    if (end == piece.c_str() || !std::isfinite(v[i]) || std::fabs(v[i]) > 1e6) return false;
    text.remove_prefix(static_cast<std::size_t>(end - piece.c_str()));
  }
  return true;
}

void WriteLine(const ReportOutputFn& out, std::string_view line) {
  out(line);
  if (line.empty() || line.back() != '\n') out("\n");
}

// Columns and rows of the table page at row start r and column start c.
struct TablePage {
  int columns = 1;
  int rows = 0;
};

TablePage StartTablePage(const ReportOutputFn& out, int& linesUsed, const std::string& title, const pdout::IReportTable& table,
                         const pdout::TableBox& box, std::string_view boxLine, const RunFooterDefsFn& runFooterDefs, int r, int c) {
  TablePage page;
  const int positions = table.PositionCount();
  long long width = table.Width(c + 1);
  while (c + page.columns < positions && c + page.columns < table.DataColumnCount()) {
    const int next = table.Width(c + page.columns + 1);
    if (width + next > box.widthLimit) break;
    width += next;
    ++page.columns;
  }
  const int rowsLeft = table.RowCount() - r;
  const int used = linesUsed;
  const int available = used == -1 ? box.rowsPerPage : box.rowsPerPage - used;
  const bool goesOn = used >= 0 && page.columns >= positions && !(available < rowsLeft + 2 && used >= box.rowsPerPage - 4);
  if (!goesOn) {
    if (used >= 0) out("PAGE Itemization\n");
    if (runFooterDefs) runFooterDefs();
    WriteLine(out, boxLine);
    linesUsed = 0;
  }
  page.rows = pdout::TableRowsOnPage(rowsLeft, box.rowsPerPage - linesUsed);
  out("TABLE " + OneLine(title) + (r > 0 || c > 0 ? " (cont'd)" : "") + "\n");
  for (int k = 0; k < page.columns; ++k) {
    const int position = c + k + 1;
    out(kel::FormatC("COLUMN \\width%d\\%s ", 2 * table.Width(position), table.RightAligned(position) ? "right" : "left") +
        OneLine(table.Heading(position)) + "\n");
  }
  return page;
}

void OutputUserText(const ReportOutputFn& out, const std::string& text, int height) {
  const int points = static_cast<int>(std::lround(height * 72.0 / 300.0));
  out(kel::FormatC("USERTEXT \\z%d ", points) + OneLine(text) + "\n");
}

}  // namespace

namespace pdout {

void OutputBoxText(const ReportOutputFn& out, std::string_view line) {
  for (std::size_t pos = 0; pos < line.size(); pos += kBoxTextPiece)
    out("BOXTEXT " + std::string(line.substr(pos, kBoxTextPiece)) + "\n");
  out("BOXTEXT \\newline\n");
}

void WriteTextBlock(const ReportOutputFn& out, std::string_view text) {
  if (text.empty()) return;
  out("BOXTEXT \\{ \n");
  for (;;) {
    const std::size_t end = text.find("\r\n");
    // A lone line feed would end the BOXTEXT line early; it is a blank here.
    OutputBoxText(out, OneLine(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
    if (text.empty()) break;  // the line end of the last line
  }
  out("BOXTEXT \\} \n");
}

void WriteFormPages(const ReportOutputFn& out, const CFormDef& form) {
  int lastBaseline = 0;
  for (const CFormRecord& record : form.GetRecords()) {
    if (std::holds_alternative<FrPage>(record.body)) {
      out("PAGE Form\n");
      out("BOX 0.75, 1.0, 7.75, 10.0 CONTENTS\n");
      lastBaseline = 0;
    } else if (const auto* text = std::get_if<FrText>(&record.body)) {
      if (text->baseline != lastBaseline && lastBaseline != 0) out("BOXTEXT \\newline\n");
      out("BOXTEXT " + OneLine(text->text) + "\n");
      lastBaseline = text->baseline;
    }
  }
}

void WriteFooterLine(const ReportOutputFn& out, std::string_view footerSetting) {
  out("FOOTER " + std::string(footerSetting) + "\n");
}

TableBox ParseTableBox(std::string_view boxLine) {
  TableBox box;
  double v[4];
  if (ReadBoxNumbers(boxLine, v)) {
    box.widthLimit = static_cast<int>((v[2] - v[0]) * 720);
    box.boxHeight = static_cast<int>((v[3] - v[1]) * 720);
  }
  box.rowsPerPage = box.boxHeight / 120;
  return box;
}

UserBox ParseUserBox(std::string_view argument) {
  UserBox box;
  const std::string_view trimmed = Trim(argument);
  if (!trimmed.empty() && trimmed.front() == '"') {
    const std::string_view rest = trimmed.substr(1);
    box.viewName = std::string(rest.substr(0, rest.find('"')));
  } else {
    box.viewName = std::string(trimmed.substr(0, trimmed.find(' ')));
  }
  std::string_view line = TrimLeft(argument);
  if (const std::size_t at = line.find(" BOX "); at != std::string_view::npos) line = TrimLeft(line.substr(at));
  box.boxLine = std::string(line);
  double v[4];
  if (ReadBoxNumbers(line, v)) {
    box.width = static_cast<int>((v[2] - v[0]) * 300);
    box.height = static_cast<int>((v[3] - v[1]) * 300);
  }
  return box;
}

int TableRowsOnPage(int rowsLeft, int available) {
  int rows = 0;
  if (rowsLeft <= available - 2) rows = rowsLeft;
  else if (rowsLeft == available - 1) rows = available - 4;
  else if (rowsLeft == available) rows = available - 3;
  else rows = available - 2;
  return std::clamp(rows, 1, std::max(1, rowsLeft));
}

void OutputTable(const ReportOutputFn& out, int& linesUsed, const std::string& title, const IReportTable& table,
                 const TableBox& box, std::string_view boxLine, const RunFooterDefsFn& runFooterDefs) {
  const int rowCount = table.RowCount();
  const int columnCount = table.DataColumnCount();
  if (rowCount <= 0 || columnCount <= 0) return;
  for (int r = 0; r < rowCount;) {
    int rows = 0;
    for (int c = 0; c < columnCount;) {
      const TablePage page = StartTablePage(out, linesUsed, title, table, box, boxLine, runFooterDefs, r, c);
      rows = std::min(page.rows, rowCount - r);
      for (int i = 0; i < rows; ++i) {
        std::string line = "ROW ";
        for (int k = 0; k < page.columns; ++k) {
          line += c + k < columnCount ? OneLine(table.Cell(r + i, c + k)) : "";
          line += k + 1 < page.columns ? "\t" : "\n";
        }
        out(line);
      }
      c += page.columns;
    }
    r += rows;
    linesUsed += rows + 2;
  }
  linesUsed += 2;
}

void WriteUserPages(const ReportOutputFn& out, const CLineSections& sections, const std::vector<std::uint16_t>& pageStarts,
                    std::string_view boxLine, const RunFooterDefsFn& runFooterDefs) {
  const int bodyHeight = sections.GetSectionSize(LineSectionKind::Body).height;
  auto section = [&](LineSectionKind kind) {
    OutputUserText(out, sections.GetSection(kind), sections.GetSectionSize(kind).height);
  };
  for (std::size_t j = 0; j < pageStarts.size(); ++j) {
    if (j > 0) out("PAGE User\n");
    if (runFooterDefs) runFooterDefs();
    WriteLine(out, boxLine);
    if (j == 0) section(LineSectionKind::Title);
    section(LineSectionKind::Header);
    const auto [first, end] = sections.PageBodyRange(pageStarts, j);
    for (std::size_t i = first; i < end; ++i) OutputUserText(out, sections.GetSection(LineSectionKind::Body, i), bodyHeight);
    section(LineSectionKind::Footer);
    if (j + 1 == pageStarts.size()) section(LineSectionKind::Closing);
  }
}

}  // namespace pdout

CItemizationReportTable::CItemizationReportTable(const CKelItemizeData& rows, const CGridLayout& layout,
                                                 std::vector<const CChoiceTable*> choiceTables)
    : m_rows(rows), m_layout(layout), m_choiceTables(std::move(choiceTables)) {}

int CItemizationReportTable::RowCount() const { return m_rows.GetRowCount(); }
int CItemizationReportTable::DataColumnCount() const { return m_rows.GetColumnCount(); }
int CItemizationReportTable::PositionCount() const { return std::max(0, m_layout.GetColumnCount() - 1); }

int CItemizationReportTable::Width(int position) const {
  return position >= 1 && position <= PositionCount() ? m_layout.GetWidth(position) : 0;
}

bool CItemizationReportTable::RightAligned(int position) const {
  return position >= 1 && position <= PositionCount() && m_layout.GetAlignment(position) != 0;
}

std::string CItemizationReportTable::Heading(int position) const {
  return position >= 1 && position <= PositionCount() ? m_layout.GetTitle(position) : "";
}

std::string CItemizationReportTable::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= DataColumnCount()) return "";
  const std::string& text = m_rows.GetCellText(row, column);
  const std::size_t index = static_cast<std::size_t>(column);
  const CChoiceTable* choices = index < m_choiceTables.size() ? m_choiceTables[index] : nullptr;
  if (choices != nullptr && choices->IsTranslated() && !choices->GetCodes().empty()) return choices->GetDescription(text);
  return ShownNumber(row, column, text);
}

// A number is stored as its edit text ("1513000", "0.013"); the reader gets
// it as the column's picture shows it ("1,513,000.00", "1.30%").  Texts,
// dates (stored as shown) and cells that do not read as a number stay as
// they are.
std::string CItemizationReportTable::ShownNumber(int row, int column, const std::string& text) const {
  const std::string& picture = m_rows.GetColumnFormat(row, column);
  if (text.empty() || picture.empty() || picture.front() == '@' || IsDatePicture(picture)) return text;
  double value = m_rows.GetCellValue(row, column);
  if (IsMissing(value)) return text;
  std::string shown;
  const std::string_view section = SelectDisplaySection(value, picture);
  FormatNumberPicture(value, section, PictureOutput{shown});
  // A picture wide enough for any imported fraction ("#,##0.000000") shows
  // the reader no zeros past the cents.
  if (const std::size_t point = shown.rfind('.'); point != std::string::npos) {
    std::size_t end = point + 1;
    while (end < shown.size() && shown[end] >= '0' && shown[end] <= '9') ++end;
    std::size_t keep = end;
    while (keep > point + 3 && shown[keep - 1] == '0') --keep;
    shown.erase(keep, end - keep);
  }
  return shown;
}

CPageDescriptionFile::~CPageDescriptionFile() {
  if (m_fd >= 0) Close();
}

void CPageDescriptionFile::Write(std::string_view text) {
  for (char c : text) {
    if (c == '\n') m_buffer += '\r';
    m_buffer += c;
  }
  if (m_buffer.size() >= (64u << 10)) Flush();
}

void CPageDescriptionFile::Flush() {
  std::size_t done = 0;
  while (!m_failed && done < m_buffer.size()) {
    const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) m_failed = true;
    else done += static_cast<std::size_t>(n);
  }
  m_buffer.clear();
}

bool CPageDescriptionFile::Close() {
  if (m_fd < 0) return !m_failed;
  Flush();
  if (::close(m_fd) != 0) m_failed = true;
  m_fd = -1;
  return !m_failed;
}
