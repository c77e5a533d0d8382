// The advice list view: drawing, measuring and the keys and clicks that go
// to a line's place.
#include "shell/CListBoxView.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "shell/widgets/WxText.h"

namespace {
constexpr int kMargin = 4;
}

CListBoxView::CListBoxView(wxWindow* parent)
    : wxVListBox(parent, kControlId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxVSCROLL, "AdviceView") {
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_list.SetChangeHandler([this] {
    SetItemCount(m_list.GetCount());
    Refresh();
  });
  Bind(wxEVT_KEY_DOWN, &CListBoxView::OnKeyDown, this);
  Bind(wxEVT_LISTBOX_DCLICK, &CListBoxView::OnDoubleClick, this);
  Bind(wxEVT_SIZE, &CListBoxView::OnSize, this);
}

void CListBoxView::GoToReference() {
  if (m_target) GoToAdviceReference(m_list, GetSelection(), *m_target);
}

int CListBoxView::WrapWidth() const { return std::max(1, GetClientSize().GetWidth() - 2 * kMargin); }

std::vector<std::string> CListBoxView::GetWrappedLines(std::size_t item) const {
  if (item >= m_list.GetCount()) return {};
  wxClientDC dc(const_cast<CListBoxView*>(this));
  dc.SetFont(GetFont());
  return WordWrap(m_list.GetLine(item), WrapWidth(),
                  [&dc](std::string_view text) { return dc.GetTextExtent(ToWx(std::string(text))).GetWidth(); });
}

wxCoord CListBoxView::OnMeasureItem(size_t item) const {
  wxClientDC dc(const_cast<CListBoxView*>(this));
  dc.SetFont(GetFont());
  const int lineHeight = dc.GetCharHeight();
  return static_cast<wxCoord>(GetWrappedLines(item).size()) * lineHeight + lineHeight / 2;
}

void CListBoxView::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(item) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                    : wxSYS_COLOUR_LISTBOXTEXT));
  int y = rect.GetTop() + dc.GetCharHeight() / 4;
  for (const std::string& line : GetWrappedLines(item)) {
    dc.DrawText(ToWx(line), rect.GetLeft() + kMargin, y);
    y += dc.GetCharHeight();
  }
}

void CListBoxView::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
    GoToReference();
    return;
  }
  event.Skip();
}

void CListBoxView::OnDoubleClick(wxCommandEvent&) { GoToReference(); }

void CListBoxView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Heights depend on the width: measure every line again when it changed.
  const int width = GetClientSize().GetWidth();
  if (width == m_measuredWidth) return;
  m_measuredWidth = width;
  SetItemCount(m_list.GetCount());
  Refresh();
}
