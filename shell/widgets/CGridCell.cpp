// The cell editor window: frame, shadow and drop button drawn here, the edit
// laid out inside them; text changes select and complete from the list and
// reach the owner from the event queue.
#include "shell/widgets/CGridCell.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "shell/widgets/CGridList.h"

namespace {

wxRect ToWxRect(const CellRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

CGridCell::CGridCell() = default;

CGridCell::~CGridCell() {
  m_closing = true;
  if (m_list) m_list->Hide();
}

int CGridCell::ButtonWidth() { return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X); }

bool CGridCell::Create(long editStyle, const wxRect& rect, wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_ARROW));
  m_edit = new CGridEdit(*this);
  if (!m_edit->Create(this, EDIT_ID, editStyle, wxRect(wxPoint(0, 0), rect.GetSize()))) return false;
  m_edit->SetSink(this);
  m_edit->SetMultiLineKeys((editStyle & KES_MULTILINE) != 0);
  Bind(wxEVT_PAINT, &CGridCell::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Relayout(); });
  Bind(wxEVT_LEFT_DOWN, &CGridCell::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CGridCell::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CGridCell::OnDoubleClick, this);
  Bind(wxEVT_MOTION, &CGridCell::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_pressed = false;
    Refresh();
  });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
  });
  Relayout();
  return true;
}

void CGridCell::SetFrameStyle(int frameStyle) {
  m_frameStyle = frameStyle;
  Relayout();
  Refresh();
}

void CGridCell::SetTextMargin(int margin) {
  m_edit->SetMargins(0, 0);
  m_textMargin = margin;
  Relayout();
}

void CGridCell::SetDescriptionMode(bool descriptions) {
  m_descriptionMode = descriptions;
  if (m_list) m_list->Items().SetDescriptionMode(descriptions);
}

void CGridCell::Relayout() {
  if (!m_edit) return;
  wxSize size = GetClientSize();
  CellLayout layout = LayoutCell({0, 0, size.x, size.y}, m_frameStyle, m_list != nullptr, ButtonWidth(), m_textMargin);
  m_button = layout.button;
  m_edit->SetSize(ToWxRect(layout.edit));
  Refresh();
}

void CGridCell::AddListItem(const std::string& text) {
  if (m_frameStyle == CELL_FRAME_THICK) return;
  if (!m_list) {
    m_list = new CGridList(*this, GetFont());  // owned by the window
    m_list->Items().SetDescriptionMode(m_descriptionMode);
    Relayout();
  }
  m_list->AddItem(text);
}

void CGridCell::ClearList() {
  if (m_list) m_list->ClearItems();
}

void CGridCell::ShowList(bool show) {
  if (!m_list || m_closing) return;
  if (!show) {
    if (m_list->IsShown()) m_list->Hide();
    return;
  }
  wxSize size = GetClientSize();
  wxPoint origin = ClientToScreen(wxPoint(0, 0));
  m_list->ShowAt(wxRect(origin, wxSize(size.x, size.y - CellShadowSize(m_frameStyle))));
}

bool CGridCell::IsListOpen() const { return m_list && m_list->IsShown(); }

void CGridCell::SetListText(const std::string& text) {
  if (text.empty()) return;
  m_edit->ReplaceQuietly(text, 0, static_cast<long>(text.size()));
  m_edit->ShowPosition(0);
  m_edit->SetUserModified(true);
  PostChanged();
}

bool CGridCell::CommitListText(bool replace) {
  std::string text = GetText();
  if (!m_list || text.empty()) return true;
  int index = m_list->Items().Find(text);
  if (index < 0) {
    if (replace) m_edit->SelectAll();
    return false;
  }
  if (replace) {
    const std::string& item = m_list->Items().Item(index);
    std::string chosen = !m_descriptionMode && item.size() > 1 ? item.substr(0, 1) : item;
    bool modified = m_edit->IsUserModified();
    m_edit->ReplaceQuietly(chosen, static_cast<long>(chosen.size()), static_cast<long>(chosen.size()));
    m_edit->SetUserModified(modified);
  }
  return true;
}

void CGridCell::SetText(const std::string& text) {
  m_edit->SetText(text);
  if (m_list) m_list->SelectItem(m_list->Items().Find(text), false);
}

bool CGridCell::SetFont(const wxFont& font) {
  wxWindow::SetFont(font);
  if (m_edit) {
    m_edit->SetFont(font);
    m_edit->Refresh();
  }
  if (m_list) m_list->SetFont(font);
  Relayout();
  return true;
}

void CGridCell::SetFocus() {
  if (m_edit) m_edit->SetFocus();
}

void CGridCell::PlaceCaret(int x) { m_edit->PlaceCaret(x < 0 ? x : std::max(x - m_textMargin, 0)); }

void CGridCell::RequestClose() {
  if (m_closing) return;
  m_closing = true;
  if (m_list) m_list->Hide();
  Hide();
  CallAfter([this] { Destroy(); });
}

void CGridCell::PostChanged() {
  CallAfter([this] {
    if (m_owner && !m_closing) m_owner->OnCellChanged(*this);
  });
}

void CGridCell::OnEditKey(const CellKeyEvent& key) {
  if (!key.isChar && IsListOpen() && (key.key == CellKey::Up || key.key == CellKey::Down)) {
    m_list->MoveCurrent(key.key == CellKey::Up ? -1 : 1);
    return;
  }
  if (m_owner) m_owner->OnCellKey(*this, key);
}

void CGridCell::OnEditChanged() {
  if (m_list && m_list->Items().Count() > 0) {
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    std::string prefix = GetText().substr(0, static_cast<std::size_t>(from));
    m_list->SelectItem(m_list->Items().Find(prefix), false);
    if (std::optional<std::string> completion = m_list->Items().Completion(prefix))
      m_edit->CompleteText(*completion);
  }
  PostChanged();
}

void CGridCell::OnEditFocusLost() { ShowList(false); }

void CGridCell::OnEditDoubleClick() {
  if (m_owner) m_owner->OnCellDoubleClick(*this);
}

void CGridCell::OnDoubleClick(wxMouseEvent& /*event*/) { OnEditDoubleClick(); }

void CGridCell::OnLeftDown(wxMouseEvent& event) {
  if (m_button.IsEmpty() || !ToWxRect(m_button).Contains(event.GetPosition())) return;
  CaptureMouse();
  m_pressed = true;
  Refresh();
  ShowList(!IsListOpen());
  if (!IsListOpen()) {
    ReleaseMouse();
    m_pressed = false;
    Refresh();
  }
}

void CGridCell::OnLeftUp(wxMouseEvent& /*event*/) {
  if (HasCapture()) ReleaseMouse();
  m_pressed = false;
  Refresh();
}

void CGridCell::OnMotion(wxMouseEvent& event) {
  bool overButton = !m_button.IsEmpty() && ToWxRect(m_button).Contains(event.GetPosition());
  SetCursor(wxCursor(overButton ? wxCURSOR_ARROW : wxCURSOR_DEFAULT));
}

void CGridCell::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  wxSize size = GetClientSize();
  wxWindow* parent = GetParent();
  dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : *wxWHITE));
  dc.Clear();
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (m_frameStyle == CELL_FRAME_THICK) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    for (int i = 0; i < 3; ++i) dc.DrawRectangle(i, i, size.x - 2 * i, size.y - 2 * i);
  } else if (m_frameStyle == CELL_FRAME_SHADOW) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x - CELL_SHADOW, size.y - CELL_SHADOW);
    wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(shadow));
    dc.DrawRectangle(CELL_SHADOW, size.y - CELL_SHADOW, size.x - CELL_SHADOW, CELL_SHADOW);
    dc.DrawRectangle(size.x - CELL_SHADOW, CELL_SHADOW, CELL_SHADOW, size.y - CELL_SHADOW);
  }
  PaintButton(dc);
}

void CGridCell::PaintButton(wxDC& dc) {
  if (m_button.IsEmpty()) return;
  wxRect r = ToWxRect(m_button);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.DrawRectangle(r);
  wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  wxRect inner = r.Deflate(1);
  dc.SetPen(wxPen(m_pressed ? dark : light));
  dc.DrawLine(inner.GetLeft(), inner.GetTop(), inner.GetRight(), inner.GetTop());
  dc.DrawLine(inner.GetLeft(), inner.GetTop(), inner.GetLeft(), inner.GetBottom());
  if (!m_pressed) {
    dc.SetPen(wxPen(dark, 2));
    dc.DrawLine(inner.GetRight(), inner.GetTop(), inner.GetRight(), inner.GetBottom());
    dc.DrawLine(inner.GetLeft(), inner.GetBottom(), inner.GetRight(), inner.GetBottom());
  }
  // The drop arrow, 9 x 5 pixels, centred (moved down and right while pressed).
  int shift = m_pressed ? 1 : 0;
  wxPoint c(r.x + r.width / 2 + shift, r.y + r.height / 2 + shift);
  wxPoint arrow[] = {{c.x - 4, c.y - 2}, {c.x + 4, c.y - 2}, {c.x, c.y + 2}};
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawPolygon(3, arrow);
}
