// The drop-down list window.  The pop-up is a GTK pop-up window (override-
// redirect on X11), so it never receives the keyboard focus; its body refuses
// the focus as well, so a click does not take it from the cell's edit.
#include "shell/widgets/CGridList.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>

#include "shell/widgets/CGridCell.h"
#include "views/CellGeometry.h"
#include "shell/widgets/WxText.h"

namespace {
constexpr int TIMER_ID = 25;  // the scrolling timer while the mouse is held
constexpr int TIMER_MS = 100;
}  // namespace

// The client area of the list: rows, scroll bar and mouse.
class CGridListBody : public wxWindow {
 public:
  explicit CGridListBody(CGridList& list)
      : wxWindow(&list, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxALWAYS_SHOW_SB | wxBORDER_NONE),
        m_list(list) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      m_list.OnBodyPaint(dc);
    });
    auto mouse = [this](wxMouseEvent& event) { m_list.OnBodyMouse(event); };
    Bind(wxEVT_LEFT_DOWN, mouse);
    Bind(wxEVT_LEFT_UP, mouse);
    Bind(wxEVT_MOTION, mouse);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_list.StopTracking(); });
    auto scroll = [this](wxScrollWinEvent& event) { m_list.OnBodyScroll(event); };
    Bind(wxEVT_SCROLLWIN_TOP, scroll);
    Bind(wxEVT_SCROLLWIN_BOTTOM, scroll);
    Bind(wxEVT_SCROLLWIN_LINEUP, scroll);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, scroll);
    Bind(wxEVT_SCROLLWIN_PAGEUP, scroll);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, scroll);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, scroll);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, scroll);
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  CGridList& m_list;
};

CGridList::CGridList(CGridCell& cell, const wxFont& font)
    : wxPopupWindow(&cell, wxBORDER_SIMPLE), m_cell(cell), m_timer(this, TIMER_ID) {
  SetBackgroundColour(*wxWHITE);
  m_body = new CGridListBody(*this);  // owned by the window
  m_body->SetBackgroundColour(*wxWHITE);
  wxPopupWindow::SetFont(font);
  m_body->SetFont(font);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { m_body->SetSize(GetClientSize()); });
  Bind(wxEVT_TIMER, &CGridList::OnTimer, this, TIMER_ID);
  Measure();
}

bool CGridList::SetFont(const wxFont& font) {
  wxPopupWindow::SetFont(font);
  m_body->SetFont(font);
  Measure();
  return true;
}

void CGridList::AddItem(const std::string& text) {
  m_items.Add(text);
  Measure();
}

void CGridList::ClearItems() {
  m_items.Clear();
  m_top = 0;
  Measure();
}

void CGridList::Measure() {
  wxClientDC dc(m_body);
  dc.SetFont(m_body->GetFont());
  m_itemHeight = std::max(dc.GetCharHeight(), 1);
  m_widest = 0;
  for (const std::string& item : m_items.Items()) m_widest = std::max(m_widest, dc.GetTextExtent(ToWx(item)).x);
  m_widest += 4;
}

void CGridList::ShowAt(const wxRect& cellOnScreen) {
  Measure();
  int displayIndex = wxDisplay::GetFromWindow(&m_cell);
  wxRect screen = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetGeometry();
  wxSize frame = GetSize() - GetClientSize();
  int scrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  GridListPlacement p =
      PlaceGridList({cellOnScreen.x, cellOnScreen.y, cellOnScreen.width, cellOnScreen.height},
                    {screen.x, screen.y, screen.width, screen.height}, m_items.Count(), m_itemHeight, m_widest,
                    std::max(frame.x, 0) + scrollWidth, std::max(frame.y, 0));
  SetSize(p.rect.x, p.rect.y, p.rect.width, p.rect.height);
  m_body->SetSize(GetClientSize());
  m_visibleRows = p.visibleRows;
  m_top = 0;
  m_body->SetScrollbar(wxVERTICAL, 0, m_visibleRows, m_items.Count());
  if (m_items.Current() >= 0) ScrollTo(m_items.Current() - m_visibleRows + 1);
  Show();  // a pop-up window is shown without activation
  m_body->Refresh();
}

int CGridList::ItemAt(const wxPoint& point) const {
  wxSize size = m_body->GetClientSize();
  if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y) return -1;
  int index = m_top + point.y / m_itemHeight;
  return index < m_items.Count() ? index : -1;
}

void CGridList::ScrollTo(int top) {
  int last = std::max(m_items.Count() - m_visibleRows, 0);
  m_top = std::clamp(top, 0, last);
  m_body->SetScrollPos(wxVERTICAL, m_top);
  m_body->Refresh();
}

void CGridList::SelectItem(int index, bool choose) {
  m_items.SetCurrent(index);
  int current = m_items.Current();
  if (current >= 0) {
    if (current < m_top) ScrollTo(current);
    else if (current >= m_top + m_visibleRows) ScrollTo(current - m_visibleRows + 1);
  }
  m_body->Refresh();
  if (choose && current >= 0) m_cell.SetListText(m_items.ChosenText(current));
}

void CGridList::OnBodyPaint(wxDC& dc) {
  wxSize size = m_body->GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(m_body->GetFont());
  wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  for (int row = 0; m_top + row < m_items.Count() && row * m_itemHeight < size.y; ++row) {
    int index = m_top + row;
    wxRect rect(0, row * m_itemHeight, size.x, m_itemHeight);
    bool current = index == m_items.Current();
    if (current) {
      dc.SetBrush(wxBrush(highlight));
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.DrawRectangle(rect);
    }
    dc.SetTextForeground(current ? highlightText : *wxBLACK);
    dc.DrawText(ToWx(m_items.Item(index)), rect.x + 2, rect.y);
  }
}

void CGridList::OnBodyMouse(wxMouseEvent& event) {
  if (event.LeftDown()) {
    if (!m_body->HasCapture()) m_body->CaptureMouse();
    SelectItem(ItemAt(event.GetPosition()), false);
    m_timer.Start(TIMER_MS);
    return;
  }
  if (event.Dragging() && m_body->HasCapture()) {
    int index = ItemAt(event.GetPosition());
    if (index >= 0) SelectItem(index, false);
    return;
  }
  if (event.LeftUp()) {
    int index = ItemAt(event.GetPosition());
    StopTracking();
    if (index >= 0) SelectItem(index, true);
    m_cell.ShowList(false);
  }
}

void CGridList::StopTracking() {
  m_timer.Stop();
  if (m_body->HasCapture()) m_body->ReleaseMouse();
}

void CGridList::OnTimer(wxTimerEvent& /*event*/) {
  wxPoint mouse = m_body->ScreenToClient(wxGetMousePosition());
  if (mouse.y < 0 && m_top > 0) {
    ScrollTo(m_top - 1);
    SelectItem(m_top, false);
  } else if (mouse.y >= m_body->GetClientSize().y && m_top + m_visibleRows < m_items.Count()) {
    ScrollTo(m_top + 1);
    SelectItem(m_top + m_visibleRows - 1, false);
  }
}

void CGridList::OnBodyScroll(wxScrollWinEvent& event) {
  wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLLWIN_TOP) ScrollTo(0);
  else if (type == wxEVT_SCROLLWIN_BOTTOM) ScrollTo(m_items.Count());
  else if (type == wxEVT_SCROLLWIN_LINEUP) ScrollTo(m_top - 1);
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) ScrollTo(m_top + 1);
  else if (type == wxEVT_SCROLLWIN_PAGEUP) ScrollTo(m_top - m_visibleRows);
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) ScrollTo(m_top + m_visibleRows);
  else ScrollTo(event.GetPosition());
}
