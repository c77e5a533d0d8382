// libcurl behind IHttpTransport.  Every request gets its own easy handle, so
// nothing is kept between requests.  A body that stops short of its length,
// grows past the cap, stalls or is cancelled is a failure, never a reply.
#include "import/CCurlTransport.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

namespace kel {

namespace {

// libcurl is opened at the first transfer, not when the program starts: it
// and the libraries it brings (TLS, Kerberos, LDAP, SSH, ...) take several
// milliseconds to map and relocate, which every start would otherwise pay
// for a service few sessions use.  Filled once, never changed: a
// process-wide table of entry points.
struct CurlLibrary {
  bool loaded = false;
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_perform) easyPerform = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  decltype(&::curl_slist_append) slistAppend = nullptr;
  decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

const CurlLibrary& Curl() {
  static const CurlLibrary library = [] {
    CurlLibrary lib;
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return lib;
    auto bind = [handle](auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(::dlsym(handle, name));
      return entry != nullptr;
    };
    lib.loaded = bind(lib.globalInit, "curl_global_init") && bind(lib.easyInit, "curl_easy_init") &&
                 bind(lib.easyCleanup, "curl_easy_cleanup") && bind(lib.easySetopt, "curl_easy_setopt") &&
                 bind(lib.easyPerform, "curl_easy_perform") && bind(lib.easyGetinfo, "curl_easy_getinfo") &&
                 bind(lib.easyStrerror, "curl_easy_strerror") && bind(lib.slistAppend, "curl_slist_append") &&
                 bind(lib.slistFreeAll, "curl_slist_free_all") && lib.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return lib;
  }();
  return library;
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
  CURL* handle = Curl().easyInit();
  ~EasyHandle() {
    if (handle != nullptr) Curl().easyCleanup(handle);
  }
};

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { Curl().slistFreeAll(list); }
  void Add(const std::string& line) { list = Curl().slistAppend(list, line.c_str()); }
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

// Sets the options of one transfer in order.  The first one libcurl refuses
// stops the request before anything is sent: a request without its
// certificate authority, proxy, limits or callbacks must not go out.
class OptionSetter {
 public:
  explicit OptionSetter(CURL* handle) : m_handle(handle) {}
  template <class Value>
  void Set(CURLoption option, const char* name, Value value) {
    if (m_refused != CURLE_OK) return;
    CURLcode code = Curl().easySetopt(m_handle, option, value);
    if (code == CURLE_OK) return;
    m_refused = code;
    m_name = name;
  }
  bool AllSet() const { return m_refused == CURLE_OK; }
  CURLcode Refused() const { return m_refused; }
  std::string Error() const {
    return std::string("the transfer could not be set up: libcurl refused ") + m_name + " (" +
           Curl().easyStrerror(m_refused) + ")";
  }

 private:
  CURL* m_handle;
  CURLcode m_refused = CURLE_OK;
  const char* m_name = "";
};
// The option's own name goes into the error.
#define KEL_SETOPT(setter, option, value) (setter).Set(option, #option, value)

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

CCurlTransport::CCurlTransport(CurlTransportOptions options) : m_options(std::move(options)) {}

HttpExchangeReply CCurlTransport::Exchange(const HttpExchangeRequest& request, const TransferProgressFn& progress) {
  HttpExchangeReply reply;
  if (!IsAcceptableHost(request.host) || !IsAcceptablePath(request.path)) {
    reply.outcome = HttpOutcome::Refused;
    reply.error = "the request's host or path is not acceptable";
    return reply;
  }
  if (!Curl().loaded) {
    reply.error = "libcurl could not be loaded";
    return reply;
  }
  EasyHandle easy;
  if (easy.handle == nullptr) {
    reply.error = "the transfer could not be set up";
    return reply;
  }
  CURL* h = easy.handle;
  OptionSetter setter(h);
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

  KEL_SETOPT(setter, CURLOPT_URL, url.c_str());
  KEL_SETOPT(setter, CURLOPT_PROTOCOLS_STR, "http,https");
  KEL_SETOPT(setter, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  KEL_SETOPT(setter, CURLOPT_USERAGENT, "HttpPost");
  KEL_SETOPT(setter, CURLOPT_HTTPHEADER, headers.list);
  KEL_SETOPT(setter, CURLOPT_FOLLOWLOCATION, 0L);
  KEL_SETOPT(setter, CURLOPT_NOSIGNAL, 1L);
  KEL_SETOPT(setter, CURLOPT_ERRORBUFFER, errorText);
  KEL_SETOPT(setter, CURLOPT_SSL_VERIFYPEER, 1L);
  KEL_SETOPT(setter, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_options.caFile.empty()) KEL_SETOPT(setter, CURLOPT_CAINFO, m_options.caFile.c_str());
  if (!m_options.proxy.empty()) KEL_SETOPT(setter, CURLOPT_PROXY, m_options.proxy.c_str());
  if (request.proxyUser != nullptr && request.proxyPassword != nullptr) {
    // libcurl copies option texts; our zero-terminated copies are wiped.
    CSecureText user(request.proxyUser->View());
    CSecureText password(request.proxyPassword->View());
    user.Append(std::string_view("", 1));
    password.Append(std::string_view("", 1));
    KEL_SETOPT(setter, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_ANY));
    KEL_SETOPT(setter, CURLOPT_PROXYUSERNAME, user.Data());
    KEL_SETOPT(setter, CURLOPT_PROXYPASSWORD, password.Data());
  }
  KEL_SETOPT(setter, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
  KEL_SETOPT(setter, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
  KEL_SETOPT(setter, CURLOPT_LOW_SPEED_LIMIT, 1L);
  KEL_SETOPT(setter, CURLOPT_LOW_SPEED_TIME, std::max(1L, m_options.stallTimeoutMs / 1000));
  KEL_SETOPT(setter, CURLOPT_WRITEFUNCTION, OnWrite);
  KEL_SETOPT(setter, CURLOPT_WRITEDATA, &transfer);
  KEL_SETOPT(setter, CURLOPT_XFERINFOFUNCTION, OnProgress);
  KEL_SETOPT(setter, CURLOPT_XFERINFODATA, &transfer);
  KEL_SETOPT(setter, CURLOPT_NOPROGRESS, 0L);
  if (post) {
    KEL_SETOPT(setter, CURLOPT_POST, 1L);
    KEL_SETOPT(setter, CURLOPT_POSTFIELDS, request.body->Data());
    KEL_SETOPT(setter, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->Size()));
  } else {
    KEL_SETOPT(setter, CURLOPT_HTTPGET, 1L);
  }

  if (!setter.AllSet()) {
    reply.error = setter.Error();
    reply.errorCode = static_cast<long>(setter.Refused());
    return reply;
  }

  CURLcode code = Curl().easyPerform(h);
  long status = 0;
  Curl().easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  long connectStatus = 0;
  Curl().easyGetinfo(h, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
  reply.outcome = OutcomeOf(code, transfer);
  reply.status = status;
  if (reply.outcome != HttpOutcome::Completed && connectStatus == 407) {
    // The proxy refused the tunnel: that is its answer, not a broken line.
    reply.outcome = HttpOutcome::Completed;
    reply.status = 407;
  }
  if (reply.outcome != HttpOutcome::Completed) {
    reply.error = errorText[0] != '\0' ? errorText : Curl().easyStrerror(code);
    reply.errorCode = static_cast<long>(code);
    reply.body.Wipe();
  }
  return reply;
}

#undef KEL_SETOPT

}  // namespace kel
