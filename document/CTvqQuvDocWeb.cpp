// The document's web request: the aggregation import sends every call
// through the application's web services, which trace it.
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentHost.h"
#include "document/IWebPost.h"

void CTvqQuvDoc::HttpPost(std::string_view scheme, const std::string& host, const std::string& path,
                          const kel::CSecureText& body, kel::CSecureText& response, const std::string* extraHeaders) {
  response.Wipe();
  IWebPost* web = GetHost().GetWebPost();
  if (web == nullptr) return;
  web->HttpPost(scheme, host, path, body, response, extraHeaders);
}
