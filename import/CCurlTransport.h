// The transport over libcurl: HTTP/1.0 requests with the user agent
// "HttpPost", no cache, the system's proxy settings, certificate and host
// name checks always on, connect and stall time-outs and a cap on the reply.
#pragma once
#include <cstddef>
#include <string>

#include "import/IHttpTransport.h"

namespace kel {

struct CurlTransportOptions {
  long connectTimeoutMs = 30000;
  // The transfer is given up when fewer than one byte a second arrives for
  // this long (a silent server), or when it has run for totalTimeoutMs.
  long stallTimeoutMs = 60000;
  long totalTimeoutMs = 600000;
  std::size_t maxReplyBytes = 64u << 20;
  // Empty: the system's certificate store and proxy settings.  Tests name
  // their own authority and proxy; nothing turns the checks off.
  std::string caFile;
  std::string proxy;
  // Ports of the two schemes (tests serve on ephemeral ports).
  long httpsPort = 443;
  long httpPort = 80;
};

class CCurlTransport : public IHttpTransport {
 public:
  explicit CCurlTransport(CurlTransportOptions options = {});
  HttpExchangeReply Exchange(const HttpExchangeRequest& request, const TransferProgressFn& progress) override;

 private:
  CurlTransportOptions m_options;
};

}  // namespace kel
