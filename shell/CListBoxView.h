// The advice list view in the main view's advice pane: the lines of its
// CAdviceList, word-wrapped in the menu font, each item as tall as its
// wrapped text plus half a line; Enter or a double click goes to the
// selected line's place.  It is one of the document's views (it ignores
// every hint) so that it can send the go-to hints as their sender.
#pragma once
#include <wx/vlbox.h>

#include "document/IDocumentViews.h"
#include "views/CAdviceList.h"

class CListBoxView : public wxVListBox, public IDocumentView {
 public:
  static constexpr int kControlId = 101;

  explicit CListBoxView(wxWindow* parent);

  CAdviceList& GetList() { return m_list; }
  // Where going to a line navigates and sends its hints (not owned; null:
  // nothing happens).
  void SetTarget(IAdviceTarget* target) { m_target = target; }
  // Goes to the selected line's place.
  void GoToReference();
  // The wrapped lines of an item at the current width (tests read them).
  std::vector<std::string> GetWrappedLines(std::size_t item) const;

  // IDocumentView
  void OnUpdate(IDocumentView*, int, const HintObject&) override {}
  void QueueViewVariables(CDWordStack&) override {}

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
  wxCoord OnMeasureItem(size_t item) const override;

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnDoubleClick(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  int WrapWidth() const;

  CAdviceList m_list;
  IAdviceTarget* m_target = nullptr;
  int m_measuredWidth = -1;
};
