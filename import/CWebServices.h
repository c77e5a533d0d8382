// The program's two blocking web request operations and the import trace.
// HttpRequest serves the maker's form services (quotes, support upload) and
// answers a proxy's 407 by asking for credentials and sending again;
// HttpPost serves the aggregation import: the caller's headers, the request
// path rewritten for current service hosts, and every step traced with its
// secrets masked.  Both give an empty response for every failure.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/IWebPost.h"
#include "import/IHttpTransport.h"
#include "import/WebEndpoints.h"
#include "platform/CSecureText.h"

class IMessageService;

namespace kel {

// Asks the user for a proxy's user name and password; false when refused.
class IProxyPrompt {
 public:
  virtual ~IProxyPrompt() = default;
  virtual bool AskProxyCredentials(CSecureText& user, CSecureText& password) = 0;
};

// The trace of one import.  While it is off every operation does nothing.
class CImportTrace {
 public:
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  // Appends label, the text with its secrets masked, and CR LF.
  void Append(std::string_view label, std::string_view text);
  void Clear();
  std::string_view Text() const { return m_text.View(); }
  // Texts masked wherever they appear in what is traced (a fault page may
  // echo the password or the access key outside its element).
  // Also masks it in what is traced already (a reply traced before its
  // secret was known).
  void AddSecret(std::string_view secret);
  void ClearSecrets();
  // Writes the trace into a private file (0600, in a private folder), opens
  // it with open (the desktop's default application for it, started with the
  // path as an argument, never through a shell), waits for the user's OK, then
  // deletes the file and empties the trace.
  void Show(IMessageService& messages, const std::function<void(const std::string& path)>& open);

 private:
  bool m_enabled = false;
  CSecureText m_text;
  std::vector<CSecureText> m_secrets;
};

// Replaces every occurrence of each secret in text by asterisks.
void MaskKnownSecrets(std::string& text, const std::vector<CSecureText>& secrets);

// The text with the content of every element named password, licenseKey or
// LICENSE_KEY (any prefix) and the value of the form key "pwd" replaced by as
// many asterisks as they have characters.
std::string MaskTraceSecrets(std::string_view text);

class CWebServices : public IWebPost {
 public:
  CWebServices(IHttpTransport& transport, WebEndpoints endpoints, IProxyPrompt* proxyPrompt = nullptr);

  const WebEndpoints& Endpoints() const { return m_endpoints; }
  void SetEndpoints(WebEndpoints endpoints) { m_endpoints = std::move(endpoints); }
  CImportTrace& Trace() { return m_trace; }
  // Progress of long transfers (returning false cancels), and what to do
  // when each transfer has ended.
  void SetProgress(TransferProgressFn progress, std::function<void()> finished = {}) {
    m_progress = std::move(progress);
    m_finished = std::move(finished);
  }

  // "Referer: <WebSiteHost>", the form content type and "Accept: text/html",
  // each ended by CR LF, then an empty line.
  std::string FormHeaderText() const;

  // GET for an empty body, else POST, always with the form header text.
  CSecureText HttpRequest(std::string_view scheme, const std::string& host, const std::string& path,
                          const CSecureText& body);
  // The aggregation import's request: response emptied, then filled.
  void HttpPost(std::string_view scheme, const std::string& host, const std::string& path, const CSecureText& body,
                CSecureText& response, const std::string* extraHeaders = nullptr) override;

  // Why the last HttpPost gave an empty response ("The server did not
  // answer in time."), empty when it completed.
  const std::string& LastFailure() const { return m_lastFailure; }

  // A signed form request of the maker's services (POST over HTTPS to
  // WebServicesHost), sent through HttpRequest.
  CSecureText SendSignedRequest(std::string_view page, const CSecureText& body);

 private:
  HttpExchangeReply Send(bool secure, const std::string& host, const std::string& path, const CSecureText& body,
                         const std::string& headers, bool withProxyCredentials);

  IHttpTransport& m_transport;
  WebEndpoints m_endpoints;
  IProxyPrompt* m_proxyPrompt;
  TransferProgressFn m_progress;
  std::function<void()> m_finished;
  CImportTrace m_trace;
  std::string m_lastFailure;
  // The proxy credentials the user gave, for this process only.
  bool m_haveProxyCredentials = false;
  CSecureText m_proxyUser;
  CSecureText m_proxyPassword;
};

// True for "https:" in any letter case.
bool IsSecureScheme(std::string_view scheme);

}  // namespace kel
