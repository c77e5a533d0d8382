// A frame's navigation: the back/forward history of view contexts with their
// saved view states, WM_NAVIGATE, Back, Forward, Next and Previous form.  The
// history is never empty and the current entry always lies in it; a busy
// counter refuses navigation while one is running (the content view's
// destruction, creation and initial update run inside it and may ask again).
// Windows are reached only through INavigatorHost and IFormOrder.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"
#include "views/CViewContext.h"

// Window messages of navigation (sent, never posted).
constexpr unsigned WM_CELL_VALIDATE = 0x8005;    // WM_APP+5: non-zero reply = pane refuses to be left
constexpr unsigned WM_NAVIGATE = 0x8009;         // WM_APP+9: wParam the path text
constexpr unsigned WM_SAVE_VIEW_STATE = 0x800C;  // WM_APP+12: wParam the state file

// The navigation commands' ids are in res/QuvCommandIds.h.

// What the navigator needs of its frame and content pane.
class INavigatorHost {
 public:
  virtual ~INavigatorHost() = default;
  // WM_CELL_VALIDATE: true when there is no content pane or it may be left.
  virtual bool CanLeaveView() = 0;
  // WM_SAVE_VIEW_STATE: the content pane writes its state into the file,
  // which stands at its start and is not truncated.
  virtual void SaveViewState(CMemFile& file) = 0;
  // Shows the current context: replaces the content pane by a new view of
  // its class (which reads the context and its state in its initial
  // update), selects the form-tree item of its path, picks the menus and
  // refreshes the title.
  virtual void ShowContext(CViewContext& context) = 0;
  // Quietly: whether the document has an itemization of that name.
  virtual bool IsItemizationName(const std::string& /*name*/) { return false; }
};

// The form tree's order of forms and itemizations.
class IFormOrder {
 public:
  virtual ~IFormOrder() = default;
  // A bare form name becomes group + "\" + name of the first tree form with
  // that name; false (text unchanged) when there is none.
  virtual bool QualifyFormName(std::string& path) const = 0;
  // The path after (before) the current one in tree order; empty when the
  // current path is not in the tree or has no successor (predecessor).
  virtual ViewPath NextFormPath(std::string_view currentPath) const = 0;
  virtual ViewPath PreviousFormPath(std::string_view currentPath) const = 0;
};

class CKelNavigator {
 public:
  explicit CKelNavigator(INavigatorHost& host, const IFormOrder* formOrder = nullptr);
  virtual ~CKelNavigator() = default;
  CKelNavigator(const CKelNavigator&) = delete;
  CKelNavigator& operator=(const CKelNavigator&) = delete;

  void SetFormOrder(const IFormOrder* formOrder) { m_formOrder = formOrder; }
  // The frame's main view may come after the navigator.
  void SetHost(INavigatorHost& host) { m_host = &host; }

  // A new frame: the history becomes one copy of the first view context.
  void Start(const CViewContext& first);
  // Window > New window: a copy of the other frame's whole history with its
  // saved states; the copy of its current entry is current.
  void CopyHistory(const CKelNavigator& other);

  // WM_NAVIGATE: TRUE when the frame shows (or already showed) the path.
  BOOL Navigate(std::string_view path);
  // The commands; each does nothing (false) when disabled, busy or refused.
  bool Back();
  bool Forward();
  bool NextForm();
  bool PreviousForm();
  // Their update handlers.
  bool CanGoBack() const { return !m_history.empty() && m_current > 0; }
  bool CanGoForward() const { return m_current + 1 < m_history.size(); }
  bool CanNextForm();
  bool CanPreviousForm();

  // Removes every history entry with the path; leaves the current one first.
  void RemoveContexts(std::string_view path);

  // Sets the context's view class and report name from its path.
  virtual void ResolveViewClass(CViewContext& context);
  // Appends a copy of the context, after deleting the entries beyond the
  // current one when dropForward is set; returns the new entry.
  CViewContext& AppendHistory(const CViewContext& context, bool dropForward);
  void ShowCurrentContext();
  void UpdateNextPrevious();
  bool CanLeaveView() { return m_host->CanLeaveView(); }
  void SaveViewState(CMemFile& file) { m_host->SaveViewState(file); }

  bool IsBusy() const { return m_busy != 0; }
  CViewContext& GetCurrentViewContext() { return *m_history[m_current]; }
  const CViewContext& GetCurrentViewContext() const { return *m_history[m_current]; }
  std::size_t GetHistoryCount() const { return m_history.size(); }
  const CViewContext& GetHistoryEntry(std::size_t index) const { return *m_history.at(index); }
  std::size_t GetCurrentIndex() const { return m_current; }
  const CViewContext& GetNextFormContext() const { return m_next; }
  const CViewContext& GetPreviousFormContext() const { return m_previous; }

 private:
  class CBusy;
  bool MayStart() { return !IsBusy() && m_host->CanLeaveView(); }
  void SaveCurrentState() { m_host->SaveViewState(GetCurrentViewContext().GetStateFile()); }
  bool StepTo(bool forward);
  bool GoToFormContext(const CViewContext& target);
  bool LeaveRemovedCurrent();
  std::size_t FindPath(std::string_view path) const;
  std::size_t FindEntry(const CViewContext* entry) const;

  INavigatorHost* m_host;
  const IFormOrder* m_formOrder;
  std::vector<std::unique_ptr<CViewContext>> m_history;
  std::size_t m_current = 0;
  int m_busy = 0;
  bool m_showAgain = false;
  CViewContext m_next;
  CViewContext m_previous;
  bool m_hasNext = false;
  bool m_hasPrevious = false;
  bool m_nextPreviousOutOfDate = true;
};
