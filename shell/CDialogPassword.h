// The document password's dialogs over wxWidgets: "Protect Document" (a new
// password typed twice) and "Unprotect Document" ("Enter Password" while a
// file is opened), whose OK is enabled only once the typed text is the
// expected one; and CWxPasswordPrompt, the document's IPasswordPrompt.
// Texts are compared exactly, as cp1252 bytes.
#pragma once
#include <functional>
#include <string>

#include <wx/dialog.h>

#include "document/IPasswordPrompt.h"

class wxButton;
class wxTextCtrl;

class CDialogProtectDocument : public wxDialog {
 public:
  enum { IDC_PASSWORD = 1004, IDC_CONFIRM = 1005 };
  explicit CDialogProtectDocument(wxWindow* parent);
  // The entered password (after OK).
  std::string GetPassword() const;
  wxTextCtrl* GetPasswordEdit() const { return m_password; }
  wxTextCtrl* GetConfirmEdit() const { return m_confirm; }
  wxButton* GetOkButton() const { return m_ok; }

 private:
  void OnTextChanged(wxCommandEvent& event);
  wxTextCtrl* m_password = nullptr;
  wxTextCtrl* m_confirm = nullptr;
  wxButton* m_ok = nullptr;
};

class CDialogUnprotectDocument : public wxDialog {
 public:
  enum { IDC_PASSWORD = 1004 };
  // The dialog's copy of the expected password is wiped when it ends.
  CDialogUnprotectDocument(wxWindow* parent, const std::string& expected, bool entering);
  ~CDialogUnprotectDocument() override;
  // The typed text is the expected one (checked again after OK, whatever
  // pressed it).
  bool IsConfirmed() const;
  wxTextCtrl* GetPasswordEdit() const { return m_password; }
  wxButton* GetOkButton() const { return m_ok; }

 private:
  void OnTextChanged(wxCommandEvent& event);
  std::string m_expected;
  wxTextCtrl* m_password = nullptr;
  wxButton* m_ok = nullptr;
};

class CWxPasswordPrompt : public IPasswordPrompt {
 public:
  // parent gives the window the dialogs belong to (may give null).
  explicit CWxPasswordPrompt(std::function<wxWindow*()> parent) : m_parent(std::move(parent)) {}
  BOOL AskNewPassword(std::string& password) override;
  BOOL ConfirmPassword(const std::string& expected, BOOL entering) override;

 private:
  wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }
  std::function<wxWindow*()> m_parent;
};
