#include "shell/CWxMessageService.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include "shell/WxText.h"

long CWxMessageService::StyleFor(MsgButtons buttons, MsgIcon icon, MsgResult defaultButton) {
  long style = 0;
  switch (buttons) {
    case MsgButtons::Ok: style = wxOK; break;
    case MsgButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MsgButtons::YesNo: style = wxYES_NO; break;
    case MsgButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
  }
  switch (icon) {
    case MsgIcon::None: style |= wxICON_NONE; break;
    case MsgIcon::Information: style |= wxICON_INFORMATION; break;
    case MsgIcon::Warning: style |= wxICON_WARNING; break;
    case MsgIcon::Error: style |= wxICON_ERROR; break;
    case MsgIcon::Question: style |= wxICON_QUESTION; break;
  }
  if (defaultButton == MsgResult::No) style |= wxNO_DEFAULT;
  if (defaultButton == MsgResult::Cancel) style |= wxCANCEL_DEFAULT;
  return style;
}

MsgResult CWxMessageService::Show(const std::string& text, MsgButtons buttons, MsgIcon icon, MsgResult defaultButton) {
  // GTK's own message dialogs no longer show their icon: the generic
  // dialog draws the desktop theme's one.
  wxGenericMessageDialog dialog(m_parent, ToWx(text), "Quv", StyleFor(buttons, icon, defaultButton));
  switch (dialog.ShowModal()) {
    case wxID_YES: return MsgResult::Yes;
    case wxID_NO: return MsgResult::No;
    case wxID_CANCEL: return MsgResult::Cancel;
    default: return MsgResult::Ok;
  }
}
