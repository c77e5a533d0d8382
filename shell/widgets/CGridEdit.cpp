// Navigation flag, completion and the list keys of the cell's edit; the key
// routing itself is DecideCellKey's.
#include "shell/widgets/CGridEdit.h"

#include "shell/widgets/CGridCell.h"
#include "views/CGridListItems.h"
#include "shell/widgets/CellKeyMap.h"

bool CGridEdit::Create(wxWindow* parent, wxWindowID id, long editStyle, const wxRect& rect) {
  if (!CKelEdit::Create(parent, id, editStyle, rect)) return false;
  // Runs before CKelEdit's own key handler (bound later, called first).
  Bind(wxEVT_KEY_DOWN, &CGridEdit::OnKeyDown, this);
  Bind(wxEVT_LEFT_DOWN, &CGridEdit::OnLeftDown, this);
  SetCursor(wxCursor(wxCURSOR_IBEAM));
  return true;
}

CellKeyDecision CGridEdit::DecideKey(CellKey key, bool ctrl) {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  CellEditKeyState state{m_navigation, HasMultiLineKeys(), static_cast<std::size_t>(GetInsertionPoint()),
                         static_cast<std::size_t>(GetLastPosition())};
  return DecideCellKey(key, ctrl, state);
}

void CGridEdit::OnToggleNavigation() {
  if (m_navigation) {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    SetSelection(to, to);
  } else {
    SelectAll();
  }
  m_navigation = !m_navigation;
}

void CGridEdit::OnTypedCharacter(const std::string& text) {
  std::string before = GetText();
  m_completion = true;
  TypeText(text);
  m_completion = false;
  if (m_navigation && GetText() != before) m_navigation = false;
}

void CGridEdit::CompleteText(const std::string& completion) {
  if (!m_completion || m_completing) return;
  long from = 0, to = 0;
  GetSelection(&from, &to);
  EditTextState state{GetText(), static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
  std::optional<EditTextState> completed = CompleteTyping(state, completion);
  if (!completed) return;
  m_completing = true;
  ReplaceQuietly(completed->text, static_cast<long>(completed->selStart), static_cast<long>(completed->selEnd));
  m_completing = false;
}

void CGridEdit::PlaceCaret(int x) {
  SetFocus();
  if (x < 0) {
    if (m_navigation) SelectAll();
    return;
  }
  long pos = 0;
  if (HitTest(wxPoint(x, GetClientSize().y / 2), &pos) == wxTE_HT_UNKNOWN) pos = GetLastPosition();
  SetInsertionPoint(pos);
  m_navigation = false;
}

void CGridEdit::OnKeyDown(wxKeyEvent& event) {
  if (event.AltDown()) {
    const int code = event.GetKeyCode();
    if (CellKeyOfWx(code, false) == CellKey::Down) {
      m_cell.ShowList(!m_cell.IsListOpen());
      return;
    }
    if (code != WXK_ALT) m_cell.ShowList(false);
  }
  event.Skip();
}

void CGridEdit::OnLeftDown(wxMouseEvent& event) {
  m_navigation = false;
  event.Skip();
}
