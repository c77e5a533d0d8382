// The Cancel of a report run in the window: the run calls it as it goes on;
// after two seconds a progress dialog appears (as for web requests), and its
// Cancel ends the run.  The status bar shows the run's progress meanwhile.
#pragma once
#include <memory>

class wxProgressDialog;

class CReportRunProgress {
 public:
  static constexpr long long kShowAfterMs = 2000;
  static constexpr long long kPulseEveryMs = 100;

  CReportRunProgress();
  ~CReportRunProgress();
  CReportRunProgress(const CReportRunProgress&) = delete;
  CReportRunProgress& operator=(const CReportRunProgress&) = delete;

  // False once the user cancelled.
  bool KeepGoing();

 private:
  long long m_start = -1;  // the first call: the run's start
  long long m_lastPulse = 0;
  bool m_cancelled = false;
  std::unique_ptr<wxProgressDialog> m_dialog;
};
