// Service parameters, authentication and the connection check of the
// aggregation import.  Passwords, access keys and request bodies live in
// CSecureText and are wiped as soon as they are no longer needed.
#include "import/CAggregationSession.h"

#include <algorithm>
#include <vector>

#include "document/IDocumentHost.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "platform/WipeText.h"

namespace kel {

namespace {

constexpr std::string_view NS_XSD = "http://www.w3.org/2001/XMLSchema";
constexpr std::string_view NS_SOAP_ENC = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr std::string_view NS_SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view NS_XSI = "http://www.w3.org/2001/XMLSchema-instance";
// The other prefixes' body elements, without the path's closing '/'.
constexpr std::string_view PROBE_S_BODY = SOAP_BODY_S.substr(0, SOAP_BODY_S.size() - 1);
constexpr std::string_view PROBE_SOAP_BODY = SOAP_BODY_SOAPENV.substr(0, SOAP_BODY_SOAPENV.size() - 1);

// Only the double quote is escaped here. A value that may hold "&" or "<" must come in already
// escaped, as the schema namespaces do through XmlEscape; the quote step leaves those entities
// alone, so nothing is escaped twice.
void AppendAttribute(CSecureText& out, std::string_view name, std::string_view value) {
  out.Append(name);
  out.Append("=\"");
  for (char c : value) out.Append(c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1));
  out.Append("\"");
}

// An element holding a document text, or (bytes) a value the service gave.
void AppendElement(CSecureText& out, std::string_view name, std::string_view value, bool bytes = false) {
  out.Append("<");
  out.Append(name);
  out.Append(">");
  // The flag must match where the value came from. Converting bytes that are UTF-8 already would
  // encode them twice: the two bytes C3 A9 of an accented e would be read as two cp1252 characters
  // and become four bytes.
  if (bytes) {
    AppendXmlEscapedBytes(out, value);
  } else {
    AppendXmlEscaped(out, value);
  }
  out.Append("</");
  out.Append(name);
  out.Append(">");
}

// The node's typed value as text: all of its character data in order.
std::string TextOf(const pugi::xml_node& node) {
  // Text and CDATA nodes end the recursion with their own value; an element joins what its
  // children give, so <a>x<b>y</b>z</a> yields "xyz".
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) text += TextOf(child);
  return text;
}

// Takes an attribute's value or a node's text, whichever the path selects. A path that pugixml
// cannot compile throws, and the catch turns that into the same empty result as a path that finds
// nothing.
std::string SelectOnce(std::string_view path, const pugi::xml_node& from) {
  try {
    pugi::xpath_node found = from.select_node(std::string(path).c_str());
    if (found.attribute()) return found.attribute().value();
    return found.node() ? TextOf(found.node()) : std::string();
  } catch (const pugi::xpath_exception&) {
    return {};
  }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Moving past the inserted text keeps the loop finite even when the replacement contains the
    // searched text. The searched text itself must not be empty, as it would be found again at
    // each position.
    at += to.size();
  }
  return text;
}

// Overwrites the first marked stretch in place with as many stars, so the length, the markers and
// the well-formedness of the XML stay as they were. Without both markers the text is left
// unchanged.
void MaskBetween(CSecureText& text, std::string_view open, std::string_view close) {
  std::string_view view = text.View();
  std::size_t start = view.find(open);
  if (start == std::string_view::npos) return;
  start += open.size();
  std::size_t end = view.find(close, start);
  if (end == std::string_view::npos) return;
  for (std::size_t i = start; i < end; ++i) text.Data()[i] = '*';
}

}  // namespace

// The conversion comes first and the escaping works on the UTF-8 bytes. That is sound because
// bytes of multi-byte characters never equal "&", "<" or ">". Quotes are left alone, so an
// attribute value also needs AppendAttribute.
std::string XmlEscape(std::string_view documentText) {
  const std::string text = Cp1252ToUtf8(documentText);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

void AppendXmlEscaped(CSecureText& out, std::string_view documentText) {
  CSecureText utf8(Cp1252ToUtf8(documentText));
  AppendXmlEscapedBytes(out, utf8.View());
}

std::string TextFromXml(std::string_view xmlText) { return Utf8ToCp1252(xmlText); }

std::string QuoteReply(std::string_view reply) {
  // A UTF-8 character takes at most four bytes, so 1200 bytes are enough for the 300 characters
  // wanted and a huge reply is not converted as a whole.
  std::string text = TextFromXml(reply.substr(0, kReplyQuoteLength * 4));
  for (char& c : text) {
    // The cast matters where char is signed: without it, accented cp1252 characters would be
    // negative, count as control characters and turn into blanks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  // Both sizes are tested because the text may be short only through the cut above. A reply of
  // 1300 bytes made of four-byte characters gives just 300 characters from its first 1200 bytes,
  // yet it is not complete and needs the size note.
  if (text.size() <= kReplyQuoteLength && reply.size() <= kReplyQuoteLength * 4) return text;
  text.resize(std::min(text.size(), kReplyQuoteLength));
  return text + "... (" + std::to_string(reply.size()) + " bytes in all; the import trace holds the whole reply)";
}

void AppendXmlEscapedBytes(CSecureText& out, std::string_view text) {
  // Start of the run not yet written. For "a<b" the loop meets "<" at 1, writes "a" and "&lt;" and
  // sets this to 2; the append after the loop writes "b".
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = text[i] == '&' ? "&amp;" : text[i] == '<' ? "&lt;" : text[i] == '>' ? "&gt;" : nullptr;
    if (entity == nullptr) continue;
    out.Append(text.substr(plain, i - plain));
    out.Append(entity);
    plain = i + 1;
  }
  out.Append(text.substr(plain));
}

// The user name and FI id are document text and are converted; the partner id and key came from
// the service and go back byte for byte. The block is wiped first, so a reused one does not end up
// with two sets of elements.
void BuildAuthInfo(CSecureText& block, std::string_view userName, std::string_view fiId, std::string_view partnerId,
                   const CSecureText& accessKey) {
  block.Wipe();
  AppendElement(block, "PARTNER_USER_ID", UpperCp1252(userName));
  AppendElement(block, "FI_ID", fiId);
  AppendElement(block, "PARTNER_ID", partnerId, true);
  AppendElement(block, "LICENSE_KEY", accessKey.View(), true);
}

CSecureText AuthenticateEnvelope(std::string_view schemaNamespace, const CSecureText& logon,
                                 const CSecureText& password) {
  CSecureText out;
  out.Append("<SOAP-ENV:Envelope ");
  AppendAttribute(out, "xmlns:xsd", NS_XSD);
  out.Append(" ");
  AppendAttribute(out, "xmlns:SOAP-ENC", NS_SOAP_ENC);
  out.Append(" ");
  AppendAttribute(out, "xmlns:SOAP-ENV", NS_SOAP_ENV);
  out.Append(" ");
  AppendAttribute(out, "xmlns:xsi", NS_XSI);
  out.Append("><SOAP-ENV:Body><sone:Authenticate ");
  // XmlEscape deals with "&" and "<", AppendAttribute afterwards with quotes; both are needed for
  // a namespace taken from the settings.
  AppendAttribute(out, "xmlns:sone", XmlEscape(schemaNamespace));
  out.Append(">");
  AppendElement(out, "sone:partnerLogin", logon.View(), true);
  AppendElement(out, "sone:password", password.View(), true);
  out.Append("</sone:Authenticate></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  return out;
}

// The operation name, authInfo and elements go in as they are, so they must be valid XML already.
// Escaping authInfo here would turn the tags made by BuildAuthInfo into plain text.
CSecureText ClientInformationEnvelope(std::string_view schemaNamespace, std::string_view operation,
                                      const CSecureText& authInfo, std::string_view elements) {
  // XML reads any run of blanks between attributes as one separator, so this width affects the
  // bytes sent but not their meaning.
  const std::string gap(20, ' ');
  CSecureText out;
  out.Append("<SOAP-ENV:Envelope ");
  AppendAttribute(out, "xmlns:SOAP-ENC", NS_SOAP_ENC);
  out.Append(gap);
  AppendAttribute(out, "xmlns:SOAP-ENV", NS_SOAP_ENV);
  out.Append(gap);
  AppendAttribute(out, "xmlns:xsd", NS_XSD);
  out.Append(gap);
  AppendAttribute(out, "xmlns:xsi", NS_XSI);
  out.Append("><SOAP-ENV:Body><");
  out.Append(operation);
  out.Append(" ");
  AppendAttribute(out, "xmlns", XmlEscape(schemaNamespace));
  out.Append("><AUTH_INFO>");
  out.Append(authInfo);
  out.Append("</AUTH_INFO>");
  out.Append(elements);
  out.Append("</");
  out.Append(operation);
  out.Append("></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  return out;
}

bool LoadXmlReply(pugi::xml_document& document, std::string_view reply, std::string* problem) {
  auto fail = [&](std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return false;
  };
  if (reply.empty()) return fail("There was no reply.");
  // Each tag or attribute becomes a node of the parsed reply: they are
  // counted before parsing, so memory stays near the reply's size.
  std::size_t markup = 0;
  // An "=" inside text counts too, so the sum can exceed the real number of tags and attributes
  // but not fall below it: <a b="1">x=y</a> counts 4.
  for (char c : reply) markup += c == '<' || c == '=';
  if (markup > kMaxReplyMarkup) {
    return fail("The reply was too large to be read: it holds more than " + std::to_string(kMaxReplyMarkup) +
                " tags and attributes.");
  }
  pugi::xml_parse_result result = document.load_buffer(reply.data(), reply.size());
  if (!result || !document.document_element()) {
    // pugixml keeps what it parsed up to an error, so the reset stops a caller from reading half a
    // reply.
    document.reset();
    return fail("The reply is not XML: " + QuoteReply(reply));
  }
  return true;
}

std::string SelectXmlText(std::string_view path, const pugi::xml_document& document,
                          const pugi::xml_node* context) {
  return TextFromXml(SelectXmlBytes(path, document, context));
}

std::string SelectXmlBytes(std::string_view path, const pugi::xml_document& document,
                           const pugi::xml_node* context) {
  std::string text = SelectOnce(path, context != nullptr ? *context : document);
  // The two probe paths must return here: the fallback below calls this function with them, and
  // without this test an empty probe would call itself without end.
  if (!text.empty() || context != nullptr || path == PROBE_S_BODY || path == PROBE_SOAP_BODY) return text;
  std::string retry(path);
  // A probe asks for the text of the whole body, so a prefix pair counts as used only when its
  // body holds some text. SOAP_BODY_S is tried before SOAP_BODY_SOAPENV.
  if (!SelectXmlBytes(PROBE_S_BODY, document).empty()) {
    retry = ReplaceAll(retry, SOAP_BODY, SOAP_BODY_S);
  } else if (!SelectXmlBytes(PROBE_SOAP_BODY, document).empty()) {
    retry = ReplaceAll(retry, SOAP_BODY, SOAP_BODY_SOAPENV);
  }
  // Equal paths mean that no prefix was exchanged, so a retry could find nothing new. This also
  // ends the recursion: a rewritten path no longer contains SOAP_BODY, and its own second pass
  // stops here.
  if (retry == path) return text;
  return SelectXmlBytes(retry, document);
}

CAggregationSession::CAggregationSession(CWebServices& web, IMessageService* messages, IDocumentHost* host)
    : m_web(web), m_messages(messages), m_host(host) {}

// There is no return value: the outputs are set from the reply whatever its result, and a failure
// is only shown to the user. The caller goes on with what it got.
void CAggregationSession::RequestServiceParameters(std::string_view userName, std::string_view fiId,
                                                   CSecureText& logon, CSecureText& password,
                                                   std::string& server) {
  const CWaitCursor wait(m_host);
  std::vector<std::pair<std::string, CSecureText>> fields;
  fields.emplace_back("userName", CSecureText(userName));
  fields.emplace_back("fiId", CSecureText(fiId));
  fields.emplace_back("programLicense", CSecureText(m_web.Endpoints().installationId));
  CSecureText body = BuildSignedBody("id", fields);
  CSecureText reply;
  std::string headers = m_web.FormHeaderText();
  m_web.HttpPost("https:", m_web.Endpoints().webServicesHost, SignedRequestPath("/Albridge.aspx", body), body,
                 reply, &headers);
  body.Wipe();

  FormReplyMap map;
  ParseAuthenticatedReply(reply.View(), map);
  reply.Wipe();
  // A reply without a result field is judged as if it had sent "1".
  CSecureText result = LookupWithDefault(map, "result", "1");
  std::string resultMsg = UrlDecode(LookupWithDefault(map, "resultMsg", "").View());
  logon = UrlDecodeSecret(LookupWithDefault(map, "logon", "").View());
  password = UrlDecodeSecret(LookupWithDefault(map, "pwd", "").View());
  server = UrlDecode(LookupWithDefault(map, "server", "").View());
  // The entries still hold the encoded logon and password, so they are wiped, but only after the
  // last lookup.
  for (auto& entry : map) entry.second.Wipe();
  if (server == m_web.Endpoints().aggregationFormerHost) server = m_web.Endpoints().aggregationHost;

  if (!IsSuccessResult(result.View()) && m_messages != nullptr) {
    m_messages->Error("Failed to get Albridge parameters from Taviq Systems.  " + resultMsg);
  }
}

// The partner id and key are written on success only, while server is set by the parameter request
// in either case. An errorText left empty therefore goes with success.
bool CAggregationSession::AuthenticateService(std::string_view userName, std::string_view fiId,
                                              std::string& partnerId, CSecureText& accessKey,
                                              std::string& errorText, std::string& server) {
  CSecureText logon, password;
  RequestServiceParameters(userName, fiId, logon, password, server);
  // The password in every form a reply could echo it, kept out of the trace
  // and of the error text the user is shown.
  std::vector<CSecureText> secrets;
  secrets.emplace_back(password.View());
  CSecureText escaped;
  AppendXmlEscapedBytes(escaped, password.View());
  secrets.push_back(escaped);
  secrets.emplace_back(UrlEncode(password.View()));
  // Must come before the post, because the exchange is written to the trace while it is being
  // sent.
  for (const CSecureText& secret : secrets) m_web.Trace().AddSecret(secret.View());
  CSecureText body = AuthenticateEnvelope(m_web.Endpoints().aggregationSchemaNamespace, logon, password);
  CSecureText reply;
  m_web.HttpPost("https:", server, LICENSE_PATH, body, reply);
  // The reply may be quoted in the error text further down, so an echoed password is starred out
  // before anything reads it.
  MaskBetween(reply, "<sch:password>", "</sch:password>");
  body.Wipe();
  logon.Wipe();
  password.Wipe();
  errorText.clear();

  pugi::xml_document document;
  bool success = false;
  std::string problem;
  if (!LoadXmlReply(document, reply.View(), &problem)) {
    errorText = ReplyProblem(problem);
  } else {
    const std::string base = std::string(SOAP_BODY) + "sch:AuthenticateResponse/sch:AuthenticationResult/";
    // Only the exact text "true" counts; a missing element or another spelling is a failure.
    success = SelectXmlText(base + "sch:success", document) == "true";
    if (success) {
      // Read as bytes, since the key goes back to the service in each AUTH_INFO and a trip through
      // cp1252 could alter it. The plain string is wiped once accessKey has been assigned.
      std::string key = SelectXmlBytes(base + "sch:licenseKey", document);
      accessKey.Assign(key);
      WipeText(key);
      partnerId = SelectXmlBytes(base + "sch:partnerId", document);
    } else {
      // On a refusal the reason is looked for in the licenseKey element; if that is empty, the
      // start of the reply is quoted instead.
      errorText = SelectXmlText(base + "sch:licenseKey", document);
      if (errorText.empty()) errorText = QuoteReply(reply.View());
    }
  }
  reply.Wipe();
  if (success) {
    // The key may be echoed anywhere in the reply, which is traced already.
    m_web.Trace().AddSecret(accessKey.View());
    // AUTH_INFO carries the key escaped, and that form differs from the raw one as soon as the key
    // holds "&", "<" or ">", so both are registered.
    CSecureText escapedKey;
    AppendXmlEscapedBytes(escapedKey, accessKey.View());
    m_web.Trace().AddSecret(escapedKey.View());
  }
  // Done last, so that each way errorText was filled above passes through the masking.
  MaskKnownSecrets(errorText, secrets);
  errorText = MaskTraceSecrets(errorText);
  return success;
}

// Succeeds only when STATUS is "true"; errorText is written on failure alone, so a caller should
// not read it after success.
bool CAggregationSession::CheckServiceConnection(const CSecureText& authInfo, std::string& errorText,
                                                 const std::string& server) {
  CSecureText reply = CallClientInformation(server, "GET_ADVISOR_INFO", authInfo, "");
  pugi::xml_document document;
  std::string problem;
  if (!LoadXmlReply(document, reply.View(), &problem)) {
    errorText = MaskTraceSecrets(ReplyProblem(problem));
    return false;
  }
  const std::string base = std::string(SOAP_BODY) + "sch:GET_ADVISOR_INFO_RESPONSE/";
  if (SelectXmlText(base + "sch:STATUS", document) == "true") return true;
  errorText = SelectXmlText(base + "sch:ERRORS/sch:ERROR/sch:MESSAGE", document);
  if (errorText.empty()) errorText = "The service reported a failure without giving a reason.";
  return false;
}

std::string CAggregationSession::ReplyProblem(const std::string& problem) const {
  // A transport failure leaves nothing to parse, and the parser could then only say that there was
  // no reply; the transport's own reason tells the user more.
  return m_web.LastFailure().empty() ? problem : m_web.LastFailure();
}

// AuthenticateService leaves its secrets registered so that later calls are masked too. Call this
// only after the last request that carries AUTH_INFO.
void CAggregationSession::ForgetSecrets() { m_web.Trace().ClearSecrets(); }

// The outcome of the post is not returned here; callers find a failed call when LoadXmlReply
// refuses the reply.
CSecureText CAggregationSession::CallClientInformation(const std::string& server, std::string_view operation,
                                                       const CSecureText& authInfo, std::string_view elements) {
  CSecureText body =
      ClientInformationEnvelope(m_web.Endpoints().aggregationSchemaNamespace, operation, authInfo, elements);
  CSecureText reply;
  m_web.HttpPost("https:", server, CLIENT_INFORMATION_PATH, body, reply);
  body.Wipe();
  return reply;
}

}  // namespace kel
