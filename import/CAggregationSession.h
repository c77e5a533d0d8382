// The logged-in connection to the account-aggregation service: the service
// parameters from the maker's web service (a signed form request), the SOAP
// Authenticate call that yields the partner id and access key, the AUTH_INFO
// block every later call carries, and the advisor-information call that
// tests the connection.  Replies are read with pugixml, whose XPath matches
// prefixed names literally, with the envelope-prefix fallbacks below.
#pragma once
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "import/CSecureText.h"

class IMessageService;
class IDocumentHost;

namespace kel {

class CWebServices;

// "&", "<" and ">" as entity references.
std::string XmlEscape(std::string_view text);
void AppendXmlEscaped(CSecureText& out, std::string_view text);

// "<PARTNER_USER_ID>..</PARTNER_USER_ID><FI_ID>..</FI_ID><PARTNER_ID>..
// </PARTNER_ID><LICENSE_KEY>..</LICENSE_KEY>", the user name in upper case,
// every value escaped.
void BuildAuthInfo(CSecureText& block, std::string_view userName, std::string_view fiId, std::string_view partnerId,
                   const CSecureText& accessKey);

CSecureText AuthenticateEnvelope(std::string_view schemaNamespace, const CSecureText& logon,
                                 const CSecureText& password);
// The client-information envelope: operation element with AUTH_INFO first,
// then the operation's own elements (already XML).
CSecureText ClientInformationEnvelope(std::string_view schemaNamespace, std::string_view operation,
                                      const CSecureText& authInfo, std::string_view elements);

// Loads a reply; false when it is not well-formed XML.
bool LoadXmlReply(pugi::xml_document& document, std::string_view reply);
// The text of the first node at path (from context when given, else from the
// document), empty when there is none.  Without a context, a path written
// with "SOAP-ENV:Envelope/SOAP-ENV:Body/" is tried again with the envelope
// prefix "soapenv:" and the body prefix "S:" or "SOAP-ENV:" when the reply
// uses those.
std::string SelectXmlText(std::string_view path, const pugi::xml_document& document,
                          const pugi::xml_node* context = nullptr);

class CAggregationSession {
 public:
  static constexpr const char* LICENSE_PATH = "/SoneWebService/LicenseService/LicenseService.jws";
  static constexpr const char* CLIENT_INFORMATION_PATH =
      "/SoneWebService/ClientInformation/ClientInformationService.jws";

  CAggregationSession(CWebServices& web, IMessageService* messages, IDocumentHost* host);

  void RequestServiceParameters(std::string_view userName, std::string_view fiId, CSecureText& logon,
                                CSecureText& password, std::string& server);
  bool AuthenticateService(std::string_view userName, std::string_view fiId, std::string& partnerId,
                           CSecureText& accessKey, std::string& errorText, std::string& server);
  bool CheckServiceConnection(const CSecureText& authInfo, std::string& errorText, const std::string& server);
  // One call of the client-information service: envelope, send, body wiped.
  CSecureText CallClientInformation(const std::string& server, std::string_view operation,
                                    const CSecureText& authInfo, std::string_view elements);
  // Ends the trace's masking of this session's password and access key.
  void ForgetSecrets();

 private:
  CWebServices& m_web;
  IMessageService* m_messages;
  IDocumentHost* m_host;
};

}  // namespace kel
