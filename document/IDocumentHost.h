// What the client document needs of the application: the registered
// data-set modules, the idle-work list, the active view, the base module,
// the wait cursor, the program folder, today's date, the millisecond
// clock, the password dialogs and the web request.  Every operation has a
// harmless default, so a bare IDocumentHost serves a document that lives
// outside the program (tools, tests).
#pragma once
#include <string>
#include <vector>

#include "platform/CWaitCursor.h"
#include "platform/KelTypes.h"

class CKelDoc32;
class CPeModule;
class IDocumentView;
class IPasswordPrompt;
class IWebPost;

// One data-set module as the application registered it.
struct DataSetModule {
  const CPeModule* module = nullptr;  // owned by the application
  std::string setName;                // names the set in the client file
};

// BeginWaitCursor / EndWaitCursor come from IWaitCursor: hold them with a
// CWaitCursor.
class IDocumentHost : public IWaitCursor {
 public:
  virtual ~IDocumentHost() = default;

  // The data-set modules in registration order (data set k is element k-1).
  virtual const std::vector<DataSetModule>& GetDataSetModules() const;
  // The base module ("PRESET"/"DATA", "FORMS"/"MENU"); null when none.
  virtual const CPeModule* GetBaseModule() const { return nullptr; }

  // The idle-work list: a listed document gets idle slices.
  virtual void AddIdleDocument(CKelDoc32&) {}
  virtual void RemoveIdleDocument(CKelDoc32&) {}
  // The application's active view (of any document), or null.
  virtual IDocumentView* GetActiveView() const { return nullptr; }

  // The main frame's status-bar progress display: a text shows it with a bar
  // from 0 to 100 (nothing happens while one is shown), null removes it;
  // StepProgress moves the bar towards target percent.
  virtual void ShowProgress(const char* /*text*/) {}
  virtual void StepProgress(int /*target*/) {}
  // The folder of the program and its data files (empty: the current one).
  virtual std::string GetProgramFolder() const { return {}; }

  // Milliseconds of a monotonic clock (wraps around like the system timer).
  virtual DWORD GetMilliseconds() const;
  // Today's date from the local clock as a day number.
  virtual int GetToday() const;
  // The password dialogs; none refuses every protected file.
  virtual IPasswordPrompt* GetPasswordPrompt() const { return nullptr; }
  // The application's web request of the aggregation import; none: every
  // request fails.
  virtual IWebPost* GetWebPost() const { return nullptr; }
};
