// The content view for view classes not built yet: a plain pane naming the
// view class and the path it would show, and nothing else.
#pragma once
#include <wx/panel.h>

#include "shell/widgets/IContentPane.h"
#include "views/CViewContext.h"

class wxStaticText;

class CPlaceholderView : public wxPanel, public IContentPane {
 public:
  CPlaceholderView(wxWindow* parent, const CViewContext& context);
  // "CKelView32: Data Entry\F_GLOBAL"
  static std::string TextFor(const CViewContext& context);
  wxString GetShownText() const;

 private:
  wxStaticText* m_label;
};
