// The lines a report run writes on its own into the page-description file
// (report/renderer/FORMAT.md): form pages, text blocks, itemization tables
// with their pagination, user-view pages and the closing FOOTER line. Each
// writer sends its text through the run's output operation (which writes
// only in selected sections and active code), so they know nothing of the
// interpreter; CPageDescriptionFile turns line feeds into CR LF.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "views/CFormDef.h"
#include "views/CLineSections.h"

class CChoiceTable;
class CGridLayout;
class CKelItemizeData;

// The run's output operation.
using ReportOutputFn = std::function<void(std::string_view text)>;
// Runs every footer definition at the start of a generated page.
using RunFooterDefsFn = std::function<void()>;

namespace pdout {

// "BOXTEXT " pieces of at most 200 characters, then "BOXTEXT \newline".
void OutputBoxText(const ReportOutputFn& out, std::string_view line);
// A multi-line text (lines end in CR LF) as one block of box text; an empty
// text writes nothing.
void WriteTextBlock(const ReportOutputFn& out, std::string_view text);
// The text records of a form, a page and its contents box per page record,
// a line end wherever the baseline changes.
void WriteFormPages(const ReportOutputFn& out, const CFormDef& form);
// "FOOTER " and the footer setting.
void WriteFooterLine(const ReportOutputFn& out, std::string_view footerSetting);

// A table statement's box: the width limit and the rows of 1/6 inch a page
// holds, read from "BOX x1, y1, x2, y2" (the first word skipped); without four
// numbers, no width limit (0) and six rows.
struct TableBox {
  int widthLimit = 0;  // 1/720 inch
  int boxHeight = 720;
  int rowsPerPage = 6;
};
TableBox ParseTableBox(std::string_view boxLine);

// An INCLUDEUSER argument: the view name (quoted or the first word), the box
// line (from " BOX " on) and the page size in 1/300 inch (default: no width,
// 9 inches high).
struct UserBox {
  std::string viewName;
  std::string boxLine;
  int width = 0;
  int height = 2700;
};
UserBox ParseUserBox(std::string_view argument);

// One itemization table as the table writer sees it: rows (data and footer),
// data columns, and display positions 1..PositionCount() of its layout copy.
class IReportTable {
 public:
  virtual ~IReportTable() = default;
  virtual int RowCount() const = 0;
  virtual int DataColumnCount() const = 0;
  virtual int PositionCount() const = 0;          // display positions after position 0
  virtual int Width(int position) const = 0;      // current width, 1/720 inch
  virtual bool RightAligned(int position) const = 0;
  virtual std::string Heading(int position) const = 0;
  // The text written for a cell of data column `column`: its stored text
  // through the choice table of display position column + 1.
  virtual std::string Cell(int row, int column) const = 0;
};

// Writes one table into pages of box.rowsPerPage rows. linesUsed is the
// statement's count of lines on the current page (-1 before its first page);
// boxLine is the statement's argument as written.
void OutputTable(const ReportOutputFn& out, int& linesUsed, const std::string& title, const IReportTable& table,
                 const TableBox& box, std::string_view boxLine, const RunFooterDefsFn& runFooterDefs);

// Rows per page of a table page: two lines for the title and the headings,
// and no table broken so that one to three rows stand alone; at least one
// row, so that a box of fewer than five rows still moves on.
int TableRowsOnPage(int rowsLeft, int available);

// The pages of a line view paginated for an INCLUDEUSER box: per page the
// footer definitions, the box line and USERTEXT lines of its sections.
void WriteUserPages(const ReportOutputFn& out, const CLineSections& sections, const std::vector<std::uint16_t>& pageStarts,
                    std::string_view boxLine, const RunFooterDefsFn& runFooterDefs);

}  // namespace pdout

// An itemization's rows through its layout copy and choice tables, as the
// table statements write them.
class CItemizationReportTable : public pdout::IReportTable {
 public:
  // choiceTables[c] shows data column c (display position c + 1); a missing
  // or null entry writes the stored text.
  CItemizationReportTable(const CKelItemizeData& rows, const CGridLayout& layout, std::vector<const CChoiceTable*> choiceTables);
  int RowCount() const override;
  int DataColumnCount() const override;
  int PositionCount() const override;
  int Width(int position) const override;
  bool RightAligned(int position) const override;
  std::string Heading(int position) const override;
  std::string Cell(int row, int column) const override;

 private:
  std::string ShownNumber(int row, int column, const std::string& text) const;

  const CKelItemizeData& m_rows;
  const CGridLayout& m_layout;
  std::vector<const CChoiceTable*> m_choiceTables;
};

// The page-description file opened in text mode: every line feed written
// becomes CR LF. Writes to a descriptor the caller created (private, 0600);
// Close reports whether everything reached the file.
class CPageDescriptionFile {
 public:
  explicit CPageDescriptionFile(int fd) : m_fd(fd) {}
  ~CPageDescriptionFile();
  CPageDescriptionFile(const CPageDescriptionFile&) = delete;
  CPageDescriptionFile& operator=(const CPageDescriptionFile&) = delete;

  void Write(std::string_view text);
  bool Close();
  bool Failed() const { return m_failed; }

 private:
  void Flush();
  int m_fd;
  std::string m_buffer;
  bool m_failed = false;
};
