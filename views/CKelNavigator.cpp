// Navigation and history.  Every step that changes the shown view runs with
// the busy counter raised; an entry removed while it is current (or while a
// navigation runs) hands the current place to its neighbour first, so the
// current index never dangles.
#include "views/CKelNavigator.h"

#include <algorithm>

#include "views/ViewClassTable.h"

namespace {
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
}

class CKelNavigator::CBusy {
 public:
  explicit CBusy(int& counter) : m_counter(counter) { ++m_counter; }
  ~CBusy() { --m_counter; }
  CBusy(const CBusy&) = delete;
  CBusy& operator=(const CBusy&) = delete;

 private:
  int& m_counter;
};

CKelNavigator::CKelNavigator(INavigatorHost& host, const IFormOrder* formOrder)
    : m_host(&host), m_formOrder(formOrder) {
  m_history.push_back(std::make_unique<CViewContext>());
}

void CKelNavigator::Start(const CViewContext& first) {
  m_history.clear();
  m_history.push_back(std::make_unique<CViewContext>());
  m_history.back()->Copy(first);
  m_current = 0;
  m_nextPreviousOutOfDate = true;
}

void CKelNavigator::CopyHistory(const CKelNavigator& other) {
  if (&other == this) return;
  std::vector<std::unique_ptr<CViewContext>> copy;
  copy.reserve(other.m_history.size());
  for (const auto& entry : other.m_history) {
    copy.push_back(std::make_unique<CViewContext>());
    copy.back()->Copy(*entry);
  }
  m_history = std::move(copy);
  m_current = other.m_current;
  m_nextPreviousOutOfDate = true;
}

// --- WM_NAVIGATE and the commands -------------------------------------------------

BOOL CKelNavigator::Navigate(std::string_view requested) {
  std::string path(requested);
  if (!viewpath::IsQualified(path) && (m_formOrder == nullptr || !m_formOrder->QualifyFormName(path))) {
    return FALSE;
  }
  if (GetCurrentViewContext().GetPath() == path) return TRUE;
  if (!MayStart()) return FALSE;

  CBusy busy(m_busy);
  SaveCurrentState();
  CViewContext context;
  context.SetPath(path);
  ResolveViewClass(context);
  AppendHistory(context, true);
  m_current = m_history.size() - 1;
  m_nextPreviousOutOfDate = true;
  ShowCurrentContext();
  return TRUE;
}

bool CKelNavigator::Back() { return CanGoBack() && StepTo(false); }
bool CKelNavigator::Forward() { return CanGoForward() && StepTo(true); }

bool CKelNavigator::StepTo(bool forward) {
  if (!MayStart()) return false;
  CBusy busy(m_busy);
  SaveCurrentState();
  // The pane may have changed the history while saving: step within bounds.
  if (forward && m_current + 1 < m_history.size()) ++m_current;
  if (!forward && m_current > 0) --m_current;
  ShowCurrentContext();
  return true;
}

bool CKelNavigator::CanNextForm() {
  if (m_nextPreviousOutOfDate) UpdateNextPrevious();
  return m_hasNext;
}

bool CKelNavigator::CanPreviousForm() {
  if (m_nextPreviousOutOfDate) UpdateNextPrevious();
  return m_hasPrevious;
}

bool CKelNavigator::NextForm() {
  if (!CanNextForm()) return false;
  return GoToFormContext(m_next);
}

bool CKelNavigator::PreviousForm() {
  if (!CanPreviousForm()) return false;
  return GoToFormContext(m_previous);
}

bool CKelNavigator::GoToFormContext(const CViewContext& target) {
  if (!MayStart()) return false;
  CBusy busy(m_busy);
  SaveCurrentState();
  CViewContext context;
  context.Copy(target);  // target is a member that showing may refresh
  AppendHistory(context, false);
  m_current = m_history.size() - 1;
  ShowCurrentContext();
  return true;
}

// --- history ----------------------------------------------------------------------

void CKelNavigator::ResolveViewClass(CViewContext& context) {
  ResolveViewClassByTable(context, [this](const std::string& name) { return m_host->IsItemizationName(name); });
}

CViewContext& CKelNavigator::AppendHistory(const CViewContext& context, bool dropForward) {
  if (dropForward) {
    while (m_history.size() > m_current + 1) m_history.pop_back();
  }
  auto entry = std::make_unique<CViewContext>();
  entry->Copy(context);
  m_history.push_back(std::move(entry));
  return *m_history.back();
}

void CKelNavigator::ShowCurrentContext() {
  // A removal of the current entry during the show asks for one more.
  do {
    m_showAgain = false;
    m_nextPreviousOutOfDate = true;
    m_host->ShowContext(GetCurrentViewContext());
  } while (m_showAgain);
}

void CKelNavigator::UpdateNextPrevious() {
  m_next.Clear();
  m_previous.Clear();
  if (m_formOrder != nullptr) {
    const ViewPath& current = GetCurrentViewContext().GetPath();
    m_next.SetPath(m_formOrder->NextFormPath(current));
    m_previous.SetPath(m_formOrder->PreviousFormPath(current));
  }
  if (!m_next.GetPath().empty()) ResolveViewClass(m_next);
  if (!m_previous.GetPath().empty()) ResolveViewClass(m_previous);
  m_hasNext = !m_next.GetPath().empty();
  m_hasPrevious = !m_previous.GetPath().empty();
  m_nextPreviousOutOfDate = false;
}

void CKelNavigator::RemoveContexts(std::string_view path) {
  for (;;) {
    const std::size_t found = FindPath(path);
    if (found == kNotFound) return;
    const CViewContext* doomed = m_history[found].get();
    if (found == m_current && !LeaveRemovedCurrent()) return;
    // Leaving showed another view, which may have changed the history.
    const std::size_t index = FindEntry(doomed);
    if (index == kNotFound) continue;
    if (index == m_current) return;
    m_history.erase(m_history.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_current > index) --m_current;
    m_nextPreviousOutOfDate = true;
  }
}

// The current entry is about to go: its neighbour (the one before, else the
// one after) becomes current.  Normally that is Back; when the pane refuses
// to be left or a navigation runs, the place moves all the same, since the
// entry's view shows something that no longer exists.  The only entry of
// the history stays.
bool CKelNavigator::LeaveRemovedCurrent() {
  if (m_history.size() < 2) return false;
  const std::size_t target = m_current > 0 ? m_current - 1 : m_current + 1;
  if (IsBusy()) {
    m_current = target;
    m_showAgain = true;
    return true;
  }
  CBusy busy(m_busy);
  if (m_host->CanLeaveView()) SaveCurrentState();
  m_current = std::min(target, m_history.size() - 1);
  ShowCurrentContext();
  return true;
}

std::size_t CKelNavigator::FindPath(std::string_view path) const {
  for (std::size_t i = 0; i < m_history.size(); ++i) {
    if (m_history[i]->GetPath() == path) return i;
  }
  return kNotFound;
}

std::size_t CKelNavigator::FindEntry(const CViewContext* entry) const {
  for (std::size_t i = 0; i < m_history.size(); ++i) {
    if (m_history[i].get() == entry) return i;
  }
  return kNotFound;
}
