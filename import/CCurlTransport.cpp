// libcurl behind IHttpTransport.  Every request gets its own easy handle, so
// nothing is kept between requests.  A body that stops short of its length,
// grows past the cap, stalls or is cancelled is a failure, never a reply.
#include "import/CCurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace kel {

namespace {

void EnsureCurlInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpExchangeReply* reply;
  std::size_t maxBytes;
  const TransferProgressFn* progress;
  bool tooLarge = false;
};

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  if (transfer->reply->body.Size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->reply->body.Append(std::string_view(data, bytes));
  return bytes;
}

int OnProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (transfer->progress == nullptr || !*transfer->progress) return 0;
  bool goOn = (*transfer->progress)(static_cast<std::size_t>(received), static_cast<std::size_t>(expected));
  return goOn ? 0 : 1;
}

struct EasyHandle {
  CURL* handle = curl_easy_init();
  ~EasyHandle() {
    if (handle != nullptr) curl_easy_cleanup(handle);
  }
};

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

bool HasHeader(std::string_view headers, std::string_view name) {
  std::size_t at = 0;
  while (at < headers.size()) {
    std::size_t end = headers.find("\r\n", at);
    if (end == std::string_view::npos) end = headers.size();
    std::string_view line = headers.substr(at, end - at);
    if (line.size() > name.size() && line[name.size()] == ':') {
      bool same = true;
      for (std::size_t i = 0; i < name.size() && same; ++i) {
        same = (line[i] | 0x20) == (name[i] | 0x20);
      }
      if (same) return true;
    }
    at = end + 2;
  }
  return false;
}

void AddHeaderLines(HeaderList& list, std::string_view headers) {
  std::size_t at = 0;
  while (at < headers.size()) {
    std::size_t end = headers.find("\r\n", at);
    if (end == std::string_view::npos) end = headers.size();
    std::string_view line = headers.substr(at, end - at);
    if (!line.empty()) list.Add(std::string(line));
    at = end + 2;
  }
}

HttpOutcome OutcomeOf(CURLcode code, const Transfer& transfer) {
  switch (code) {
    case CURLE_OK: return HttpOutcome::Completed;
    case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return HttpOutcome::Cancelled;
    case CURLE_PARTIAL_FILE: return HttpOutcome::Truncated;
    case CURLE_PEER_FAILED_VERIFICATION: return HttpOutcome::CertificateRefused;
    case CURLE_WRITE_ERROR: return transfer.tooLarge ? HttpOutcome::TooLarge : HttpOutcome::Failed;
    default: return HttpOutcome::Failed;
  }
}

}  // namespace

bool IsAcceptableHost(const std::string& host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool IsAcceptablePath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (char c : path) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '#' || c == '\\') return false;
  }
  return true;
}

CCurlTransport::CCurlTransport(CurlTransportOptions options) : m_options(std::move(options)) {
  EnsureCurlInitialised();
}

HttpExchangeReply CCurlTransport::Exchange(const HttpExchangeRequest& request, const TransferProgressFn& progress) {
  HttpExchangeReply reply;
  if (!IsAcceptableHost(request.host) || !IsAcceptablePath(request.path)) {
    reply.outcome = HttpOutcome::Refused;
    reply.error = "the request's host or path is not acceptable";
    return reply;
  }
  EasyHandle easy;
  if (easy.handle == nullptr) {
    reply.error = "the transfer could not be set up";
    return reply;
  }
  CURL* h = easy.handle;
  long port = request.secure ? m_options.httpsPort : m_options.httpPort;
  std::string url = std::string(request.secure ? "https://" : "http://") + request.host + ":" +
                    std::to_string(port) + request.path;

  Transfer transfer{&reply, m_options.maxReplyBytes, &progress};
  char errorText[CURL_ERROR_SIZE] = {};
  HeaderList headers;
  AddHeaderLines(headers, request.headers);
  // Always from the server, never from or into a cache on the way.
  headers.Add("Cache-Control: no-cache");
  headers.Add("Pragma: no-cache");
  headers.Add("Expect:");
  bool post = request.body != nullptr && !request.body->Empty();
  // libcurl adds a form content type to every POST; the caller's header
  // text alone decides (SOAP calls carry none).
  if (post && !HasHeader(request.headers, "Content-Type")) headers.Add("Content-Type:");

  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "HttpPost");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_options.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, m_options.caFile.c_str());
  if (!m_options.proxy.empty()) curl_easy_setopt(h, CURLOPT_PROXY, m_options.proxy.c_str());
  if (request.proxyUser != nullptr && request.proxyPassword != nullptr) {
    // libcurl copies option texts; our zero-terminated copies are wiped.
    CSecureText user(request.proxyUser->View());
    CSecureText password(request.proxyPassword->View());
    user.Append(std::string_view("", 1));
    password.Append(std::string_view("", 1));
    curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, user.Data());
    curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, password.Data());
  }
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, m_options.stallTimeoutMs / 1000));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  if (post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->Data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->Size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  long connectStatus = 0;
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
  reply.outcome = OutcomeOf(code, transfer);
  reply.status = status;
  if (reply.outcome != HttpOutcome::Completed && connectStatus == 407) {
    // The proxy refused the tunnel: that is its answer, not a broken line.
    reply.outcome = HttpOutcome::Completed;
    reply.status = 407;
  }
  if (reply.outcome != HttpOutcome::Completed) {
    reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    reply.errorCode = static_cast<long>(code);
    reply.body.Wipe();
  }
  return reply;
}

}  // namespace kel
