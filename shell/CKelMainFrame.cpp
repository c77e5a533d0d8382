// The document frame: bars, placement, activation, progress, routing.
#include "shell/CKelMainFrame.h"

#include <cstdint>

#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "document/CKelHint.h"
#include "platform/IMessageService.h"
#include "platform/ISettings.h"
#include "res/QuvCommandIds.h"
#include "res/QuvHelpTexts.h"
#include "res/QuvMenus.h"
#include "res/QuvStrings.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CContentViewFactory.h"
#include "shell/CContextHelp.h"
#include "shell/CDialogZoom.h"
#include "shell/CFormTree.h"
#include "views/CFormTreeSource.h"
#include "shell/CKelApp32.h"
#include "shell/CKelMainView.h"
#include "shell/CKelShellDoc.h"
#include "shell/CListBoxView.h"
#include "shell/CMenuBuilder.h"
#include "shell/CTextPrintout.h"
#include "shell/widgets/IContentPane.h"
#include "shell/ProgramIcon.h"
#include "shell/widgets/WxText.h"
#include "views/CKelNavigator.h"
#include "views/ViewPath.h"

using namespace kel::cmd;

namespace {

// The navigator's host until the main view takes over (during construction).
class CNoNavigatorHost : public INavigatorHost {
 public:
  bool CanLeaveView() override { return true; }
  void SaveViewState(CMemFile&) override {}
  void ShowContext(CViewContext&) override {}
};

CNoNavigatorHost& NoNavigatorHost() {
  static CNoNavigatorHost host;  // stateless
  return host;
}

ViewClass ViewClassOfName(const std::string& name) {
  for (ViewClass c : {ViewClass::FormView, ViewClass::HelpView, ViewClass::ReportView, ViewClass::RecommendView,
                      ViewClass::ItemizeView, ViewClass::StartupView})
    if (name == ViewClassName(c)) return c;
  return ViewClass::FormView;
}

}  // namespace

CKelMainFrame::CKelMainFrame(CKelApp32& app, CKelShellDoc& document, CKelMainFrame* copyFrom)
    : CMtiFrameWnd(app, document),
      m_navigator(std::make_unique<CKelNavigator>(NoNavigatorHost())),
      m_contextHelp(std::make_unique<CContextHelp>(*this)),
      m_idleTimer(this) {
  if (copyFrom) {
    m_settings = copyFrom->m_settings;
    m_navigator->CopyHistory(*copyFrom->m_navigator);
  } else {
    m_settings = CFrameSettings::Load(m_app.GetSettings());
    const CFirstViewContext& first = m_app.GetFirstViewContext();
    CViewContext context;
    context.Set(first.group, first.name, ViewClassOfName(first.viewClass));
    m_navigator->Start(context);
  }
  m_fitTreeWidth = !copyFrom && !m_app.GetSettings().ReadText("Settings", "FormTreeWidth");
  m_currentContext = m_navigator->GetCurrentViewContext().GetPath();
  m_currentViewClass = m_navigator->GetCurrentViewContext().GetViewClass();
  if (m_app.GetActivatedFrames().ShouldReadPlacement()) ApplySavedPlacement();
  // The width the tree may take is the frame's as created, before a saved
  // maximized state widens it.
  m_createdClientWidth = GetClientSize().GetWidth();
  m_menuShown = kel::res::IDR_MENU_DEFAULT;
  SetAcceleratorTable(CMenuBuilder::Accelerators());

  Bind(wxEVT_ACTIVATE, &CKelMainFrame::OnFrameActivated, this);
  Bind(wxEVT_TIMER, &CKelMainFrame::OnTimer, this);
  BindFrameCommands();
}

void CKelMainFrame::BuildContents() {
  if (m_contentsBuilt || m_destroying) return;
  m_contentsBuilt = true;
  wxIconBundle icons;
  for (int size : {16, 32, 48, 64}) icons.AddIcon(kel::ProgramIcon(size));
  SetIcons(icons);
  CreateBars();
  m_mainView = new CKelMainView(this, *m_navigator, m_settings.formTreeWidth);
  m_mainView->SetTreeWidthHandler([this](int width) { SetFormTreeWidth(width); });
  m_mainView->SetShownHandler([this](CViewContext& context) { OnContextShown(context); });
  m_viewFactory = std::make_unique<CContentViewFactory>(*this);
  m_mainView->SetContentFactory(
      [this](wxWindow* parent, CViewContext& context) { return m_viewFactory->Create(parent, context); });
  BuildFormTree();
  if (GetDocument()) {
    m_mainView->AttachDocument(GetDocument()->GetDocument(), GetDocument()->GetProgramFolder(),
                               m_app.GetModules().FormLibraries(), m_app.GetMessages(), HintFrame(this));
    GetDocument()->AttachReportRunner(*m_mainView->GetDispatch());
  }
  // Without a saved width the tree is as wide as its longest label.
  if (m_fitTreeWidth) {
    const int fitting = std::min(m_mainView->GetFormTree().GetFittingWidth(), m_createdClientWidth / 3);
    if (fitting > m_settings.formTreeWidth) {
      m_settings.formTreeWidth = fitting;
      m_mainView->SetFormTreeWidth(fitting);
    }
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_navigationBar, 0, wxEXPAND);
  sizer->Add(m_mainView, 1, wxEXPAND);
  SetSizer(sizer);
  SetWindowHelpTexts();
  UpdateMenus(true);
  // The main view starts with a placeholder: the first update shows the
  // current context's real view.
  m_navigator->ShowCurrentContext();
  if (IsShown()) {
    // Bars and views added to a window on the screen: placed anew, and the
    // focus goes to the first control, as it does when a window is shown.
    SendSizeEvent();
    Layout();
    NavigateIn();
  }
}

CKelMainFrame::~CKelMainFrame() = default;

void CKelMainFrame::BindFrameCommands() {
  kel::BindCommand(*this, ID_DEBUG_MENU, [this] { m_debugMenu = !m_debugMenu; UpdateMenus(); });
  kel::BindCommand(*this, ID_FILE_CLOSE, [this] { Close(); });
  // Help Topics opens the help's contents page in this frame.
  kel::BindCommand(*this, ID_HELP_FINDER, [this] { Navigate(kHelpContents); },
                   [this] { return GetDocument() != nullptr; });
  kel::BindCommand(*this, ID_FILE_PRINT, [this] { OnFilePrint(); }, [this] { return CanPrintContent(); });
  kel::BindCommand(*this, ID_VIEW_ZOOM, [this] { OnViewZoom(); }, [this] { return GetDocument() != nullptr; });
  kel::BindCommand(*this, ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); },
                   [this] { return CanPrintContent(); });
  kel::BindCommand(*this, ID_NAV_BACK, [this] { m_navigator->Back(); }, [this] { return m_navigator->CanGoBack(); });
  kel::BindCommand(*this, ID_NAV_FORWARD, [this] { m_navigator->Forward(); },
                   [this] { return m_navigator->CanGoForward(); });
  kel::BindCommand(*this, ID_NAV_NEXT_FORM, [this] { m_navigator->NextForm(); },
                   [this] { return m_navigator->CanNextForm(); });
  kel::BindCommand(*this, ID_NAV_PREVIOUS_FORM, [this] { m_navigator->PreviousForm(); },
                   [this] { return m_navigator->CanPreviousForm(); });
  kel::BindCommand(*this, ID_CONTEXT_HELP, [this] { m_contextHelp->Begin(); });
  Bind(wxEVT_HELP, &CKelMainFrame::OnHelpRequest, this);
  // The advice pane's print button.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrintAdvice(); }, CKelMainView::ID_ADVICE_PRINT);
  Bind(wxEVT_IDLE, &CKelMainFrame::OnIdleTitle, this);
  // The menus' prompts go; the idle prompt comes back.
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
    event.Skip();
    CallAfter([this] {
      if (!m_progress && GetStatusBar())
        GetStatusBar()->SetStatusText(ToWx(kel::res::LoadString(kel::res::AFX_IDS_IDLEMESSAGE)), PANE_MESSAGE);
    });
  });
}

void CKelMainFrame::OnRecentFilesChanged() {
  CallAfter([this] {
    if (!m_destroying) UpdateMenus(true);
  });
}

wxWindow* CKelMainFrame::GetContentView() const { return m_mainView ? m_mainView->GetContentView() : nullptr; }

bool CKelMainFrame::CanPrintContent() const {
  auto* pane = dynamic_cast<IContentPane*>(GetContentView());
  return pane && pane->CanPrint();
}

std::unique_ptr<wxPrintout> CKelMainFrame::CreateContentPrintout() {
  auto* pane = dynamic_cast<IContentPane*>(GetContentView());
  if (!pane || !pane->CanPrint()) return nullptr;
  return pane->CreatePanePrintout(GetDocument() ? GetDocument()->GetTitle() : std::string());
}

void CKelMainFrame::OnFilePrint() {
  std::unique_ptr<wxPrintout> printout = CreateContentPrintout();
  if (!printout) return;
  wxPrinter printer(&m_app.GetPrintDialogData());
  if (!printer.Print(this, printout.get(), true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
    m_app.GetMessages().Error("Printing failed.");
  else
    m_app.GetPrintDialogData() = printer.GetPrintDialogData();
}

void CKelMainFrame::OnFilePrintPreview() {
  std::unique_ptr<wxPrintout> view = CreateContentPrintout();
  std::unique_ptr<wxPrintout> print = CreateContentPrintout();
  if (!view || !print) return;
  // Titled by what it shows (a datasheet's description, not its name).
  const wxString title = view->GetTitle() + " - Print Preview";
  auto* preview = new wxPrintPreview(view.release(), print.release(), &m_app.GetPrintDialogData());
  if (!preview->IsOk()) {
    delete preview;
    m_app.GetMessages().Error("Print preview is not available.");
    return;
  }
  auto* window = new wxPreviewFrame(preview, this, title, GetPosition(), GetSize());
  // Modal to the application: the view its pages draw stays while it is open.
  window->InitializeWithModality(wxPreviewFrame_AppModal);
  window->Show();
}

void CKelMainFrame::OnViewZoom() {
  if (!GetDocument()) return;
  std::optional<int> zoom;
  if (m_zoomChooser) {
    zoom = m_zoomChooser(m_settings.zoomScale);
  } else {
    CDialogZoom dialog(this, m_app.GetMessages(), m_settings.zoomScale);
    if (dialog.ShowModal() == wxID_OK) zoom = dialog.GetZoom();
  }
  if (zoom) SetZoomMode(*zoom);
}

void CKelMainFrame::OnPrintAdvice() {
  if (!m_mainView) return;
  std::vector<std::string> lines;
  const CAdviceList& list = m_mainView->GetAdviceList().GetList();
  for (std::size_t i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetLine(i));
  if (lines.empty()) return;
  auto printout = CreateTextPrintout(m_mainView->GetAdviceTitle(), std::move(lines));
  wxPrinter printer(&m_app.GetPrintDialogData());
  if (printer.Print(this, printout.get(), true)) m_app.GetPrintDialogData() = printer.GetPrintDialogData();
}

std::string CKelMainFrame::FrameTitle(const std::string& documentTitle, int windowNumber, bool modified) {
  std::string title = modified ? "*" + documentTitle : documentTitle;
  if (windowNumber > 0) title += ":" + std::to_string(windowNumber);
  return title + " - " + kel::res::GetDocTemplateString(kel::res::DocTemplateString::WindowTitle);
}

void CKelMainFrame::UpdateFrameTitle() {
  CKelShellDoc* document = GetDocument();
  if (!document) return;
  int number = 0;
  const auto& frames = document->GetFrames();
  if (frames.size() > 1) {
    auto it = std::find(frames.begin(), frames.end(), static_cast<IDocFrame*>(this));
    if (it != frames.end()) number = static_cast<int>(it - frames.begin()) + 1;
  }
  std::string title = FrameTitle(document->GetTitle(), number, document->IsModified());
  if (title == m_shownTitle) return;
  m_shownTitle = title;
  SetTitle(ToWx(title));
}

void CKelMainFrame::OnIdleTitle(wxIdleEvent& event) {
  event.Skip();
  if (!m_destroying) UpdateFrameTitle();
}

bool CKelMainFrame::IsCommandEnabled(int command) {
  wxUpdateUIEvent update(kel::cmd::WxId(command));
  update.SetEventObject(this);
  const bool saved = m_routing;
  m_routing = false;
  ProcessWindowEvent(update);
  m_routing = saved;
  return update.GetSetEnabled() && update.GetEnabled();
}

void CKelMainFrame::BuildFormTree() {
  const CPeModule* base = m_app.GetModules().GetBaseLibrary();
  if (base == nullptr) return;
  ResourceData directory = base->Find("FORMS", "MENU");
  if (GetDocument() && !m_treeSource) {
    m_treeSource = std::make_unique<CFormTreeSource>(GetDocument()->GetDocument(), [this](int hint, DWORD value) {
      if (m_mainView) m_mainView->GetFormTree().OnDocumentHint(hint, value);
    });
  }
  try {
    m_mainView->GetFormTree().Build(directory ? directory.Bytes() : std::span<const BYTE>(), m_treeSource.get());
  } catch (const CArchiveException& e) {
    m_app.GetMessages().Error(e.what());
  }
}

void CKelMainFrame::OnHelpRequest(wxHelpEvent& event) {
  // F1 alone is Current Field Help's key: a keyboard request does nothing.
  if (event.GetOrigin() != wxHelpEvent::Origin_HelpButton) return;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (auto* provider = CContextHelpProvider::Get(); provider && window)
    provider->ShowHelpAtPoint(window, event.GetPosition(), event.GetOrigin());
}

void CKelMainFrame::SetWindowHelpTexts() {
  m_mainView->GetFormTree().SetHelpText(ToWx(kel::res::kHelpFormTree));
  m_mainView->GetAdviceList().SetHelpText(ToWx(kel::res::kHelpAdviceList));
  if (wxStatusBar* status = GetStatusBar()) status->SetHelpText(ToWx(kel::res::kHelpStatusBar));
}

void CKelMainFrame::SetZoomMode(int zoom) {
  if (!m_settings.SetZoomScale(m_app.GetSettings(), zoom) || GetDocument() == nullptr) return;
  // The hint object carries the mode as a word (-1 and -2 as 0xFFFF, 0xFFFE).
  GetDocument()->GetDocument().UpdateAllViews(nullptr, HINT_ZOOM, static_cast<WORD>(static_cast<std::int16_t>(zoom)));
}

bool CKelMainFrame::Navigate(const std::string& path) {
  // A path asked for before the contents are built needs a view to show it.
  BuildContents();
  return m_navigator->Navigate(path) != FALSE;
}

void CKelMainFrame::OnContextShown(CViewContext& context) {
  m_currentContext = context.GetPath();
  m_currentViewClass = context.GetViewClass();
  UpdateFrameTitle();
  UpdateMenus();
}


void CKelMainFrame::CreateBars() {
  const wxSize kMainTools(16, 16), kNavigationTools(20, 20);
  wxToolBar* main = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
  CMenuBuilder::AddTools(*main, kel::res::GetMainToolbar(), kMainTools);
  m_navigationBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TEXT);
  CMenuBuilder::AddTools(*m_navigationBar, kel::res::GetNavigationToolbar(), kNavigationTools);
  // The icons come from the event loop, once the frame has been shown.
  CallAfter([this, kMainTools, kNavigationTools] {
    if (m_destroying) return;
    CMenuBuilder::LoadToolImages(GetToolBar(), kel::res::GetMainToolbar(), kMainTools);
    CMenuBuilder::LoadToolImages(m_navigationBar, kel::res::GetNavigationToolbar(), kNavigationTools);
  });

  wxStatusBar* status = CreateStatusBar(PANE_COUNT);
  const int widths[PANE_COUNT] = {-1, 50, 50, 50, 50};
  status->SetStatusWidths(PANE_COUNT, widths);
  status->SetStatusText(ToWx(kel::res::LoadString(kel::res::AFX_IDS_IDLEMESSAGE)), PANE_MESSAGE);
  status->Bind(wxEVT_SIZE, &CKelMainFrame::OnStatusBarSize, this);
}

void CKelMainFrame::ApplySavedPlacement() {
  CPlacementRect saved = kel::ReadWindowPlacement(m_app.GetSettings());
  std::vector<CPlacementRect> areas;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    wxRect work = wxDisplay(i).GetClientArea();
    if (work.IsEmpty()) work = wxDisplay(i).GetGeometry();
    areas.push_back({work.GetLeft(), work.GetTop(), work.GetLeft() + work.GetWidth(), work.GetTop() + work.GetHeight()});
  }
  auto fitted = kel::FitWindowPlacementToDisplays(saved, areas);
  if (!fitted) return;
  SetSize(fitted->left, fitted->top, fitted->right - fitted->left, fitted->bottom - fitted->top);
}

void CKelMainFrame::OnFrameActivated(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive() || m_destroying) return;
  if (!m_activatedOnce) {
    m_activatedOnce = true;
    if (m_app.GetActivatedFrames().OnFirstActivation() && kel::ReadWindowMaximized(m_app.GetSettings()))
      Maximize(true);
  }
  m_idleTimer.Start(IDLE_TIMER_MS);
}

void CKelMainFrame::InitialUpdateFrame(bool makeVisible) {
  UpdateFrameTitle();
  if (!makeVisible) {
    BuildContents();
    return;
  }
  // The window goes on the screen empty; its menus, bars, views and icons
  // are built from the event loop right after (the first text measured waits
  // for the font configuration), so the window shows at once and fills within
  // a few frames.  Until then every command is off.
  Show();
  Raise();
  // The window manager's activation comes later (or never, without one): the
  // frame counts as activated when it is first shown.
  wxActivateEvent activate(wxEVT_ACTIVATE, true, GetId());
  activate.SetEventObject(this);
  ProcessWindowEvent(activate);
  CallAfter([this] { BuildContents(); });
}

void CKelMainFrame::ShowCurrentContext() {
  // Before its contents the frame has no view: building them shows the context.
  if (m_contentsBuilt) m_navigator->ShowCurrentContext();
}

void CKelMainFrame::DestroyFrame() { LeaveDocumentAndDestroy(); }

void CKelMainFrame::OnDocumentGone() {
  if (m_treeSource) m_treeSource->Detach();
  if (m_mainView) {
    m_mainView->ReleaseContentView();
    m_mainView->DetachDocument();
  }
  CMtiFrameWnd::OnDocumentGone();
}

void CKelMainFrame::BeforeDestroy() {
  m_idleTimer.Stop();
  m_contextHelp->End();
  if (m_treeSource) m_treeSource->Detach();
  // The content view leaves the document's views while the document lives.
  if (m_mainView) m_mainView->ReleaseContentView();
  ShowProgress(nullptr);
  if (m_activatedOnce && m_app.GetActivatedFrames().OnActivatedFrameDestroyed()) {
    bool maximized = IsMaximized();
    wxRect rect = GetScreenRect();
    CPlacementRect placement{rect.GetLeft(), rect.GetTop(), rect.GetLeft() + rect.GetWidth(),
                             rect.GetTop() + rect.GetHeight()};
    kel::WriteWindowPlacement(m_app.GetSettings(), maximized, placement);
  }
  // The frame itself goes only in a later idle pass, but the document may be
  // deleted as soon as the frame has left it: the views, which refer to the
  // document, go now.
  if (m_mainView) {
    m_mainView->Destroy();
    m_mainView = nullptr;
  }
}

bool CKelMainFrame::TryBefore(wxEvent& event) {
  // Before the frame has its contents nothing is enabled (so nothing runs).
  if (!m_contentsBuilt && event.GetEventType() == wxEVT_UPDATE_UI && IsProgramCommand(event.GetId())) {
    static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  if (!m_routing && kel::IsRoutedCommand(event) && IsProgramCommand(event.GetId())) {
    // A disabled command is never run, whether it came from a menu, a
    // button or a key.
    if (event.GetEventType() == wxEVT_MENU && !IsCommandEnabled(kel::cmd::CommandFromWxId(event.GetId())))
      return true;
    m_routing = true;
    wxWindow* content = GetContentView();
    bool handled = kel::RouteCommand(event, {content ? content->GetEventHandler() : nullptr, m_mainView, GetDocument()});
    m_routing = false;
    if (handled) return true;
  }
  return CMtiFrameWnd::TryBefore(event);
}

bool CKelMainFrame::TryAfter(wxEvent& event) {
  // Application commands: the application object need not be the
  // framework's current one (window tests run their own).
  if (kel::IsRoutedCommand(event) && m_app.ProcessEventLocally(event)) return true;
  // No handler answered the update request: the command is off.
  if (event.GetEventType() == wxEVT_UPDATE_UI && IsProgramCommand(event.GetId())) {
    static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
  }
  return CMtiFrameWnd::TryAfter(event);
}

void CKelMainFrame::UpdateMenus(bool force) {
  int menu = CMenuBuilder::MenuForViewClass(m_currentViewClass, m_debugMenu);
  if (menu == 0) menu = m_menuShown;
  if (menu == 0 || (menu == m_menuShown && !force)) return;
  m_menuShown = menu;
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(CMenuBuilder::MenuBar(menu, m_app.GetRecentFiles()));
  delete old;
}

void CKelMainFrame::OnTimer(wxTimerEvent&) {
  m_app.KickIdle();
  UpdateKeyIndicators();
}

// --- status bar ---------------------------------------------------------------

void CKelMainFrame::UpdateCalcIndicator(bool pending) {
  if (wxStatusBar* status = GetStatusBar()) {
    wxString text = pending ? ToWx(kel::res::LoadString(kel::res::IDS_INDICATOR_CALC)) : wxString();
    if (status->GetStatusText(PANE_CALC) != text) status->SetStatusText(text, PANE_CALC);
  }
}

void CKelMainFrame::UpdateKeyIndicators() {
  wxStatusBar* status = GetStatusBar();
  if (!status) return;
  struct Indicator {
    int pane;
    wxKeyCode key;
    const char* text;
  };
  static constexpr Indicator kIndicators[] = {
      {PANE_CAPS, WXK_CAPITAL, "CAP"}, {PANE_NUM, WXK_NUMLOCK, "NUM"}, {PANE_SCROLL, WXK_SCROLL, "SCRL"}};
  for (const Indicator& indicator : kIndicators) {
    bool on = wxGetKeyState(indicator.key);
    wxString text = on ? wxString(indicator.text) : wxString();
    if (status->GetStatusText(indicator.pane) != text) status->SetStatusText(text, indicator.pane);
  }
}

void CKelMainFrame::ShowProgress(const char* text) {
  wxStatusBar* status = GetStatusBar();
  if (!text) {
    if (!m_progress) return;
    m_progress->Destroy();
    m_progress = nullptr;
    if (status) status->SetStatusText(ToWx(kel::res::LoadString(kel::res::AFX_IDS_IDLEMESSAGE)), PANE_MESSAGE);
    return;
  }
  if (m_progress || !status) return;
  wxString shown = ToWx(text);
  status->SetStatusText(shown, PANE_MESSAGE);
  m_progressLeft = status->GetTextExtent(shown).GetWidth() + status->GetTextExtent("  ").GetWidth();
  m_progress = new wxGauge(status, wxID_ANY, 100);
  m_progress->SetValue(0);
  PlaceProgress();
  status->Update();
}

void CKelMainFrame::StepProgress(int target) {
  if (!m_progress) return;
  int position = SteppedPosition(m_progress->GetValue(), target);
  if (position != m_progress->GetValue()) {
    m_progress->SetValue(position);
    m_progress->Update();
  }
}

void CKelMainFrame::PlaceProgress() {
  wxStatusBar* status = GetStatusBar();
  if (!m_progress || !status) return;
  wxRect pane;
  if (!status->GetFieldRect(PANE_MESSAGE, pane)) return;
  int left = pane.GetLeft() + m_progressLeft;
  int width = std::max(1, pane.GetRight() - left);
  m_progress->SetSize(left, pane.GetTop(), width, pane.GetHeight());
}

void CKelMainFrame::OnStatusBarSize(wxSizeEvent& event) {
  event.Skip();
  PlaceProgress();
}

// --- per-frame settings -------------------------------------------------------

void CKelMainFrame::SetFormTreeWidth(int width) { m_settings.SetFormTreeWidth(m_app.GetSettings(), width); }
void CKelMainFrame::SetGridFont(const std::string& faceName, int size) {
  m_settings.SetGridFont(m_app.GetSettings(), faceName, size);
}
void CKelMainFrame::SetGridRowHeight(int height) { m_settings.SetGridRowHeight(m_app.GetSettings(), height); }
void CKelMainFrame::SetGridLines(int lines) { m_settings.SetGridLines(m_app.GetSettings(), lines); }
