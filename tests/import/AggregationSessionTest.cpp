// The aggregation session over a scripted transport: the parameter request,
// Authenticate, AUTH_INFO and the connection check, with the replies'
// envelope prefixes, failures and the masking of secrets.
#include "import/CAggregationSession.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/CTvqQuvDoc.h"
#include "document/IDocumentHost.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "platform/IMessageService.h"

namespace kel {
namespace {

struct Sent {
  std::string host, path, body, headers;
};

// Keeps a copy of each request in the order sent and fills the reply from answer and
// serviceOutcome, so a test can set both the content of an exchange and the way it ends. Without
// an answer the body is empty.
class ScriptedTransport : public IHttpTransport {
 public:
  std::function<std::string(const Sent&)> answer;
  // How the exchanges of the aggregation service end (the maker's service
  // always answers).
  HttpOutcome serviceOutcome = HttpOutcome::Completed;
  std::vector<Sent> sent;
  HttpExchangeReply Exchange(const HttpExchangeRequest& request, const TransferProgressFn&) override {
    Sent s{request.host, request.path, request.body ? request.body->ToString() : "", request.headers};
    sent.push_back(s);
    HttpExchangeReply reply;
    // The parameter request completes whatever serviceOutcome says, so a failure set there strikes
    // the Authenticate call after the parameters have arrived. Just the start of the path is
    // compared, because a signature follows it.
    reply.outcome = s.path.starts_with("/Albridge.aspx") ? HttpOutcome::Completed : serviceOutcome;
    reply.status = 200;
    // Refused gets no text here, so its message in the failure test ends in an empty reason, ":
    // .".
    if (reply.outcome == HttpOutcome::CertificateRefused) reply.error = "SSL certificate problem: self-signed";
    if (reply.outcome == HttpOutcome::Completed) reply.body.Assign(answer ? answer(s) : "");
    return reply;
  }
};

// The signature is the SHA-1 of the pairs written twice, taken over their form-encoded text; a
// request is signed over a single copy of its body.
std::string SignedReply(const std::string& pairs) { return pairs + "&auth=" + Sha1Hex(pairs + pairs); }

// The prefixes of Envelope and Body can be set apart from each other, while the elements inside
// keep sch. The license key is there even when success is not "true", which lets the failure test
// find it as the reason.
std::string AuthenticateReply(const std::string& success, const std::string& envelope = "SOAP-ENV",
                              const std::string& body = "SOAP-ENV") {
  return "<" + envelope + ":Envelope xmlns:" + envelope + "=\"e\"><" + body + ":Body><sch:AuthenticateResponse " +
         "xmlns:sch=\"s\"><sch:AuthenticationResult><sch:success>" + success +
         "</sch:success><sch:licenseKey>KEY-77</sch:licenseKey><sch:partnerId>P-9</sch:partnerId>" +
         "</sch:AuthenticationResult></sch:AuthenticateResponse></" + body + ":Body></" + envelope + ":Envelope>";
}

class AggregationSession : public ::testing::Test {
 protected:
  AggregationSession() : web(transport, Endpoints()), session(web, &messages, nullptr) {}

  static WebEndpoints Endpoints() {
    WebEndpoints e;
    e.webSiteHost = "www.site.example";
    e.webServicesHost = "services.example";
    e.aggregationHost = "agg.example";
    e.aggregationFormerHost = "former.example";
    e.aggregationTestHost = "test.example";
    e.aggregationSchemaNamespace = "urn:sone";
    e.installationId = "INST-1";
    return e;
  }

  // Parameters naming server, then the Authenticate reply given.
  void Serve(const std::string& server, const std::string& authenticateReply) {
    // The strings are captured by value because the lambda runs after Serve has returned and its
    // arguments may be gone.
    transport.answer = [=](const Sent& s) {
      if (s.path.starts_with("/Albridge.aspx")) {
        // The values are form-encoded: p%40ss+word stands for "p@ss word", which is what must
        // appear in the Authenticate body.
        return SignedReply("result=0&resultMsg=&logon=partner&pwd=p%40ss+word&server=" + server);
      }
      return authenticateReply;
    };
  }

  // The order of these members matters: web is built on transport, and session on web and
  // messages, so those must be constructed before session and destroyed after it.
  ScriptedTransport transport;
  CWebServices web;
  CScriptedMessages messages;
  CAggregationSession session;
};

TEST_F(AggregationSession, AuthenticatesWithTheParametersOfTheMakersService) {
  Serve("former.example", AuthenticateReply("true"));
  web.Trace().SetEnabled(true);
  std::string partnerId, error, server;
  CSecureText key;
  ASSERT_TRUE(session.AuthenticateService("jsmith", "F&1", partnerId, key, error, server));
  EXPECT_EQ(partnerId, "P-9");
  EXPECT_EQ(key.View(), "KEY-77");
  EXPECT_EQ(server, "agg.example") << "the former host is replaced";
  EXPECT_TRUE(messages.Messages().empty());

  ASSERT_EQ(transport.sent.size(), 2u);
  const Sent& params = transport.sent[0];
  EXPECT_EQ(params.host, "services.example");
  // The ampersand in F&1 is sent as %26, so it cannot be taken for the start of another pair, and
  // the hyphen of INST-1 as %2D.
  EXPECT_EQ(params.body, "action=id&userName=jsmith&fiId=F%261&programLicense=INST%2D1");
  EXPECT_EQ(params.path, "/Albridge.aspx?auth=" + Sha1Hex(params.body));
  EXPECT_EQ(params.headers, web.FormHeaderText());

  const Sent& auth = transport.sent[1];
  EXPECT_EQ(auth.host, "agg.example");
  EXPECT_EQ(auth.path, "/TSLEGACY/2011/11/LicenseService");
  EXPECT_EQ(auth.headers, "");
  EXPECT_NE(auth.body.find("<sone:Authenticate xmlns:sone=\"urn:sone\"><sone:partnerLogin>partner</sone:partnerLogin>"
                           "<sone:password>p@ss word</sone:password></sone:Authenticate>"),
            std::string::npos)
      << auth.body;
  EXPECT_TRUE(auth.body.starts_with("<SOAP-ENV:Envelope xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:SOAP-ENC="));

  std::string trace(web.Trace().Text());
  // The password is looked for both decoded and form-encoded, since the parameter reply holds one
  // form and the Authenticate request the other.
  EXPECT_EQ(trace.find("p@ss word"), std::string::npos);
  EXPECT_EQ(trace.find("p%40ss"), std::string::npos);
  EXPECT_EQ(trace.find("KEY-77"), std::string::npos);
  EXPECT_NE(trace.find("pwd=**********"), std::string::npos) << trace;
}

TEST_F(AggregationSession, RepliesInOtherEnvelopePrefixesReadTheSame) {
  // Envelope may be prefixed SOAP-ENV or soapenv and Body SOAP-ENV or S, in mixed pairs too. An
  // envelope prefixed "other" is not read although its content is the same, and then partnerId
  // stays empty.
  struct Case {
    std::string envelope, body;
    bool success;
  } cases[] = {{"SOAP-ENV", "SOAP-ENV", true}, {"soapenv", "S", true}, {"soapenv", "SOAP-ENV", true},
               {"other", "S", false}};
  for (const Case& c : cases) {
    Serve("agg.example", AuthenticateReply("true", c.envelope, c.body));
    std::string partnerId, error, server;
    CSecureText key;
    EXPECT_EQ(session.AuthenticateService("u", "f", partnerId, key, error, server), c.success) << c.envelope;
    EXPECT_EQ(partnerId, c.success ? "P-9" : "") << c.envelope;
  }
}

// Makes count empty elements under one root. With 600000 the text is 2400007 bytes, far shorter
// than the 14000006 bytes of the huge reply, so it is the number of tags that trips the limit of
// 500000.
std::string ManyElements(std::size_t count) {
  std::string text = "<r>";
  for (std::size_t i = 0; i < count; ++i) text += "<a/>";
  return text + "</r>";
}

TEST_F(AggregationSession, FailuresSayWhatHappenedInAFewWords) {
  const std::string huge = "<html>" + std::string(14'000'000, 'x');
  // An unreadable reply is quoted after cleaning: a password is masked even in broken XML, CR, LF
  // and \x01 each become a blank, and the UTF-8 bytes C3 A9 become the single byte E9. The quote
  // of a long reply stops at 300 characters, here the 6 of the opening tag and 294 of x.
  struct Case {
    std::string reply;
    HttpOutcome outcome;
    std::string error;
  } cases[] = {
      {AuthenticateReply("True"), HttpOutcome::Completed, "KEY-77"},  // only "true" is success; the key holds the reason
      {"<not xml", HttpOutcome::Completed, "The reply is not XML: <not xml"},
      {"", HttpOutcome::Completed, "There was no reply."},
      {"<SOAP-ENV:Envelope><SOAP-ENV:Body><sch:password>sekrit</sch:password></SOAP-ENV:Body>", HttpOutcome::Completed,
       "The reply is not XML: <SOAP-ENV:Envelope><SOAP-ENV:Body><sch:password>******</sch:password></SOAP-ENV:Body>"},
      {"Proxy\r\nerror\x01 page", HttpOutcome::Completed, "The reply is not XML: Proxy  error  page"},
      {"Caf\xC3\xA9 closed", HttpOutcome::Completed, "The reply is not XML: Caf\xE9 closed"},
      {huge, HttpOutcome::Completed,
       "The reply is not XML: <html>" + std::string(294, 'x') +
           "... (14000006 bytes in all; the import trace holds the whole reply)"},
      {ManyElements(600000), HttpOutcome::Completed,
       "The reply was too large to be read: it holds more than 500000 tags and attributes."},
      {"", HttpOutcome::TooLarge, "The reply was too large: it grew past the limit the program accepts."},
      {"", HttpOutcome::TimedOut, "The server did not answer in time."},
      {"", HttpOutcome::CertificateRefused,
       "The server's certificate was refused, so nothing was sent: SSL certificate problem: self-signed."},
      {"", HttpOutcome::Refused, "The request was refused before it was sent: ."},
  };
  for (const Case& c : cases) {
    Serve("agg.example", c.reply);
    // The outcome stays set on the transport between rounds, so it is given anew for each case,
    // Completed included.
    transport.serviceOutcome = c.outcome;
    std::string partnerId, error = "stale", server;
    CSecureText key;
    EXPECT_FALSE(session.AuthenticateService("u", "f", partnerId, key, error, server));
    EXPECT_EQ(error, c.error);
    // Even the first case leaves the key empty: its KEY-77 goes to error as the reason and is not
    // handed out as a key.
    EXPECT_TRUE(key.Empty());
  }
}

TEST_F(AggregationSession, TheAccessKeyIsMaskedWhereverTheReplyEchoesIt) {
  web.Trace().SetEnabled(true);
  std::string reply = AuthenticateReply("true");
  // This second copy of the key stands in free text outside licenseKey, so masking that element
  // alone would leave it readable in the trace.
  reply.insert(reply.find("</sch:AuthenticationResult>"), "<sch:note>issued KEY-77 to P-9</sch:note>");
  Serve("agg.example", reply);
  std::string partnerId, error, server;
  CSecureText key;
  ASSERT_TRUE(session.AuthenticateService("u", "f", partnerId, key, error, server));
  std::string trace(web.Trace().Text());
  EXPECT_EQ(trace.find("KEY-77"), std::string::npos) << trace;
  EXPECT_NE(trace.find("issued ****** to P-9"), std::string::npos) << trace;
}

TEST(ServiceResult, IsReadAsADecimalNumber) {
  // Blanks around the number and a plus sign are accepted, and "00" counts by its value, zero.
  // Text without digits or with something after them, such as "0x", is no success.
  const std::pair<const char*, bool> cases[] = {{"0", true},  {"00", true}, {" 0", true}, {"0 ", true}, {"+0", true},
                                                {"1", false}, {"", false},  {"abc", false}, {"0x", false}, {" ", false}};
  for (const auto& [text, success] : cases) EXPECT_EQ(IsSuccessResult(text), success) << "\"" << text << "\"";
}

TEST_F(AggregationSession, AFailedParameterRequestSaysSoAndLeavesEverythingEmpty) {
  // The part after the two blanks is the decoded resultMsg, or nothing when the reply has none.
  // The second reply says result=0, but its auth does not match the pairs, so it fails like the
  // others.
  struct Case {
    std::string reply;
    std::string message;
  } cases[] = {
      {SignedReply("result=3&resultMsg=Unknown+user"), "Failed to get Albridge parameters from Taviq Systems.  Unknown user"},
      {"result=0&logon=x&auth=0000", "Failed to get Albridge parameters from Taviq Systems.  "},
      {"", "Failed to get Albridge parameters from Taviq Systems.  "},
  };
  for (const Case& c : cases) {
    // Assigning a new recorder keeps the address that session was given and drops the messages of
    // the round before.
    messages = CScriptedMessages();
    transport.answer = [&](const Sent&) { return c.reply; };
    // The outputs start filled, so finding them empty proves that a failure clears them.
    CSecureText logon("old"), password("old");
    std::string server = "old";
    session.RequestServiceParameters("u", "f", logon, password, server);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    EXPECT_TRUE(logon.Empty());
    EXPECT_TRUE(password.Empty());
    EXPECT_EQ(server, "");
  }
}

TEST_F(AggregationSession, AuthInfoAndTheConnectionCheck) {
  CSecureText block;
  // The user name is put in upper case, and reserved characters are escaped for XML, as F&1 and
  // K<1> show.
  BuildAuthInfo(block, "jsmith", "F&1", "P-9", CSecureText("K<1>"));
  EXPECT_EQ(block.View(),
            "<PARTNER_USER_ID>JSMITH</PARTNER_USER_ID><FI_ID>F&amp;1</FI_ID><PARTNER_ID>P-9</PARTNER_ID>"
            "<LICENSE_KEY>K&lt;1&gt;</LICENSE_KEY>");

  const std::string ok =
      "<SOAP-ENV:Envelope><SOAP-ENV:Body><sch:GET_ADVISOR_INFO_RESPONSE><sch:STATUS>true</sch:STATUS>"
      "</sch:GET_ADVISOR_INFO_RESPONSE></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  const std::string refused =
      "<soapenv:Envelope><S:Body><sch:GET_ADVISOR_INFO_RESPONSE><sch:STATUS>false</sch:STATUS><sch:ERRORS>"
      "<sch:ERROR><sch:MESSAGE>Access key expired</sch:MESSAGE></sch:ERROR></sch:ERRORS>"
      "</sch:GET_ADVISOR_INFO_RESPONSE></S:Body></soapenv:Envelope>";
  // The reason is taken from MESSAGE when the reply has one. The last reply is sound XML with
  // neither envelope nor message and gets the general wording.
  struct Case {
    std::string reply;
    bool ok;
    std::string error;
  } cases[] = {{ok, true, ""},
               {refused, false, "Access key expired"},
               {"garbage", false, "The reply is not XML: garbage"},
               {"<r><sch:STATUS>false</sch:STATUS></r>", false, "The service reported a failure without giving a reason."}};
  for (const Case& c : cases) {
    transport.answer = [&](const Sent&) { return c.reply; };
    std::string error;
    EXPECT_EQ(session.CheckServiceConnection(block, error, "agg.example"), c.ok);
    EXPECT_EQ(error, c.error);
  }
  const Sent& call = transport.sent.back();
  EXPECT_EQ(call.path, "/TSLEGACY/2011/11/ClientInformationService");
  // The block is already markup and goes in as it stands; escaping it again would turn its tags
  // into text.
  EXPECT_NE(call.body.find("<SOAP-ENV:Body><GET_ADVISOR_INFO xmlns=\"urn:sone\"><AUTH_INFO>" + block.ToString() +
                           "</AUTH_INFO></GET_ADVISOR_INFO></SOAP-ENV:Body>"),
            std::string::npos)
      << call.body;
  // The twenty blanks between the two namespace declarations belong to the expected text, so
  // tidying the envelope would break this check.
  EXPECT_NE(call.body.find("xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"" + std::string(20, ' ') +
                           "xmlns:SOAP-ENV="),
            std::string::npos);
}

class WebHost : public IDocumentHost {
 public:
  CWebServices* web = nullptr;
  IWebPost* GetWebPost() const override { return web; }
};

TEST_F(AggregationSession, TheDocumentsRequestGoesThroughItsHostsWebServices) {
  WebHost host;
  host.web = &web;
  CTvqQuvDoc document(&messages, &host);
  transport.answer = [](const Sent&) { return std::string("reply"); };
  CSecureText response("old");
  document.HttpPost("https:", "agg.example", CAggregationSession::CLIENT_INFORMATION_PATH, CSecureText("<x/>"),
                    response);
  EXPECT_EQ(response.View(), "reply");
  EXPECT_EQ(transport.sent.back().path, "/TSLEGACY/2011/11/ClientInformationService");

  // Without a host there is nothing to post through, and the response must come back empty instead
  // of keeping its old text.
  CTvqQuvDoc offline;
  response.Assign("old");
  offline.HttpPost("https:", "agg.example", "/p", CSecureText("<x/>"), response);
  EXPECT_TRUE(response.Empty());
}

TEST(SelectXmlText, ReadsTextAttributesAndNothingForMissingNodes) {
  pugi::xml_document doc;
  ASSERT_TRUE(LoadXmlReply(doc, "<a:r><a:v>one<b>two</b></a:v><a:w k=\"at\"/></a:r>"));
  EXPECT_EQ(SelectXmlText("a:r/a:v", doc), "onetwo");
  EXPECT_EQ(SelectXmlText("a:r/a:w/@k", doc), "at");
  EXPECT_EQ(SelectXmlText("a:r/missing", doc), "");
  // A path that is not valid XPath gives an empty string, as a missing node does, where pugixml by
  // default would raise an exception.
  EXPECT_EQ(SelectXmlText("a:r/[[bad", doc), "");
  pugi::xml_node context = doc.child("a:r");
  EXPECT_EQ(SelectXmlText("a:v/b", doc, &context), "two");
  EXPECT_FALSE(LoadXmlReply(doc, ""));
  EXPECT_FALSE(LoadXmlReply(doc, "<open>"));
}

}  // namespace
}  // namespace kel
