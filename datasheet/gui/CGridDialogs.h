// The datasheet's Format and Sort dialogs as thin wx dialogs over the
// headless choices: Column Width and Row Height (a value with its
// "Standard" box), Unhide Columns (a check list whose every tick shows or
// hides the column at once) and Sort (two keys with order and blank lines).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "datasheet/CGridFormatChoices.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

// A value text and its "Standard ..." box; OK closes only when `accept`
// takes the choice (it reports a refusal itself).
class CStandardValueDialog : public wxDialog {
 public:
  using Accept = std::function<bool(const CStandardValueChoice&)>;
  struct Texts {
    const char* caption;
    const char* label;
    const char* standard;
  };
  CStandardValueDialog(wxWindow* parent, const Texts& texts, CStandardValueChoice choice, Accept accept);
  const CStandardValueChoice& Choice() const { return m_choice; }
  // What the user does, for the dialog's own events and for tests.
  void TypeText(const std::string& text);
  void ClickStandard(bool ticked);
  // OK: true when the dialog may close with it.
  bool TryAccept();

 private:
  CStandardValueChoice m_choice;
  Accept m_accept;
  wxTextCtrl* m_text = nullptr;
  wxCheckBox* m_standard = nullptr;
  bool m_updating = false;
};

class CDialogColumnWidth : public CStandardValueDialog {
 public:
  CDialogColumnWidth(wxWindow* parent, CStandardValueChoice choice, Accept accept)
      : CStandardValueDialog(parent, {"Column Width", "&Column Width:", "Standard width"}, std::move(choice),
                             std::move(accept)) {}
};

class CDialogRowHeight : public CStandardValueDialog {
 public:
  CDialogRowHeight(wxWindow* parent, CStandardValueChoice choice, Accept accept)
      : CStandardValueDialog(parent, {"Row Height", "&Row height:", "Standard height"}, std::move(choice),
                             std::move(accept)) {}
};

// Every tick of the list calls `show`(entry index, ticked) at once; Close
// ends the dialog with the changes applied.
class CDialogUnhideColumns : public wxDialog {
 public:
  CDialogUnhideColumns(wxWindow* parent, const std::vector<UnhideEntry>& entries,
                       std::function<void(int index, bool show)> show);
  wxCheckListBox* List() const { return m_list; }
  void Toggle(int index);

 private:
  wxCheckListBox* m_list = nullptr;
  std::function<void(int, bool)> m_show;
};

class CDialogSort : public wxDialog {
 public:
  CDialogSort(wxWindow* parent, const CSortChoice& choice);
  SortKeyChoice GetFirstKey() const { return Key(0); }
  SortKeyChoice GetSecondKey() const { return Key(1); }
  // For tests: choose a key as the user would.
  void ChooseKey(int key, int index, bool descending, bool blankLines);

 private:
  SortKeyChoice Key(int key) const;
  struct KeyControls {
    wxChoice* column = nullptr;
    wxRadioButton* ascending = nullptr;
    wxRadioButton* descending = nullptr;
    wxCheckBox* blankLines = nullptr;
  };
  KeyControls m_keys[2];
};
