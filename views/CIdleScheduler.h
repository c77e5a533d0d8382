// The work done while the program waits for input, on the UI thread: the
// deferred cell validation, one calculation slice at a time of the documents
// in the idle-work list (head first), and the periodic autosave when no
// document has calculation work.  The list never holds a document twice and
// never outlives one: a document leaves it before it is destroyed.  Idle
// passes that arrive while a slice or an autosave runs (a modal dialog has
// its own idle events) do nothing, so neither re-enters itself.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class IProgressDisplay;

// A document as the idle work sees it.
class IIdleDocument {
 public:
  virtual ~IIdleDocument() = default;
  // One bounded slice of calculation; takes the document off the list (through
  // CIdleScheduler::RemoveIdleDocument) when nothing is left.
  virtual void DoIdleWork() = 0;
  // The autosave step: saves the document when it is modified.
  virtual void SaveIfModified() = 0;
};

// What the idle work needs of the application.
class IIdleHost {
 public:
  virtual ~IIdleHost() = default;
  // HINT_VALIDATE_CELL to every view of every open document.
  virtual void BroadcastValidateCell() = 0;
  // Every open document, in template order and each template's document order.
  virtual std::vector<IIdleDocument*> GetOpenDocuments() = 0;
  // The progress display of the main window; null when there is none.
  virtual IProgressDisplay* GetMainProgress() = 0;
};

class CIdleScheduler {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since 1970
  static std::int64_t SystemSeconds();

  explicit CIdleScheduler(IIdleHost& host, Clock clock = SystemSeconds);

  // At the head unless listed already (then it keeps its place).
  void AddIdleDocument(IIdleDocument* document);
  // To the head when listed; else nothing.
  void MoveDocumentToIdleHead(IIdleDocument* document);
  void RemoveIdleDocument(IIdleDocument* document);
  bool HasIdleWork() const { return !m_idleList.empty(); }
  const std::deque<IIdleDocument*>& GetIdleList() const { return m_idleList; }

  // Set by the views when an edit must be validated again once the current
  // message is done.
  void SetDeferredValidation() { m_deferredValidation = true; }
  bool IsDeferredValidationSet() const { return m_deferredValidation; }

  // Minutes; 0 or less switches autosave off.
  void SetAutosaveInterval(int minutes) { m_autosaveInterval = minutes; }
  std::int64_t GetLastAutosaveCheck() const { return m_lastAutosaveCheck; }

  // One idle pass (counted from 0 after input); true asks for another pass.
  bool OnIdle(int pass);
  // Saves every modified document with progress in the main window's status
  // bar; nothing without a main window.
  void Autosave();

 private:
  void CheckAutosave();

  IIdleHost& m_host;
  Clock m_clock;
  std::deque<IIdleDocument*> m_idleList;
  bool m_deferredValidation = false;
  int m_autosaveInterval = 0;
  std::int64_t m_lastAutosaveCheck = 0;
  bool m_busy = false;
};
