// The words for how an exchange ended, apart from any transport (the fuzz
// targets and the web services use them without curl).
#include "import/IHttpTransport.h"

namespace kel {

std::string DescribeOutcome(const HttpExchangeReply& reply) {
  switch (reply.outcome) {
    case HttpOutcome::Completed:
      if (reply.status == 401 || reply.status == 407) {
        return "The server refused the request (HTTP " + std::to_string(reply.status) + ").";
      }
      return {};
    case HttpOutcome::TimedOut: return "The server did not answer in time.";
    case HttpOutcome::Cancelled: return "The transfer was cancelled.";
    case HttpOutcome::Truncated: return "The reply ended before all of it arrived.";
    case HttpOutcome::TooLarge: return "The reply was too large: it grew past the limit the program accepts.";
    case HttpOutcome::Refused: return "The request was refused before it was sent: " + reply.error + ".";
    case HttpOutcome::CertificateRefused:
      return "The server's certificate was refused, so nothing was sent: " + reply.error + ".";
    case HttpOutcome::Failed: break;
  }
  return "The server could not be reached: " + (reply.error.empty() ? std::string("no connection") : reply.error) +
         ".";
}

}  // namespace kel
