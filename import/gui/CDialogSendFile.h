// Help > Send File to Tech Support: who sends the file and why.
#pragma once
#include <wx/dialog.h>

#include "import/CSupportUpload.h"

class wxTextCtrl;

class CDialogSendFile : public wxDialog {
 public:
  enum { IDD = 193, IDC_REASON = 1004, IDC_NAME = 1005, IDC_PHONE = 1006, IDC_EMAIL = 1007, IDC_EXPLANATION = 1040 };
  static constexpr int REASON_LIMIT = 1000;  // characters of the reason
  static constexpr const char* EXPLANATION =
      "Click OK to send a copy of this client file to Taviq Systems Technical Support.  Before it is sent the "
      "client name and address fields will be masked.  The file will be sent over the internet using a secure "
      "protocol with 128-bit encryption.";

  CDialogSendFile(wxWindow* parent, const kel::SupportContact& contact);
  kel::SupportContact GetContact() const;

 private:
  void CutReason();

  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_phone = nullptr;
  wxTextCtrl* m_email = nullptr;
  wxTextCtrl* m_reason = nullptr;
};
