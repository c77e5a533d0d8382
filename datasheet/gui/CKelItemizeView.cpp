// Opening an itemization's datasheet, the cell and row slots over the row
// store, and the hints of other views' changes.  An open editor whose rows
// another window changed is closed without storing: what was typed is in
// the store already, and the opening text would land in a row that moved.
#include "datasheet/gui/CKelItemizeView.h"

#include <cstring>

#include <wx/utils.h>

#include "datasheet/CGridFormatChoices.h"
#include "datasheet/gui/CGridDialogs.h"
#include "datasheet/gui/CGridPrintout.h"
#include "platform/CArchive.h"
#include "res/QuvCommandIds.h"
#include "views/CMemFile.h"

#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"
#include "document/CKelHint.h"
#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"
#include "shell/widgets/CGridCell.h"
#include "shell/widgets/CKelEdit.h"
#include "shell/widgets/WxText.h"
#include "document/CChoiceTable.h"

using namespace kel::cmd;

// The choice source has to exist before Open runs, because BuildChoiceTables there reaches it
// through GetChoiceDocument. The view also joins the document's list of views before opening;
// Detach takes it off again.
CKelItemizeView::CKelItemizeView(wxWindow* parent, CKelDoc32& document, const std::string& name, Options options,
                                 ItemizeFrameLinks links)
    : CGridView(parent, std::move(options)), m_document(&document), m_name(name), m_links(std::move(links)) {
  m_choiceSource = std::make_unique<CDocumentChoiceSource>(document);
  document.AddView(this);
  for (int id : {ID_DATA_SORT, ID_DATA_DISCARD, ID_HELP_CURRENT_FIELD}) {
    Bind(wxEVT_MENU, &CKelItemizeView::OnCommand, this, WxId(id));
    Bind(wxEVT_UPDATE_UI, &CKelItemizeView::OnUpdateCommand, this, WxId(id));
  }
  Open();
  m_links.state = nullptr;  // the history entry's file is read once
}

CKelItemizeView::~CKelItemizeView() { Detach(); }

// A null m_document marks the view as already detached, so the destructor may call this after an
// earlier explicit call. The grid is released only after its id has gone into the hint and the
// deletion mark. Once it is gone, the slots that test m_grid answer empty or do nothing.
void CKelItemizeView::Detach() {
  if (!m_document) return;
  DropEditor();
  // An itemization closed empty leaves the document (unless it is one the
  // plan always keeps, or another window still shows it).
  if (m_grid && m_grid->DropsOnClose()) {
    // Discard sends this hint itself and sets the flag, so the other views hear of the closing
    // once; the deletion mark below is still set.
    if (!m_closedSent) m_document->UpdateAllViews(this, HINT_ITEMIZE_CLOSED, m_grid->Id());
    m_closedSent = true;
    m_document->MarkItemizationForDeletion(m_grid->Id());
  }
  m_grid.reset();
  m_document->RemoveView(this);
  m_document = nullptr;
}

// An unknown name leaves m_grid null and the view stays an empty grid. Otherwise the order
// matters: layout and rows first, then the choice tables and the grid size, and last the saved or
// stored arrangement, which needs the columns in place.
void CKelItemizeView::Open() {
  const ItemizeId id = m_document->FindItemization(m_name, FALSE);
  if (id == 0) return;
  wxBusyCursor wait;
  m_grid = std::make_unique<CItemizeGrid>(*m_document, id, m_name, this);
  // The layout has one column more than the store, since position 0 holds the row titles: a store
  // of 5 columns needs a layout of 6.
  if (!m_grid->GetDefaultLayout(GridLayout())) GridLayout().SetColumnCount(m_grid->Store().GetColumnCount() + 1);
  if (GridLayout().GetColumnCount() != m_grid->Store().GetColumnCount() + 1 && Messages())
    Messages()->Show("Number of columns mismatch in itemization data.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  m_grid->PrepareRows();
  BuildChoiceTables();
  // Caps the shown columns at what the layout really has, which matters when the counts disagreed
  // above and the user was only warned.
  const int shown = std::min(CItemizeGrid::ShownDataColumns(GridLayout()), GridLayout().GetColumnCount() - 1);
  SetGridSize(m_grid->GridRows(), shown, m_grid->FooterRows());
  // A state from the history wins over the stored layout. When it restores, it has already placed
  // the editor or selection, so Open stops here; when it is refused, the stored layout below is
  // used.
  if (m_links.state && m_links.state->GetLength() > 0 && RestoreViewState(*m_links.state)) {
    m_document->QueueItemizationWork(m_grid->Store());
    return;
  }
  // The arrangement the last view of this itemization left.
  CGridLayout working;
  // The stored layout is taken only when its column count still matches. A failed read is not an
  // error for the user: the default arrangement simply stays.
  try {
    m_document->GetLayout(id, working);
    if (working.GetColumnCount() == GridLayout().GetColumnCount()) {
      GridLayout().CopyViewSettings(working);
      Geometry().SetFixedColumns(working.GetFrozenColumns());
    }
  } catch (const std::exception&) {
  }
  UpdateScrollBars();
  // Row 0 is the header, so a count above 1 means there is a row to edit.
  if (Geometry().RowCount() > 1) BeginEdit(1, Geometry().FirstShownColumn(), -1);
  m_document->QueueItemizationWork(m_grid->Store());
}

// Store rows count from 0 and grid rows from 1 below the header, hence the added row: 4 rows in
// the store's grid make 5 here.
void CKelItemizeView::SyncWithStore(int fromRow) {
  if (!m_grid) return;
  SyncRowCount(m_grid->GridRows() + 1, m_grid->FooterRows(), fromRow);
}

std::string CKelItemizeView::GetCellText(int row, int layoutColumn) {
  return m_grid ? m_grid->GetCellText(row, layoutColumn) : std::string();
}

void CKelItemizeView::SetCellText(int row, int layoutColumn, const std::string& text) {
  if (!m_grid) return;
  // A true result calls for matching the row count again and repainting from this row down.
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
  // A refused insertion leaves the view's row count alone, and the false result tells the caller
  // that no rows were added.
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
  // Repainting starts one row above the deletion, but not at the header: deleting at 5 repaints
  // from 4, deleting at 1 from 1.
  SyncWithStore(at > 1 ? at - 1 : at);
}

void CKelItemizeView::MoveRows(int first, int n, int to) {
  if (!m_grid) return;
  m_grid->MoveRows(first, n, to);
  // The trailing blank row may have moved up with the block.
  m_grid->EnsureTrailingBlankRow();
  // Rows shift from the nearer end of the move onwards: a block taken from 6 to 2, or from 2 to 6,
  // changes the grid from row 2 down.
  SyncWithStore(std::min(first, to));
}

void CKelItemizeView::OnUpdate(IDocumentView*, int hint, const HintObject& object) {
  switch (hint) {
    case HINT_ZOOM:
      // The zoom travels as an unsigned word, so the cast brings the negative fit modes back:
      // 65535 becomes -1.
      if (const auto* word = std::get_if<WORD>(&object)) SetZoom(static_cast<std::int16_t>(*word));
      break;
    case HINT_VARIABLE_CHANGED:
    case HINT_GRID_SETTINGS:
    case HINT_VALIDATE_CELL:
      OnGridHint(hint, object);
      break;
    case HINT_GOTO_FIELD:
      // Other frames' views get the same hint, so only the one it is addressed to moves its cell.
      if (const auto* target = std::get_if<CKelHint>(&object); target && target->IsForFrame(m_links.frame))
        SelectColumnByName(target->name, target->row);
      break;
    case HINT_ITEMIZE_CELL: {
      const auto* cell = std::get_if<ItemizeCellHint>(&object);
      // Hints are matched by the store's address; a change in another itemization ends here.
      if (!cell || !m_grid || cell->store != &m_grid->Store()) break;
      // A recalculation sends one hint per changed cell, most of them for
      // rows out of sight: those cost a comparison.
      const int row = cell->row + 1;
      const CGridGeometry& g = Geometry();
      CGridCell* editor = GetEditor();
      // Footer rows count as in sight wherever the grid is scrolled. The upper bound is inclusive,
      // so one row past the full page is repainted too: with first row 10 and 20 rows per page,
      // rows 10 to 30 qualify.
      const bool shown = g.IsFooterRow(row) || (row >= g.FirstScrollRow() && row <= g.FirstScrollRow() + g.RowsPerPage());
      // The editor's row goes on even when scrolled out of sight, because the editor's text must
      // still follow the store.
      if (!shown && !(editor && GetEditorRow() == row)) break;
      const int pos = GridLayout().FindDataColumn(cell->column);
      if (pos >= g.ColumnCount()) break;
      if (shown) RefreshCell(row, pos);
      if (editor && GetEditorRow() == row && GetEditorColumn() == pos) {
        // Text is replaced only while the user is elsewhere. The focus may sit on the cell or on
        // the edit inside it, so both are checked; otherwise a recalculation would overwrite what
        // is being typed.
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

// Takes a row counted from 0, as the store does, and finds the first column whose title matches
// without regard to case. False means no such column, or an open editor whose text could not be
// committed; in both cases selection and scroll position stay as they were.
bool CKelItemizeView::SelectColumnByName(const std::string& name, int row) {
  if (!m_grid) return false;
  const CGridGeometry& g = Geometry();
  int pos = 1;
  while (pos < g.ColumnCount() && kel::CompareNoCase(GridLayout().GetTitle(pos), name) != 0) ++pos;
  if (pos >= g.ColumnCount()) {
    if (Messages())
      Messages()->Show(kel::FormatC("Invalid column name - '%s'", name.c_str()), MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
    return false;
  }
  if (!EndEdit(true)) return false;
  int gridRow = row + 1;
  // Row 3 becomes grid row 4. A negative row, or one beyond the data, goes to the first footer
  // row, or to the last row when there is no footer: with 11 rows and the footer at 10 the result
  // is 10, and with FirstFooterRow at 11 it is also 10.
  if (row < 0 || gridRow >= g.FirstFooterRow()) gridRow = std::max(1, std::min(g.FirstFooterRow(), g.RowCount() - 1));
  // A hidden column has no width, so it is shown before the grid scrolls to it and opens an editor
  // there.
  ShowColumn(pos, true);
  SetSelection({});
  EnsureVisible(gridRow, pos);
  BeginEdit(gridRow, pos, -1);
  return true;
}

// Returns null when no itemization is open. A given title goes before the grid's own heading,
// joined by a dash.
std::unique_ptr<wxPrintout> CKelItemizeView::CreatePanePrintout(const std::string& title) {
  if (!m_grid) return nullptr;
  const std::string heading = PrintTitle();
  return std::make_unique<CGridPrintout>(*this, ToWx(title.empty() ? heading : title + " - " + heading));
}

// Falls back to the itemization's name when it has no description, or once the view is detached.
std::string CKelItemizeView::PrintTitle() const {
  if (m_document == nullptr) return m_name;
  std::string description;
  const ItemizeId id = m_document->FindItemization(m_name, FALSE);
  if (id != 0) m_document->GetItemizationDescription(id, description);
  return description.empty() ? m_name : description;
}

std::string CKelItemizeView::PrintClientName() const {
  if (m_document == nullptr) return {};
  std::string name;
  if (const VariableId variable = m_document->FindData("CLIENT_FULL_NAME"); variable != 0)
    m_document->GetString(variable, name, TRUE);
  // A name of nothing but spaces counts as missing, and the document's file name stands in for it.
  if (name.find_first_not_of(' ') != std::string::npos) return name;
  const std::string& path = m_document->GetPathName();
  const std::size_t slash = path.find_last_of('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // Only the last extension is cut: budget.v2.dat gives budget.v2. A name whose only dot comes
  // first is kept whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// --- view state --------------------------------------------------------------------------

// The state is written with its length first: the history's state file is
// not truncated, so an older, longer state may follow it.
void CKelItemizeView::SaveViewState(CMemFile& file) {
  // Without a grid nothing is written, not even a length.
  if (!m_grid) return;
  CArchive ar;
  const GridSelection& s = GetSelection();
  // RestoreViewState reads these ten values in this same order, followed by the column order, so
  // both must change together. An editor column of -1 records that no cell was being edited.
  ar << std::int32_t{ZoomMode()} << std::int32_t{Geometry().HorizontalPos()} << std::int32_t{Geometry().VerticalPos()}
     << std::int32_t{GetEditorColumn()} << std::int32_t{GetEditorRow()} << std::int32_t{s.left} << std::int32_t{s.top}
     << std::int32_t{s.right} << std::int32_t{s.bottom} << std::int32_t{Geometry().FixedColumns()};
  GridLayout().StoreViewOrder(ar);
  const DWORD length = static_cast<DWORD>(ar.Bytes().size());
  file.Write(&length, sizeof length);
  file.Write(ar.Bytes().data(), ar.Bytes().size());
  // The next view opened without a saved state shows the same arrangement.
  GridLayout().SetFrozenColumns(Geometry().FixedColumns());
  try {
    m_document->SaveLayout(m_grid->Id(), GridLayout());
  } catch (const std::exception&) {
  }
}

// Returns false for a state that is too short or damaged, and Open then falls back to the stored
// layout.
bool CKelItemizeView::RestoreViewState(const CMemFile& file) {
  const std::vector<BYTE>& bytes = file.GetBytes();
  DWORD length = 0;
  if (bytes.size() < sizeof length) return false;
  std::memcpy(&length, bytes.data(), sizeof length);
  // The size check above keeps this subtraction from wrapping below zero. Bytes beyond the stated
  // length are ignored: in a file of 100 bytes with length 60, only bytes 4 to 63 are read.
  if (length > bytes.size() - sizeof length) return false;
  std::int32_t zoom = 0, h = 0, v = 0, column = 0, row = 0, left = 0, top = 0, right = 0, bottom = 0, fixed = 0;
  // All numbers are read before any is applied, so a state that breaks off leaves scroll position
  // and fixed columns untouched.
  try {
    CArchive ar(std::span<const BYTE>(bytes.data() + sizeof length, length));
    ar >> zoom >> h >> v >> column >> row >> left >> top >> right >> bottom >> fixed;
    GridLayout().LoadViewOrder(ar);  // refuses a damaged order whole
  } catch (const std::exception&) {
    return false;
  }
  Geometry().SetFixedColumns(fixed);
  UpdateScrollBars();
  ScrollTo(h, v);
  const CGridGeometry& g = Geometry();
  // A cell was being edited. If it no longer exists or its column is hidden, the editor opens in
  // the first shown column of row 1 instead.
  if (column >= 0) {
    if (row >= 1 && row < g.RowCount() && column >= 1 && column < g.ColumnCount() && g.ColumnWidth(column) > 0)
      BeginEdit(row, column, -1);
    else if (g.RowCount() > 1)
      BeginEdit(1, g.FirstShownColumn(), -1);
  } else if (top == 0 && left >= 1 && right >= 1 && std::max(left, right) < g.ColumnCount()) {
    // A selection from row 0 means whole columns, and it is stretched to the present last row, not
    // the saved one: columns 2 to 3 in a grid of 12 rows select rows 0 to 11. Both ends are tested
    // because left may be greater than right.
    SelectRange(left, 0, right, g.RowCount() - 1);
  } else if (left == 0 && top >= 1 && bottom >= 1 && std::max(top, bottom) < g.RowCount()) {
    // Likewise, a selection from column 0 means whole rows, reaching to the present last column.
    SelectRange(0, top, g.ColumnCount() - 1, bottom);
  }
  return true;
}

// --- commands ----------------------------------------------------------------------------

void CKelItemizeView::OnCommand(wxCommandEvent& event) {
  const int id = CommandFromWxId(event.GetId());
  if (id == ID_DATA_SORT) Sort();
  else if (id == ID_DATA_DISCARD) Discard();
  else if (id == ID_HELP_CURRENT_FIELD) FieldHelp();
}

void CKelItemizeView::OnUpdateCommand(wxUpdateUIEvent& event) {
  const int id = CommandFromWxId(event.GetId());
  if (id == ID_DATA_SORT) event.Enable(m_grid != nullptr);
  else if (id == ID_DATA_DISCARD) event.Enable(CanDiscard());
  else if (id == ID_HELP_CURRENT_FIELD) event.Enable(m_grid && m_links.showHelp);
}

void CKelItemizeView::Sort() {
  // The open text is committed first so that it takes part in the sort; a value that is refused
  // stops the command.
  if (!m_grid || !EndEdit(true)) return;
  const CSortChoice choice(GridLayout());
  CDialogSort dialog(this, choice);
  if (RunModal(dialog) != wxID_OK) return;
  // Text columns sort by what the grid shows: codes by their descriptions.
  auto shown = [this](int column, const std::string& text) {
    const int pos = GridLayout().FindDataColumn(column);
    const CChoiceTable* table = ChoiceTableAt(pos);
    return table ? table->GetDescription(text) : text;
  };
  // Without a sort the view keeps its selection. After one, row numbers mean other rows, so the
  // selection is cleared and editing restarts at the top.
  if (!m_grid->Sort(choice.Keys(dialog.GetFirstKey(), dialog.GetSecondKey()), shown)) return;
  SetSelection({});
  SyncWithStore(1);
  Refresh(false);
  if (Geometry().RowCount() > 1) {
    EnsureVisible(1, Geometry().FirstShownColumn());
    BeginEdit(1, Geometry().FirstShownColumn(), -1);
  }
}

bool CKelItemizeView::CanDiscard() const { return m_grid && m_document && m_document->IsDiscardableItemization(m_name); }

// The editor closes without storing, as its row is about to be discarded. Setting m_closedSent
// keeps Detach from sending the hint again, and the frame's callback comes last, so nothing here
// touches the view after it.
void CKelItemizeView::Discard() {
  if (!CanDiscard()) return;
  EndEdit(false);
  SetSelection({});
  m_grid->DiscardRows();
  SyncWithStore(1);
  m_document->UpdateAllViews(this, HINT_ITEMIZE_CLOSED, m_grid->Id());
  m_closedSent = true;
  if (m_links.discarded) m_links.discarded();
}

// The topic follows the edited column, or else a selection of exactly one whole column. With
// neither, pos stays -1 and the itemization's own name is the topic.
std::string CKelItemizeView::HelpTopic() const {
  if (!m_grid || !m_links.showHelp) return {};
  int pos = GetEditorColumn();
  const GridSelection& s = GetSelection();
  if (pos < 0 && s.IsColumns() && s.FirstColumn() == s.LastColumn()) pos = s.FirstColumn();
  return ColumnTopic(pos);
}

std::string CKelItemizeView::HelpTopicAt(wxPoint client) const {
  if (!m_grid || !m_links.showHelp) return {};
  const GridHit hit = Geometry().HitTestCell(client.x, client.y);
  // A point outside the cells counts as column 0, which gives the itemization's topic.
  return ColumnTopic(hit.inside ? hit.pos : 0);
}

// Joins layout name and column title and turns spaces in both into underscores: layout Rent and
// title Start Date give Rent.Start_Date. The plain itemization name is returned unchanged.
std::string CKelItemizeView::ColumnTopic(int pos) const {
  if (pos <= 0) return m_name;
  std::string topic = GridLayout().GetName() + "." + GridLayout().GetTitle(pos);
  for (char& c : topic)
    if (c == ' ') c = '_';
  return topic;
}

void CKelItemizeView::FieldHelp() {
  const std::string topic = HelpTopic();
  // The topic is also empty when no showHelp was linked, so this test covers the call as well.
  if (!topic.empty()) m_links.showHelp("HELP\\" + topic);
}
