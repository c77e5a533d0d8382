// The program's edit control (a wxTextCtrl, cp1252 text at its interface):
// hands the leaving keys to its owner, types through its own path so that the
// maximum length, upper case and its one-level undo apply to every input.
#pragma once
#include <cstddef>
#include <string>

#include <wx/textctrl.h>

#include "views/CEditUndo.h"
#include "views/EditStyle.h"
#include "views/ICellOwner.h"


// Whoever the edit reports to (the cell it sits in).
class IKelEditSink {
 public:
  virtual ~IKelEditSink() = default;
  virtual void OnEditKey(const CellKeyEvent& key) = 0;
  virtual void OnEditChanged() = 0;
  virtual void OnEditFocusLost() {}
  virtual void OnEditDoubleClick() {}
};

class CKelEdit : public wxTextCtrl {
 public:
  CKelEdit() = default;
  bool Create(wxWindow* parent, wxWindowID id, long editStyle, const wxRect& rect);

  void SetSink(IKelEditSink* sink) { m_sink = sink; }
  void SetMultiLineKeys(bool on) { m_multiLineKeys = on; }
  bool HasMultiLineKeys() const { return m_multiLineKeys; }
  void SetLimitText(std::size_t limit) { m_limit = limit; }  // 0: no limit
  std::size_t GetLimitText() const { return m_limit; }

  // Text set by the program: not modified, nothing to undo, no notification.
  void SetText(const std::string& text);
  std::string GetText() const;
  bool IsUserModified() const { return m_modified; }
  void SetUserModified(bool modified) { m_modified = modified; }
  // Replaces the text and selection without a notification, keeping the
  // modified state and the undo step (completion, choosing a list entry).
  void ReplaceQuietly(const std::string& text, long selStart, long selEnd);

  // Inserts text at the caret as if the user typed it.
  void TypeText(const std::string& text);

  bool CanUndo() const override;
  void Undo() override;
  void Paste() override;

 protected:
  // Where a key press goes; the grid edit adds its navigation rules.
  virtual CellKeyDecision DecideKey(CellKey key, bool ctrl);
  virtual void OnToggleNavigation() {}
  virtual void OnTypedCharacter(const std::string& text) { TypeText(text); }
  void SendToOwner(const CellKeyEvent& key);
  bool ReportChanges() const { return !m_quiet; }

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnText(wxCommandEvent& event);
  void OnPasteEvent(wxClipboardTextEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void UserChanged();

  IKelEditSink* m_sink = nullptr;
  CEditUndo m_undo;
  std::string m_shadow;  // the text after the last change seen
  std::size_t m_limit = 0;
  bool m_multiLineKeys = false;
  bool m_upperCase = false;
  bool m_modified = false;
  bool m_quiet = false;   // a change by the program is under way
  bool m_typing = false;  // a typed character is being inserted
  bool m_undoing = false;
};
