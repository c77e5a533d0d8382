// libFuzzer target: any bytes as a reply of the web services: the signed
// form reply of the maker's services and the SOAP replies of the
// aggregation service, read through the paths the import reads, and the
// trace masking of whatever came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "import/CAggregationSession.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kel::FormReplyMap map;
  if (!kel::ParseAuthenticatedReply(text, map) && !map.empty()) std::abort();
  for (const auto& [key, value] : map) (void)kel::UrlDecode(value.View());
  if (kel::MaskTraceSecrets(text).size() != text.size()) std::abort();

  pugi::xml_document document;
  if (!kel::LoadXmlReply(document, text)) return 0;
  const std::string body = "SOAP-ENV:Envelope/SOAP-ENV:Body/";
  (void)kel::SelectXmlText(body + "sch:GET_INVESTOR_INFO_RESPONSE/sch:STATUS", document);
  (void)kel::SelectXmlText(
      body + "sch:AuthenticateResponse/sch:AuthenticationResult/sch:licenseKey", document);
  for (const char* prefix : {"SOAP-ENV:Envelope/SOAP-ENV:Body/", "soapenv:Envelope/S:Body/"}) {
    std::string path = std::string(prefix) +
                       "sch:GET_ACCT_HOLDING_INFO_RESPONSE/sch:GET_ACCT_HOLDING_INFO_RESULT/sch:ACCOUNTS/sch:ACCOUNT";
    for (const pugi::xpath_node& account : document.select_nodes(path.c_str())) {
      pugi::xml_node node = account.node();
      (void)kel::SelectXmlText("sch:ACCT_NUMBER", document, &node);
      for (const pugi::xpath_node& holding : node.select_nodes("sch:HOLDINGS/sch:HOLDING")) {
        pugi::xml_node h = holding.node();
        (void)kel::SelectXmlText("sch:CUSIP", document, &h);
      }
    }
  }
  return 0;
}
