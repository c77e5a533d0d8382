#include "shell/CWxMessageService.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "shell/widgets/WxText.h"

namespace {

// The program's message box.  The desktop's own message dialogs no longer
// show their icon, and the generic one asserts on a box without an icon and
// never wraps a long line; this one draws the theme's icon where there is
// one and wraps the text at a readable width, whatever the screen.
class CMessageBox : public wxDialog {
 public:
  CMessageBox(wxWindow* parent, const wxString& text, long style) : wxDialog(parent, wxID_ANY, "Quv") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (const wxArtID art = ArtFor(style); !art.empty())
      row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_MESSAGE_BOX)), 0,
               wxALIGN_TOP | wxRIGHT, 12);
    auto* message = new wxStaticText(this, wxID_STATIC, text);
    message->Wrap(WrapWidth(parent));
    row->Add(message, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, 12);
    const long buttons = style & (wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT | wxCANCEL_DEFAULT);
    if (wxSizer* sizer = CreateSeparatedButtonSizer(buttons)) top->Add(sizer, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    if (style & wxYES_NO) {
      SetAffirmativeId(wxID_YES);
      Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); }, wxID_YES);
      Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); }, wxID_NO);
    }
    // Escape answers as closing the box would: Cancel, else No, else OK.
    SetEscapeId((style & wxCANCEL) ? wxID_CANCEL : (style & wxYES_NO) ? wxID_NO : wxID_OK);
    const int defaultId = (style & wxCANCEL_DEFAULT) ? wxID_CANCEL
                          : (style & wxNO_DEFAULT)   ? wxID_NO
                          : (style & wxYES_NO)       ? wxID_YES
                                                     : wxID_OK;
    if (auto* button = dynamic_cast<wxButton*>(FindWindow(defaultId))) {
      button->SetDefault();
      button->SetFocus();
    }
    CentreOnParent();
  }

 private:
  static wxArtID ArtFor(long style) {
    if (style & wxICON_ERROR) return wxART_ERROR;
    if (style & wxICON_WARNING) return wxART_WARNING;
    if (style & wxICON_QUESTION) return wxART_QUESTION;
    if (style & wxICON_INFORMATION) return wxART_INFORMATION;
    return {};
  }
  // About 70 characters of the dialog font, never wider than most of the screen.
  int WrapWidth(wxWindow* parent) const {
    const int readable = GetCharWidth() * 70;
    const int index = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxDisplay display = index != wxNOT_FOUND ? wxDisplay(static_cast<unsigned>(index)) : wxDisplay();
    return std::min(readable, display.GetClientArea().width * 3 / 4);
  }
};

}  // namespace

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
  CMessageBox dialog(m_parent, ToWx(text), StyleFor(buttons, icon, defaultButton));
  switch (dialog.ShowModal()) {
    case wxID_YES: return MsgResult::Yes;
    case wxID_NO: return MsgResult::No;
    case wxID_CANCEL: return MsgResult::Cancel;
    default: return MsgResult::Ok;
  }
}
