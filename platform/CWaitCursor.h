// The wait cursor as headless code shows it.  IWaitCursor is what puts it on
// the screen (the program's busy cursor; nothing in tools and tests); the
// document host is one.  CWaitCursor holds it for one scope, so an exception
// between the two ends cannot leave the cursor showing.
#pragma once

class IWaitCursor {
 public:
  virtual ~IWaitCursor() = default;
  virtual void BeginWaitCursor() {}
  virtual void EndWaitCursor() {}
};

class CWaitCursor {
 public:
  // Without a cursor (null) nothing is shown.
  explicit CWaitCursor(IWaitCursor* cursor) : m_cursor(cursor) {
    if (m_cursor != nullptr) m_cursor->BeginWaitCursor();
  }
  explicit CWaitCursor(IWaitCursor& cursor) : CWaitCursor(&cursor) {}
  ~CWaitCursor() {
    if (m_cursor != nullptr) m_cursor->EndWaitCursor();
  }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

 private:
  IWaitCursor* m_cursor;
};
