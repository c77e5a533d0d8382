// The status-bar progress display of long operations (autosave, reports,
// the Monte Carlo analysis): a text with a bar from 0 to 100 that steps by 10.
#pragma once

class IProgressDisplay {
 public:
  static constexpr int PROGRESS_STEP = 10;

  virtual ~IProgressDisplay() = default;
  // With a text: shows it with a bar at 0, unless a bar is shown already
  // (the first text then stays).  With null: removes the bar.
  virtual void ShowProgress(const char* text) = 0;
  // Steps the bar by 10 while it is below target and below 100.
  virtual void StepProgress(int target) = 0;

  // Where a bar at position stands after stepping towards target.
  static int SteppedPosition(int position, int target) {
    while (position < target && position < 100) position = position + PROGRESS_STEP > 100 ? 100 : position + PROGRESS_STEP;
    return position;
  }
};
