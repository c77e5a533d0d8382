// The report run's progress dialog, shown late and pulsed now and then: the
// run asks many times a second, and each pulse handles the dialog's events.
#include "shell/CReportRunProgress.h"

#include <wx/progdlg.h>
#include <wx/time.h>

namespace {
long long Now() { return wxGetLocalTimeMillis().GetValue(); }
}  // namespace

CReportRunProgress::CReportRunProgress() = default;
CReportRunProgress::~CReportRunProgress() = default;

bool CReportRunProgress::KeepGoing() {
  if (m_cancelled) return false;
  const long long now = Now();
  if (m_start < 0) m_start = now;
  if (now - m_start < kShowAfterMs || now - m_lastPulse < kPulseEveryMs) return true;
  m_lastPulse = now;
  if (!m_dialog)
    m_dialog = std::make_unique<wxProgressDialog>("Report", "Generating the report...", 100, nullptr,
                                                  wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
  if (!m_dialog->Pulse()) m_cancelled = true;
  return !m_cancelled;
}
