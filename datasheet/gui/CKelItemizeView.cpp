// Opening an itemization's datasheet, the cell and row slots over the row
// store, and the hints of other views' changes.  An open editor whose rows
// another window changed is closed without storing: what was typed is in
// the store already, and the opening text would land in a row that moved.
#include "datasheet/gui/CKelItemizeView.h"

#include <wx/utils.h>

#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "shell/CGridCell.h"
#include "shell/CKelEdit.h"
#include "shell/core/CChoiceTable.h"

CKelItemizeView::CKelItemizeView(wxWindow* parent, CKelDoc32& document, const std::string& name, Options options)
    : CGridView(parent, std::move(options)), m_document(&document), m_name(name) {
  m_choiceSource = std::make_unique<CDocumentChoiceSource>(document);
  document.AddView(this);
  Open();
}

CKelItemizeView::~CKelItemizeView() { Detach(); }

void CKelItemizeView::Detach() {
  if (!m_document) return;
  DropEditor();
  m_grid.reset();
  m_document->RemoveView(this);
  m_document = nullptr;
}

void CKelItemizeView::Open() {
  const ItemizeId id = m_document->FindItemization(m_name, FALSE);
  if (id == 0) return;
  wxBusyCursor wait;
  m_grid = std::make_unique<CItemizeGrid>(*m_document, id, m_name, this);
  if (!m_grid->GetDefaultLayout(GridLayout())) GridLayout().SetColumnCount(m_grid->Store().GetColumnCount() + 1);
  if (GridLayout().GetColumnCount() != m_grid->Store().GetColumnCount() + 1 && Messages())
    Messages()->Show("Number of columns mismatch in itemization data.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  m_grid->PrepareRows();
  BuildChoiceTables();
  const int shown = std::min(CItemizeGrid::ShownDataColumns(GridLayout()), GridLayout().GetColumnCount() - 1);
  SetGridSize(m_grid->GridRows(), shown, m_grid->FooterRows());
  // The arrangement the last view of this itemization left.
  CGridLayout working;
  try {
    m_document->GetLayout(id, working);
    if (working.GetColumnCount() == GridLayout().GetColumnCount()) {
      GridLayout().CopyViewSettings(working);
      Geometry().SetFixedColumns(working.GetFrozenColumns());
    }
  } catch (const std::exception&) {
  }
  UpdateScrollBars();
  if (Geometry().RowCount() > 1) BeginEdit(1, Geometry().FirstShownColumn(), -1);
  m_document->QueueItemizationWork(m_grid->Store());
}

void CKelItemizeView::SyncWithStore(int fromRow) {
  if (!m_grid) return;
  SyncRowCount(m_grid->GridRows() + 1, m_grid->FooterRows(), fromRow);
}

std::string CKelItemizeView::GetCellText(int row, int layoutColumn) {
  return m_grid ? m_grid->GetCellText(row, layoutColumn) : std::string();
}

void CKelItemizeView::SetCellText(int row, int layoutColumn, const std::string& text) {
  if (!m_grid) return;
  if (m_grid->SetCellText(row, layoutColumn, text)) SyncWithStore(row);
}

long CKelItemizeView::GetEditStyle(int row, int pos) {
  long style = 0;
  if (Geometry().IsFooterRow(row)) style |= KES_READONLY;
  if (IsRightAligned(pos)) style |= KES_RIGHT;
  return style;
}

IChoiceDocument* CKelItemizeView::GetChoiceDocument() { return m_choiceSource.get(); }

bool CKelItemizeView::InsertRows(int at, int n) {
  if (!m_grid) return false;
  if (!m_grid->InsertRows(at, n)) {
    if (Messages()) Messages()->Show(CItemizeGrid::kRowLimitMessage, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return false;
  }
  SyncWithStore(at);
  return true;
}

bool CKelItemizeView::DuplicateRows(int at, int n) {
  if (!m_grid) return false;
  if (!m_grid->DuplicateRows(at, n)) {
    if (Messages()) Messages()->Show(CItemizeGrid::kRowLimitMessage, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return false;
  }
  SyncWithStore(at);
  return true;
}

void CKelItemizeView::DeleteRows(int at, int n) {
  if (!m_grid || n <= 0) return;
  m_grid->DeleteRows(at, n);
  m_grid->EnsureTrailingBlankRow();
  SyncWithStore(at > 1 ? at - 1 : at);
}

void CKelItemizeView::MoveRows(int first, int n, int to) {
  if (!m_grid) return;
  m_grid->MoveRows(first, n, to);
  SyncWithStore(std::min(first, to));
}

void CKelItemizeView::OnUpdate(IDocumentView*, int hint, const HintObject& object) {
  switch (hint) {
    case HINT_ZOOM:
      if (const auto* word = std::get_if<WORD>(&object)) SetZoom(static_cast<std::int16_t>(*word));
      break;
    case HINT_VARIABLE_CHANGED:
    case HINT_GRID_SETTINGS:
    case HINT_VALIDATE_CELL:
      OnGridHint(hint, object);
      break;
    case HINT_ITEMIZE_CELL: {
      const auto* cell = std::get_if<ItemizeCellHint>(&object);
      if (!cell || !m_grid || cell->store != &m_grid->Store()) break;
      // A recalculation sends one hint per changed cell, most of them for
      // rows out of sight: those cost a comparison.
      const int row = cell->row + 1;
      const CGridGeometry& g = Geometry();
      CGridCell* editor = GetEditor();
      const bool shown = g.IsFooterRow(row) || (row >= g.FirstScrollRow() && row <= g.FirstScrollRow() + g.RowsPerPage());
      if (!shown && !(editor && GetEditorRow() == row)) break;
      const int pos = GridLayout().FindDataColumn(cell->column);
      if (pos >= g.ColumnCount()) break;
      if (shown) RefreshCell(row, pos);
      if (editor && GetEditorRow() == row && GetEditorColumn() == pos) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus != editor && focus != &editor->Edit()) editor->SetText(GetDisplayText(row, pos));
      }
      break;
    }
    case HINT_ITEMIZE_ROWS: {
      const auto* store = std::get_if<CKelItemizeData*>(&object);
      if (!store || !m_grid || *store != &m_grid->Store()) break;
      // Another window changed the rows: the editor's row may now be another
      // one, so it closes without storing its opening text there.
      DropEditor();
      SetSelection({});
      SyncWithStore(1);
      ScrollTo(0, 0);
      Refresh(false);
      break;
    }
    default:
      break;
  }
}
