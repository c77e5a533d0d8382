// The quote list and the price update of the holdings, and the support
// upload: sent from a masked copy, so the planted personal data appears
// nowhere in the upload while the open document stays as it was.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdlib>

#include "document/CCompress.h"
#include "import/CCurlTransport.h"
#include "import/CInvestmentPrices.h"
#include "import/CSupportUpload.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "platform/CCompoundFile.h"
#include "tests/import/LocalHttpServer.h"
#include "tests/import/SampleImportDocument.h"
#include "tests/support/TestPaths.h"

namespace kel {
namespace {

using test::LocalHttpServer;
using test::RecordedRequest;
using test::ServerReply;

TEST(QuoteReplies, SymbolPriceAndDate) {
  struct Case {
    const char* reply;
    const char* symbol;
    const char* price;
    const char* date;
  } cases[] = {
      {"\"IBM\",123.45,\"6/30/2025\"", "IBM", "123.450", "6/30/2025"},
      {"\"VTSAX\",138.9,\"12/31/2024\"\r\n", "VTSAX", "138.900", "12/31/2024"},
      {"\"X\",0,\"1/2/2025\"", "X", "", "1/2/2025"},
      {"\"Y\",1.5%,\"1/2/2025\"", "Y", "1.000", "1/2/2025"},
      {"\"Z\",12.5,\"N/A\"", "Z", "12.500", ""},
      {"\"W\",abc,\"1/2/2025\"", "W", "", "1/2/2025"},
      {"garbage", "", "", ""},
      {"\"", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CInvestmentPrices::ParseQuoteSymbol(c.reply), c.symbol) << c.reply;
    EXPECT_EQ(CInvestmentPrices::ParseQuotePrice(c.reply), c.price) << c.reply;
    EXPECT_EQ(CInvestmentPrices::ParseQuoteDate(c.reply), c.date) << c.reply;
  }
  EXPECT_EQ(CInvestmentPrices::QuotePath("BRK.B"), "/quotes.aspx?s=BRK%2EB");
}

class Prices : public SampleImportDocument {
 protected:
  CKelItemizeData& Store() {
    id = doc->FindItemization("INVESTMENTS2", TRUE);
    return doc->GetItemization(id, "INVESTMENTS2");
  }
  ItemizeId id = 0;
};

TEST_F(Prices, OneItemPerSymbolAndOkUpdatesEveryRowOfIt) {
  for (const char* symbol : {"VTSAX", " VTSAX ", "VTSAX", "", "IBM", "DEAD"}) {
    AddRow("INVESTMENTS2", {{3, symbol}, {4, "10"}, {5, "100"}});
  }
  CKelItemizeData& store = Store();
  CInvestmentPrices prices(store);
  ASSERT_EQ(prices.Items().size(), 3u);
  EXPECT_EQ(prices.Items()[0].symbol, "VTSAX");
  EXPECT_EQ(prices.Items()[0].oldValue, "100.000000");

  std::vector<std::string> asked;
  ASSERT_TRUE(prices.Refresh([&](const std::string& path) {
    asked.push_back(path);
    if (path.ends_with("VTSAX")) return CSecureText("\"VTSAX\",138.9,\"12/31/2024\"");
    if (path.ends_with("IBM")) return CSecureText("\"IBM\",0,\"12/31/2024\"");
    return CSecureText("\"OTHER\",5,\"12/31/2024\"");
  }));
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TRUE(prices.Items()[0].selected);
  EXPECT_FALSE(prices.Items()[1].selected) << "a price of 0 is no price";
  EXPECT_EQ(prices.Items()[1].note, "no price in the quote");
  EXPECT_FALSE(prices.Items()[2].selected);
  EXPECT_EQ(prices.Items()[2].note, "no quote for this symbol");

  EXPECT_EQ(prices.Apply(store), 3) << "all three VTSAX rows, the one with blanks too";
  EXPECT_EQ(store.GetCellText(0, 5), "138.900000");
  EXPECT_EQ(store.GetCellText(1, 5), "138.900000");
  EXPECT_EQ(store.GetCellText(4, 5), "100.000000");
  doc->ReleaseItemization(id);
}

TEST_F(Prices, AnErrorPageStopsTheRefreshAndKeepsTheRest) {
  AddRow("INVESTMENTS2", {{3, "AAA"}});
  AddRow("INVESTMENTS2", {{3, "BBB"}});
  CInvestmentPrices prices(Store());
  int calls = 0;
  EXPECT_FALSE(prices.Refresh([&](const std::string&) {
    ++calls;
    return CSecureText("<HTML><body>Proxy error</body></HTML>");
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(prices.Items()[0].selected);
  EXPECT_EQ(prices.Items()[1].newValue, "");
  doc->ReleaseItemization(id);
  WebEndpoints endpoints;
  endpoints.webSiteUrl = "https://w.example";
  endpoints.supportEmailAddress = "help@w.example";
  EXPECT_EQ(CInvestmentPrices::FailureMessage(endpoints),
            "The server is not responding.  Please verify your internet connection is working properly.  If you "
            "can view the Taviq Systems website at https://w.example and still receive this message then please "
            "email Taviq QUV technical support at help@w.example.");
}

std::string Base64Decode(std::string text) {
  while (text.size() % 4 != 0) text += '=';
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  std::size_t padding = 0;
  for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string FormValue(const std::string& body, const std::string& key) {
  std::size_t at = body.find("&" + key + "=");
  if (at == std::string::npos) return {};
  at += key.size() + 2;
  std::size_t end = body.find('&', at);
  return UrlDecode(body.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// The maker's web services at the local HTTPS server.
struct LocalServices {
  LocalServices(const LocalHttpServer& server, const test::TestPki& pki)
      : transport(Options(server, pki)), web(transport, Endpoints()) {}
  static CurlTransportOptions Options(const LocalHttpServer& server, const test::TestPki& pki) {
    CurlTransportOptions options;
    options.caFile = pki.caFile;
    options.httpsPort = server.Port();
    return options;
  }
  static WebEndpoints Endpoints() {
    WebEndpoints endpoints;
    endpoints.webServicesHost = "127.0.0.1";
    return endpoints;
  }
  CCurlTransport transport;
  CWebServices web;
};

class SupportUpload : public SampleImportDocument {
 protected:
  static void SetUpTestSuite() {
    test::ClearProxyVariables();
    pki = new test::TestPki(test::MakeTestPki());
  }
  static void TearDownTestSuite() {
    test::RemoveTestPki(*pki);
    delete pki;
  }
  static inline test::TestPki* pki = nullptr;
};

TEST_F(SupportUpload, NoPersonalDataLeavesAndTheOpenDocumentStaysAsItWas) {
  const char* planted[][2] = {
      {"CLIENT_FIRST_NAME", "Bartholomew"}, {"CLIENT_LAST_NAME", "Quagmire"}, {"SPOUSE_FIRST_NAME", "Griselda"},
      {"DMGR[0]", "078-05-1120"},          {"DMGR[2]", "4417 Juniper Hollow Lane"}, {"DMGR[6]", "614-555-8877"},
      {"DMGR[33]", "bart.quagmire@example.com"}, {"CHILD_NAME[0]", "Philomena"}, {"HEIR_NAME[1]", "Ebenezer"},
      {"ACCOUNT_NUMBER[0]", "ZX-4410-9982"}, {"ACCOUNT_NAME[0]", "Quagmire Family Trust"},
  };
  for (auto& p : planted) doc->SetTextByName(p[0], p[1]);
  doc->SetNumberByName("CLN_BIRTH_DATE", DayNumberFromYMD(1961, 4, 27));
  std::string note = "Call Bartholomew about Philomena's tuition.";
  doc->SetDocumentText("PLANNERSNOTES", note.data(), note.size());
  AddRow("INVESTMENTS2", {{2, "Fund"}, {3, "VTSAX"}, {36, "078051120;ZX-4410-9982;922908728"}});
  AddRow("INSURANCE", {{0, "Y"}, {1, "Quagmire Mutual Insurance"}});
  doc->SetPathName("/clients/Quagmire Bartholomew.kel");
  doc->SetModifiedFlag(FALSE);

  std::string body;
  LocalHttpServer server(
      [&](const RecordedRequest& r) {
        body = r.body;
        std::string pairs = "result=0&resultMsg=Received";
        return ServerReply::Status(200, pairs + "&auth=" + Sha1Hex(pairs + pairs));
      },
      pki->serverCert, pki->serverKey);
  LocalServices services(server, *pki);
  CWebServices& web = services.web;
  CSupportUpload upload(web, &messages);
  SupportContact contact{"Carla Whitman", "614-555-0100", "carla@advisers.example", "Totals & taxes look off"};
  ASSERT_TRUE(upload.SendFileToSupport(*doc, "Quagmire Bartholomew", contact, "QUV2026.0"));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "The client file was sent to Taviq Systems Technical Support.");

  ASSERT_TRUE(body.starts_with("action=quvFile&userName=Carla+Whitman&userPhone=614%2D555%2D0100")) << body;
  EXPECT_EQ(FormValue(body, "reason"), "Totals & taxes look off");
  EXPECT_EQ(FormValue(body, "programVersion"), "QUV2026.0");
  EXPECT_EQ(FormValue(body, "fileName"), "Xxxxxxxx Xxxxxxxxxxx.kel");
  std::string data = FormValue(body, "fileData");
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.find('='), std::string::npos) << "no padding";
  std::string block = Base64Decode(data);
  CCompress expand;
  ASSERT_TRUE(expand.Decompress({reinterpret_cast<const BYTE*>(block.data()), block.size()}));
  std::string file(reinterpret_cast<const char*>(expand.GetData()), expand.GetSize());
  for (auto& p : planted) EXPECT_EQ(file.find(p[1]), std::string::npos) << p[1];
  for (const char* s : {"078051120", "Philomena", "Quagmire", "Bartholomew"}) {
    EXPECT_EQ(file.find(s), std::string::npos) << s;
    EXPECT_EQ(body.find(s), std::string::npos) << s;
  }

  // The upload is a client file that opens, masked.
  std::string path = test::ScratchFolder("upload") + "/upload.kel";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  CTvqQuvDoc sent(&messages, &host);
  ASSERT_TRUE(sent.OnOpenDocument(path));
  std::string text;
  sent.GetStringByName("CLIENT_FIRST_NAME", text);
  EXPECT_EQ(text, "Client");
  sent.GetStringByName("DMGR[6]", text);
  EXPECT_EQ(text, "999-999-9999");
  double born = 0;
  sent.GetNumberByName("CLN_BIRTH_DATE", born);
  EXPECT_EQ(born, DayNumberFromYMD(1961, 7, 1));

  // The open document: unchanged and not modified.
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "Bartholomew");
  EXPECT_EQ(Text("DMGR[0]"), "078-05-1120");
  EXPECT_EQ(doc->GetDocumentText("PLANNERSNOTES"), note);
  EXPECT_EQ(Rows("INSURANCE")[0][1], "Quagmire Mutual Insurance");
}

TEST_F(SupportUpload, AFailedOrUnverifiedReplyIsReportedAsAFailure) {
  struct Case {
    std::string reply;
    std::string message;
  } cases[] = {
      {"result=1&resultMsg=Quota+exceeded&auth=" + Sha1Hex("result=1&resultMsg=Quota+exceededresult=1&resultMsg=Quota+exceeded"),
       "Failed to send file to tech support.  Quota exceeded"},
      {"result=0&resultMsg=OK&auth=forged", "Failed to send file to tech support.  "},
  };
  for (const Case& c : cases) {
    messages = CScriptedMessages();
    LocalHttpServer server([&](const RecordedRequest&) { return ServerReply::Status(200, c.reply); },
                           pki->serverCert, pki->serverKey);
    LocalServices services(server, *pki);
    CWebServices& web = services.web;
    CSupportUpload upload(web, &messages);
    EXPECT_FALSE(upload.SendFileToSupport(*doc, "Untitled", SupportContact{}, "QUV2026.0"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.message);
  }
  // The result is a decimal number: "00" is success, a text without digits is not.
  for (const auto& [result, sent] : {std::pair<std::string, bool>{"00", true}, {"abc", false}}) {
    const std::string pairs = "result=" + result + "&resultMsg=";
    messages = CScriptedMessages();
    LocalHttpServer server(
        [&](const RecordedRequest&) { return ServerReply::Status(200, pairs + "&auth=" + Sha1Hex(pairs + pairs)); },
        pki->serverCert, pki->serverKey);
    LocalServices services(server, *pki);
    CSupportUpload upload(services.web, &messages);
    EXPECT_EQ(upload.SendFileToSupport(*doc, "Untitled", SupportContact{}, "QUV2026.0"), sent) << result;
  }
  EXPECT_EQ(UploadFileName("", "Jones Family"), "Xxxxx Xxxxxx.kel");
  EXPECT_EQ(UploadFileName("/a/b/Smith 2024.kel", "x"), "Xxxxx 9999.kel");
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST_F(SupportUpload, QuotesComeOverHttpsFromTheQuoteService) {
  AddRow("INVESTMENTS2", {{3, "VTSAX"}, {5, "100"}});
  AddRow("INVESTMENTS2", {{3, "BRK.B"}, {5, "300"}});
  LocalHttpServer server(
      [](const RecordedRequest& r) {
        if (r.RequestLine().find("s=VTSAX ") != std::string::npos) {
          return ServerReply::Status(200, "\"VTSAX\",140.25,\"12/31/2024\"");
        }
        return ServerReply::Status(200, "\"BRK.B\",455.1,\"12/31/2024\"");
      },
      pki->serverCert, pki->serverKey);
  LocalServices services(server, *pki);
  CWebServices& web = services.web;
  ItemizeId id = doc->FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& store = doc->GetItemization(id, "INVESTMENTS2");
  CInvestmentPrices prices(store);
  ASSERT_TRUE(prices.Refresh([&](const std::string& path) {
    return web.HttpRequest("https:", web.Endpoints().webServicesHost, path, CSecureText());
  }));
  EXPECT_EQ(prices.Apply(store), 2);
  EXPECT_EQ(store.GetCellText(1, 5), "455.100000");
  doc->ReleaseItemization(id);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].RequestLine(), "GET /quotes.aspx?s=BRK%2EB HTTP/1.0");
}

}  // namespace
}  // namespace kel
