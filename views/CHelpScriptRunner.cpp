// The help script run over the script host (see the header).
#include "views/CHelpScriptRunner.h"

#include "document/CKelDocDispatch.h"
#include "views/CScriptResponse.h"

bool CHelpScriptRunner::Run(std::string_view script) { return Execute(script, true); }

bool CHelpScriptRunner::Compile(std::string_view script) { return Execute(script, false); }

bool CHelpScriptRunner::Execute(std::string_view script, bool start) {
  CKelDocDispatch document(m_document, /*readOnly=*/true);
  if (m_navigate) document.SetNavigateTarget(m_navigate);
  CScriptResponse response;
  // Declared after the document and response objects, the host is destroyed before them, while its
  // named items still exist.
  CScriptHost host;
  host.AddNamedItem("Document", document);
  host.AddNamedItem("Response", response);
  if (m_onError) host.SetErrorHandler(m_onError);
  m_output.clear();
  const bool ok = start ? host.Run(script) : host.Compile(script);
  m_output = response.GetText();
  // Text and error are copied out because both sources end with this call; the copy also replaces
  // the error of an earlier run.
  m_error = host.GetLastError();
  return ok;
}
