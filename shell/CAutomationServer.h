// The automation server of the running program on the session bus, over
// GIO's GDBus: the program owns the name org.quv.Planner (one process per
// user session serves every caller) and exports the application object
// (open a client file, list the open documents) and one object per open
// document with the document's dispatch methods, described in
// res/dbus/org.quv.Planner.xml.  Calls arrive on the program's main loop and
// go through the same dispatch interface as the window's scripts, so every
// change follows the document's change rule and the window shows it; a call
// is done whole before the reply goes out, so a caller that disappears
// mid-call leaves nothing half done.
//
// A second copy of the program started with client files hands them to the
// copy that owns the name and ends (HandOverToRunningCopy, before any window
// system is touched).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CKelShellDoc;
class CKelDocDispatch;

class IAutomationHost {
 public:
  virtual ~IAutomationHost() = default;
  // The open documents, in opening order.
  virtual std::vector<CKelShellDoc*> GetAutomationDocuments() = 0;
  // Opens a client file in a window, or finds it open; null when it cannot
  // be opened (the program has told the user why).
  virtual CKelShellDoc* OpenAutomationDocument(const std::string& path) = 0;
  // The dispatch interface the document's window uses (navigation and
  // reports attached); null when the document has no window.
  virtual CKelDocDispatch* GetWindowDispatch(CKelShellDoc& document) = 0;
};

class CAutomationServer {
 public:
  static constexpr const char* kBusName = "org.quv.Planner";
  static constexpr const char* kApplicationPath = "/org/quv/Planner";
  static constexpr const char* kDocumentsPath = "/org/quv/Planner/Documents";
  static constexpr const char* kApplicationInterface = "org.quv.Planner.Application";
  static constexpr const char* kDocumentInterface = "org.quv.Planner.Document";

  explicit CAutomationServer(IAutomationHost& host);
  ~CAutomationServer();
  CAutomationServer(const CAutomationServer&) = delete;
  CAutomationServer& operator=(const CAutomationServer&) = delete;

  enum class StartResult {
    Serving,       // the objects are exported and the name is ours
    NameTaken,     // another copy owns the name: nothing is exported
    NoSessionBus,  // no session bus to serve on
  };
  // Connects to the session bus (only one that is there: no bus is started
  // for it), exports the objects and takes the name.
  StartResult Start();

  // The object path of a document (numbered in opening order from 1; a
  // number is never given again).
  std::string DocumentPath(CKelShellDoc& document);

  struct State;

 private:
  std::unique_ptr<State> m_state;
};

namespace kel {
// Called by the program before the window system starts: when another copy
// owns the bus name, each client file is opened there (and shown) and the
// exit status comes back (0, or 1 when a file could not be opened there);
// nullopt when this copy is to start itself.
std::optional<int> HandOverToRunningCopy(const std::vector<std::string>& files);
}  // namespace kel
