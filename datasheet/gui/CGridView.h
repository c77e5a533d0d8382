// The datasheet grid on a plain wx window: it draws with CGridPainter over
// the arithmetic of CGridGeometry, scrolls by whole rows and columns, keeps
// one in-place cell editor (CGridCell) on the current cell, validates and
// stores typed text as the form fields do, moves with the keyboard and
// handles the datasheet's Format and Data commands.  What a press, a drag or
// a key does and which commands are enabled is CGridInteraction's to say;
// this class applies it.  Its content comes from its virtual operations; a
// derived view fills them from a row store.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "datasheet/CGridChoices.h"
#include "datasheet/CGridGeometry.h"
#include "views/CGridInteraction.h"
#include "datasheet/CGridLayout.h"
#include "datasheet/CGridPrintLayout.h"
#include "datasheet/gui/CGridPainter.h"
#include "document/IDocumentViews.h"
#include "document/VariableId.h"
#include "views/ICellOwner.h"

class CChoiceTable;
class CGridCell;
class IChoiceDocument;
class IMessageService;
class wxDialog;
class wxPrintData;
class wxUpdateUIEvent;

// The grid settings of the frame: font face, font size and row height
// (1/720 inch; row height 0 = as high as the header row), grid lines.
struct GridSettings {
  std::string fontName = "Arial";
  int fontSize = 120;
  int rowHeight = 120;
  bool gridLines = true;
};

class CGridView : public wxWindow, protected ICellOwner, protected IGridContent {
 public:
  static constexpr int kEditorId = 102;
  static constexpr const char* kListMessage = "The text you enter must match an entry in the list.";
  static constexpr const char* kValueMessage = "The value you entered isn't appropriate for this field.";

  struct Options {
    IMessageService* messages = nullptr;
    GridSettings settings;
    // The frame keeps a font chosen with Format > Font (face, tenths of a
    // point); without it the view keeps it for itself.
    std::function<void(const std::string&, int)> storeFont;
    // Raises the application's deferred validation; without it the view
    // validates again from its own event queue.
    std::function<void()> deferredValidation;
    // The frame's grid settings now (HINT_GRID_SETTINGS reads them again).
    std::function<GridSettings()> currentSettings;
    // The frame keeps a row height set by Row Height or a dragged row
    // border (1/720 inch, 0 = standard); without it the view keeps it.
    std::function<void(int)> storeRowHeight;
    // The frame's zoom mode: a percent scales fonts, heights and widths;
    // the fit modes (-1, -2) show the grid at 100%.
    int zoomMode = 100;
  };

  // The pointer's shapes and the drag modes, as the interaction names them.
  using Cursor = GridCursor;
  using Drag = GridDrag;
  static constexpr int kAutoScrollMs = CGridInteraction::kAutoScrollMs;

  CGridView(wxWindow* parent, Options options);
  ~CGridView() override;

  // --- model ---------------------------------------------------------------
  CGridLayout& GridLayout() { return m_layout; }
  const CGridLayout& GridLayout() const { return m_layout; }
  CGridGeometry& Geometry() { return m_geometry; }
  const CGridGeometry& Geometry() const { return m_geometry; }
  void SetGridSize(int dataRows, int dataColumns, int footerRows);
  // Heights and fonts from the settings; the editor follows; whole repaint.
  void ApplySettings(const GridSettings& settings);
  // View > Zoom (HINT_ZOOM): the grid drawn at a percent of its size.
  void SetZoom(int zoomMode);
  const GridSettings& Settings() const { return m_options.settings; }
  int ZoomMode() const { return m_options.zoomMode; }
  int AverageCharWidth() const { return m_averageCharWidth; }
  void BuildChoiceTables();
  // Rebuilds the tables that read the variable, repaints their columns and
  // refills the open editor's list when it is in one of them.
  void RefreshChoiceTables(VariableId id);
  const CChoiceTable* ChoiceTableAt(int pos) const;

  // --- content -------------------------------------------------------------
  std::string GetDisplayText(int row, int pos) override;
  void StoreCellText(int row, int pos, const std::string& text);

  // --- editor --------------------------------------------------------------
  // caretX: a click's distance from the cell's left edge; -1 selects the
  // whole text.
  void BeginEdit(int row, int pos, int caretX = -1);
  bool EndEdit(bool commit);
  // Closes the editor without storing anything (the rows under it changed).
  void DropEditor();
  bool ValidateCell(bool showMessage, bool markPending);
  bool IsEditing() const { return m_editor != nullptr; }
  CGridCell* GetEditor() const { return m_editor; }
  int GetEditorRow() const { return m_editor ? m_editRow : -1; }
  int GetEditorColumn() const { return m_editor ? m_editPos : -1; }
  bool IsValidationPending() const { return m_validationPending; }
  // HINT_VALIDATE_CELL.
  void OnValidateHint();
  // The grid's own hints: HINT_VARIABLE_CHANGED (choice tables),
  // HINT_GRID_SETTINGS (settings read again) and HINT_VALIDATE_CELL.
  void OnGridHint(int hint, const HintObject& object);
  // The frame asks before it replaces the view: true to stay.
  bool OnCellValidate() override;

  // --- selection and scrolling ---------------------------------------------
  const GridSelection& GetSelection() const { return m_selection; }
  void SetSelection(const GridSelection& selection);
  void SelectRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
  void EnsureVisible(int row, int pos);
  void ShowColumn(int pos, bool show);
  // Selecting by mouse: a whole row (row > 0) or column (row 0); extending
  // keeps the kind and limits the end to the grid.
  void StartSelection(int row, int pos);
  void ExtendSelection(int row, int pos);

  // --- mouse ---------------------------------------------------------------
  // The left button's press, moves and release at a point of the window;
  // the window's mouse events come here, and so can tests.
  void MouseDown(int x, int y, bool shift);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  Drag DragMode() const { return m_interaction.Drag(); }
  Cursor CursorAt(int x, int y) const;
  const std::optional<KelRect>& Feedback() const { return m_feedback; }
  // A column's width in pixels, stored in 1/720 inch in the layout; a width
  // of 0 moves an editor in that column one cell right.
  void SetColumnPixelWidth(int pos, int pixels);
  virtual void ScrollTo(int hPos, int vPos);

  // --- keyboard ------------------------------------------------------------
  // A key press with its repeat count: the cell moves (Esc: cancel).
  void HandleCellKey(const CellKeyEvent& key, int repeat = 1);

  // --- commands (command ids of res/) --------------------------------------
  bool IsCommandEnabled(int command);
  void RunCommand(int command);

  // Paints into any drawing surface (screen, bitmap, printer), in pixels.
  void PaintTo(IKelDC& dc, const KelRect& clip, bool printing);
  // Prints page `page` (from 1) of a print layout: the surface's origin is
  // the printable area's top-left corner, in printer pixels; the screen's
  // geometry is scaled by printer / screen pixels per inch.
  void PrintPage(IKelDC& dc, const CGridPrintLayout& layout, int page, int printerPpiX, int printerPpiY,
                 KelPoint origin);
  // File > Print and Print Preview; Print to File of the print dialog
  // gives a PDF.
  void Print();
  void PrintPreview();
  // The title printed jobs and their page headings carry, and the client
  // the heading names (none here).
  virtual std::string PrintTitle() const { return "Datasheet"; }
  virtual std::string PrintClientName() const { return {}; }
  // False where the window around it prints the datasheet (on the paper
  // its Print Setup chose): File > Print and Print Preview pass through.
  virtual bool PrintsItself() const { return true; }
  // Prints with these settings; prompt shows the print dialog first.
  bool PrintWith(const wxPrintData& data, bool prompt);
  // The style the next paint uses.
  GridPaintStyle MakePaintStyle(bool printing) const;

 protected:
  // Content slots.
  virtual std::string GetCellText(int row, int layoutColumn);
  virtual void SetCellText(int row, int layoutColumn, const std::string& text);
  virtual long GetEditStyle(int row, int pos);
  virtual IChoiceDocument* GetChoiceDocument() { return nullptr; }
  virtual bool IsChoiceCell(int row, int pos);
  virtual std::string GetCellFormat(int row, int pos);
  virtual std::string GetCellChoiceSpec(int row, int pos);
  std::string GetRowTitle(int row) override;
  std::string GetHeading(int pos) override { return pos < m_layout.GetColumnCount() ? m_layout.GetTitle(pos) : ""; }
  bool IsRightAligned(int pos) override;
  // Row slots: the base grows or shrinks the grid and repaints from the row.
  virtual bool InsertRows(int at, int n);
  virtual bool DuplicateRows(int at, int n);
  virtual void DeleteRows(int at, int n);
  virtual void MoveRows(int first, int n, int to);
  // The dialogs of Format > Row Height, Column Width and Unhide Columns.
  virtual bool HasFormatDialog(int /*command*/) const { return true; }
  virtual void RunFormatDialog(int command);
  // Runs a dialog modally and returns its result (tests stand in here).
  virtual int RunModal(wxDialog& dialog);
  // The row-height setting chosen: stored by the frame and applied here.
  void ApplyRowHeight(int setting);

  // Keeps the grid's row count at rows (with footer rows) and repaints from
  // row from downwards.
  void SyncRowCount(int rows, int footerRows, int from);
  void RefreshArea(const KelRect& rect);
  void RefreshCell(int row, int pos);
  void RefreshRows(int fromRow);
  void RefreshColumn(int pos);
  void UpdateScrollBars();
  void RepositionEditor();
  IMessageService* Messages() const { return m_options.messages; }
  // The rectangle a drag in progress shows (drawn from state on every paint).
  void SetFeedback(const std::optional<KelRect>& rect);

  // ICellOwner
  void OnCellKey(CGridCell& cell, const CellKeyEvent& key) override;
  void OnCellChanged(CGridCell& cell) override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnTimer(wxTimerEvent& event);
  void EndDrag();
  // One row or column of scrolling towards the pointer while dragging; true
  // when it scrolled (the timer repeats it).
  bool AutoScroll(int x, int y, const GridHit& hit);
  // A selecting or moving drag follows the pointer: the selection extends,
  // or the drop position moves, to the cell under it.
  void FollowPointer(int x, int y);
  void ResizeDrag(int x, int y);
  void EndResize();
  void EndMove();
  void UpdateCursor(int x, int y);
  void ColumnWidthDialog();
  void RowHeightDialog();
  void UnhideColumnsDialog();
  void OnKeyDown(wxKeyEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateMenu(wxUpdateUIEvent& event);

  void MakeFonts();
  void SetZoomPixels(int zoomMode);
  wxRect EditorRect() const;
  // The selection and the editor's cell, as the interaction reads them.
  GridViewState ViewState() const;
  void HideColumns();
  void FreezeColumns();
  void ChooseFont();
  void RowCommand(int command);
  // Moves into a new cell as a key does: ends the editor (commit) and opens
  // it there when the column is shown.
  void MoveEditorTo(int row, int pos);
  void ShowFailure(const char* message);

  Options m_options;
  CGridLayout m_layout;
  CGridGeometry m_geometry{m_layout};
  CGridPainter m_painter;
  wxFont m_font;
  KelFont m_kelFont;
  KelFont m_kelBoldFont;
  CGridChoices m_choices;
  GridSelection m_selection;
  CGridCell* m_editor = nullptr;  // child window; it frees itself when closed
  int m_editRow = 0;
  int m_editPos = 0;
  std::string m_openingText;
  bool m_validationPending = false;
  bool m_buildingChoices = false;
  bool m_refreshingChoices = false;
  std::optional<KelRect> m_feedback;
  CGridInteraction m_interaction{m_geometry};
  wxTimer m_autoScroll;
  CGridPainter m_printPainter;
  int m_averageCharWidth = 7;  // of the grid font, pixels
  double m_pointsPerUnit = 0;  // the screen's font calibration, measured at the first paint

  static bool s_validating;
};
