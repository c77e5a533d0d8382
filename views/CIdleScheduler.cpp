// The idle passes: 0 the framework's, 1 deferred validation, then slices or
// the autosave check.
#include "views/CIdleScheduler.h"

#include <algorithm>
#include <ctime>

#include "platform/MulDiv.h"
#include "views/IProgressDisplay.h"

namespace {
// Marks the scheduler busy for a scope, so idle passes of a modal dialog
// opened meanwhile do nothing.
class CBusyScope {
 public:
  explicit CBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  // Clearing the flag in the destructor also frees the scheduler when the work leaves by an
  // exception.
  ~CBusyScope() { m_busy = false; }
  CBusyScope(const CBusyScope&) = delete;
  CBusyScope& operator=(const CBusyScope&) = delete;

 private:
  bool& m_busy;
};
}  // namespace

std::int64_t CIdleScheduler::SystemSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

CIdleScheduler::CIdleScheduler(IIdleHost& host, Clock clock) : m_host(host), m_clock(std::move(clock)) {}

void CIdleScheduler::AddIdleDocument(IIdleDocument* document) {
  if (!document || std::find(m_idleList.begin(), m_idleList.end(), document) != m_idleList.end()) return;
  // New work goes to the head, so the latest document added gets the next slice.
  m_idleList.push_front(document);
}

void CIdleScheduler::MoveDocumentToIdleHead(IIdleDocument* document) {
  auto found = std::find(m_idleList.begin(), m_idleList.end(), document);
  if (found == m_idleList.end()) return;
  m_idleList.erase(found);
  m_idleList.push_front(document);
}

void CIdleScheduler::RemoveIdleDocument(IIdleDocument* document) {
  auto found = std::find(m_idleList.begin(), m_idleList.end(), document);
  if (found != m_idleList.end()) m_idleList.erase(found);
}

// The result drives the sequence: passes 0 and 1 return true so that pass 2 is reached, and false
// after the autosave check ends the round.
bool CIdleScheduler::OnIdle(int pass) {
  if (m_busy) return false;
  if (pass <= 0) return true;
  if (pass == 1) {
    if (m_deferredValidation) {
      // Cleared before the broadcast, so a request made during it is kept for a later round.
      m_deferredValidation = false;
      CBusyScope busy(m_busy);
      m_host.BroadcastValidateCell();
    }
    return true;
  }
  if (!m_idleList.empty()) {
    CBusyScope busy(m_busy);
    // The document may remove itself from the list during this call; the list is not touched
    // afterwards.
    m_idleList.front()->DoIdleWork();
    return true;
  }
  CheckAutosave();
  return false;
}

void CIdleScheduler::CheckAutosave() {
  std::int64_t now = m_clock();
  if (m_autosaveInterval > 0) {
    // With an interval of 10, a difference of 600 seconds still waits and 601 saves.
    if (now - m_lastAutosaveCheck <= static_cast<std::int64_t>(m_autosaveInterval) * 60) return;
    Autosave();
    // The clock is read again so that the time spent saving does not count towards the next
    // interval.
    now = m_clock();
  }
  // With autosave off the time still moves on, so an interval set later counts from the latest
  // check.
  m_lastAutosaveCheck = now;
}

void CIdleScheduler::Autosave() {
  IProgressDisplay* progress = m_host.GetMainProgress();
  if (!progress) return;
  CBusyScope busy(m_busy);
  std::vector<IIdleDocument*> documents = m_host.GetOpenDocuments();
  // The extra step keeps the last document below 100: three documents show 25, 50 and 75, and 100
  // comes only after the last save.
  int denominator = static_cast<int>(documents.size()) + 1;
  progress->ShowProgress("Auto saving");
  int k = 0;
  for (IIdleDocument* document : documents) {
    progress->StepProgress(MulDiv(++k, 100, denominator));
    document->SaveIfModified();
  }
  progress->StepProgress(100);
  progress->ShowProgress(nullptr);
}
