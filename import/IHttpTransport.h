// One HTTP exchange as the web services need it, behind an interface so
// that the request logic is tested with any server: the scheme, host, path,
// body and header text of a request, and the status and body of its reply.
#pragma once
#include <functional>
#include <string>

#include "platform/CSecureText.h"

namespace kel {

struct HttpExchangeRequest {
  bool secure = false;         // "https:": TLS on port 443
  std::string host;            // a plain host name (no scheme, port or path)
  std::string path;            // starts with '/', query included
  const CSecureText* body = nullptr;  // empty or null: GET, else POST
  std::string headers;         // complete header lines ended by CR LF, or empty
  // Proxy credentials for a retry after 407 (kept only for this process).
  const CSecureText* proxyUser = nullptr;
  const CSecureText* proxyPassword = nullptr;
};

enum class HttpOutcome {
  Completed,   // a status and the whole body arrived
  Failed,      // no connection, refused certificate, send or read error
  TimedOut,    // the server stopped answering
  Cancelled,   // the user cancelled the transfer
  Truncated,   // the body ended before its announced length
  TooLarge,    // the body grew past the reply limit
  Refused,     // the request was not sent: its host or path is not acceptable
  CertificateRefused,  // the server's certificate did not pass the checks
};


struct HttpExchangeReply {
  HttpOutcome outcome = HttpOutcome::Failed;
  long status = 0;       // the HTTP status (407 also for a proxy's refusal)
  CSecureText body;      // the bytes of the body, in the order received
  std::string error;     // the transport's reason when not Completed
  long errorCode = 0;    // the transport's own code for it
};

// What happened to an exchange that did not complete, in words for the user;
// empty for a completed one with a status the caller reads.
std::string DescribeOutcome(const HttpExchangeReply& reply);

// Called as bytes arrive: received and expected (0 when unknown) byte
// counts; returning false cancels the transfer.
using TransferProgressFn = std::function<bool(std::size_t received, std::size_t expected)>;

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  virtual HttpExchangeReply Exchange(const HttpExchangeRequest& request, const TransferProgressFn& progress) = 0;
};

// True when the text is a host name the transport may connect to: letters,
// digits, '-' and '.', at most 253 characters (a reply of one service may
// name the host of the next, so nothing else may reach a URL).
bool IsAcceptableHost(const std::string& host);
// True when the path starts with '/' and holds only printable ASCII without
// blanks ('#' and '\\' excluded).
bool IsAcceptablePath(const std::string& path);

}  // namespace kel
