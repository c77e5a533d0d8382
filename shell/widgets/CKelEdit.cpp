// The program's edit control.  Printable characters and pastes are inserted
// here, not by GTK (one change, reported with the caret already placed), so the length limit, upper case and undo see every one;
// deletions and caret moves stay GTK's and are seen as text changes.
#include "shell/widgets/CKelEdit.h"

#include <algorithm>

#include <wx/clipbrd.h>

#include "platform/KelText.h"
#include "shell/widgets/CellKeyMap.h"
#include "shell/widgets/WxText.h"

namespace {

// Routes the edit's keys, text changes, focus loss and double clicks to one sink. Typed characters
// and pastes meet in TypeText, which writes the new text quietly and then calls UserChanged
// itself, while changes made by the native control get there through OnText. UserChanged hands the
// undo the text before and after, taking the former from m_shadow. The handlers are bound in
// Create, so none of this works until it has succeeded.
int CharacterOf(CellKey key) {
  switch (key) {
    case CellKey::Tab: return '\t';
    case CellKey::Enter: return '\r';
    case CellKey::LineFeed: return '\n';
    case CellKey::Escape: return 0x1B;
    default: return 0;
  }
}

CellKeyEvent MakeKeyEvent(const wxKeyEvent& event, CellKey key, bool isChar) {
  CellKeyEvent k;
  k.key = key;
  k.isChar = isChar;
  // For a character event the code is the control character, so Enter gives 13; for a key press it
  // is the wx key code.
  k.code = isChar ? CharacterOf(key) : event.GetKeyCode();
  k.shift = event.ShiftDown();
  k.ctrl = event.ControlDown();
  k.alt = event.AltDown();
  return k;
}

}  // namespace

bool CKelEdit::Create(wxWindow* parent, wxWindowID id, long editStyle, const wxRect& rect) {
  // Without the two PROCESS flags, Tab and Enter could be taken for dialog navigation before
  // OnKeyDown sees them.
  long style = wxBORDER_NONE | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL;
  if (editStyle & KES_MULTILINE) style |= wxTE_MULTILINE | wxTE_NO_VSCROLL;
  if (editStyle & KES_READONLY) style |= wxTE_READONLY;
  if (editStyle & KES_RIGHT) style |= wxTE_RIGHT;
  if (!wxTextCtrl::Create(parent, id, wxString(), rect.GetPosition(), rect.GetSize(), style)) return false;
  m_upperCase = (editStyle & KES_UPPERCASE) != 0;
  Bind(wxEVT_KEY_DOWN, &CKelEdit::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CKelEdit::OnChar, this);
  Bind(wxEVT_TEXT, &CKelEdit::OnText, this);
  Bind(wxEVT_TEXT_PASTE, &CKelEdit::OnPasteEvent, this);
  Bind(wxEVT_KILL_FOCUS, &CKelEdit::OnKillFocus, this);
  Bind(wxEVT_MOUSEWHEEL, &CKelEdit::OnWheel, this);
  Bind(wxEVT_LEFT_DCLICK, &CKelEdit::OnDoubleClick, this);
  return true;
}

void CKelEdit::SetText(const std::string& text) {
  m_quiet = true;
  ChangeValue(ToWx(text));
  m_quiet = false;
  // The shadow has to follow the new text, or the next user change would offer the replaced text
  // as its undo step.
  m_shadow = text;
  m_undo.Reset();
  m_modified = false;
}

std::string CKelEdit::GetText() const { return FromWx(GetValue()); }

// m_shadow is left alone on purpose of the undo: a UserChanged that follows still finds the text
// from before the replacement there. TypeText and Undo depend on this.
void CKelEdit::ReplaceQuietly(const std::string& text, long selStart, long selEnd) {
  m_quiet = true;
  ChangeValue(ToWx(text));
  SetSelection(selStart, selEnd);
  m_quiet = false;
}

void CKelEdit::TypeText(const std::string& text) {
  if (!IsEditable()) return;
  long from = 0, to = 0;
  GetSelection(&from, &to);
  std::string insertion = m_upperCase ? kel::UpperCp1252(text) : text;
  // The selected length is passed along because the insertion replaces the selection.
  insertion = LimitInsertion(insertion, static_cast<std::size_t>(GetLastPosition()),
                             static_cast<std::size_t>(to - from), m_limit);
  if (insertion.empty()) {
    wxBell();
    return;
  }
  // The new text is put in whole, with the caret after the insertion, before
  // the change is reported (GTK's own insertion moves the caret only after).
  std::string current = GetText();
  // Positions index the cp1252 string, one byte a character, and are clamped so that substr cannot
  // throw. With "abcdef", selection 2 to 4 and insertion "X", the result is "abXef" and the caret
  // goes to 3.
  std::size_t start = std::min(static_cast<std::size_t>(from), current.size());
  std::size_t end = std::clamp(static_cast<std::size_t>(to), start, current.size());
  std::string typed = current.substr(0, start) + insertion + current.substr(end);
  long caret = static_cast<long>(start + insertion.size());
  ReplaceQuietly(typed, caret, caret);
  m_typing = true;
  UserChanged();
  m_typing = false;
}

bool CKelEdit::CanUndo() const { return IsEditable() && m_undo.CanUndo(); }

void CKelEdit::Undo() {
  if (!IsEditable()) return;
  // An empty result means there is no step to take back, and the text stays as it is.
  std::optional<std::string> restored = m_undo.Undo(GetText());
  if (!restored) return;
  ReplaceQuietly(*restored, static_cast<long>(restored->size()), static_cast<long>(restored->size()));
  // Keeps UserChanged from recording the restored text as a new step; the sink is still told and
  // the text still counts as modified.
  m_undoing = true;
  UserChanged();
  m_undoing = false;
}

void CKelEdit::Paste() {
  if (!IsEditable() || !wxTheClipboard->Open()) return;
  wxTextDataObject data;
  bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  // Closed before the insertion, so the clipboard is not held while the sink reacts.
  wxTheClipboard->Close();
  if (!got) return;
  std::string text = FromWx(data.GetText());
  // A single-line edit takes the text up to the first break: "ab\r\ncd" gives "ab". Without a
  // break the search returns npos and substr keeps everything.
  if (!m_multiLineKeys) text = text.substr(0, text.find_first_of("\r\n"));
  if (!text.empty()) TypeText(text);
}

CellKeyDecision CKelEdit::DecideKey(CellKey key, bool /*ctrl*/) { return DecideKelEditKey(key, m_multiLineKeys); }

void CKelEdit::SendToOwner(const CellKeyEvent& key) {
  if (m_sink) m_sink->OnEditKey(key);
}

void CKelEdit::OnKeyDown(wxKeyEvent& event) {
  int code = event.GetKeyCode();
  // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z goes on as an ordinary key. Not skipping
  // the event keeps the native control from handling it too.
  if (event.GetModifiers() == wxMOD_CONTROL && (code == 'Z' || code == 'z')) {
    Undo();
    return;
  }
  CellKey key = CellKeyOfWx(code, event.ControlDown());
  if (key == CellKey::Other) {
    // Skipping lets wx go on to the character event, which OnChar needs for printable keys.
    event.Skip();
    return;
  }
  CellKeyDecision d = DecideKey(key, event.ControlDown());
  // The decision's flags are independent and are served in this order: the navigation mode changes
  // before the owner sees the key, and the key press precedes its character.
  if (d.toggleNavigation) OnToggleNavigation();
  if (d.ownerKeyDown) SendToOwner(MakeKeyEvent(event, key, false));
  if (d.ownerChar) SendToOwner(MakeKeyEvent(event, key, true));
  if (d.insertNewline) TypeText("\n");
  if (d.editDefault) event.Skip();
}

void CKelEdit::OnChar(wxKeyEvent& event) {
  wxChar ch = event.GetUnicodeKey();
  bool control = event.ControlDown() || event.AltDown();
  if (ch == WXK_NONE || ch < 0x20 || ch == WXK_DELETE || control) {
    event.Skip();  // deletions, clipboard and selection shortcuts: GTK's own
    return;
  }
  // A read-only edit swallows the character without a bell.
  if (!IsEditable()) return;
  OnTypedCharacter(FromWx(wxString(ch)));
}

void CKelEdit::OnText(wxCommandEvent& /*event*/) {
  if (m_quiet) return;
  UserChanged();  // not passed on: the owner hears of changes through the sink
}

void CKelEdit::UserChanged() {
  // Copied first, because the sink may set the text and with it m_shadow. The new text is read
  // only after the sink has run, so a completion it adds quietly belongs to the same undo step.
  std::string before = m_shadow;
  m_modified = true;
  if (m_sink) m_sink->OnEditChanged();
  m_shadow = GetText();
  if (!m_undoing) m_undo.Changed(before, m_shadow, m_typing);
}

// The event is not skipped, so the native paste does not insert the text a second time.
void CKelEdit::OnPasteEvent(wxClipboardTextEvent& /*event*/) { Paste(); }

void CKelEdit::OnKillFocus(wxFocusEvent& event) {
  if (m_sink) m_sink->OnEditFocusLost();
  event.Skip();
}

void CKelEdit::OnWheel(wxMouseEvent& event) {
  // The wheel scrolls whatever holds the edit, not the edit's own text.
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void CKelEdit::OnDoubleClick(wxMouseEvent& /*event*/) {
  if (m_sink) m_sink->OnEditDoubleClick();
}
