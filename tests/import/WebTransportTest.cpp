// The transport and the two request operations against a server on
// 127.0.0.1 (plain and TLS with an authority made here), with the proxy
// variables cleared so that nothing leaves the machine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "import/CCurlTransport.h"
#include "import/CWebServices.h"
#include "platform/IMessageService.h"
#include "tests/import/LocalHttpServer.h"

namespace kel {
namespace {

using test::LocalHttpServer;
using test::RecordedRequest;
using test::ServerReply;

class WebTransport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::ClearProxyVariables();
    pki = new test::TestPki(test::MakeTestPki());
  }
  static void TearDownTestSuite() {
    test::RemoveTestPki(*pki);
    delete pki;
    pki = nullptr;
  }

  static CurlTransportOptions Options(const LocalHttpServer& server) {
    CurlTransportOptions options;
    options.caFile = pki->caFile;
    options.httpPort = server.Port();
    options.httpsPort = server.Port();
    options.connectTimeoutMs = 5000;
    options.stallTimeoutMs = 5000;
    options.totalTimeoutMs = 20000;
    return options;
  }

  static WebEndpoints Endpoints() {
    WebEndpoints endpoints;
    endpoints.webSiteHost = "www.site.example";
    endpoints.webServicesHost = "127.0.0.1";
    endpoints.aggregationHost = "127.0.0.1";
    endpoints.aggregationFormerHost = "former.example";
    endpoints.aggregationTestHost = "localhost";
    return endpoints;
  }

  static inline test::TestPki* pki = nullptr;
};

ServerReply Echo(const RecordedRequest& request) { return ServerReply::Status(200, "got:" + request.body); }

TEST_F(WebTransport, GetAndPostCarryTheFormHeadersOverHttp10) {
  LocalHttpServer server(Echo);
  CCurlTransport transport(Options(server));
  CWebServices web(transport, Endpoints());

  EXPECT_EQ(web.HttpRequest("http:", "127.0.0.1", "/quotes.aspx?s=ABC", CSecureText()).View(), "got:");
  EXPECT_EQ(web.HttpRequest("http:", "127.0.0.1", "/Upload.aspx", CSecureText("a=1&b=2")).View(), "got:a=1&b=2");

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].RequestLine(), "GET /quotes.aspx?s=ABC HTTP/1.0");
  EXPECT_EQ(requests[1].RequestLine(), "POST /Upload.aspx HTTP/1.0");
  for (const RecordedRequest& r : requests) {
    EXPECT_TRUE(r.HasHeader("User-Agent: HttpPost")) << r.head;
    EXPECT_TRUE(r.HasHeader("Referer: www.site.example")) << r.head;
    EXPECT_TRUE(r.HasHeader("Accept: text/html")) << r.head;
    EXPECT_TRUE(r.HasHeader("Cache-Control: no-cache")) << r.head;
  }
  EXPECT_TRUE(requests[1].HasHeader("Content-Length: 7"));
  EXPECT_TRUE(requests[1].HasHeader("Content-Type: application/x-www-form-urlencoded"));
}

TEST_F(WebTransport, StatusesDecideWhatTheCallerGets) {
  struct Case {
    int status;
    std::string body;
    std::string expected;
  } cases[] = {
      {200, "fine", "fine"},
      {404, "<html>not found</html>", "<html>not found</html>"},
      {500, "server error page", "server error page"},
      {401, "you may not", ""},
      {200, std::string(20000, 'q'), std::string(20000, 'q')},  // many reads, in order
  };
  for (const Case& c : cases) {
    LocalHttpServer server([&](const RecordedRequest&) { return ServerReply::Status(c.status, c.body); });
    CCurlTransport transport(Options(server));
    CWebServices web(transport, Endpoints());
    EXPECT_EQ(web.HttpRequest("http:", "127.0.0.1", "/x", CSecureText()).View(), c.expected) << c.status;
  }
}

TEST_F(WebTransport, HttpsChecksTheCertificateAndTheHostName) {
  struct Case {
    std::string cert, key;
    const char* scheme;
    bool accepted;
  } cases[] = {
      {pki->serverCert, pki->serverKey, "https:", true},
      {pki->serverCert, pki->serverKey, "HTTPS:", true},
      {pki->wrongHostCert, pki->wrongHostKey, "https:", false},
      {pki->untrustedCert, pki->untrustedKey, "https:", false},
  };
  for (const Case& c : cases) {
    LocalHttpServer server(Echo, c.cert, c.key);
    CCurlTransport transport(Options(server));
    CWebServices web(transport, Endpoints());
    CSecureText reply = web.HttpRequest(c.scheme, "127.0.0.1", "/secure", CSecureText("x=1"));
    EXPECT_EQ(reply.View(), c.accepted ? "got:x=1" : "") << c.cert;
    EXPECT_EQ(server.Requests().size(), c.accepted ? 1u : 0u) << c.cert;
  }
}

TEST_F(WebTransport, BrokenTransfersAreFailuresNotReplies) {
  LocalHttpServer truncated([](const RecordedRequest&) {
    ServerReply reply;
    reply.raw = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b";
    return reply;
  });
  CCurlTransport transport(Options(truncated));
  HttpExchangeRequest request;
  request.host = "127.0.0.1";
  request.path = "/t";
  HttpExchangeReply reply = transport.Exchange(request, {});
  EXPECT_EQ(reply.outcome, HttpOutcome::Truncated);
  EXPECT_TRUE(reply.body.Empty());

  LocalHttpServer large([](const RecordedRequest&) { return ServerReply::Status(200, std::string(5000, 'z')); });
  CurlTransportOptions small = Options(large);
  small.maxReplyBytes = 4096;
  EXPECT_EQ(CCurlTransport(small).Exchange(request, {}).outcome, HttpOutcome::TooLarge);

  LocalHttpServer echo(Echo);
  CCurlTransport cancelling(Options(echo));
  EXPECT_EQ(cancelling.Exchange(request, [](std::size_t, std::size_t) { return false; }).outcome,
            HttpOutcome::Cancelled);
}

// libcurl refuses option texts past its input limit (8 MB): such a request
// must not go out without the option (here without its proxy, certificate
// authority or address), and the reason names the option.
TEST_F(WebTransport, AnOptionLibcurlRefusesFailsTheRequestBeforeAnythingIsSent) {
  const std::string tooLong(9'000'000, 'x');
  LocalHttpServer server(Echo);
  struct Case {
    const char* option;
    void (*spoil)(CurlTransportOptions&, HttpExchangeRequest&, const std::string&);
  } cases[] = {
      {"CURLOPT_PROXY", [](CurlTransportOptions& o, HttpExchangeRequest&, const std::string& t) { o.proxy = t; }},
      {"CURLOPT_CAINFO", [](CurlTransportOptions& o, HttpExchangeRequest&, const std::string& t) { o.caFile = t; }},
      {"CURLOPT_URL", [](CurlTransportOptions&, HttpExchangeRequest& r, const std::string& t) { r.path = "/" + t; }},
  };
  for (const Case& c : cases) {
    CurlTransportOptions options = Options(server);
    HttpExchangeRequest request;
    request.host = "127.0.0.1";
    request.path = "/p";
    c.spoil(options, request, tooLong);
    HttpExchangeReply reply = CCurlTransport(options).Exchange(request, {});
    EXPECT_EQ(reply.outcome, HttpOutcome::Failed) << c.option;
    EXPECT_NE(reply.errorCode, 0) << c.option;
    EXPECT_NE(reply.error.find(std::string("libcurl refused ") + c.option), std::string::npos) << reply.error;
    EXPECT_TRUE(reply.body.Empty()) << c.option;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebTransport, ASilentServerTimesOut) {
  LocalHttpServer silent([](const RecordedRequest&) {
    ServerReply reply;
    reply.mode = ServerReply::Mode::Silent;
    return reply;
  });
  CurlTransportOptions options = Options(silent);
  options.stallTimeoutMs = 1000;
  options.totalTimeoutMs = 2000;
  CCurlTransport transport(options);
  CWebServices web(transport, Endpoints());
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(web.HttpRequest("http:", "127.0.0.1", "/slow", CSecureText()).Empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(WebTransport, HostsAndPathsThatCouldChangeTheUrlAreNeverSent) {
  LocalHttpServer server(Echo);
  CCurlTransport transport(Options(server));
  const char* hosts[] = {"", "127.0.0.1/evil", "user@127.0.0.1", "127.0.0.1:8080", "a b", "-x", ".x"};
  for (const char* host : hosts) {
    HttpExchangeRequest request;
    request.host = host;
    request.path = "/p";
    EXPECT_EQ(transport.Exchange(request, {}).outcome, HttpOutcome::Refused) << host;
  }
  const char* paths[] = {"", "p", "/a b", "/a\r\nX: y", "/#frag", "/\x80"};
  for (const char* path : paths) {
    HttpExchangeRequest request;
    request.host = "127.0.0.1";
    request.path = path;
    EXPECT_EQ(transport.Exchange(request, {}).outcome, HttpOutcome::Refused) << path;
  }
  EXPECT_TRUE(server.Requests().empty());
}

class CountingPrompt : public IProxyPrompt {
 public:
  bool AskProxyCredentials(CSecureText& user, CSecureText& password) override {
    ++asked;
    if (!answer) return false;
    user.Assign("adviser");
    password.Assign("proxy-secret");
    return true;
  }
  int asked = 0;
  bool answer = true;
};

// A proxy that wants Basic credentials adviser:proxy-secret.
ServerReply Proxy(const RecordedRequest& request) {
  if (request.HasHeader("Proxy-Authorization: Basic YWR2aXNlcjpwcm94eS1zZWNyZXQ=")) {
    return ServerReply::Status(200, "through the proxy");
  }
  return ServerReply::Status(407, "credentials, please", "Proxy-Authenticate: Basic realm=\"office\"\r\n");
}

TEST_F(WebTransport, AProxysRefusalAsksOnceAndResendsForTheRestOfTheSession) {
  LocalHttpServer proxy(Proxy);
  CurlTransportOptions options = Options(proxy);
  options.proxy = "http://127.0.0.1:" + std::to_string(proxy.Port());
  options.httpPort = 80;
  CCurlTransport transport(options);
  CountingPrompt prompt;
  CWebServices web(transport, Endpoints(), &prompt);

  EXPECT_EQ(web.HttpRequest("http:", "services.example", "/q", CSecureText()).View(), "through the proxy");
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_EQ(web.HttpRequest("http:", "services.example", "/q", CSecureText()).View(), "through the proxy");
  EXPECT_EQ(prompt.asked, 1);
  auto requests = proxy.Requests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0].RequestLine(), "GET http://services.example/q HTTP/1.0");

  CountingPrompt refusing;
  refusing.answer = false;
  CWebServices other(transport, Endpoints(), &refusing);
  EXPECT_TRUE(other.HttpRequest("http:", "services.example", "/q", CSecureText()).Empty());
  EXPECT_EQ(refusing.asked, 1);
  // The aggregation requests never prompt: a 407 is an empty response.
  CSecureText response("stale");
  other.HttpPost("http:", "services.example", "/q", CSecureText(), response);
  EXPECT_TRUE(response.Empty());
  EXPECT_EQ(refusing.asked, 1);
}

TEST_F(WebTransport, HttpPostRewritesServicePathsForCurrentHosts) {
  LocalHttpServer server(Echo);
  CCurlTransport transport(Options(server));
  CWebServices web(transport, Endpoints());
  struct Case {
    const char* host;
    const char* path;
    const char* sent;
  } cases[] = {
      {"127.0.0.1", "/SoneWebService/ClientInformation/ClientInformationService.jws",
       "POST /TSLEGACY/2011/11/ClientInformationService HTTP/1.0"},
      {"127.0.0.1", "/SoneWebService/LicenseService/LicenseService.jws",
       "POST /TSLEGACY/2011/11/LicenseService HTTP/1.0"},
      {"localhost", "/SoneWebService/LicenseService/LicenseService.jws",
       "POST /SoneWebService/LicenseService/LicenseService.jws HTTP/1.0"},
      {"127.0.0.1", "/Other/SoneWebService/LicenseService/LicenseService.jws",
       "POST /Other/SoneWebService/LicenseService/LicenseService.jws HTTP/1.0"},
  };
  for (const Case& c : cases) {
    CSecureText response;
    web.HttpPost("http:", c.host, c.path, CSecureText("<x/>"), response);
    EXPECT_EQ(response.View(), "got:<x/>");
    EXPECT_EQ(server.Requests().back().RequestLine(), c.sent);
    // SOAP calls carry no content type of their own.
    EXPECT_EQ(server.Requests().back().head.find("Content-Type"), std::string::npos);
  }
}

TEST_F(WebTransport, TheTraceRecordsEachStepWithItsSecretsMasked) {
  LocalHttpServer server([](const RecordedRequest&) {
    return ServerReply::Status(200, "<r><sch:licenseKey>KEY123</sch:licenseKey></r>");
  });
  CCurlTransport transport(Options(server));
  CWebServices web(transport, Endpoints());
  CSecureText response;
  const char* body = "<sone:partnerLogin>login</sone:partnerLogin><sone:password>hunter2</sone:password>";
  web.HttpPost("http:", "127.0.0.1", "/p", CSecureText(body), response);
  EXPECT_TRUE(web.Trace().Text().empty()) << "tracing is off";

  web.Trace().SetEnabled(true);
  web.HttpPost("http:", "127.0.0.1", "/p", CSecureText(body), response);
  std::string trace(web.Trace().Text());
  EXPECT_NE(trace.find("Host: 127.0.0.1\r\nPath: /p\r\nPost: "), std::string::npos) << trace;
  EXPECT_NE(trace.find("login"), std::string::npos);
  EXPECT_NE(trace.find("<sone:password>*******</sone:password>"), std::string::npos) << trace;
  EXPECT_NE(trace.find("<sch:licenseKey>******</sch:licenseKey>"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("hunter2"), std::string::npos);
  EXPECT_EQ(trace.find("KEY123"), std::string::npos);
  EXPECT_TRUE(trace.ends_with("</r>\r\n\r\n\r\n\r\n\r\n")) << trace;
}

TEST(TraceMasking, MasksSecretElementsAndThePwdKeyOnly) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {"<password>ab</password>", "<password>**</password>"},
      {"<a:LICENSE_KEY>k&amp;y</a:LICENSE_KEY>", "<a:LICENSE_KEY>*******</a:LICENSE_KEY>"},
      {"<licenseKey attr=\"1\">xyz</licenseKey>", "<licenseKey attr=\"1\">***</licenseKey>"},
      {"<password/><b>keep</b>", "<password/><b>keep</b>"},
      {"<passwordHint>keep</passwordHint>", "<passwordHint>keep</passwordHint>"},
      {"logon=me&pwd=s3cret&server=x", "logon=me&pwd=******&server=x"},
      {"pwd=abc", "pwd=***"},
      {"oldpwd=abc", "oldpwd=abc"},
      {"<password>unclosed", "<password>********"},
      {"<password", "<password"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskTraceSecrets(c.text), c.masked) << c.text;
}

TEST(ImportTrace, ShowWritesAPrivateFileAndDeletesItAfterOk) {
  CImportTrace trace;
  trace.SetEnabled(true);
  trace.Append("Post: ", "pwd=secret");
  CScriptedMessages messages;
  std::string shownPath;
  std::string shownText;
  trace.Show(messages, [&](const std::string& path) {
    shownPath = path;
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    FILE* f = std::fopen(path.c_str(), "r");
    char buffer[256] = {};
    std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    shownText = buffer;
  });
  EXPECT_EQ(shownText, "Post: pwd=******\r\n");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Close the file in the desktop's text editor and click OK.  This will delete the trace file.");
  EXPECT_NE(::access(shownPath.c_str(), F_OK), 0);
  EXPECT_TRUE(trace.Text().empty());
}

}  // namespace
}  // namespace kel
