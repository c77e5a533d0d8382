// The web request the document sends for the aggregation import: the
// application's web services implement it (and trace every step); the
// document knows nothing else of them.
#pragma once
#include <string>
#include <string_view>

namespace kel {
class CSecureText;
}

class IWebPost {
 public:
  virtual ~IWebPost() = default;
  // POST of body with the caller's extra header lines (null: none): the
  // response emptied, then filled; it stays empty for every failure.
  virtual void HttpPost(std::string_view scheme, const std::string& host, const std::string& path,
                        const kel::CSecureText& body, kel::CSecureText& response,
                        const std::string* extraHeaders) = 0;
};
