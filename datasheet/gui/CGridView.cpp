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
#include "shell/widgets/CGridCell.h"
#include "shell/widgets/CKelEdit.h"
#include "shell/widgets/CWxDC.h"
#include "shell/widgets/CellKeyMap.h"
#include "shell/widgets/EditCommands.h"
#include "shell/widgets/NativeLayout.h"
#include "shell/widgets/WxText.h"
#include "document/CChoiceTable.h"
#include "views/FieldValidation.h"

using namespace kel::cmd;

// One flag is shared by the grid views: while a check runs in one of them, ValidateCell returns
// true at once in any other. A message box raised by the check can therefore take the focus
// without starting a second check.
bool CGridView::s_validating = false;

namespace {

KelColor FromWxColour(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }
// wxRect holds a size and KelRect holds edges: x 10 with width 5 becomes left 10, right 15, so
// right and bottom lie one past the last pixel.
KelRect ToKel(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Holds a flag true for one scope and clears it on any way out, early returns included. It clears
// the flag instead of restoring its old value, so callers test the flag first; a nested Guard on
// the same flag would clear it too early.
class Guard {
 public:
  explicit Guard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~Guard() { m_flag = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& m_flag;
};

// The constructor binds both OnMenu and OnUpdateMenu for these ids. A new case in RunCommand is
// reached from the menu only when its id is listed here as well.
constexpr int kCommands[] = {ID_FORMAT_FONT,         ID_FORMAT_ROW_HEIGHT,     ID_FORMAT_COLUMN_WIDTH,
                             ID_FORMAT_HIDE_COLUMNS, ID_FORMAT_UNHIDE_COLUMNS, ID_FORMAT_FREEZE_COLUMNS,
                             ID_FORMAT_UNFREEZE_ALL, ID_DATA_DUPLICATE_ROWS,   ID_DATA_INSERT_ROWS,
                             ID_DATA_DELETE_ROWS,    ID_FILE_PRINT,            ID_FILE_PRINT_PREVIEW};

// Column widths are stored in 1/720 inch; SetColumnPixelWidth converts screen pixels with this.
constexpr int kUnitsPerInch = 720;

// A small arrow cursor pointing down (column headings) or right (row
// numbers), drawn here: the stock set has no down arrow.
wxCursor ArrowCursor(bool down) {
  wxImage image(16, 16);
  // Magenta is the mask colour, so the image starts out fully transparent and only the black dots
  // set below show.
  image.SetMaskColour(255, 0, 255);
  image.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
  // Lets one description serve both arrows: "along" runs from the tail to the tip, "across" is the
  // sideways offset from pixel 7.
  auto dot = [&](int along, int across) {
    if (down) image.SetRGB(7 + across, along, 0, 0, 0);
    else image.SetRGB(along, 7 + across, 0, 0, 0);
  };
  for (int a = 0; a < 9; ++a) dot(a, 0), dot(a, 1);  // the shaft
  // The head narrows by two pixels a step: at 9 it runs from -5 to 6, twelve pixels wide, and at
  // 14 from 0 to 1, as wide as the shaft.
  for (int a = 9; a < 15; ++a)                        // the head
    for (int w = -(14 - a); w <= 15 - a; ++w) dot(a, w);
  // The hotspot is at 15 along the arrow, just past the tip, whose last dots are at 14.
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

}  // namespace

// The base is built empty and the window made by Create. Zoom comes before the fonts, because
// MakeFonts takes its pixel height from the geometry, which holds the zoomed resolution.
CGridView::CGridView(wxWindow* parent, Options options) : m_options(std::move(options)) {
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // painting covers everything
  SetZoomPixels(m_options.zoomMode);
  MakeFonts();
  // Position 0 is the row-number column. It exists from the start and holds no data, which is why
  // the text functions below refuse positions of 0 and less.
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
  // wxWidgets requires a window that captures the mouse to handle its loss. The drag ends without
  // being applied: no resize or move is carried out.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
  // SetOwner gives the timer its id, so it must come before the Bind that uses GetId.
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
    // Keys go to the open editor even when the focus was given to the grid itself.
    if (m_editor) m_editor->SetFocus();
    event.Skip();
  });
  // The editor is looked up when a command arrives, not now, since editors come and go while the
  // binding stays.
  kel::BindEditCommands(*this, [this]() -> wxTextEntry* { return m_editor ? &m_editor->Edit() : nullptr; });
  for (int id : kCommands) {
    Bind(wxEVT_MENU, &CGridView::OnMenu, this, WxId(id));
    Bind(wxEVT_UPDATE_UI, &CGridView::OnUpdateMenu, this, WxId(id));
  }
}

// A window must not be destroyed while it holds the mouse capture. The editor is a child window
// that the base class destroys after this body, so its owner is cleared first and it cannot report
// to a grid that is half gone.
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

// Derives the drawn fonts and the editor's font from one pixel height. The heights must be set in
// the geometry before FontPixelHeight is read. Callers with an open editor pass the new m_font on
// to it, as ApplySettings does.
void CGridView::MakeFonts() {
  const GridSettings& s = m_options.settings;
  m_geometry.SetHeights(s.fontSize, s.rowHeight);
  const int pixels = m_geometry.FontPixelHeight();
  m_kelFont = KelFont{};
  // A Windows LOGFONT holds 31 characters of face name beside the terminator.
  m_kelFont.faceName = s.fontName.substr(0, 31);
  m_kelFont.pointSizeTenths = KelFont::TenthsFromLogicalHeight(pixels);
  m_kelBoldFont = m_kelFont;
  m_kelBoldFont.bold = true;
  // Text widths measured with the previous font no longer hold.
  m_painter.ResetWidths();
  // The editor's font is the drawn one, so typed text matches the cells.
  wxClientDC client(this);
  CWxDC dc(client, m_pointsPerUnit);
  m_pointsPerUnit = dc.PointsPerLogicalUnit();
  m_font = dc.MakeFont(m_kelFont);
  client.SetFont(m_font);
  // Kept at 1 or more; ColumnWidthDialog uses it to relate widths to characters.
  m_averageCharWidth = std::max(1, client.GetCharWidth());
}

// Zoom works by pretending the screen has another resolution, so what the geometry derives from
// pixels per inch scales with it. At 96 pixels per inch, 150 gives 144 and 75 gives 72. A mode of
// 0 or less counts as 100 percent, and an unknown display resolution as 96.
void CGridView::SetZoomPixels(int zoomMode) {
  const int percent = zoomMode > 0 ? zoomMode : 100;
  const wxSize ppi = wxGetDisplayPPI();
  m_geometry.SetPixelsPerInch((ppi.x > 0 ? ppi.x : 96) * percent / 100, (ppi.y > 0 ? ppi.y : 96) * percent / 100);
}

// The settings are applied again although they did not change, because fonts and heights have to
// be worked out anew from the new resolution.
void CGridView::SetZoom(int zoomMode) {
  m_options.zoomMode = zoomMode;
  SetZoomPixels(zoomMode);
  ApplySettings(m_options.settings);
}

// The order matters: MakeFonts updates the heights, the scroll bars follow from them, and the
// editor is placed last because its rectangle comes from the new cell rectangles.
void CGridView::ApplySettings(const GridSettings& settings) {
  m_options.settings = settings;
  MakeFonts();
  if (m_editor) m_editor->SetFont(m_font);
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
}

void CGridView::BuildChoiceTables() {
  // Stops a build from starting inside another one, should reading the document call back here.
  // RefreshChoiceTables tests the same flag and leaves a build in progress alone.
  if (m_buildingChoices) return;
  Guard guard(m_buildingChoices);
  // Row 1 stands for its whole column: its format and choice spec decide the table used for the
  // other rows too.
  m_choices.Build(
      m_layout, GetChoiceDocument(), [this](int pos) { return GetCellFormat(1, pos); },
      [this](int pos) { return GetCellChoiceSpec(1, pos); });
}

void CGridView::RefreshChoiceTables(VariableId id) {
  if (m_buildingChoices || m_refreshingChoices) return;
  Guard guard(m_refreshingChoices);
  // Repaints the columns Refresh reports, since their shown texts may differ now. If one of them
  // is being edited, the editor's list is filled again so that it does not offer the old lines;
  // the text typed so far is not touched.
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
// True by default, so texts pass through the choice tables unless a derived class exempts the
// cell.
bool CGridView::IsChoiceCell(int, int) { return true; }
// The geometry may know more positions than the layout; those get an empty format instead of a
// read past the layout's end.
std::string CGridView::GetCellFormat(int, int pos) { return pos < m_layout.GetColumnCount() ? m_layout.GetFormat(pos) : ""; }
std::string CGridView::GetCellChoiceSpec(int, int pos) {
  return pos < m_layout.GetColumnCount() ? m_layout.GetChoiceSpec(pos) : "";
}
std::string CGridView::GetRowTitle(int) { return {}; }
bool CGridView::IsRightAligned(int pos) {
  return pos < m_layout.GetColumnCount() && m_layout.GetAlignment(pos) == CGridLayout::kAlignRight;
}

// A position is a place on screen and a column is where the data live; moving columns changes the
// link between them. GetCellText and SetCellText take the column, while formats, choices and
// alignment take the position, so GetColumnAt must stand between them.
std::string CGridView::GetDisplayText(int row, int pos) {
  if (pos <= 0 || pos >= m_layout.GetColumnCount()) return {};
  std::string text = GetCellText(row, m_layout.GetColumnAt(pos));
  return IsChoiceCell(row, pos) ? m_choices.Shown(m_layout, pos, text) : text;
}

void CGridView::StoreCellText(int row, int pos, const std::string& text) {
  if (pos <= 0 || pos >= m_layout.GetColumnCount()) return;
  // The reverse of GetDisplayText. ToStore can answer with nothing, and then the cell keeps what
  // it had.
  const std::optional<std::string> stored = IsChoiceCell(row, pos) ? m_choices.ToStore(m_layout, pos, text) : text;
  if (stored) SetCellText(row, m_layout.GetColumnAt(pos), *stored);
}

// --- rows ------------------------------------------------------------------------------

void CGridView::SyncRowCount(int rows, int footerRows, int from) {
  // The row count includes the header row, so the last row is the count less one. Both counts must
  // be in the geometry before the scroll bars, the repaint and the editor's rectangle are derived
  // from it.
  m_geometry.SetRowCount(rows);
  m_geometry.SetFooterRows(footerRows);
  UpdateScrollBars();
  RefreshRows(from);
  RepositionEditor();
}

bool CGridView::InsertRows(int at, int n) {
  // Repainting starts at the inserted row, or one higher when inserting at the footer, because the
  // row above then stops being the footer's neighbour. With the footer at 10, inserting at 10
  // repaints from 9, inserting at 4 from 4.
  const int from = at > 1 && at >= m_geometry.FirstFooterRow() ? at - 1 : at;
  SyncRowCount(m_geometry.RowCount() + n, m_geometry.FooterRows(), from);
  return true;
}

// The qualified call skips a derived class's InsertRows: here the grid only grows, and filling the
// new rows is left to the override.
bool CGridView::DuplicateRows(int at, int n) { return CGridView::InsertRows(at, n); }

void CGridView::DeleteRows(int at, int n) {
  // Worked out before the count changes. If the deleted rows reach the footer, the row above
  // becomes its neighbour and is repainted too: with the footer at 10, deleting 3 rows from 7
  // repaints from 6.
  const int from = at > 1 && at + n >= m_geometry.FirstFooterRow() ? at - 1 : at;
  SyncRowCount(m_geometry.RowCount() - n, m_geometry.FooterRows(), from);
}

void CGridView::MoveRows(int, int, int) {}

// --- painting --------------------------------------------------------------------------

GridPaintStyle CGridView::MakePaintStyle(bool printing) const {
  // Built anew for each paint, so changed system colours, the editor's cell, the selection and the
  // drag feedback are picked up without being pushed to the painter.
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
  // This DC needs the wxBG_STYLE_PAINT set in the constructor.
  wxAutoBufferedPaintDC paint(this);
  CWxDC dc(paint, m_pointsPerUnit);  // 0 the first time: measured then
  m_pointsPerUnit = dc.PointsPerLogicalUnit();
  // The box around the update region is painted, so two small damaged areas far apart also repaint
  // what lies between them.
  PaintTo(dc, ToKel(GetUpdateRegion().GetBox()), false);
}

void CGridView::RefreshArea(const KelRect& rect) {
  // Rectangles of rows far below the window reach past the 32-bit range of
  // the toolkit's regions: only the part inside the window is asked for.
  const wxSize size = GetClientSize();
  // In a window 300 pixels high, a rectangle from -20 to 40 becomes 0 to 40, and one starting at
  // 5000 ends up with its bottom above its top, so nothing is requested.
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, size.x), bottom = std::min(rect.bottom, size.y);
  if (right > left && bottom > top) RefreshRect(wxRect(left, top, right - left, bottom - top), false);
}

void CGridView::RefreshCell(int row, int pos) {
  const KelRect r = m_geometry.GetCellRect(row, pos);
  if (!r.IsEmpty()) RefreshArea(r);
}

void CGridView::RefreshRows(int fromRow) {
  // A negative row counts as the header row. The area runs from that row's top to the bottom of
  // the window, because the rows below have shifted as well.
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
  // The geometry must know the new size first: the page length used by the scroll bars depends on
  // it.
  m_geometry.SetClientSize(size.x, size.y);
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
  event.Skip();
}

void CGridView::UpdateScrollBars() {
  m_geometry.UpdateScrollRanges();
  // The thumb is one column long, and a bar's highest position is its range less its thumb. A
  // maximum of 7 therefore needs a range of 8.
  SetScrollbar(wxHORIZONTAL, m_geometry.HorizontalPos(), 1, m_geometry.MaxHorizontalPos() + 1);
  // The thumb is a page of rows long; the range grows by it so that the
  // last row can still become the first one shown.
  const int page = m_geometry.RowsPerPage();
  // With a maximum of 40 and 10 rows to a page, the range is 50 and the highest position is 50 -
  // 10 = 40.
  SetScrollbar(wxVERTICAL, m_geometry.VerticalPos(), page, m_geometry.MaxVerticalPos() + page);
}

// Scroll bars, wheel, keys and dragging beyond the edge meet here, which keeps the bars and the
// editor in step with the geometry.
void CGridView::ScrollTo(int hPos, int vPos) {
  const int oldH = m_geometry.HorizontalPos();
  const int oldV = m_geometry.VerticalPos();
  // False means the position did not change, for example at the end of the range, so nothing is
  // repainted.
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
  // An event type not handled below keeps the current position. The targets may lie outside the
  // range, such as -1 or INT_MAX; limiting them is left to the geometry.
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
  // An open list hangs from its cell, so the grid must not scroll away beneath it.
  if (m_editor && m_editor->IsListOpen()) return;
  // One row for each event, however far the wheel turned: rotations of 120 and 240 both move up by
  // one. Zero counts as down.
  ScrollTo(m_geometry.HorizontalPos(), m_geometry.VerticalPos() + (event.GetWheelRotation() <= 0 ? 1 : -1));
}

void CGridView::EnsureVisible(int row, int pos) {
  const KelPoint scroll = m_geometry.VisibleScrollFor(row, pos);
  ScrollTo(scroll.x, scroll.y);
}

// --- selection -------------------------------------------------------------------------

void CGridView::SetSelection(const GridSelection& selection) {
  // Dragging within one cell asks for the same selection again and again; it costs no repaint.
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
  // Marked once before and once after the change, so that both the area losing its highlight and
  // the one gaining it are redrawn.
  refresh(m_selection);
  m_selection = selection;
  refresh(m_selection);
}

void CGridView::SelectRange(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  // The editor must close before anything is selected. If its text is refused, the old state
  // stays. Row 0 then means whole columns and column 0 whole rows; a range starting elsewhere
  // selects nothing.
  if (!EndEdit(true)) return;
  if (firstRow == 0) SetSelection(m_geometry.ColumnSelection(firstColumn, lastColumn));
  else if (firstColumn == 0) SetSelection(m_geometry.RowSelection(firstRow, lastRow));
}

void CGridView::ShowColumn(int pos, bool show) {
  // The editor cannot stay in a column that is about to change its visibility. A refused text
  // keeps both the editor and the column as they are.
  if (m_editor && m_editPos == pos && !EndEdit(true)) return;
  if (!(show ? m_geometry.ShowColumn(pos) : m_geometry.HideColumn(pos))) return;
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
}

void CGridView::StartSelection(int row, int pos) { SetSelection(m_interaction.Started(row, pos)); }

void CGridView::ExtendSelection(int row, int pos) {
  if (const std::optional<GridSelection> s = m_interaction.Extended(m_selection, row, pos)) SetSelection(*s);
}

GridViewState CGridView::ViewState() const {
  // Whether an editor is open is decided by m_editor alone: m_editRow and m_editPos keep their
  // last values after it closes and must not be read as a state.
  return m_editor ? GridViewState{m_selection, m_editRow, m_editPos} : GridViewState{m_selection};
}

void CGridView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  MouseDown(event.GetX(), event.GetY(), event.ShiftDown());
}

// The interaction object decides what a press means and this method carries it out. Cases that are
// finished return at once; those that break may have begun a drag and go on to the capture at the
// end.
void CGridView::MouseDown(int x, int y, bool shift) {
  if (m_interaction.Drag() != Drag::None) EndDrag();  // a release that never came
  const GridPress press = m_interaction.Press(x, y, ViewState());
  const GridHit& hit = press.hit;
  switch (press.target) {
    case GridPressTarget::Nothing:
    case GridPressTarget::Editor: return;
    case GridPressTarget::Border:
      // A resize leaves the editor open, so its text is only checked here, not stored. An invalid
      // text stops the resize.
      if (!ValidateCell(true, false)) return;
      SetFeedback(m_interaction.BeginResize(x, y, hit));
      break;
    case GridPressTarget::Cell:
      if (!EndEdit(true)) return;
      // ViewState is taken again because EndEdit has just closed the editor; the one used for the
      // press above may still contain it.
      switch (m_interaction.Click(hit, shift, ViewState())) {
        case GridClick::Nothing: return;
        case GridClick::Edit:
          // Scrolling comes first, since BeginEdit creates the editor at the cell's current
          // rectangle.
          EnsureVisible(hit.row, hit.pos);
          BeginEdit(hit.row, hit.pos, m_interaction.CaretOffset(x, hit));
          return;
        case GridClick::SelectAllRows: SetSelection(m_interaction.AllRows()); return;
        case GridClick::Move: SetFeedback(m_interaction.BeginMove(hit.row, hit.pos, m_selection)); break;
        case GridClick::Extend: ExtendSelection(hit.row, hit.pos); break;
        case GridClick::Select:
          StartSelection(hit.row, hit.pos);
          m_interaction.StartSelecting();
          break;
      }
      break;
  }
  if (m_interaction.Drag() == Drag::None) return;
  UpdateCursor(x, y);
  // The capture keeps moves and the release coming when the pointer leaves the window. HasCapture
  // prevents a second, nested capture, which would need a second release.
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
}

void CGridView::OnMotion(wxMouseEvent& event) {
  MouseMove(event.GetX(), event.GetY());
  event.Skip();
}

void CGridView::FollowPointer(int x, int y) {
  const GridHit hit = m_geometry.HitTestCell(x, y);
  if (m_interaction.Drag() == Drag::Selecting) ExtendSelection(hit.row, hit.pos);
  else SetFeedback(m_interaction.DropAt(hit.row, hit.pos, m_selection));
}

void CGridView::MouseMove(int x, int y) {
  // Each move cancels the pending scroll step; AutoScroll starts the timer again if the pointer is
  // still where scrolling is due.
  m_autoScroll.Stop();
  switch (m_interaction.Drag()) {
    case Drag::Resizing: ResizeDrag(x, y); break;
    case Drag::Selecting:
    case Drag::Moving:
      FollowPointer(x, y);
      // After a scroll the same pixel lies over another cell, so the selection or drop mark is
      // brought up to date once more.
      if (AutoScroll(x, y, m_geometry.HitTestCell(x, y))) FollowPointer(x, y);
      break;
    case Drag::None: UpdateCursor(x, y); break;
  }
}

void CGridView::OnLeftUp(wxMouseEvent& event) {
  MouseUp(event.GetX(), event.GetY());
  event.Skip();
}

// The release position is applied first, in case no move event came for it. EndResize and EndMove
// must run before EndDrag, which clears the drag they take their result from.
void CGridView::MouseUp(int x, int y) {
  switch (m_interaction.Drag()) {
    case Drag::Resizing:
      ResizeDrag(x, y);
      EndResize();
      break;
    case Drag::Selecting: FollowPointer(x, y); break;
    case Drag::Moving:
      FollowPointer(x, y);
      EndMove();
      break;
    case Drag::None: return;
  }
  EndDrag();
  UpdateCursor(x, y);
}

// Ends a drag without applying it; MouseUp applies the result beforehand. It also serves the lost
// capture and a press that arrives while an old drag is still on, where the change is dropped.
void CGridView::EndDrag() {
  m_autoScroll.Stop();
  const Drag drag = m_interaction.Drag();
  if (drag == Drag::Resizing || drag == Drag::Moving) SetFeedback(std::nullopt);
  m_interaction.EndDrag();
  if (HasCapture()) ReleaseMouse();
}

void CGridView::OnTimer(wxTimerEvent&) {
  if (m_interaction.Drag() == Drag::None) return;
  // The timer repeats a mouse move at the pointer's present place, so scrolling continues while
  // the mouse is held still. The timer fires once; the move starts it again.
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  MouseMove(p.x, p.y);
}

bool CGridView::AutoScroll(int x, int y, const GridHit& hit) {
  const GridScrollStep step = m_interaction.AutoScroll(x, y, hit, m_selection);
  if (step.IsNone()) return false;
  const KelPoint before{m_geometry.HorizontalPos(), m_geometry.VerticalPos()};
  const std::optional<KelRect> feedback = m_feedback;
  // The feedback is taken away before the scroll, so that its old place is repainted, and put back
  // afterwards. The callers then compute it for the new position.
  SetFeedback(std::nullopt);
  ScrollTo(before.x + step.dh, before.y + step.dv);
  SetFeedback(feedback);
  const bool scrolled = before.x != m_geometry.HorizontalPos() || before.y != m_geometry.VerticalPos();
  // Started only if the grid really moved, so the repetition ends by itself at the end of the
  // range.
  if (scrolled) m_autoScroll.StartOnce(kAutoScrollMs);
  return scrolled;
}

// --- resizing ----------------------------------------------------------------------------

void CGridView::ResizeDrag(int x, int y) {
  // Any scrolling comes before the feedback is computed, so the line is drawn where the border now
  // lies.
  if (m_interaction.ResizeTo(x, y)) AutoScroll(x, y, m_interaction.ResizeHit());
  SetFeedback(m_interaction.ResizeFeedback());
}

void CGridView::EndResize() {
  const GridResizeResult result = m_interaction.EndResize();
  if (result.kind == GridResizeResult::Kind::RowHeight) ApplyRowHeight(result.value);
  else if (result.kind == GridResizeResult::Kind::ColumnWidth) SetColumnPixelWidth(result.pos, result.value);
  SetFeedback(std::nullopt);
}

void CGridView::ApplyRowHeight(int setting) {
  setting = std::max(0, setting);
  if (m_options.storeRowHeight) m_options.storeRowHeight(setting);
  // With both hooks present the settings are read back after storing, so other values changed in
  // the shared settings are not overwritten by this view's older copy. Otherwise this view's own
  // copy is used.
  GridSettings settings = m_options.currentSettings && m_options.storeRowHeight ? m_options.currentSettings() : m_options.settings;
  settings.rowHeight = setting;
  ApplySettings(settings);
}

void CGridView::SetColumnPixelWidth(int pos, int pixels) {
  if (pos <= 0 || pos >= m_geometry.ColumnCount()) return;
  // 120 pixels at 96 per inch become 120 * 720 / 96 = 900 units. The result is held within 16 bits
  // because the layout stores a WORD; 0 hides the column.
  const int width = std::clamp(MulDiv(std::max(0, pixels), kUnitsPerInch, m_geometry.PixelsPerInchX()), 0, 0xFFFF);
  if (!m_layout.SetWidth(pos, static_cast<WORD>(width))) return;
  UpdateScrollBars();
  RepositionEditor();
  Refresh(false);
  // A column dragged to nothing cannot hold the editor, so it moves to the next cell on the right.
  if (width == 0 && m_editor && m_editPos == pos) {
    const GridMove m = m_geometry.Right(m_editRow, m_editPos);
    MoveEditorTo(m.row, m.pos);
  }
}

// --- moving ------------------------------------------------------------------------------

void CGridView::EndMove() {
  // The result is read while the drag is still active, before MouseUp ends it. Stay changes
  // nothing and skips the repaint at the end.
  const GridDropResult drop = m_interaction.Drop(m_selection);
  SetFeedback(std::nullopt);
  switch (drop.kind) {
    case GridDropResult::Kind::Stay: return;
    case GridDropResult::Kind::Rows:
      // Cleared without SetSelection, so MoveRows runs with no selection on rows that are changing
      // places. The final Refresh covers the old highlight.
      m_selection = {};
      // The second argument is a count: rows 3 to 5 pass 5 - 3 + 1 = 3.
      MoveRows(drop.first, drop.last - drop.first + 1, drop.drop);
      SetSelection(drop.after);
      break;
    case GridDropResult::Kind::Columns: {
      // The point returned carries the moved columns' new first and last positions in x and y, so
      // the selection follows them.
      const KelPoint range = m_geometry.MoveColumns(drop.first, drop.last, drop.drop);
      m_selection = m_geometry.ColumnSelection(range.x, range.y);
      break;
    }
    case GridDropResult::Kind::Neither: break;
  }
  UpdateScrollBars();
  Refresh(false);
}

// --- cursors -----------------------------------------------------------------------------

CGridView::Cursor CGridView::CursorAt(int x, int y) const { return m_interaction.CursorAt(x, y, m_selection); }

void CGridView::UpdateCursor(int x, int y) { SetCursor(CursorOf(CursorAt(x, y))); }

// --- editor ----------------------------------------------------------------------------

wxRect CGridView::EditorRect() const {
  // The editor leaves two pixels at the cell's right and one at its bottom uncovered and is never
  // smaller than 1 by 1. A cell of 80 by 20 gives 78 by 19; scrolled out, that editor is put at
  // -88, -29.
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

// The caller must have closed the previous editor with EndEdit, since m_editor is simply
// overwritten. A caretX of -1 is passed when no mouse position is involved.
void CGridView::BeginEdit(int row, int pos, int caretX) {
  // Clearing the selection first keeps the rule that an editor and a selection never exist
  // together.
  SetSelection({});
  m_editRow = row;
  m_editPos = pos;
  const long style = GetEditStyle(row, pos);
  auto* cell = new CGridCell;  // owned by its window: it frees itself when closed
  // On failure m_editor has not been set yet, so the grid goes on as having no editor.
  if (!cell->Create(style, EditorRect(), this, kEditorId)) {
    cell->Destroy();
    return;
  }
  m_editor = cell;
  cell->SetOwner(this);
  cell->SetTextMargin(CGridGeometry::kTextMargin);
  cell->SetFont(m_font);
  const CChoiceTable* table = ChoiceTableAt(pos);
  // Footer cells get no list even in a column that has a choice table.
  if (table && !m_geometry.IsFooterRow(row) && IsChoiceCell(row, pos)) {
    const ChoiceListLines lines = table->GetListLines();
    cell->SetDescriptionMode(!lines.codeMode);
    for (const std::string& line : lines.lines) cell->AddListItem(line);
  }
  // Kept for a cancelled edit: OnCellChanged stores valid texts while the user types, so EndEdit
  // needs this one to put the cell back.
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

// Closes the editor, storing its text or undoing the edit. False means the text was refused and
// the editor is still open; callers must then give up what they were about to do.
bool CGridView::EndEdit(bool commit) {
  if (!m_editor) return true;
  if (m_editor->IsModified()) {
    if (commit) {
      if (!ValidateCell(true, false)) return false;
      StoreCellText(m_editRow, m_editPos, m_editor->GetText());
    } else {
      // Closing alone would not cancel, because texts typed on the way may already be stored.
      StoreCellText(m_editRow, m_editPos, m_openingText);
    }
  }
  DropEditor();
  return true;
}

// m_editor is cleared before the window closes, so that events raised by the closing no longer
// match the current editor and are ignored by OnCellKey and OnCellChanged.
void CGridView::DropEditor() {
  if (!m_editor) return;
  CGridCell* cell = m_editor;
  m_editor = nullptr;
  // Asked before closing, while the answer still holds. The grid takes the focus back only from
  // its own editor, never from another window.
  const bool hadFocus = wxWindow::FindFocus() == &cell->Edit() || wxWindow::FindFocus() == cell;
  cell->SetOwner(nullptr);
  cell->RequestClose();
  if (hadFocus) SetFocus();
  RefreshCell(m_editRow, m_editPos);
}

void CGridView::ShowFailure(const char* message) {
  // Cleared before the message box, whose event loop could otherwise deliver the pending hint and
  // ask for a second message.
  m_validationPending = false;
  EnsureVisible(m_editRow, m_editPos);
  if (Messages()) Messages()->Show(message, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
}

// Checks the open editor's text without storing it in the grid. With showMessage the user is told
// at once; with markPending the message is put off; with neither the caller just gets false. True
// also comes back when no editor is open or a check is already running.
bool CGridView::ValidateCell(bool showMessage, bool markPending) {
  if (s_validating) return true;
  if (!m_editor) return true;
  Guard guard(s_validating);
  bool valid;
  // Remembered, so the message shown afterwards fits the check that was made.
  const bool listCheck = m_editor->HasList();
  if (listCheck) valid = m_editor->CommitListText(showMessage);
  else valid = ValidateFieldText(m_editor->GetText(), GetCellFormat(m_editRow, m_editPos), GetCellChoiceSpec(m_editRow, m_editPos)) != FALSE;
  if (valid) return true;
  if (showMessage) {
    ShowFailure(listCheck ? kListMessage : kValueMessage);
    // The message box ran an event loop, so the editor is tested again before its list is opened.
    if (listCheck && m_editor) m_editor->ShowList(true);
    return false;
  }
  if (markPending) {
    // The message must wait until the event being handled is over. Either the owner's hook sends
    // HINT_VALIDATE_CELL later or CallAfter does the same job; both end in OnValidateHint.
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

// Both the old and the new rectangle are repainted, since the painter draws the feedback as part
// of the cells' painting.
void CGridView::SetFeedback(const std::optional<KelRect>& rect) {
  if (m_feedback) RefreshArea(*m_feedback);
  m_feedback = rect;
  if (m_feedback) RefreshArea(*m_feedback);
}

void CGridView::OnValidateHint() {
  // The text is checked anew, so one corrected in the meantime brings no message. A hint with
  // nothing pending is ignored.
  if (m_validationPending) ValidateCell(true, false);
}

// True means the text was changed and is not acceptable, the opposite sense of ValidateCell. The
// message follows later through the pending flag.
bool CGridView::OnCellValidate() { return m_editor && m_editor->IsModified() && !ValidateCell(false, true); }

void CGridView::OnCellChanged(CGridCell& cell) {
  // A report from an editor that has already been dropped must not write to the current cell.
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
  key.key = CellKeyOfWx(event.GetKeyCode(), event.ControlDown());
  key.code = event.GetKeyCode();
  key.shift = event.ShiftDown();
  key.ctrl = event.ControlDown();
  // Keys with no meaning for the grid are skipped, so the default handling still sees them.
  if (CGridInteraction::TargetOf(key.key) == GridKeyTarget::PassOn) {
    event.Skip();
    return;
  }
  HandleCellKey(key);
}

// The interaction works out the target from the state before anything changes. Then the order is
// scroll, close the old editor, open the new one: a refused text stops the move after the scroll,
// with the old editor still open.
void CGridView::HandleCellKey(const CellKeyEvent& key, int repeat) {
  const GridKeyResult result = m_interaction.Key(key.key, key.shift, key.ctrl, repeat, ViewState());
  if (!result.act) return;
  if (result.clearSelection) SetSelection({});
  if (result.hPos != m_geometry.HorizontalPos() || result.vPos != m_geometry.VerticalPos()) ScrollTo(result.hPos, result.vPos);
  // A cancelling key closes with commit false, which restores the opening text.
  if (!EndEdit(!result.cancel)) return;
  if (m_geometry.ColumnWidth(result.pos) == 0) return;
  EnsureVisible(result.row, result.pos);
  BeginEdit(result.row, result.pos, -1);
}

void CGridView::MoveEditorTo(int row, int pos) {
  if (!EndEdit(true)) return;
  // The upper bound is raised to 1 because std::clamp needs low not above high: a grid with just
  // its header would give 0. The next line then returns without opening an editor.
  row = std::clamp(row, 1, std::max(1, m_geometry.RowCount() - 1));
  if (m_geometry.RowCount() <= 1 || m_geometry.ColumnWidth(pos) == 0) return;
  EnsureVisible(row, pos);
  BeginEdit(row, pos, -1);
}

// --- commands --------------------------------------------------------------------------

bool CGridView::IsCommandEnabled(int command) {
  return m_interaction.IsCommandEnabled(command, ViewState(), HasFormatDialog(command));
}

void CGridView::RunCommand(int command) {
  // Tested again here because a command can arrive without the menu having been updated first.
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
    // What remains of the bound commands are the three row commands.
    default: RowCommand(command); break;
  }
}

namespace {
bool IsPrintCommand(int command) { return command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW; }
}  // namespace

void CGridView::OnMenu(wxCommandEvent& event) {
  const int command = CommandFromWxId(event.GetId());
  // A grid that does not print itself skips the event, so a parent window can handle the command.
  // OnUpdateMenu does the same, or the item would be enabled by the wrong window.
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
  const std::optional<GridRange> range = CGridInteraction::FormatRange(ViewState());
  if (!range) return;
  // Checked before any column is hidden: MoveEditorTo below refuses to leave an invalid text, and
  // the editor would be left in a hidden column.
  if (m_editor && !ValidateCell(true, false)) return;
  for (int pos = range->first; pos <= range->last; ++pos) m_geometry.HideColumn(pos);
  UpdateScrollBars();
  Refresh(false);
  if (m_editor) {
    const GridMove m = m_geometry.Right(m_editRow, m_editPos);
    MoveEditorTo(m.row, m.pos);
  }
}

void CGridView::FreezeColumns() {
  const std::optional<GridRange> columns = CGridInteraction::FormatRange(ViewState());
  if (!columns) return;
  // Read before freezing changes it; it tells whether the edited column was already among the
  // frozen ones.
  const int oldFixed = m_geometry.FixedColumns();
  const KelPoint range = m_geometry.FreezeColumns(columns->first, columns->last);
  // Freezing can move the column to another position. The open editor follows it by number alone
  // and is placed again below.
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
  // The size is kept in tenths of a point and rounded: 10.5 points give 105. One point is the
  // least.
  settings.fontSize = std::max(10, static_cast<int>(chosen.GetFractionalPointSize() * 10 + 0.5));
  if (m_options.storeFont) m_options.storeFont(settings.fontName, settings.fontSize);
  ApplySettings(settings);
}

void CGridView::RowCommand(int command) {
  // The rows are worked out from the selection, so this has to precede clearing it.
  const GridRowSpan rows = m_interaction.RowSpanFor(command, m_selection);
  SetSelection({});
  if (command == ID_DATA_DELETE_ROWS) {
    DeleteRows(rows.first, rows.count);
  } else {
    const bool done = command == ID_DATA_DUPLICATE_ROWS ? DuplicateRows(rows.first, rows.count) : InsertRows(rows.first, rows.count);
    if (!done) return;
  }
  // The row is limited by MoveEditorTo, so after the last rows were deleted the editor opens in
  // the last one left.
  MoveEditorTo(rows.editRow, m_geometry.FirstShownColumn());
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
  const std::optional<GridRange> range = CGridInteraction::FormatRange(ViewState());
  if (!range) return;
  const int first = range->first, last = range->last;
  // The dialog's check below and the reading of its result use the same object, so a text the
  // dialog accepts converts to a width here too.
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
  // Nothing stands for the standard width here; the loop then gives each column its own default.
  const std::optional<WORD> width = result.IsStandard() ? std::nullopt : choice.WidthFromText(result.Text());
  if (!result.IsStandard() && !width) return;
  bool changed = false;
  // The |= does not short-circuit, so SetWidth runs for each column of the range even after one
  // has changed.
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
  // An unchanged height is neither stored nor applied.
  if (setting && choice.Changes(*setting)) ApplyRowHeight(*setting);
}

void CGridView::UnhideColumnsDialog() {
  const std::vector<UnhideEntry> entries = UnhideEntries(m_layout, m_geometry.ColumnCount());
  // Columns are shown or hidden while the dialog is open, so its result is not used. The entries
  // are a list taken beforehand, and the index is checked against it.
  CDialogUnhideColumns dialog(this, entries, [this, &entries](int index, bool show) {
    if (index >= 0 && index < static_cast<int>(entries.size())) ShowColumn(entries[static_cast<std::size_t>(index)].pos, show);
  });
  RunModal(dialog);
}

// --- printing ----------------------------------------------------------------------------

void CGridView::PrintPage(IKelDC& dc, const CGridPrintLayout& layout, int pageNumber, int printerPpiX, int printerPpiY,
                          KelPoint origin) {
  // A page number outside the layout draws nothing.
  const std::optional<GridPrintPage> page = layout.Page(pageNumber);
  if (!page) return;
  // The page is this grid scrolled so that the page's rows and band come
  // right after the header row and the frozen columns.
  CGridGeometry g = m_geometry;
  // Set on the copy g, so printing leaves the scroll position and size of the window's own
  // geometry alone.
  g.SetFixedColumns(page->frozen);
  // A practically endless window, so that no row or column is cut off by the window's size. Half
  // of INT_MAX leaves room for adding to it.
  g.SetClientSize(INT_MAX / 2, INT_MAX / 2);
  // The frozen count includes the row-number column. With 2 frozen, a page starting at position 5
  // and row 11 scrolls to 5 - 2 = 3 and 11 - 1 = 10.
  g.ScrollTo(page->firstPos - page->frozen, page->firstRow - 1);
  const int left = g.ColumnWidth(0);  // the row-number column is not printed
  int right = left;
  for (int pos = 1; pos < page->frozen; ++pos) right += g.ColumnWidth(pos);
  for (int pos = page->firstPos; pos <= page->lastPos; ++pos) right += g.ColumnWidth(pos);
  // A page whose last row lies before its first has no rows and prints the header row alone.
  const int rows = std::max(0, page->lastRow - page->firstRow + 1);
  const int bottom = g.HeaderHeight() + rows * g.RowHeight();

  CPageMapping mapping;
  // Starting at the first column's left edge pushes the row-number column off the printable area.
  // One logical unit is one screen pixel: with 96 per inch on screen and 600 on the printer, a
  // column of 48 pixels becomes 300 printer pixels, half an inch on both.
  mapping.windowOrigin = {left, 0};
  mapping.windowExtent = {g.PixelsPerInchX(), g.PixelsPerInchY()};
  mapping.viewportExtent = {printerPpiX, printerPpiY};
  mapping.viewportOrigin = origin;
  dc.SaveState();
  dc.SetMapping(mapping);
  const KelRect clip{left, 0, right, bottom};
  // Cuts off the row-number column and any cells beyond this page's columns and rows, which the
  // endless window would let through.
  dc.IntersectClipRect(clip);
  GridPaintStyle style = MakePaintStyle(true);
  // Editor, selection and drag feedback belong to the screen and are left off the paper.
  style.editorRow = style.editorPos = -1;
  style.selection = {};
  style.feedback.reset();
  // A painter of its own keeps text widths measured on the printer apart from those for the
  // screen.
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
  // The last edit is stored first so that it appears on paper; a refused text stops the printing.
  if (!EndEdit(true)) return false;
  wxPrintDialogData dialogData(data);
  wxPrinter printer(&dialogData);
  CGridPrintout printout(*this, ToWx(PrintTitle()));
  if (printer.Print(this, &printout, prompt)) return true;
  // Print also returns false when the user cancels; only a real error brings a message.
  if (wxPrinter::GetLastError() == wxPRINTER_ERROR && Messages())
    Messages()->Show("The datasheet could not be printed.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  return false;
}

void CGridView::PrintPreview() {
  if (!EndEdit(true)) return;
  // The first printout draws the preview and the second prints from it. The preview owns both, so
  // deleting it on failure frees them as well.
  auto* preview = new wxPrintPreview(new CGridPrintout(*this, ToWx(PrintTitle())), new CGridPrintout(*this, ToWx(PrintTitle())));
  if (!preview->IsOk()) {
    delete preview;
    if (Messages()) Messages()->Show("The datasheet could not be previewed.", MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    return;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), ToWx(PrintTitle()), wxDefaultPosition, wxSize(900, 700));
  // Modal to the application: the grid the pages read stays while it is open.
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  // The frame must be initialized before it is shown. It outlives this call and deletes itself and
  // the preview when closed.
  frame->Show();
}
