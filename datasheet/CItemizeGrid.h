// One itemization as a datasheet edits it, without a window: grid row r is
// store row r - 1 and layout column c is store column c - 1.  It holds a
// reference to the document's row store while it lives, keeps a trailing
// blank row above one footer row, and does the document's bookkeeping of
// every change (modified, the itemization's queued recalculation, the row
// hint to the other views).
#pragma once
#include <string>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "platform/KelTypes.h"

class CKelDoc32;
class CKelItemizeData;
class IDocumentView;
using ItemizeId = WORD;

class CItemizeGrid {
 public:
  static constexpr const char* kRowLimitMessage = "Maximum number of rows would be exceed.";

  // Takes a reference to the store of id (created on first use); sender is
  // the view the row hints come from (it does not receive them).
  CItemizeGrid(CKelDoc32& document, ItemizeId id, const std::string& name, IDocumentView* sender);
  ~CItemizeGrid();
  CItemizeGrid(const CItemizeGrid&) = delete;
  CItemizeGrid& operator=(const CItemizeGrid&) = delete;

  // The trailing blank row and the footer row; the footer row has room
  // first, so a store at its limit gets no blank row rather than no footer.
  void PrepareRows();

  CKelItemizeData& Store() const { return *m_store; }
  CKelDoc32& Document() const { return m_document; }
  ItemizeId Id() const { return m_id; }
  const std::string& Name() const { return m_name; }
  // The itemization's master layout (identity order); FALSE when the base
  // module has none for it.
  BOOL GetDefaultLayout(CGridLayout& out) const;
  // Data columns shown: layout columns with a default width, after the
  // row-number column.
  static int ShownDataColumns(const CGridLayout& layout);

  // Grid rows: data rows above the footer, footer rows, all rows.
  int DataRows() const;
  int FooterRows() const;
  int GridRows() const;

  std::string GetCellText(int row, int layoutColumn) const;
  // Stores a cell; when it changed, the document hears of it, and a text
  // typed into the last row above the footer appends a blank row (quietly
  // not at the row limit, so typing there never repeats a message).
  // Returns TRUE when a row was appended.
  BOOL SetCellText(int row, int layoutColumn, const std::string& text);

  // Row operations in grid rows; FALSE (nothing changed) at the row limit.
  BOOL InsertRows(int at, int n);
  BOOL DuplicateRows(int at, int n);
  void DeleteRows(int at, int n);
  void MoveRows(int first, int n, int to);
  // A blank row at the end of the data rows when none is left there or the
  // last one is not blank; FALSE when there was no room.
  BOOL EnsureTrailingBlankRow();
  // Sorts the rows (FALSE: no first key, nothing changed), then appends the
  // trailing blank row again and tells the other views, whose row counts
  // would otherwise be stale.
  BOOL Sort(const ItemizeSortKeys& keys, const CKelItemizeData::SortTextFn& shownText);
  // Discard Itemization: every row goes, one blank row is left.
  void DiscardRows();
  // Whether closing the last view drops the itemization: discardable, every
  // row blank, and no other view holding it (which may still add rows).
  BOOL DropsOnClose() const;

 private:
  void AfterRowChange();

  CKelDoc32& m_document;
  ItemizeId m_id;
  std::string m_name;
  IDocumentView* m_sender;
  CKelItemizeData* m_store;
};
