// The request operations over the transport, the path rewrite of the
// aggregation service and the masked import trace.
#include "import/CWebServices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "import/FormEncoding.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"

namespace kel {

namespace {

constexpr std::string_view SONE_PREFIX = "/SoneWebService/";
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> PATH_REWRITES = {{
    {"/SoneWebService/LicenseService/LicenseService.jws", "/TSLEGACY/2011/11/LicenseService"},
    {"/SoneWebService/ClientInformation/ClientInformationService.jws", "/TSLEGACY/2011/11/ClientInformationService"},
}};
constexpr std::array<std::string_view, 3> SECRET_ELEMENTS = {"password", "licenseKey", "LICENSE_KEY"};
constexpr int MAX_PROXY_PROMPTS = 10;

bool IsNameChar(char c) {
  return c != '>' && c != '/' && c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

bool IsSecretElement(std::string_view name) {
  std::size_t colon = name.rfind(':');
  std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
  for (std::string_view secret : SECRET_ELEMENTS) {
    if (local == secret) return true;
  }
  return false;
}

void MaskElements(std::string& text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    std::size_t nameStart = at + 1;
    std::size_t nameEnd = nameStart;
    while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
    std::size_t tagEnd = text.find('>', nameEnd);
    if (tagEnd == std::string::npos) return;
    std::string_view name(text.data() + nameStart, nameEnd - nameStart);
    bool selfClosing = text[tagEnd - 1] == '/';
    at = tagEnd + 1;
    if (name.empty() || name[0] == '/' || name[0] == '?' || name[0] == '!' || selfClosing) continue;
    if (!IsSecretElement(name)) continue;
    std::size_t contentEnd = text.find('<', at);
    if (contentEnd == std::string::npos) contentEnd = text.size();
    for (std::size_t i = at; i < contentEnd; ++i) text[i] = '*';
    at = contentEnd;
  }
}

void MaskFormKey(std::string& text, std::string_view key) {
  std::size_t at = 0;
  while ((at = text.find(key, at)) != std::string::npos) {
    bool starts = at == 0 || text[at - 1] == '&' || text[at - 1] == '?';
    at += key.size();
    if (!starts) continue;
    std::size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    for (std::size_t i = at; i < end; ++i) text[i] = '*';
    at = end;
  }
}

std::string RewriteAggregationPath(std::string path) {
  for (auto [from, to] : PATH_REWRITES) {
    std::size_t at = 0;
    while ((at = path.find(from, at)) != std::string::npos) {
      path.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return path;
}

}  // namespace

bool IsSecureScheme(std::string_view scheme) {
  constexpr std::string_view HTTPS = "https:";
  if (scheme.size() != HTTPS.size()) return false;
  for (std::size_t i = 0; i < HTTPS.size(); ++i) {
    if ((scheme[i] | 0x20) != HTTPS[i]) return false;
  }
  return true;
}

std::string MaskTraceSecrets(std::string_view text) {
  std::string masked(text);
  MaskElements(masked);
  MaskFormKey(masked, "pwd=");
  return masked;
}

void MaskKnownSecrets(std::string& text, const std::vector<CSecureText>& secrets) {
  for (const CSecureText& secret : secrets) {
    if (secret.Empty()) continue;
    std::size_t at = 0;
    while ((at = text.find(secret.View(), at)) != std::string::npos) {
      for (std::size_t i = 0; i < secret.Size(); ++i) text[at + i] = '*';
      at += secret.Size();
    }
  }
}

void CImportTrace::Append(std::string_view label, std::string_view text) {
  if (!m_enabled) return;
  m_text.Append(label);
  std::string masked = MaskTraceSecrets(text);
  MaskKnownSecrets(masked, m_secrets);
  m_text.Append(masked);
  m_text.Append("\r\n");
}

void CImportTrace::AddSecret(std::string_view secret) {
  if (secret.empty()) return;
  m_secrets.emplace_back(secret);
  std::string_view text = m_text.View();
  for (std::size_t at = text.find(secret); at != std::string_view::npos; at = text.find(secret, at + secret.size())) {
    for (std::size_t i = 0; i < secret.size(); ++i) m_text.Data()[at + i] = '*';
  }
}

void CImportTrace::ClearSecrets() { m_secrets.clear(); }

void CImportTrace::Clear() {
  if (m_enabled) m_text.Wipe();
}

void CImportTrace::Show(IMessageService& messages, const std::function<void(const std::string& path)>& open) {
  if (!m_enabled) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quv-trace-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    messages.Error("The import trace could not be written to a temporary file.");
    m_text.Wipe();
    return;
  }
  std::string path = folder + "/import-trace.txt";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  std::string_view rest = m_text.View();
  while (written && !rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n <= 0) {
      written = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  if (written) {
    if (open) open(path);
    messages.Show("Close the file in the desktop's text editor and click OK.  This will delete the trace file.",
                  MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  } else {
    messages.Error("The import trace could not be written to a temporary file.");
  }
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
  m_text.Wipe();
}

CWebServices::CWebServices(IHttpTransport& transport, WebEndpoints endpoints, IProxyPrompt* proxyPrompt)
    : m_transport(transport), m_endpoints(std::move(endpoints)), m_proxyPrompt(proxyPrompt) {}

std::string CWebServices::FormHeaderText() const {
  return "Referer: " + m_endpoints.webSiteHost +
         "\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept: text/html\r\n\r\n";
}

HttpExchangeReply CWebServices::Send(bool secure, const std::string& host, const std::string& path,
                                     const CSecureText& body, const std::string& headers,
                                     bool withProxyCredentials) {
  HttpExchangeRequest request;
  request.secure = secure;
  request.host = host;
  request.path = path;
  request.body = &body;
  request.headers = headers;
  if (withProxyCredentials) {
    request.proxyUser = &m_proxyUser;
    request.proxyPassword = &m_proxyPassword;
  }
  HttpExchangeReply reply = m_transport.Exchange(request, m_progress);
  if (m_finished) m_finished();
  return reply;
}

CSecureText CWebServices::HttpRequest(std::string_view scheme, const std::string& host, const std::string& path,
                                      const CSecureText& body) {
  bool secure = IsSecureScheme(scheme);
  std::string headers = FormHeaderText();
  for (int prompt = 0; prompt <= MAX_PROXY_PROMPTS; ++prompt) {
    HttpExchangeReply reply = Send(secure, host, path, body, headers, m_haveProxyCredentials);
    if (reply.outcome != HttpOutcome::Completed || reply.status == 401) return {};
    if (reply.status != 407) return std::move(reply.body);
    // The proxy wants credentials: ask, keep them for this process, resend.
    CSecureText user, password;
    if (m_proxyPrompt == nullptr || !m_proxyPrompt->AskProxyCredentials(user, password)) return {};
    m_proxyUser = std::move(user);
    m_proxyPassword = std::move(password);
    m_haveProxyCredentials = true;
  }
  return {};
}

void CWebServices::HttpPost(std::string_view scheme, const std::string& host, const std::string& path,
                            const CSecureText& body, CSecureText& response, const std::string* extraHeaders) {
  m_trace.Append("Host: ", host);
  m_trace.Append("Path: ", path);
  std::string sendPath = path;
  if (path.starts_with(SONE_PREFIX) && host != m_endpoints.aggregationFormerHost &&
      host != m_endpoints.aggregationTestHost) {
    sendPath = RewriteAggregationPath(path);
    m_trace.Append("New Path: ", sendPath);
  }
  m_trace.Append("Post: ", body.View());

  response.Wipe();
  m_lastFailure.clear();
  HttpExchangeReply reply =
      Send(IsSecureScheme(scheme), host, sendPath, body, extraHeaders != nullptr ? *extraHeaders : std::string(),
           m_haveProxyCredentials);
  m_lastFailure = DescribeOutcome(reply);
  if (reply.outcome != HttpOutcome::Completed) {
    m_trace.Append("HttpSendRequest: ", reply.error + FormatC(": %ld (0x%lx)", reply.errorCode,
                                                              static_cast<unsigned long>(reply.errorCode)));
  } else if (reply.status != 401 && reply.status != 407) {
    response = std::move(reply.body);
  }
  m_trace.Append("Response: ", response.View());
  m_trace.Append("", "\r\n");
  m_trace.Append("", "\r\n");
}

CSecureText CWebServices::SendSignedRequest(std::string_view page, const CSecureText& body) {
  return HttpRequest("https:", m_endpoints.webServicesHost, SignedRequestPath(page, body), body);
}

}  // namespace kel
