// The program's document frame: one per document window, with its menu bar,
// toolbars, status bar (message, CALC, CAPS, NUM, SCRL), the progress bar of
// long operations and a 10-second timer that wakes the idle work.
// CKelMainFrame adds to CMtiFrameWnd the bars, the per-frame settings, the
// window placement, the menu choice and the command routing (main view, then
// document, then the frame); CMainFrame is the frame the template creates.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/timer.h>

#include "platform/CFrameSettings.h"
#include "shell/CMtiFrameWnd.h"
#include "views/IProgressDisplay.h"
#include "views/CKelNavigator.h"

class CContentViewFactory;
class CContextHelp;
class CFormTreeSource;
class CKelApp32;
class CViewContext;
class CKelMainView;
class wxPrintout;
class CKelShellDoc;
class wxGauge;
class wxMenuBar;
class wxToolBar;

class CKelMainFrame : public CMtiFrameWnd, public IProgressDisplay {
 public:
  static constexpr int IDLE_TIMER_MS = 10000;
  // The help's contents page: Help > Help Topics.
  static constexpr const char* kHelpContents = "HELP\\contents";
  enum StatusPane { PANE_MESSAGE, PANE_CALC, PANE_CAPS, PANE_NUM, PANE_SCROLL, PANE_COUNT };

  CKelMainFrame(CKelApp32& app, CKelShellDoc& document, CKelMainFrame* copyFrom);
  ~CKelMainFrame() override;

  // IDocFrame
  void ShowCurrentContext() override;
  void InitialUpdateFrame(bool makeVisible) override;
  void DestroyFrame() override;
  void OnDocumentGone() override;

  // IProgressDisplay
  void ShowProgress(const char* text) override;
  void StepProgress(int target) override;
  wxGauge* GetProgressControl() const { return m_progress; }

  // The CALC pane shows "CALC" while calculation is pending.
  void UpdateCalcIndicator(bool pending);
  void UpdateKeyIndicators();

  // The menus, the bars, the main view with its form tree and first view,
  // the icons: built once, right after the window is shown (at once for a
  // hidden frame).  Before, the main view is null and every command is off.
  void BuildContents();
  bool HasContents() const { return m_contentsBuilt; }
  CKelMainView* GetMainView() const { return m_mainView; }
  CKelNavigator& GetNavigator() { return *m_navigator; }
  // WM_NAVIGATE: shows the path (a group and a name joined by a backslash).
  bool Navigate(const std::string& path);
  const std::string& GetCurrentViewContext() const { return m_currentContext; }
  const CFrameSettings& GetFrameSettings() const { return m_settings; }
  int GetZoomScale() const { return m_settings.zoomScale; }
  // View > Zoom: stores the mode, writes "ZoomScale" and sends HINT_ZOOM to
  // the document's views when it changed.
  void SetZoomMode(int zoom);
  bool IsActivatedOnce() const { return m_activatedOnce; }
  bool IsDebugMenu() const { return m_debugMenu; }
  // Help > What's This (Shift+F1): the context-help mode of this frame.
  CContextHelp& GetContextHelp() { return *m_contextHelp; }
  wxTimer& GetIdleTimer() { return m_idleTimer; }

  // The window in the content pane, first to be offered every command.
  wxWindow* GetContentView() const;
  // Whether a command (a program command number) is enabled now: its update
  // request as the routing answers it.
  bool IsCommandEnabled(int command);
  // "Title:n - Quv": the window number when the document has several
  // windows, a leading "*" while it is modified.
  static std::string FrameTitle(const std::string& documentTitle, int windowNumber, bool modified);
  void UpdateFrameTitle();
  // The recent-file list changed: the menus are built again from the event
  // queue (the change may come from one of their own items).
  void OnRecentFilesChanged();
  // File > Print without the print dialog (tests): the printout of the
  // content pane onto the given printout's device.
  std::unique_ptr<wxPrintout> CreateContentPrintout();

  // View > Zoom: the dialog (tests give a chooser in its place: the current
  // zoom in, the chosen one out, nullopt for Cancel).
  using ZoomChooser = std::function<std::optional<int>(int zoom)>;
  void SetZoomChooser(ZoomChooser chooser) { m_zoomChooser = std::move(chooser); }
  void OnViewZoom();

  void SetFormTreeWidth(int width);
  void SetGridFont(const std::string& faceName, int size);
  void SetGridRowHeight(int height);
  void SetGridLines(int lines);

 protected:
  bool TryBefore(wxEvent& event) override;
  bool TryAfter(wxEvent& event) override;
  void BeforeDestroy() override;

 private:
  void CreateBars();
  // A help request of context help that no view answered: the help text of
  // the clicked window (a toolbar's: the clicked button's prompt).
  void OnHelpRequest(wxHelpEvent& event);
  void SetWindowHelpTexts();
  void ApplySavedPlacement();
  void UpdateMenus(bool force = false);
  void BindFrameCommands();
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnPrintAdvice();
  bool CanPrintContent() const;
  void OnIdleTitle(wxIdleEvent& event);
  void OnFrameActivated(wxActivateEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnStatusBarSize(wxSizeEvent& event);
  void BuildFormTree();
  void OnContextShown(CViewContext& context);
  void PlaceProgress();

  std::unique_ptr<CKelNavigator> m_navigator;
  std::unique_ptr<CFormTreeSource> m_treeSource;
  std::unique_ptr<CContextHelp> m_contextHelp;
  std::unique_ptr<CContentViewFactory> m_viewFactory;
  std::string m_shownTitle;
  ZoomChooser m_zoomChooser;
  int m_menuShown = 0;
  CKelMainView* m_mainView = nullptr;
  wxToolBar* m_navigationBar = nullptr;
  wxGauge* m_progress = nullptr;
  int m_progressLeft = 0;
  wxTimer m_idleTimer;
  CFrameSettings m_settings;
  std::string m_currentContext;
  ViewClass m_currentViewClass = ViewClass::None;
  bool m_debugMenu = false;
  bool m_activatedOnce = false;
  bool m_routing = false;
  bool m_contentsBuilt = false;
  bool m_fitTreeWidth = false;
  int m_createdClientWidth = 0;
};

class CMainFrame : public CKelMainFrame {
 public:
  using CKelMainFrame::CKelMainFrame;
};
