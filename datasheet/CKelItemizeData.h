// The rows of one itemization: cells as display text, one array per data
// column (all of the row count), footer rows at the end for the calculators'
// results, and the stepwise recalculation that feeds rows to the calculators.
// The row count never exceeds MaxRows(); cell text never holds TAB or LF, the
// delimiters of the stored row text.
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datasheet/CKelItemizeCalc.h"
#include "document/CDate.h"
#include "document/ValuePicture.h"
#include "platform/KelTypes.h"

class CArchive;
class CGridLayout;
class IItemizeHost;

// Sort keys as the Sort dialog returns them; column -1 = none.
struct ItemizeSortKeys {
  int column1 = -1;
  BOOL descending1 = FALSE;
  BOOL blankLines1 = FALSE;
  int column2 = -1;
  BOOL descending2 = FALSE;
  BOOL blankLines2 = FALSE;
};

class CKelItemizeData {
 public:
  static constexpr int kMaxRows = 8185;
  // The shown text of a text cell for sorting (the column's choice table
  // turns codes into their descriptions); none compares the stored text.
  using SortTextFn = std::function<std::string(int column, const std::string& text)>;

  CKelItemizeData(IItemizeHost& host, const std::string& name, const CGridLayout& layout, std::string_view calcSpec);
  virtual ~CKelItemizeData();
  CKelItemizeData(const CKelItemizeData&) = delete;
  CKelItemizeData& operator=(const CKelItemizeData&) = delete;

  // Row operations; a row outside the table raises CInvalidArgException.
  virtual BOOL InsertRows(int at, int n);
  virtual BOOL DuplicateRows(int at, int n);
  virtual void DeleteRows(int at, int n);
  virtual void MoveRows(int from, int n, int to);
  virtual int MaxRows() const { return kMaxRows; }

  const std::string& GetName() const { return m_name; }
  IItemizeHost& GetHost() const { return m_host; }
  CKelItemizeCalcSet& GetCalculators() { return *m_calcs; }
  int GetColumnCount() const { return m_columnCount; }
  int GetRowCount() const { return m_rowCount; }
  int GetFooterCount() const { return m_footerCount; }
  int GetDataRowCount() const { return m_rowCount - m_footerCount; }
  BOOL IsModified() const { return m_modified; }
  void SetModified(BOOL on) { m_modified = on; }
  BOOL IsColumnUnsaved(int column) const;
  const std::string& GetColumnTitle(int column) const;
  int GetReferenceCount() const { return m_refCount; }
  int AddReference() { return ++m_refCount; }
  int ReleaseReference() { return --m_refCount; }
  BOOL IsMarkedForDeletion() const { return m_markedForDeletion; }
  void MarkForDeletion(BOOL on) { m_markedForDeletion = on; }
  // TRUE while rows of a file could not be loaded (more than MaxRows): they
  // are kept as read and written back unchanged until rows are inserted.
  BOOL HasUnloadedLines() const { return m_unloadedLines; }
  std::vector<std::string>& GetPendingLines() { return m_pendingLines; }

  // Cells.
  const std::string& GetCellText(int row, int column) const;
  int FindColumn(const std::string& name) const;
  std::string GetCellTextByName(int row, const std::string& name) const;
  const std::string& GetColumnFormat(int row, int column) const;
  double GetCellValue(int row, int column) const;
  CDate GetCellDate(int row, int column) const;
  std::string FormatCellText(int row, int column, const std::string& text) const;
  BOOL AssignCell(int row, int column, const std::string& text);
  BOOL StoreCell(int row, int column, const std::string& text);
  BOOL SetCell(int row, int column, const std::string& text);
  void SetCellValue(int row, int column, double value);
  void SetFooterCell(int n, int column, const std::string& text);

  BOOL AddFooterRows(int n);
  BOOL IsRowBlank(int row) const;
  BOOL IsLastRowBlank() const;
  BOOL AreAllRowsBlank() const;

  // Recalculation.
  void RecalcRow(int row);
  void RecalcAllRows();
  void ResetRecalc();
  BOOL RecalcStep();

  // The row text of the client file: int32 count of non-footer rows, then
  // one archive string per row.  Loading reads everything before it changes
  // the store, so damaged data throws CArchiveException and keeps the rows.
  void Serialize(CArchive& ar);
  void LoadLines(std::span<const std::string> lines);
  // The same, taking the lines over rather than copying them.
  void LoadLines(std::vector<std::string>&& lines);
  // Older files: length-prefixed lines (16-bit lengths when shortLengths).
  BOOL ReadLines(std::span<const BYTE> stream, BOOL shortLengths);
  void RebuildFromLines();
  // The row text of one row, as stored.
  std::string MakeRowText(int row) const;

  // Sorts the non-footer rows by the keys (the Sort dialog's choice); FALSE
  // when there is no first key.  Blank rows are removed first; rows equal in
  // both keys keep their order.
  BOOL SortRows(const ItemizeSortKeys& keys, const SortTextFn& shownText = {});
  int CompareCells(int a, int b, int column, BOOL descending) const;
  int CompareRows(int a, int b) const;

 private:
  void CheckCell(int row, int column) const;
  void CheckRows(int at, int n, int limit) const;
  BOOL IsNumericColumn(int column) const;
  std::string CellForCompare(int row, int column) const;
  // Deletes every blank row above the footer rows in one pass.
  void RemoveBlankDataRows();

  // One cell: its text and, once read as a number, the number it parses to
  // (the calculators read every cell of a row on every pass).
  struct Cell {
    std::string text;
    mutable double value = kUnparsed;
  };
  // A NaN no parse gives (MISSING_VALUE is the quiet NaN of payload 0).
  static const double kUnparsed;
  static bool IsUnparsed(double value);
  // A column's format, classified once: text ("@..." or none) or number,
  // and whether it is a date picture.
  struct ColumnKind {
    bool text = true;
    bool date = false;
    double directLimit = 0;  // EditRoundTripLimit of the format
    // A number format of one section edits every value alike: its edit
    // form is read once rather than for every cell written.
    bool oneSection = false;
    EditNumberForm edit;
  };
  const Cell& CellAt(int row, int column) const;
  // The edit text of value in column's format (FormatNumberForEdit).
  void FormatForColumn(int column, double value, std::string& out) const;
  // SetCell of a text already in the column's edit form.
  BOOL SetFormattedCell(int row, int column, const std::string& formatted);

  std::vector<std::string> m_pendingLines;
  std::string m_name;
  IItemizeHost& m_host;
  std::unique_ptr<CKelItemizeCalcSet> m_calcs;
  std::vector<std::vector<Cell>> m_columns;
  std::vector<ColumnKind> m_kinds;
  std::vector<std::string> m_formats;
  std::vector<std::string> m_titles;
  std::vector<WORD> m_unsaved;
  BOOL m_markedForDeletion = FALSE;
  BOOL m_modified = FALSE;
  int m_refCount = 0;
  int m_columnCount = 0;
  int m_rowCount = 0;
  int m_footerCount = 0;
  int m_cursor = 0;
  BOOL m_rowRecalcBusy = FALSE;
  BOOL m_unloadedLines = FALSE;
  ItemizeSortKeys m_sortKeys;
  const SortTextFn* m_sortText = nullptr;
};
