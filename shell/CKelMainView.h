// The main view of a frame: a splitter with the form tree on the left and
// the content pane (the view of the current view context) on the right, and
// below it, on demand, the advice pane (caption with print and close
// buttons, above the advice list).  It is the navigator's host: it asks the
// content pane whether it may be left, for its state, and replaces it.
#pragma once
#include <functional>
#include <string>

#include <wx/panel.h>

#include <vector>

#include "shell/CFormOverrides.h"
#include "shell/core/CKelNavigator.h"

class CFormTree;
class wxListBox;
class wxSplitterWindow;
class wxStaticText;

class CKelMainView : public wxPanel, public INavigatorHost {
 public:
  static constexpr int ID_ADVICE_PRINT = 1025;
  static constexpr int ID_ADVICE_CLOSE = 1026;
  static constexpr int kMinimumRow = 20;

  // Makes a content window for a context; null falls back to the placeholder.
  using ContentFactory = std::function<wxWindow*(wxWindow* parent, CViewContext& context)>;

  // Becomes the navigator's host and shows its current context.
  CKelMainView(wxWindow* parent, CKelNavigator& navigator, int formTreeWidth = 200);

  void SetContentFactory(ContentFactory factory) { m_factory = std::move(factory); }
  // Called after every context shown (the frame refreshes title and menus).
  void SetShownHandler(std::function<void(CViewContext&)> handler) { m_onShown = std::move(handler); }
  // The content pane is replaced by a new view of the current context.
  void ReplaceContentView(CViewContext& context);
  // Destroys the content pane at once: its view must not outlive the
  // document it shows (frames leave their document before they are gone).
  void ReleaseContentView();

  // The frame counts overrides (it knows the form libraries): Tools > Find
  // Overrides is enabled once it has given the counter.
  using OverrideLister = std::function<std::vector<AdviceLine>()>;
  void SetOverrideLister(OverrideLister lister) { m_lister = std::move(lister); }
  // Called with the form tree's new width after a drag of the splitter.
  void SetTreeWidthHandler(std::function<void(int)> handler) { m_onTreeWidth = std::move(handler); }
  void SetFormTreeWidth(int width);
  int GetFormTreeWidth() const;

  // Tools > Find Overrides.
  void OnFindOverrides();
  // The advice list: lines with a view path open it when clicked.
  void ClearAdvice();
  void AddAdviceLine(const AdviceLine& line);
  std::vector<AdviceLine> GetAdviceLines() const { return m_adviceLines; }

  void ShowAdvicePane(const std::string& title);
  void HideAdvicePane();
  bool IsAdvicePaneShown() const;

  CFormTree& GetFormTree() { return *m_tree; }
  wxWindow* GetContentView() const { return m_content; }
  wxListBox& GetAdviceList() { return *m_adviceList; }
  std::string GetAdviceTitle() const { return m_captionText; }

  // INavigatorHost
  bool CanLeaveView() override;
  void SaveViewState(CMemFile& file) override;
  void ShowContext(CViewContext& context) override;

 private:
  void OnAdviceClose(wxCommandEvent& event);
  void OnAdviceClick(wxCommandEvent& event);

  CKelNavigator& m_navigator;
  wxSplitterWindow* m_rows;
  wxSplitterWindow* m_splitter;
  CFormTree* m_tree;
  wxWindow* m_content = nullptr;
  wxPanel* m_advicePane;
  wxStaticText* m_caption;
  wxListBox* m_adviceList;
  std::string m_captionText;
  ContentFactory m_factory;
  std::function<void(CViewContext&)> m_onShown;
  OverrideLister m_lister;
  std::function<void(int)> m_onTreeWidth;
  std::vector<AdviceLine> m_adviceLines;
};
