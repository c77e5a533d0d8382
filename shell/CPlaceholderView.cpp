// The placeholder content view.
#include "shell/CPlaceholderView.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/widgets/WxText.h"

CPlaceholderView::CPlaceholderView(wxWindow* parent, const CViewContext& context)
    : wxPanel(parent, wxID_ANY) {
  m_label = new wxStaticText(this, wxID_ANY, wxString());
  m_label->SetLabelText(ToWx(TextFor(context)));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_label, 0, wxALL, 8);
  SetSizer(sizer);
}

std::string CPlaceholderView::TextFor(const CViewContext& context) {
  return std::string(ViewClassName(context.GetViewClass())) + ": " + context.GetPath();
}

wxString CPlaceholderView::GetShownText() const { return m_label->GetLabelText(); }
