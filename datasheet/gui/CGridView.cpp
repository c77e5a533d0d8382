// The grid window: paint, size, scroll, wheel, click, keys, the cell
// editor's reports and the Format and Data commands.  Invariants: at most
// one editor, never together with a selection; the geometry's scroll
// positions are the scroll bars' positions.
#include "datasheet/gui/CGridView.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/fontdlg.h>
#include <wx/image.h>
#include <wx/printdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "datasheet/CGridFormatChoices.h"
#include "datasheet/gui/CGridDialogs.h"
#include "datasheet/gui/CGridPrintout.h"

#include "platform/IMessageService.h"
#include "platform/MulDiv.h"
#include "res/QuvCommandIds.h"
#include "shell/CGridCell.h"
#include "shell/CKelEdit.h"
#include "shell/CWxDC.h"
#include "shell/EditCommands.h"
#include "shell/NativeLayout.h"
#include "shell/WxText.h"
#include "shell/core/CChoiceTable.h"
#include "shell/core/FieldValidation.h"

using namespace kel::cmd;

bool CGridView::s_validating = false;

namespace {

KelColor FromWxColour(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }
KelRect ToKel(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

class Guard {
 public:
  explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~Guard() { m_flag = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& m_flag;
};

constexpr int kCommands[] = {ID_FORMAT_FONT,         ID_FORMAT_ROW_HEIGHT,     ID_FORMAT_COLUMN_WIDTH,
                             ID_FORMAT_HIDE_COLUMNS, ID_FORMAT_UNHIDE_COLUMNS, ID_FORMAT_FREEZE_COLUMNS,
                             ID_FORMAT_UNFREEZE_ALL, ID_DATA_DUPLICATE_ROWS,   ID_DATA_INSERT_ROWS,
                             ID_DATA_DELETE_ROWS,    ID_FILE_PRINT,            ID_FILE_PRINT_PREVIEW};

constexpr int kUnitsPerInch = 720;

// A small arrow cursor pointing down (column headings) or right (row
// numbers), drawn here: the stock set has no down arrow.
wxCursor ArrowCursor(bool down) {
  wxImage image(16, 16);
  image.SetMaskColour(255, 0, 255);
  image.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
  auto dot = [&](int along, int across) {
    if (down) image.SetRGB(7 + across, along, 0, 0, 0);
    else image.SetRGB(along, 7 + across, 0, 0, 0);
  };
  for (int a = 0; a < 9; ++a) dot(a, 0), dot(a, 1);  // the shaft
  for (int a = 9; a < 15; ++a)                        // the head
    for (int w = -(14 - a); w <= 15 - a; ++w) dot(a, w);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, down ? 8 : 15);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, down ? 15 : 8);
  return wxCursor(image);
}

wxCursor CursorOf(CGridView::Cursor cursor) {
  static const wxCursor column = ArrowCursor(true);  // made once, on the UI thread
  static const wxCursor row = ArrowCursor(false);
  switch (cursor) {
    case CGridView::Cursor::IBeam: return wxCursor(wxCURSOR_IBEAM);
    case CGridView::Cursor::RowBorder: return wxCursor(wxCURSOR_SIZENS);
    case CGridView::Cursor::ColumnBorder: return wxCursor(wxCURSOR_SIZEWE);
    case CGridView::Cursor::RowSelect: return row;
    case CGridView::Cursor::ColumnSelect: return column;
    case CGridView::Cursor::Move: return wxCursor(wxCURSOR_HAND);
    default: return wxCursor(wxCURSOR_ARROW);
  }
}

std::optional<GridKey> GridKeyOf(CellKey key) {
  switch (key) {
    case CellKey::PageUp: return GridKey::PageUp;
    case CellKey::PageDown: return GridKey::PageDown;
    case CellKey::End: return GridKey::End;
    case CellKey::Home: return GridKey::Home;
    case CellKey::Left: return GridKey::Left;
    case CellKey::Up: return GridKey::Up;
    case CellKey::Right: return GridKey::Right;
    case CellKey::Down: return GridKey::Down;
    default: return std::nullopt;
  }
}

CellKey CellKeyOfCode(int code) {
  switch (code) {
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return CellKey::PageUp;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return CellKey::PageDown;
    case WXK_END: case WXK_NUMPAD_END: return CellKey::End;
    case WXK_HOME: case WXK_NUMPAD_HOME: return CellKey::Home;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return CellKey::Left;
    case WXK_UP: case WXK_NUMPAD_UP: return CellKey::Up;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return CellKey::Right;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return CellKey::Down;
    case WXK_TAB: return CellKey::Tab;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return CellKey::Enter;
    case WXK_ESCAPE: return CellKey::Escape;
    default: return CellKey::Other;
  }
}

}  // namespace

CGridView::CGridView(wxWindow* parent, Options options) : m_options(std::move(options)) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // painting covers everything
  SetZoomPixels(m_options.zoomMode);
  MakeFonts();
  m_layout.SetColumnCount(1);
  Bind(wxEVT_PAINT, &CGridView::OnPaint, this);
  Bind(wxEVT_SIZE, &CGridView::OnSize, this);
  for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                    wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK})
    Bind(type, &CGridView::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CGridView::OnWheel, this);
  Bind(wxEVT_LEFT_DOWN, &CGridView::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CGridView::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CGridView::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
  m_autoScroll.SetOwner(this);
  Bind(wxEVT_TIMER, &CGridView::OnTimer, this, m_autoScroll.GetId());
  Bind(wxEVT_KEY_DOWN, &CGridView::OnKeyDown, this);
  // The editor is drawn where the grid placed it, whatever layout the frame
  // went through meanwhile.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    if (m_editor && kel::EnsureNativePlacement(*m_editor)) kel::EnsureNativePlacement(m_editor->Edit());
    event.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    if (m_editor) m_editor->SetFocus();
    event.Skip();
  });
  kel::BindEditCommands(*this, [this]() -> wxTextEntry* { return m_editor ? &m_editor->Edit() : nullptr; });
  for (int id : kCommands) {
    Bind(wxEVT_MENU, &CGridView::OnMenu, this, WxId(id));
    Bind(wxEVT_UPDATE_UI, &CGridView::OnUpdateMenu, this, WxId(id));
  }
}

CGridView::~CGridView() {
  m_autoScroll.Stop();
  if (HasCapture()) ReleaseMouse();
  if (m_editor) m_editor->SetOwner(nullptr);
}

// --- model ---------------------------------------------------------------------------

void CGridView::SetGridSize(int dataRows, int dataColumns, int footerRows) {
  m_geometry.SetGridSize(dataRows, dataColumns, footerRows);
  UpdateScrollBars();
  Refresh(false);
}

void CGridView::MakeFonts() {
  const GridSettings& s = m_options.settings;
  m_geometry.SetHeights(s.fontSize, s.rowHeight);
  const int pixels = m_geometry.FontPixelHeight();
  m_kelFont = KelFont{};
  m_kelFont.faceName = s.fontName.substr(0, 31);
  m_kelFont.pointSizeTenths = KelFont::TenthsFromLogicalHeight(pixels);
  m_kelBoldFont = m_kelFont;
  m_kelBoldFont.bold = true;
  m_painter.ResetWidths();
  // The editor's font is the drawn one, so typed text matches the cells.
  wxClientDC client(this);
  CWxDC dc(client, m_pointsPerUnit);
  m_pointsPerUnit = dc.PointsPerLogicalUnit();
  m_font = dc.MakeFont(m_kelFont);
  client.SetFont(m_font);
  m_averageCharWidth = std::max(1, client.GetCharWidth());
}

void CGridView::SetZoomPixels(int zoomMode) {
  const int percent = zoomMode > 0 ? zoomMode : 100;
  const wxSize ppi = wxGetDisplayPPI();
  m_geometry.SetPixelsPerInch((ppi.x > 0 ? ppi.x : 96) * percent / 100, (ppi.y > 0 ? ppi.y : 96) * percent / 100);
}

void CGridView::SetZoom(int zoomMode) {
  m_options.zoomMode = zoomMode;
  SetZoomPixels(zoomMode);
  ApplySettings(m_options.settings);
}

void CGridView::ApplySettings(const GridSettings& settings) {
  m_options.settings = settings;
  MakeFonts();
  if (m_editor) m_editor->SetFont(m_font);
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
}

void CGridView::BuildChoiceTables() {
  if (m_buildingChoices) return;
  Guard guard(m_buildingChoices);
  m_choices.Build(
      m_layout, GetChoiceDocument(), [this](int pos) { return GetCellFormat(1, pos); },
      [this](int pos) { return GetCellChoiceSpec(1, pos); });
}

void CGridView::RefreshChoiceTables(VariableId id) {
  if (m_buildingChoices || m_refreshingChoices) return;
  Guard guard(m_refreshingChoices);
  for (int pos : m_choices.Refresh(m_layout, m_geometry.ColumnCount(), id)) {
    RefreshColumn(pos);
    if (m_editor && m_editPos == pos && m_editor->HasList()) {
      const ChoiceListLines lines = m_choices.TableAt(m_layout, pos)->GetListLines();
      m_editor->ClearList();
      m_editor->SetDescriptionMode(!lines.codeMode);
      for (const std::string& line : lines.lines) m_editor->AddListItem(line);
    }
  }
}

const CChoiceTable* CGridView::ChoiceTableAt(int pos) const { return m_choices.TableAt(m_layout, pos); }

// --- content slots ---------------------------------------------------------------------

std::string CGridView::GetCellText(int, int) { return {}; }
void CGridView::SetCellText(int, int, const std::string&) {}
long CGridView::GetEditStyle(int, int) { return 0; }
bool CGridView::IsChoiceCell(int, int) { return true; }
std::string CGridView::GetCellFormat(int, int pos) { return pos < m_layout.GetColumnCount() ? m_layout.GetFormat(pos) : ""; }
std::string CGridView::GetCellChoiceSpec(int, int pos) {
  return pos < m_layout.GetColumnCount() ? m_layout.GetChoiceSpec(pos) : "";
}
std::string CGridView::GetRowTitle(int) { return {}; }
bool CGridView::IsRightAligned(int pos) {
  return pos < m_layout.GetColumnCount() && m_layout.GetAlignment(pos) == CGridLayout::kAlignRight;
}

std::string CGridView::GetDisplayText(int row, int pos) {
  if (pos <= 0 || pos >= m_layout.GetColumnCount()) return {};
  std::string text = GetCellText(row, m_layout.GetColumnAt(pos));
  return IsChoiceCell(row, pos) ? m_choices.Shown(m_layout, pos, text) : text;
}

void CGridView::StoreCellText(int row, int pos, const std::string& text) {
  if (pos <= 0 || pos >= m_layout.GetColumnCount()) return;
  const std::optional<std::string> stored = IsChoiceCell(row, pos) ? m_choices.ToStore(m_layout, pos, text) : text;
  if (stored) SetCellText(row, m_layout.GetColumnAt(pos), *stored);
}

// --- rows ------------------------------------------------------------------------------

void CGridView::SyncRowCount(int rows, int footerRows, int from) {
  m_geometry.SetRowCount(rows);
  m_geometry.SetFooterRows(footerRows);
  UpdateScrollBars();
  RefreshRows(from);
  RepositionEditor();
}

bool CGridView::InsertRows(int at, int n) {
  const int from = at > 1 && at >= m_geometry.FirstFooterRow() ? at - 1 : at;
  SyncRowCount(m_geometry.RowCount() + n, m_geometry.FooterRows(), from);
  return true;
}

bool CGridView::DuplicateRows(int at, int n) { return CGridView::InsertRows(at, n); }

void CGridView::DeleteRows(int at, int n) {
  const int from = at > 1 && at + n >= m_geometry.FirstFooterRow() ? at - 1 : at;
  SyncRowCount(m_geometry.RowCount() - n, m_geometry.FooterRows(), from);
}

void CGridView::MoveRows(int, int, int) {}

// --- painting --------------------------------------------------------------------------

GridPaintStyle CGridView::MakePaintStyle(bool printing) const {
  GridPaintStyle style;
  style.printing = printing;
  style.gridLines = m_options.settings.gridLines;
  style.font = m_kelFont;
  style.boldFont = m_kelBoldFont;
  style.buttonFace = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  style.buttonShadow = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  style.highlight = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  style.highlightText = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  style.editorRow = GetEditorRow();
  style.editorPos = GetEditorColumn();
  style.selection = m_selection;
  style.feedback = m_feedback;
  return style;
}

void CGridView::PaintTo(IKelDC& dc, const KelRect& clip, bool printing) {
  m_painter.Paint(dc, m_geometry, *this, MakePaintStyle(printing), clip);
}

void CGridView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC paint(this);
  CWxDC dc(paint, m_pointsPerUnit);  // 0 the first time: measured then
  m_pointsPerUnit = dc.PointsPerLogicalUnit();
  PaintTo(dc, ToKel(GetUpdateRegion().GetBox()), false);
}

void CGridView::RefreshArea(const KelRect& rect) {
  // Rectangles of rows far below the window reach past the 32-bit range of
  // the toolkit's regions: only the part inside the window is asked for.
  const wxSize size = GetClientSize();
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, size.x), bottom = std::min(rect.bottom, size.y);
  if (right > left && bottom > top) RefreshRect(wxRect(left, top, right - left, bottom - top), false);
}

void CGridView::RefreshCell(int row, int pos) {
  const KelRect r = m_geometry.GetCellRect(row, pos);
  if (!r.IsEmpty()) RefreshArea(r);
}

void CGridView::RefreshRows(int fromRow) {
  const KelRect r = m_geometry.GetCellRect(std::max(0, fromRow), 0);
  const wxSize size = GetClientSize();
  RefreshArea(KelRect{0, r.top, size.x, size.y});
}

void CGridView::RefreshColumn(int pos) {
  const KelRect r = m_geometry.GetCellRect(0, pos);
  if (r.Width() > 0) RefreshArea(KelRect{r.left, 0, r.right, GetClientSize().y});
}

// --- size and scrolling ----------------------------------------------------------------

void CGridView::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  m_geometry.SetClientSize(size.x, size.y);
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
  event.Skip();
}

void CGridView::UpdateScrollBars() {
  m_geometry.UpdateScrollRanges();
  SetScrollbar(wxHORIZONTAL, m_geometry.HorizontalPos(), 1, m_geometry.MaxHorizontalPos() + 1);
  // The thumb is a page of rows long; the range grows by it so that the
  // last row can still become the first one shown.
  const int page = m_geometry.RowsPerPage();
  SetScrollbar(wxVERTICAL, m_geometry.VerticalPos(), page, m_geometry.MaxVerticalPos() + page);
}

void CGridView::ScrollTo(int hPos, int vPos) {
  const int oldH = m_geometry.HorizontalPos();
  const int oldV = m_geometry.VerticalPos();
  if (!m_geometry.ScrollTo(hPos, vPos)) return;
  // Only the area that scrolls is repainted: the header row and the frozen
  // columns stay as they are.
  if (m_geometry.VerticalPos() != oldV) RefreshArea(m_geometry.VerticalScrollArea());
  if (m_geometry.HorizontalPos() != oldH) RefreshArea(m_geometry.HorizontalScrollArea());
  UpdateScrollBars();
  RepositionEditor();
}

void CGridView::OnScroll(wxScrollWinEvent& event) {
  const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
  const int current = horizontal ? m_geometry.HorizontalPos() : m_geometry.VerticalPos();
  const auto type = event.GetEventType();
  int target = current;
  if (type == wxEVT_SCROLLWIN_TOP) target = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM) target = INT_MAX;
  else if (type == wxEVT_SCROLLWIN_LINEUP) target = current - 1;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) target = current + 1;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) target = current - (horizontal ? m_geometry.PageColumns(false) : m_geometry.RowsPerPage());
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) target = current + (horizontal ? m_geometry.PageColumns(true) : m_geometry.RowsPerPage());
  else if (type == wxEVT_SCROLLWIN_THUMBTRACK) target = event.GetPosition();
  if (horizontal) ScrollTo(target, m_geometry.VerticalPos());
  else ScrollTo(m_geometry.HorizontalPos(), target);
}

void CGridView::OnWheel(wxMouseEvent& event) {
  if (event.ShiftDown() || event.ControlDown()) {
    event.Skip();
    return;
  }
  if (m_editor && m_editor->IsListOpen()) return;
  ScrollTo(m_geometry.HorizontalPos(), m_geometry.VerticalPos() + (event.GetWheelRotation() <= 0 ? 1 : -1));
}

void CGridView::EnsureVisible(int row, int pos) {
  const KelPoint scroll = m_geometry.VisibleScrollFor(row, pos);
  ScrollTo(scroll.x, scroll.y);
}

// --- selection -------------------------------------------------------------------------

void CGridView::SetSelection(const GridSelection& selection) {
  if (selection == m_selection) return;
  auto refresh = [this](const GridSelection& s) {
    if (s.IsEmpty()) return;
    if (s.IsColumns()) {
      for (int p = s.FirstColumn(); p <= s.LastColumn(); ++p) RefreshColumn(p);
    } else {
      const KelRect r = m_geometry.RowBandRect(std::max(1, s.FirstRow()), s.LastRow());
      RefreshArea(r);
    }
  };
  refresh(m_selection);
  m_selection = selection;
  refresh(m_selection);
}

void CGridView::SelectRange(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  if (!EndEdit(true)) return;
  if (firstRow == 0) SetSelection(m_geometry.ColumnSelection(firstColumn, lastColumn));
  else if (firstColumn == 0) SetSelection(m_geometry.RowSelection(firstRow, lastRow));
}

void CGridView::ShowColumn(int pos, bool show) {
  if (m_editor && m_editPos == pos && !EndEdit(true)) return;
  if (!(show ? m_geometry.ShowColumn(pos) : m_geometry.HideColumn(pos))) return;
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
}

void CGridView::StartSelection(int row, int pos) {
  SetSelection(row > 0 ? m_geometry.RowSelection(row, row) : m_geometry.ColumnSelection(pos, pos));
}

void CGridView::ExtendSelection(int row, int pos) {
  GridSelection s = m_selection;
  if (s.IsRows()) s.bottom = std::clamp(row, 1, std::max(1, m_geometry.RowCount() - 1));
  else if (s.IsColumns()) s.right = std::clamp(pos, 1, std::max(1, m_geometry.ColumnCount() - 1));
  else return;
  SetSelection(s);
}

void CGridView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  MouseDown(event.GetX(), event.GetY(), event.ShiftDown());
}

void CGridView::MouseDown(int x, int y, bool shift) {
  if (m_drag != Drag::None) EndDrag();  // a release that never came
  const GridHit border = m_geometry.HitTestBorder(x, y);
  if (border.inside) {
    if (!ValidateCell(true, false)) return;
    BeginResize(x, y, border.row, border.pos);
    m_drag = Drag::Resizing;
  } else {
    const GridHit hit = m_geometry.HitTestCell(x, y);
    if (!hit.inside) return;
    if (m_editor && m_editRow == hit.row && m_editPos == hit.pos) return;
    if (!EndEdit(true)) return;
    if (hit.row >= 1 && hit.pos >= 1) {
      EnsureVisible(hit.row, hit.pos);
      BeginEdit(hit.row, hit.pos, x - m_geometry.GetCellRect(hit.row, hit.pos).left);
      return;
    }
    if (hit.row == 0 && hit.pos == 0) {
      // Every row but the last: in an itemization, every row above its footer.
      if (m_geometry.RowCount() > 2) SetSelection(m_geometry.RowSelection(1, m_geometry.RowCount() - 2));
      return;
    }
    if (CGridPainter::IsSelected(m_selection, hit.row, hit.pos) && m_geometry.IsMovable(m_selection)) {
      BeginMove(hit.row, hit.pos);
      m_drag = Drag::Moving;
    } else if (shift && !m_selection.IsEmpty() && (hit.row == 0 ? m_selection.IsColumns() : m_selection.IsRows())) {
      ExtendSelection(hit.row, hit.pos);
    } else {
      StartSelection(hit.row, hit.pos);
      m_drag = Drag::Selecting;
    }
  }
  if (m_drag == Drag::None) return;
  UpdateCursor(x, y);
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
}

void CGridView::OnMotion(wxMouseEvent& event) {
  MouseMove(event.GetX(), event.GetY());
  event.Skip();
}

void CGridView::MouseMove(int x, int y) {
  m_autoScroll.Stop();
  switch (m_drag) {
    case Drag::Resizing: ResizeDrag(x, y); break;
    case Drag::Selecting: {
      const GridHit hit = m_geometry.HitTestCell(x, y);
      ExtendSelection(hit.row, hit.pos);
      if (AutoScroll(x, y, hit)) {
        const GridHit again = m_geometry.HitTestCell(x, y);
        ExtendSelection(again.row, again.pos);
      }
      break;
    }
    case Drag::Moving: {
      const GridHit hit = m_geometry.HitTestCell(x, y);
      SetDropPosition(hit.row, hit.pos);
      if (AutoScroll(x, y, hit)) {
        const GridHit again = m_geometry.HitTestCell(x, y);
        SetDropPosition(again.row, again.pos);
      }
      break;
    }
    case Drag::None: UpdateCursor(x, y); break;
  }
}

void CGridView::OnLeftUp(wxMouseEvent& event) {
  MouseUp(event.GetX(), event.GetY());
  event.Skip();
}

void CGridView::MouseUp(int x, int y) {
  switch (m_drag) {
    case Drag::Resizing:
      ResizeDrag(x, y);
      EndResize();
      break;
    case Drag::Selecting: {
      const GridHit hit = m_geometry.HitTestCell(x, y);
      ExtendSelection(hit.row, hit.pos);
      break;
    }
    case Drag::Moving: {
      const GridHit hit = m_geometry.HitTestCell(x, y);
      SetDropPosition(hit.row, hit.pos);
      EndMove();
      break;
    }
    case Drag::None: return;
  }
  EndDrag();
  UpdateCursor(x, y);
}

void CGridView::EndDrag() {
  m_autoScroll.Stop();
  if (m_drag == Drag::Resizing || m_drag == Drag::Moving) SetFeedback(std::nullopt);
  m_drag = Drag::None;
  if (HasCapture()) ReleaseMouse();
}

void CGridView::OnTimer(wxTimerEvent&) {
  if (m_drag == Drag::None) return;
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  MouseMove(p.x, p.y);
}

bool CGridView::AutoScroll(int x, int y, const GridHit& hit) {
  int dh = 0, dv = 0;
  if (m_selection.IsRows() || (m_drag == Drag::Resizing && m_dragRow)) {
    if (y < 0 || hit.row == 0) dv = -1;
    else if (y >= m_geometry.ClientHeight()) dv = 1;
  } else if (m_selection.IsColumns() || m_drag == Drag::Resizing) {
    if (m_drag != Drag::Resizing && m_selection.FirstColumn() < m_geometry.FixedColumns()) return false;
    if (x < 0 || (hit.pos >= 0 && hit.pos < m_geometry.FixedColumns())) dh = -1;
    else if (x >= m_geometry.ClientWidth()) dh = 1;
  }
  if (dh == 0 && dv == 0) return false;
  const KelPoint before{m_geometry.HorizontalPos(), m_geometry.VerticalPos()};
  const std::optional<KelRect> feedback = m_feedback;
  SetFeedback(std::nullopt);
  ScrollTo(before.x + dh, before.y + dv);
  SetFeedback(feedback);
  const bool scrolled = before.x != m_geometry.HorizontalPos() || before.y != m_geometry.VerticalPos();
  if (scrolled) m_autoScroll.StartOnce(kAutoScrollMs);
  return scrolled;
}

// --- resizing ----------------------------------------------------------------------------

void CGridView::BeginResize(int x, int y, int row, int pos) {
  m_dragRow = row >= 1;
  m_dragIndex = m_dragRow ? row : pos;
  if (m_dragRow) {
    m_dragEdge = m_geometry.GetCellRect(row, 0).bottom;
    m_dragOffset = y - m_dragEdge;
  } else {
    const KelRect r = m_geometry.GetCellRect(0, pos);
    m_dragEdge = r.right;
    m_dragOffset = x - m_dragEdge;
  }
  const int right = m_geometry.GridRight();
  const int bottom = std::min(m_geometry.GridBottom(), m_geometry.ClientHeight());
  SetFeedback(m_dragRow ? KelRect{0, m_dragEdge - 1, right, m_dragEdge} : KelRect{m_dragEdge - 1, 0, m_dragEdge, bottom});
}

void CGridView::ResizeDrag(int x, int y) {
  if (m_dragRow) {
    const int top = m_geometry.GetCellRect(m_dragIndex, 0).top;
    int edge = std::max(top, y - m_dragOffset);
    if (edge > m_geometry.ClientHeight()) edge = m_geometry.ClientHeight() + 1;
    m_dragEdge = edge;
    SetFeedback(KelRect{0, edge - 1, m_geometry.GridRight(), edge});
  } else {
    const int left = m_geometry.GetCellRect(0, m_dragIndex).left;
    int edge = std::max(left, x - m_dragOffset);
    if (edge > m_geometry.ClientWidth()) {
      edge = m_geometry.ClientWidth() + 1;
      // A scrollable column right of the first visible one scrolls into
      // view while its border is dragged past the window.
      if (m_dragIndex > m_geometry.FirstScrollColumn()) AutoScroll(x, y, {0, m_dragIndex, true});
    }
    m_dragEdge = edge;
    const int bottom = std::min(m_geometry.GridBottom(), m_geometry.ClientHeight());
    SetFeedback(KelRect{edge - 1, 0, edge, bottom});
  }
}

void CGridView::EndResize() {
  if (m_dragRow) {
    const int height = m_dragEdge - m_geometry.GetCellRect(m_dragIndex, 0).top;
    if (height != m_geometry.RowHeight()) ApplyRowHeight(MulDiv(height, kUnitsPerInch, m_geometry.PixelsPerInchY()));
  } else {
    SetColumnPixelWidth(m_dragIndex, m_dragEdge - m_geometry.GetCellRect(0, m_dragIndex).left);
  }
  SetFeedback(std::nullopt);
}

void CGridView::ApplyRowHeight(int setting) {
  setting = std::max(0, setting);
  if (m_options.storeRowHeight) m_options.storeRowHeight(setting);
  GridSettings settings = m_options.currentSettings && m_options.storeRowHeight ? m_options.currentSettings() : m_options.settings;
  settings.rowHeight = setting;
  ApplySettings(settings);
}

void CGridView::SetColumnPixelWidth(int pos, int pixels) {
  if (pos <= 0 || pos >= m_geometry.ColumnCount()) return;
  const int width = std::clamp(MulDiv(std::max(0, pixels), kUnitsPerInch, m_geometry.PixelsPerInchX()), 0, 0xFFFF);
  if (!m_layout.SetWidth(pos, static_cast<WORD>(width))) return;
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
  if (width == 0 && m_editor && m_editPos == pos) {
    const GridMove m = m_geometry.Right(m_editRow, m_editPos);
    MoveEditorTo(m.row, m.pos);
  }
}

// --- moving ------------------------------------------------------------------------------

void CGridView::BeginMove(int row, int pos) {
  m_dragIndex = row != 0 ? row : pos;
  SetDropPosition(row, pos);
}

void CGridView::SetDropPosition(int row, int pos) {
  if (m_selection.IsRows()) {
    m_dropPos = m_geometry.RowDropPosition(row);
    SetFeedback(m_geometry.RowDropBar(m_dropPos));
  } else {
    m_dropPos = m_geometry.ColumnDropPosition(pos);
    SetFeedback(m_geometry.ColumnDropBar(m_dropPos));
  }
}

void CGridView::EndMove() {
  const GridSelection s = m_selection;
  const int drop = m_dropPos;
  SetFeedback(std::nullopt);
  if (s.IsRows()) {
    const int first = s.FirstRow(), last = s.LastRow();
    if (drop >= first && drop <= last + 1) return;
    const int shift = drop > last ? drop - (last + 1) : drop - first;
    m_selection = {};
    MoveRows(first, last - first + 1, drop);
    SetSelection(m_geometry.RowSelection(first + shift, last + shift));
  } else if (s.IsColumns()) {
    const KelPoint range = m_geometry.MoveColumns(s.FirstColumn(), s.LastColumn(), drop);
    m_selection = m_geometry.ColumnSelection(range.x, range.y);
  }
  UpdateScrollBars();
  Refresh(false);
}

// --- cursors -----------------------------------------------------------------------------

CGridView::Cursor CGridView::CursorAt(int x, int y) const {
  if (m_drag == Drag::Moving) return Cursor::Move;
  const GridHit border = m_geometry.HitTestBorder(x, y);
  if (border.inside) return border.row >= 1 ? Cursor::RowBorder : Cursor::ColumnBorder;
  const GridHit hit = m_geometry.HitTestCell(x, y);
  if (!hit.inside) return Cursor::Arrow;
  if (hit.row >= 1 && hit.pos >= 1) return Cursor::IBeam;
  if (hit.row == 0 && hit.pos == 0) return Cursor::Arrow;
  if (CGridPainter::IsSelected(m_selection, hit.row, hit.pos) && m_geometry.IsMovable(m_selection)) return Cursor::Arrow;
  return hit.pos == 0 ? Cursor::RowSelect : Cursor::ColumnSelect;
}

void CGridView::UpdateCursor(int x, int y) { SetCursor(CursorOf(CursorAt(x, y))); }

// --- editor ----------------------------------------------------------------------------

wxRect CGridView::EditorRect() const {
  const KelRect r = m_geometry.GetCellRect(m_editRow, m_editPos);
  wxRect rect(r.left, r.top, std::max(1, r.Width() - 2), std::max(1, r.Height() - 1));
  // Scrolled out: moved out of sight, not closed.
  if (r.IsEmpty() || !m_geometry.IsRowShown(m_editRow) || !m_geometry.IsColumnShown(m_editPos))
    rect.SetPosition(wxPoint(-rect.width - 10, -rect.height - 10));
  return rect;
}

void CGridView::RepositionEditor() {
  if (m_editor) m_editor->SetSize(EditorRect());
}

void CGridView::BeginEdit(int row, int pos, int caretX) {
  SetSelection({});
  m_editRow = row;
  m_editPos = pos;
  const long style = GetEditStyle(row, pos);
  auto* cell = new CGridCell;  // owned by its window: it frees itself when closed
  if (!cell->Create(style, EditorRect(), this, kEditorId)) {
    cell->Destroy();
    return;
  }
  m_editor = cell;
  cell->SetOwner(this);
  cell->SetTextMargin(CGridGeometry::kTextMargin);
  cell->SetFont(m_font);
  const CChoiceTable* table = ChoiceTableAt(pos);
  if (table && !m_geometry.IsFooterRow(row) && IsChoiceCell(row, pos)) {
    const ChoiceListLines lines = table->GetListLines();
    cell->SetDescriptionMode(!lines.codeMode);
    for (const std::string& line : lines.lines) cell->AddListItem(line);
  }
  m_openingText = GetDisplayText(row, pos);
  cell->SetText(m_openingText);
  const wxColour text = m_geometry.IsFooterRow(row) ? *wxBLACK : wxColour(0, 0, 255);
  cell->Edit().SetForegroundColour(text);
  cell->Edit().SetBackgroundColour(*wxWHITE);
  cell->SetBackgroundColour(*wxWHITE);
  cell->SetFocus();
  cell->PlaceCaret(caretX);
  RefreshCell(row, pos);
}

bool CGridView::EndEdit(bool commit) {
  if (!m_editor) return true;
  if (m_editor->IsModified()) {
    if (commit) {
      if (!ValidateCell(true, false)) return false;
      StoreCellText(m_editRow, m_editPos, m_editor->GetText());
    } else {
      StoreCellText(m_editRow, m_editPos, m_openingText);
    }
  }
  DropEditor();
  return true;
}

void CGridView::DropEditor() {
  if (!m_editor) return;
  CGridCell* cell = m_editor;
  m_editor = nullptr;
  const bool hadFocus = wxWindow::FindFocus() == &cell->Edit() || wxWindow::FindFocus() == cell;
  cell->SetOwner(nullptr);
  cell->RequestClose();
  if (hadFocus) SetFocus();
  RefreshCell(m_editRow, m_editPos);
}

void CGridView::ShowFailure(const char* message) {
  m_validationPending = false;
  EnsureVisible(m_editRow, m_editPos);
  if (Messages()) Messages()->Show(message, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
}

bool CGridView::ValidateCell(bool showMessage, bool markPending) {
  if (s_validating) return true;
  if (!m_editor) return true;
  Guard guard(s_validating);
  bool valid;
  const bool listCheck = m_editor->HasList();
  if (listCheck) valid = m_editor->CommitListText(showMessage);
  else valid = ValidateFieldText(m_editor->GetText(), GetCellFormat(m_editRow, m_editPos), GetCellChoiceSpec(m_editRow, m_editPos)) != FALSE;
  if (valid) return true;
  if (showMessage) {
    ShowFailure(listCheck ? kListMessage : kValueMessage);
    if (listCheck && m_editor) m_editor->ShowList(true);
    return false;
  }
  if (markPending) {
    m_validationPending = true;
    if (m_options.deferredValidation) m_options.deferredValidation();
    else CallAfter([this] { OnValidateHint(); });
  }
  return false;
}

void CGridView::OnGridHint(int hint, const HintObject& object) {
  switch (hint) {
    case HINT_VARIABLE_CHANGED:
      if (const auto* id = std::get_if<VariableId>(&object)) RefreshChoiceTables(*id);
      break;
    case HINT_GRID_SETTINGS:
      ApplySettings(m_options.currentSettings ? m_options.currentSettings() : m_options.settings);
      break;
    case HINT_VALIDATE_CELL:
      OnValidateHint();
      break;
    default:
      break;
  }
}

void CGridView::SetFeedback(const std::optional<KelRect>& rect) {
  if (m_feedback) RefreshArea(*m_feedback);
  m_feedback = rect;
  if (m_feedback) RefreshArea(*m_feedback);
}

void CGridView::OnValidateHint() {
  if (m_validationPending) ValidateCell(true, false);
}

bool CGridView::OnCellValidate() { return m_editor && m_editor->IsModified() && !ValidateCell(false, true); }

void CGridView::OnCellChanged(CGridCell& cell) {
  if (&cell != m_editor) return;
  // The data follow the typing: a valid text is stored at once.
  if (ValidateCell(false, false) && m_editor && m_editor->IsModified())
    StoreCellText(m_editRow, m_editPos, m_editor->GetText());
}

// --- keyboard --------------------------------------------------------------------------

void CGridView::OnCellKey(CGridCell& cell, const CellKeyEvent& key) {
  if (&cell != m_editor) return;
  HandleCellKey(key);
}

void CGridView::OnKeyDown(wxKeyEvent& event) {
  CellKeyEvent key;
  key.key = CellKeyOfCode(event.GetKeyCode());
  key.code = event.GetKeyCode();
  key.shift = event.ShiftDown();
  key.ctrl = event.ControlDown();
  if (key.key == CellKey::Other) {
    event.Skip();
    return;
  }
  HandleCellKey(key);
}

void CGridView::HandleCellKey(const CellKeyEvent& key, int repeat) {
  bool escape = key.key == CellKey::Escape;
  std::optional<GridKey> move;
  if (key.key == CellKey::Tab) move = key.shift ? GridKey::Left : GridKey::Right;
  else if (key.key == CellKey::Enter || key.key == CellKey::LineFeed) move = GridKey::Right;
  else move = GridKeyOf(key.key);
  if (!move && !escape) return;

  int row = m_editRow;
  int pos = m_editPos;
  const GridSelection selection = m_selection;
  if (!m_editor) {
    if (selection.IsEmpty()) return;
    const KelPoint start = m_geometry.StartCellOf(selection);
    pos = start.x;
    row = start.y;
    SetSelection({});
    if ((move == GridKey::Left && selection.FirstColumn() <= 1) || (move == GridKey::Up && selection.FirstRow() <= 1))
      escape = true;
  }
  if (move && !escape) {
    for (int i = 0; i < std::max(1, repeat); ++i) {
      const GridMove m = m_geometry.Move(*move, key.ctrl, row, pos);
      if (m.stuck) break;
      if (m.hPos != m_geometry.HorizontalPos() || m.vPos != m_geometry.VerticalPos()) ScrollTo(m.hPos, m.vPos);
      row = m.row;
      pos = m.pos;
    }
  }
  if (!EndEdit(!escape)) return;
  if (m_geometry.ColumnWidth(pos) == 0) return;
  EnsureVisible(row, pos);
  BeginEdit(row, pos, -1);
}

void CGridView::MoveEditorTo(int row, int pos) {
  if (!EndEdit(true)) return;
  row = std::clamp(row, 1, std::max(1, m_geometry.RowCount() - 1));
  if (m_geometry.RowCount() <= 1 || m_geometry.ColumnWidth(pos) == 0) return;
  EnsureVisible(row, pos);
  BeginEdit(row, pos, -1);
}

// --- commands --------------------------------------------------------------------------

bool CGridView::FormatRange(int& first, int& last) const {
  if (m_editor) {
    first = last = m_editPos;
    return true;
  }
  if (!m_selection.IsColumns()) return false;
  first = m_selection.FirstColumn();
  last = m_selection.LastColumn();
  return first > 0;
}

bool CGridView::IsCommandEnabled(int command) {
  int first = 0, last = 0;
  const int footer = m_geometry.FirstFooterRow();
  switch (command) {
    case ID_FORMAT_FONT: return true;
    case ID_FORMAT_ROW_HEIGHT:
    case ID_FORMAT_UNHIDE_COLUMNS: return HasFormatDialog(command);
    case ID_FORMAT_COLUMN_WIDTH: return HasFormatDialog(command) && FormatRange(first, last);
    case ID_FORMAT_HIDE_COLUMNS:
    case ID_FORMAT_FREEZE_COLUMNS: return FormatRange(first, last);
    case ID_FORMAT_UNFREEZE_ALL: return m_geometry.FixedColumns() > 1;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: return true;
    // Duplicating the footer row would copy the totals into data rows:
    // Duplicate takes rows above the footer only, as Delete does.
    case ID_DATA_DUPLICATE_ROWS: return m_selection.IsRows() && m_selection.FirstRow() < footer;
    case ID_DATA_INSERT_ROWS: return m_selection.IsRows() && m_selection.FirstRow() <= footer;
    case ID_DATA_DELETE_ROWS: return m_selection.IsRows() && m_selection.FirstRow() < footer;
    default: return false;
  }
}

void CGridView::RunCommand(int command) {
  if (!IsCommandEnabled(command)) return;
  switch (command) {
    case ID_FORMAT_FONT: ChooseFont(); break;
    case ID_FORMAT_ROW_HEIGHT:
    case ID_FORMAT_COLUMN_WIDTH:
    case ID_FORMAT_UNHIDE_COLUMNS: RunFormatDialog(command); break;
    case ID_FORMAT_HIDE_COLUMNS: HideColumns(); break;
    case ID_FORMAT_FREEZE_COLUMNS: FreezeColumns(); break;
    case ID_FILE_PRINT: Print(); break;
    case ID_FILE_PRINT_PREVIEW: PrintPreview(); break;
    case ID_FORMAT_UNFREEZE_ALL:
      m_geometry.UnfreezeAll();
      UpdateScrollBars();
      RepositionEditor();
      Refresh(false);
      break;
    default: RowCommand(command); break;
  }
}

namespace {
bool IsPrintCommand(int command) { return command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW; }
}  // namespace

void CGridView::OnMenu(wxCommandEvent& event) {
  const int command = CommandFromWxId(event.GetId());
  if (IsPrintCommand(command) && !PrintsItself()) {
    event.Skip();
    return;
  }
  RunCommand(command);
}

void CGridView::OnUpdateMenu(wxUpdateUIEvent& event) {
  const int command = CommandFromWxId(event.GetId());
  if (IsPrintCommand(command) && !PrintsItself()) {
    event.Skip();
    return;
  }
  event.Enable(IsCommandEnabled(command));
}

void CGridView::HideColumns() {
  int first = 0, last = 0;
  if (!FormatRange(first, last)) return;
  if (m_editor && !ValidateCell(true, false)) return;
  for (int pos = first; pos <= last; ++pos) m_geometry.HideColumn(pos);
  UpdateScrollBars();
  Refresh(false);
  if (m_editor) {
    const GridMove m = m_geometry.Right(m_editRow, m_editPos);
    MoveEditorTo(m.row, m.pos);
  }
}

void CGridView::FreezeColumns() {
  int first = 0, last = 0;
  if (!FormatRange(first, last)) return;
  const int oldFixed = m_geometry.FixedColumns();
  const KelPoint range = m_geometry.FreezeColumns(first, last);
  if (m_editor && m_editPos >= oldFixed) m_editPos = range.x;
  if (!m_selection.IsEmpty()) m_selection = m_geometry.ColumnSelection(range.x, range.y);
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
}

void CGridView::ChooseFont() {
  wxFontData data;
  data.SetInitialFont(m_font);
  data.EnableEffects(false);
  data.SetAllowSymbols(false);
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  GridSettings settings = m_options.settings;
  settings.fontName = FromWx(chosen.GetFaceName());
  settings.fontSize = std::max(10, static_cast<int>(chosen.GetFractionalPointSize() * 10 + 0.5));
  if (m_options.storeFont) m_options.storeFont(settings.fontName, settings.fontSize);
  ApplySettings(settings);
}

void CGridView::RowCommand(int command) {
  const GridSelection selection = m_selection;
  const int firstFooter = m_geometry.FirstFooterRow();
  const int first = selection.FirstRow();
  int last = selection.LastRow();
  SetSelection({});
  if (command == ID_DATA_DELETE_ROWS) {
    last = std::min(last, firstFooter - 1);
    DeleteRows(first, last - first + 1);
    MoveEditorTo(first, m_geometry.FirstShownColumn());
    return;
  }
  if (command == ID_DATA_DUPLICATE_ROWS) last = std::min(last, firstFooter - 1);
  const int count = last - first + 1;
  const bool done = command == ID_DATA_DUPLICATE_ROWS ? DuplicateRows(first, count) : InsertRows(first, count);
  if (!done) return;
  MoveEditorTo(command == ID_DATA_DUPLICATE_ROWS ? first + count : first, m_geometry.FirstShownColumn());
}

// --- Format dialogs ----------------------------------------------------------------------

int CGridView::RunModal(wxDialog& dialog) { return dialog.ShowModal(); }

void CGridView::RunFormatDialog(int command) {
  switch (command) {
    case ID_FORMAT_COLUMN_WIDTH: ColumnWidthDialog(); break;
    case ID_FORMAT_ROW_HEIGHT: RowHeightDialog(); break;
    case ID_FORMAT_UNHIDE_COLUMNS: UnhideColumnsDialog(); break;
    default: break;
  }
}

void CGridView::ColumnWidthDialog() {
  int first = 0, last = 0;
  if (!FormatRange(first, last)) return;
  const CColumnWidthChoice choice(m_geometry.PixelsPerInchX(), m_averageCharWidth);
  // A text that is no width is refused with the fields' message: it would
  // otherwise hide the columns or store a negative 16-bit width.
  CDialogColumnWidth dialog(this, choice.Open(m_layout, first, last), [this, &choice](const CStandardValueChoice& c) {
    if (c.IsStandard() || choice.WidthFromText(c.Text())) return true;
    if (Messages()) Messages()->Show(kValueMessage, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return false;
  });
  if (RunModal(dialog) != wxID_OK) return;
  const CStandardValueChoice& result = dialog.Choice();
  const std::optional<WORD> width = result.IsStandard() ? std::nullopt : choice.WidthFromText(result.Text());
  if (!result.IsStandard() && !width) return;
  bool changed = false;
  for (int pos = first; pos <= last; ++pos)
    changed |= m_layout.SetWidth(pos, width ? *width : m_layout.GetDefaultWidth(pos)) != FALSE;
  if (!changed) return;
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
  if (m_editor && m_geometry.ColumnWidth(m_editPos) == 0) {
    const GridMove m = m_geometry.Right(m_editRow, m_editPos);
    MoveEditorTo(m.row, m.pos);
  }
}

void CGridView::RowHeightDialog() {
  const CRowHeightChoice choice(m_geometry.PixelsPerInchY(), m_geometry.RowHeight(), m_geometry.HeaderHeight());
  CDialogRowHeight dialog(this, choice.Open(), [this, &choice](const CStandardValueChoice& c) {
    if (choice.SettingFrom(c)) return true;
    if (Messages()) Messages()->Show(kValueMessage, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return false;
  });
  if (RunModal(dialog) != wxID_OK) return;
  const std::optional<int> setting = choice.SettingFrom(dialog.Choice());
  if (setting && choice.Changes(*setting)) ApplyRowHeight(*setting);
}

void CGridView::UnhideColumnsDialog() {
  const std::vector<UnhideEntry> entries = UnhideEntries(m_layout, m_geometry.ColumnCount());
  CDialogUnhideColumns dialog(this, entries, [this, &entries](int index, bool show) {
    if (index >= 0 && index < static_cast<int>(entries.size())) ShowColumn(entries[static_cast<std::size_t>(index)].pos, show);
  });
  RunModal(dialog);
}

// --- printing ----------------------------------------------------------------------------

void CGridView::PrintPage(IKelDC& dc, const CGridPrintLayout& layout, int pageNumber, int printerPpiX, int printerPpiY,
                          KelPoint origin) {
  const std::optional<GridPrintPage> page = layout.Page(pageNumber);
  if (!page) return;
  // The page is this grid scrolled so that the page's rows and band come
  // right after the header row and the frozen columns.
  CGridGeometry g = m_geometry;
  g.SetFixedColumns(page->frozen);
  g.SetClientSize(INT_MAX / 2, INT_MAX / 2);
  g.ScrollTo(page->firstPos - page->frozen, page->firstRow - 1);
  const int left = g.ColumnWidth(0);  // the row-number column is not printed
  int right = left;
  for (int pos = 1; pos < page->frozen; ++pos) right += g.ColumnWidth(pos);
  for (int pos = page->firstPos; pos <= page->lastPos; ++pos) right += g.ColumnWidth(pos);
  const int rows = std::max(0, page->lastRow - page->firstRow + 1);
  const int bottom = g.HeaderHeight() + rows * g.RowHeight();

  CPageMapping mapping;
  mapping.windowOrigin = {left, 0};
  mapping.windowExtent = {g.PixelsPerInchX(), g.PixelsPerInchY()};
  mapping.viewportExtent = {printerPpiX, printerPpiY};
  mapping.viewportOrigin = origin;
  dc.SaveState();
  dc.SetMapping(mapping);
  const KelRect clip{left, 0, right, bottom};
  dc.IntersectClipRect(clip);
  GridPaintStyle style = MakePaintStyle(true);
  style.editorRow = style.editorPos = -1;
  style.selection = {};
  style.feedback.reset();
  m_printPainter.ResetWidths();
  m_printPainter.Paint(dc, g, *this, style, clip);
  // The top and left edges: the border pen along the top and beside the
  // header row, the grid pen beside the printed rows.
  dc.SetPen({KelPenStyle::Solid, 0, {0, 0, 0}});
  dc.DrawLine({left, 0}, {right, 0});
  dc.DrawLine({left, 0}, {left, g.HeaderHeight()});
  if (m_options.settings.gridLines && rows > 0) dc.DrawLine({left, g.HeaderHeight()}, {left, bottom});
  dc.RestoreState();
}

void CGridView::Print() {
  wxPrintData data;
  PrintWith(data, true);
}

bool CGridView::PrintWith(const wxPrintData& data, bool prompt) {
  if (!EndEdit(true)) return false;
  wxPrintDialogData dialogData(data);
  wxPrinter printer(&dialogData);
  CGridPrintout printout(*this, ToWx(PrintTitle()));
  if (printer.Print(this, &printout, prompt)) return true;
  if (wxPrinter::GetLastError() == wxPRINTER_ERROR && Messages())
    Messages()->Show("The datasheet could not be printed.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  return false;
}

void CGridView::PrintPreview() {
  if (!EndEdit(true)) return;
  auto* preview = new wxPrintPreview(new CGridPrintout(*this, ToWx(PrintTitle())), new CGridPrintout(*this, ToWx(PrintTitle())));
  if (!preview->IsOk()) {
    delete preview;
    if (Messages()) Messages()->Show("The datasheet could not be previewed.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), ToWx(PrintTitle()), wxDefaultPosition, wxSize(900, 700));
  // Modal to the application: the grid the pages read stays while it is open.
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  frame->Show();
}
