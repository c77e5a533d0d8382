// The logged-in connection to the account-aggregation service: the service
// parameters from the maker's web service (a signed form request), the SOAP
// Authenticate call that yields the partner id and access key, the AUTH_INFO
// block every later call carries, and the advisor-information call that
// tests the connection.  Replies are read with pugixml, whose XPath matches
// prefixed names literally, with the envelope-prefix fallbacks below.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/CSecureText.h"

class IMessageService;
class IDocumentHost;

namespace kel {

class CWebServices;

// The one crossing between the document's text (cp1252) and the service's
// XML (UTF-8), both ways: a document text as XML character data ("&", "<"
// and ">" as entity references), and an element's text back as document
// text (characters cp1252 lacks become '?', as everywhere in the program).
std::string XmlEscape(std::string_view documentText);
void AppendXmlEscaped(CSecureText& out, std::string_view documentText);
std::string TextFromXml(std::string_view xmlText);
// Bytes the service itself gave (credentials, keys), escaped but not
// converted: they go back exactly as they came.
void AppendXmlEscapedBytes(CSecureText& out, std::string_view bytes);

// Tags and attributes a reply may hold: more than any answer of the service
// (the largest, the holdings, is bounded by the itemization's rows), so the
// parsed reply stays a small multiple of its text.
inline constexpr std::size_t kMaxReplyMarkup = 500000;
// Characters of a reply quoted in a message.
inline constexpr std::size_t kReplyQuoteLength = 300;
// At most kReplyQuoteLength characters of a reply for a message, control
// characters as blanks, as document text, with the reply's size when cut.
std::string QuoteReply(std::string_view reply);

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

// The envelope and body prefixes of the paths into a reply: the program's
// own, which every path is written with, then the two others a service may
// answer with.
inline constexpr std::string_view SOAP_BODY = "SOAP-ENV:Envelope/SOAP-ENV:Body/";
inline constexpr std::string_view SOAP_BODY_S = "soapenv:Envelope/S:Body/";
inline constexpr std::string_view SOAP_BODY_SOAPENV = "soapenv:Envelope/SOAP-ENV:Body/";
inline constexpr std::array<std::string_view, 3> SOAP_BODY_PREFIXES = {SOAP_BODY, SOAP_BODY_S, SOAP_BODY_SOAPENV};

// Loads a reply; false when it is empty, too large or not well-formed XML,
// with the reason for the user in problem.
bool LoadXmlReply(pugi::xml_document& document, std::string_view reply, std::string* problem = nullptr);
// The text of the first node at path (from context when given, else from the
// document), empty when there is none.  Without a context, a path written
// with "SOAP-ENV:Envelope/SOAP-ENV:Body/" is tried again with the envelope
// prefix "soapenv:" and the body prefix "S:" or "SOAP-ENV:" when the reply
// uses those.
std::string SelectXmlText(std::string_view path, const pugi::xml_document& document,
                          const pugi::xml_node* context = nullptr);
// The same text as the service sent it (UTF-8), for keys that go back to it.
std::string SelectXmlBytes(std::string_view path, const pugi::xml_document& document,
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
  // Why a reply could not be read: the transport's reason for an empty one.
  std::string ReplyProblem(const std::string& problem) const;

  CWebServices& m_web;
  IMessageService* m_messages;
  IDocumentHost* m_host;
};

}  // namespace kel
