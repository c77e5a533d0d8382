// The itemization's rows as grid rows.  Every change marks the document
// modified and queues the itemization's recalculation, which the idle time
// runs and which writes the plan's totals.
#include "datasheet/CItemizeGrid.h"

#include <algorithm>

#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"
#include "document/IDocumentViews.h"

CItemizeGrid::CItemizeGrid(CKelDoc32& document, ItemizeId id, const std::string& name, IDocumentView* sender)
    : m_document(document), m_id(id), m_name(name), m_sender(sender),
      m_store(&document.GetItemization(id, name)) {}

CItemizeGrid::~CItemizeGrid() { m_document.ReleaseItemization(m_id); }

void CItemizeGrid::PrepareRows() {
  CKelItemizeData& store = *m_store;
  const bool footerOwed = store.GetFooterCount() == 0;
  const bool lastBlank = store.GetDataRowCount() > 0 && store.IsRowBlank(store.GetDataRowCount() - 1);
  const int room = store.MaxRows() - store.GetRowCount() - (footerOwed ? 1 : 0);
  if (!lastBlank && room > 0) store.InsertRows(store.GetDataRowCount(), 1);
  if (footerOwed) store.AddFooterRows(1);
}

BOOL CItemizeGrid::GetDefaultLayout(CGridLayout& out) const {
  try {
    return m_document.GetDefaultLayout(m_id, out);
  } catch (const std::exception&) {
    return FALSE;
  }
}

int CItemizeGrid::ShownDataColumns(const CGridLayout& layout) {
  int shown = 0;
  for (int c = 1; c < layout.GetColumnCount(); ++c)
    if (layout.GetDefaultWidth(c) != 0) ++shown;
  return shown;
}

int CItemizeGrid::DataRows() const { return m_store->GetDataRowCount(); }
int CItemizeGrid::FooterRows() const { return m_store->GetFooterCount(); }
int CItemizeGrid::GridRows() const { return m_store->GetRowCount(); }

std::string CItemizeGrid::GetCellText(int row, int layoutColumn) const {
  const int storeRow = row - 1;
  const int storeColumn = layoutColumn - 1;
  if (storeRow < 0 || storeRow >= m_store->GetRowCount() || storeColumn < 0 ||
      storeColumn >= m_store->GetColumnCount())
    return {};
  return m_store->GetCellText(storeRow, storeColumn);
}

BOOL CItemizeGrid::SetCellText(int row, int layoutColumn, const std::string& text) {
  const int storeRow = row - 1;
  const int storeColumn = layoutColumn - 1;
  if (storeRow < 0 || storeRow >= m_store->GetRowCount() || storeColumn < 0 ||
      storeColumn >= m_store->GetColumnCount())
    return FALSE;
  if (m_store->SetCell(storeRow, storeColumn, text)) {
    m_document.OnSetItemizeCell(*m_store, storeRow, storeColumn, m_store->GetCellText(storeRow, storeColumn));
    m_document.SetModifiedFlag(TRUE);
    m_document.QueueItemizationWork(*m_store);
  }
  if (storeRow != m_store->GetDataRowCount() - 1 || text.empty()) return FALSE;
  // The row limit leaves the row as the last one: no message here, the
  // Insert and Duplicate commands are where the limit is reported.
  if (m_store->GetRowCount() >= m_store->MaxRows()) return FALSE;
  return InsertRows(row + 1, 1);
}

void CItemizeGrid::AfterRowChange() {
  m_document.SetModifiedFlag(TRUE);
  m_document.QueueItemizationWork(*m_store);
  m_document.UpdateAllViews(m_sender, HINT_ITEMIZE_ROWS, m_store);
}

BOOL CItemizeGrid::InsertRows(int at, int n) {
  if (!m_store->InsertRows(at - 1, n)) return FALSE;
  AfterRowChange();
  return TRUE;
}

BOOL CItemizeGrid::DuplicateRows(int at, int n) {
  if (!m_store->DuplicateRows(at - 1, n)) return FALSE;
  AfterRowChange();
  return TRUE;
}

void CItemizeGrid::DeleteRows(int at, int n) {
  m_store->DeleteRows(at - 1, n);
  AfterRowChange();
}

void CItemizeGrid::MoveRows(int first, int n, int to) {
  m_store->MoveRows(first - 1, n, to - 1);
  AfterRowChange();
}

BOOL CItemizeGrid::EnsureTrailingBlankRow() {
  const int data = m_store->GetDataRowCount();
  if (data > 0 && m_store->IsRowBlank(data - 1)) return TRUE;
  return InsertRows(data + 1, 1);
}

BOOL CItemizeGrid::Sort(const ItemizeSortKeys& keys, const CKelItemizeData::SortTextFn& shownText) {
  if (!m_store->SortRows(keys, shownText)) return FALSE;
  const int data = m_store->GetDataRowCount();
  if ((data == 0 || !m_store->IsRowBlank(data - 1)) && m_store->GetRowCount() < m_store->MaxRows())
    m_store->InsertRows(data, 1);
  AfterRowChange();
  return TRUE;
}

void CItemizeGrid::DiscardRows() {
  const int data = m_store->GetDataRowCount();
  if (data > 0) m_store->DeleteRows(0, data);
  m_store->InsertRows(0, 1);
  AfterRowChange();
}

BOOL CItemizeGrid::DropsOnClose() const {
  return m_document.IsDiscardableItemization(m_name) && m_store->AreAllRowsBlank() && m_store->GetReferenceCount() == 1;
}
