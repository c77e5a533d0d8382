// Runs a help topic's script: a fresh script host with the document as the
// read-only item "Document" and an output buffer as "Response".  The buffer
// is emptied just before the script starts; what the script wrote before an
// error stays, so the help view shows it.  Compile only parses (the check of
// every topic).  Reading stays read-only, but Document.ShowForm navigates
// through the target given (after the run, as the host holds it back).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "views/CScriptHost.h"

class CKelDoc32;

class CHelpScriptRunner {
 public:
  explicit CHelpScriptRunner(CKelDoc32& document) : m_document(document) {}

  // Errors go here as they happen (the shell shows them in a message box).
  void SetErrorHandler(std::function<void(const ScriptError&)> handler) { m_onError = std::move(handler); }
  // Where ShowForm's paths go; without one ShowForm answers false.
  void SetNavigateTarget(std::function<bool(const std::string& path)> target) { m_navigate = std::move(target); }

  bool Run(std::string_view script);
  bool Compile(std::string_view script);
  const std::string& GetOutput() const { return m_output; }
  const std::optional<ScriptError>& GetLastError() const { return m_error; }

 private:
  bool Execute(std::string_view script, bool start);

  CKelDoc32& m_document;
  std::function<void(const ScriptError&)> m_onError;
  std::function<bool(const std::string& path)> m_navigate;
  std::string m_output;
  std::optional<ScriptError> m_error;
};
