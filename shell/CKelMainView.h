// The main view of a frame: a splitter with the form tree on the left and
// the content pane (the view of the current view context) on the right, and
// below it, on demand, the advice pane (caption with print and close
// buttons, above the advice list).  It is the navigator's host: it asks the
// content pane whether it may be left, for its state, and replaces it.
// Tools > Expert Advice runs the advice script into the advice list; a
// line's place is shown in this frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "views/CAdviceList.h"
#include "views/CKelNavigator.h"

class CFormTree;
class CKelDoc32;
class CKelDocDispatch;
class CListBoxView;
class CPeModule;
class IMessageService;
class wxSplitterWindow;
class wxStaticText;

class CKelMainView : public wxPanel, public INavigatorHost, private IAdviceTarget {
 public:
  static constexpr int ID_ADVICE_PRINT = 1025;
  static constexpr int ID_ADVICE_CLOSE = 1026;
  static constexpr int kMinimumRow = 20;

  // Makes a content window for a context; null falls back to the placeholder.
  using ContentFactory = std::function<wxWindow*(wxWindow* parent, CViewContext& context)>;

  // Becomes the navigator's host and shows its current context.
  CKelMainView(wxWindow* parent, CKelNavigator& navigator, int formTreeWidth = 200);
  ~CKelMainView() override;

  // The document the advice commands work on (the advice list becomes one
  // of its views), the program folder with the Advice folder, the form
  // libraries, the message boxes and the frame the go-to hints name.
  // Without one, Expert Advice and Find Overrides are disabled.
  void AttachDocument(CKelDoc32& document, std::string programFolder, std::vector<const CPeModule*> formLibraries,
                      IMessageService& messages, const void* hintFrame);
  void DetachDocument();
  // The "Document" of the advice scripts (null without a document).
  CKelDocDispatch* GetDispatch() const { return m_dispatch.get(); }
  // Tools > Expert Advice and Tools > Find Overrides.
  void OnExpertAdvice();
  void OnFindOverrides();

  void SetContentFactory(ContentFactory factory) { m_factory = std::move(factory); }
  // Called with the form tree's new width after a drag of the splitter.
  void SetTreeWidthHandler(std::function<void(int)> handler) { m_onTreeWidth = std::move(handler); }
  void SetFormTreeWidth(int width);
  // Called after every context shown (the frame refreshes title and menus).
  void SetShownHandler(std::function<void(CViewContext&)> handler) { m_onShown = std::move(handler); }
  // The content pane is replaced by a new view of the current context.
  void ReplaceContentView(CViewContext& context);
  // Destroys the content pane at once: its view must not outlive the
  // document it shows (frames leave their document before they are gone).
  void ReleaseContentView();

  void ShowAdvicePane(const std::string& title);
  void HideAdvicePane();
  bool IsAdvicePaneShown() const;

  CFormTree& GetFormTree() { return *m_tree; }
  wxWindow* GetContentView() const { return m_content; }
  CListBoxView& GetAdviceList() { return *m_adviceList; }
  std::string GetAdviceTitle() const { return m_captionText; }

  // INavigatorHost
  bool CanLeaveView() override;
  void SaveViewState(CMemFile& file) override;
  void ShowContext(CViewContext& context) override;

 private:
  void OnAdviceClose(wxCommandEvent& event);

  // IAdviceTarget
  bool Navigate(const std::string& viewPath) override;
  void SendGoToHint(int hint, const CKelHint& target) override;
  const void* GetFrame() const override { return m_hintFrame; }
  void ShowMessage(const std::string& text) override;

  CKelNavigator& m_navigator;
  wxSplitterWindow* m_rows;
  wxSplitterWindow* m_splitter;
  CFormTree* m_tree;
  wxWindow* m_content = nullptr;
  wxPanel* m_advicePane;
  wxStaticText* m_caption;
  CListBoxView* m_adviceList;
  CKelDoc32* m_document = nullptr;
  std::unique_ptr<CKelDocDispatch> m_dispatch;
  std::string m_programFolder;
  std::vector<const CPeModule*> m_formLibraries;
  IMessageService* m_messages = nullptr;
  const void* m_hintFrame = nullptr;
  std::string m_captionText;
  ContentFactory m_factory;
  std::function<void(CViewContext&)> m_onShown;
  std::function<void(int)> m_onTreeWidth;
};
