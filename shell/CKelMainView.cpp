// The main view: two rows (tree/content splitter above, advice pane below on
// demand) as an outer horizontal splitter, the content pane replaced on
// every navigation.
#include "shell/CKelMainView.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include "document/CKelDoc32.h"
#include "document/CKelDocDispatch.h"
#include "platform/IMessageService.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CFormTree.h"
#include "shell/CListBoxView.h"
#include "shell/CPlaceholderView.h"
#include "shell/widgets/IContentPane.h"
#include "shell/widgets/WxText.h"

CKelMainView::CKelMainView(wxWindow* parent, CKelNavigator& navigator, int formTreeWidth)
    : wxPanel(parent, wxID_ANY), m_navigator(navigator) {
  m_rows = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH);
  m_rows->SetMinimumPaneSize(kMinimumRow);
  m_splitter = new wxSplitterWindow(m_rows, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH);
  m_tree = new CFormTree(m_splitter, navigator);

  m_advicePane = new wxPanel(m_rows, wxID_ANY);
  // The theme's own button size: an exact fit clips the label's edges.
  auto* print = new wxButton(m_advicePane, ID_ADVICE_PRINT, "Print");
  // The frame prints the list (its button event reaches the frame).
  m_caption = new wxStaticText(m_advicePane, wxID_ANY, wxString());
  auto* close = new wxButton(m_advicePane, ID_ADVICE_CLOSE, "x", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  m_adviceList = new CListBoxView(m_advicePane);
  m_adviceList->SetTarget(this);
  auto* caption = new wxBoxSizer(wxHORIZONTAL);
  caption->Add(print, 0, wxALIGN_CENTER_VERTICAL);
  caption->Add(m_caption, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  caption->Add(close, 0, wxALIGN_CENTER_VERTICAL);
  auto* pane = new wxBoxSizer(wxVERTICAL);
  pane->Add(caption, 0, wxEXPAND);
  pane->Add(m_adviceList, 1, wxEXPAND);
  m_advicePane->SetSizer(pane);
  m_advicePane->Hide();
  m_advicePane->Bind(wxEVT_BUTTON, &CKelMainView::OnAdviceClose, this, ID_ADVICE_CLOSE);
  kel::BindCommand(*this, kel::cmd::ID_TOOLS_EXPERT_ADVICE, [this] { OnExpertAdvice(); },
                   [this] { return m_dispatch != nullptr; });
  kel::BindCommand(*this, kel::cmd::ID_TOOLS_FIND_OVERRIDES, [this] { OnFindOverrides(); },
                   [this] { return m_dispatch != nullptr; });

  m_rows->Initialize(m_splitter);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_rows, 1, wxEXPAND);
  SetSizer(sizer);

  m_navigator.SetHost(*this);
  m_navigator.SetFormOrder(&m_tree->GetModel());
  m_content = new CPlaceholderView(m_splitter, m_navigator.GetCurrentViewContext());
  m_splitter->SplitVertically(m_tree, m_content, formTreeWidth);
  m_splitter->SetMinimumPaneSize(0);
  m_splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
    event.Skip();
    if (event.GetEventObject() == m_splitter && m_onTreeWidth) m_onTreeWidth(event.GetSashPosition());
  });
}

void CKelMainView::SetFormTreeWidth(int width) {
  if (m_splitter->IsSplit()) m_splitter->SetSashPosition(width);
}

void CKelMainView::ReplaceContentView(CViewContext& context) {
  wxWindow* fresh = m_factory ? m_factory(m_splitter, context) : nullptr;
  if (fresh == nullptr) fresh = new CPlaceholderView(m_splitter, context);
  wxWindow* old = m_content;
  m_content = fresh;
  if (old != nullptr && m_splitter->IsSplit()) {
    m_splitter->ReplaceWindow(old, fresh);
  } else {
    m_splitter->SplitVertically(m_tree, fresh);
  }
  // The old view may be inside one of its own handlers (a link it sent
  // WM_NAVIGATE from): hide it now and delete it when the event loop is idle.
  if (old != nullptr) {
    if (auto* pane = dynamic_cast<IContentPane*>(old)) pane->Detach();
    old->Hide();
    wxTheApp->ScheduleForDestruction(old);
  }
  m_splitter->UpdateSize();
}

void CKelMainView::ReleaseContentView() {
  wxWindow* old = m_content;
  if (old == nullptr) return;
  m_content = nullptr;
  if (auto* pane = dynamic_cast<IContentPane*>(old)) pane->Detach();
  if (m_splitter->IsSplit()) m_splitter->Unsplit(old);
  old->Destroy();
}

bool CKelMainView::CanLeaveView() {
  auto* pane = dynamic_cast<IContentPane*>(m_content);
  return pane == nullptr || !pane->RefusesToLeave();
}

void CKelMainView::SaveViewState(CMemFile& file) {
  if (auto* pane = dynamic_cast<IContentPane*>(m_content)) pane->SaveViewState(file);
}

void CKelMainView::ShowContext(CViewContext& context) {
  ReplaceContentView(context);
  m_tree->SelectCurrentForm(context.GetPath());
  if (m_onShown) m_onShown(context);
}

void CKelMainView::ShowAdvicePane(const std::string& title) {
  if (title != m_captionText) {
    m_captionText = title;
    m_caption->SetLabelText(ToWx(title));
  }
  const int height = m_rows->GetClientSize().GetHeight();
  if (m_rows->IsSplit()) {
    if (height - m_rows->GetSashPosition() < kMinimumRow) m_rows->SetSashPosition(height * 3 / 4);
    return;
  }
  // Refused when either row would be below its minimum.
  const int top = height * 3 / 4;
  if (top < kMinimumRow || height - top < kMinimumRow) return;
  m_rows->SplitHorizontally(m_splitter, m_advicePane, top);
}

void CKelMainView::HideAdvicePane() {
  if (m_rows->IsSplit()) m_rows->Unsplit(m_advicePane);
}

bool CKelMainView::IsAdvicePaneShown() const { return m_rows->IsSplit(); }

void CKelMainView::OnAdviceClose(wxCommandEvent&) { HideAdvicePane(); }

CKelMainView::~CKelMainView() { DetachDocument(); }

void CKelMainView::AttachDocument(CKelDoc32& document, std::string programFolder,
                                  std::vector<const CPeModule*> formLibraries, IMessageService& messages,
                                  const void* hintFrame) {
  DetachDocument();
  m_document = &document;
  m_programFolder = std::move(programFolder);
  m_formLibraries = std::move(formLibraries);
  m_messages = &messages;
  m_hintFrame = hintFrame;
  m_dispatch = std::make_unique<CKelDocDispatch>(document);
  m_dispatch->SetNavigateTarget([this](const std::string& path) { return Navigate(path); });
  document.AddView(m_adviceList);
}

void CKelMainView::DetachDocument() {
  if (!m_document) return;
  m_document->RemoveView(m_adviceList);
  m_dispatch.reset();
  m_document = nullptr;
}

void CKelMainView::OnExpertAdvice() {
  if (!m_dispatch) return;
  wxBusyCursor wait;
  m_adviceList->GetList().Clear();
  ShowAdvicePane("Expert Advice");
  RunExpertAdvice(m_adviceList->GetList(), *m_dispatch, m_programFolder, m_messages);
}

void CKelMainView::OnFindOverrides() {
  if (!m_document) return;
  wxBusyCursor wait;
  m_adviceList->GetList().Clear();
  ShowAdvicePane("Find Overrides");
  RunFindOverrides(m_adviceList->GetList(), *m_document, m_document->GetFormsMenu().Bytes(), m_formLibraries);
}


bool CKelMainView::Navigate(const std::string& viewPath) { return m_navigator.Navigate(viewPath) != FALSE; }

void CKelMainView::SendGoToHint(int hint, const CKelHint& target) {
  if (m_document) m_document->UpdateAllViews(m_adviceList, hint, target);
}

void CKelMainView::ShowMessage(const std::string& text) {
  if (m_messages) m_messages->Show(text, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
}
