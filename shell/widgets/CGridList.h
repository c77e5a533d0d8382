// The drop-down list of a cell: a pop-up window that never takes the focus
// (the cell's edit keeps it while the user picks with mouse or arrows).  Its
// entries and matching are CGridListItems'; choosing passes the text to the cell.
#pragma once
#include <string>

#include <wx/popupwin.h>
#include <wx/timer.h>

#include "views/CGridListItems.h"

class CGridCell;

class CGridList : public wxPopupWindow {
 public:
  CGridList(CGridCell& cell, const wxFont& font);

  CGridListItems& Items() { return m_items; }
  const CGridListItems& Items() const { return m_items; }
  void AddItem(const std::string& text);
  void ClearItems();
  bool SetFont(const wxFont& font) override;

  // Makes an entry current and scrolls it into view; choose: also passes its
  // text to the cell.
  void SelectItem(int index, bool choose);
  // Up and Down of the cell while the list is open: moves and chooses.
  void MoveCurrent(int delta) { SelectItem(m_items.Stepped(delta), true); }

  // Shows the list at the cell (screen rectangle) without activating it.
  void ShowAt(const wxRect& cellOnScreen);
  int VisibleRows() const { return m_visibleRows; }
  int TopRow() const { return m_top; }
  int ItemHeight() const { return m_itemHeight; }
  // The entry at a point of the list's client area (-1 outside).
  int ItemAt(const wxPoint& point) const;

 private:
  friend class CGridListBody;
  void Measure();
  void ScrollTo(int top);
  void OnBodyPaint(wxDC& dc);
  void OnBodyMouse(wxMouseEvent& event);
  void OnBodyScroll(wxScrollWinEvent& event);
  void OnTimer(wxTimerEvent& event);
  void StopTracking();

  CGridCell& m_cell;
  wxWindow* m_body = nullptr;
  CGridListItems m_items;
  wxTimer m_timer;
  int m_itemHeight = 1;
  int m_widest = 0;
  int m_visibleRows = 1;
  int m_top = 0;
};
