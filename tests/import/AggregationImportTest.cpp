// The whole aggregation import into the sample client file, over HTTPS to a
// local server that answers with recorded replies: what reaches the plan's
// variables and the investment rows, which rows stay, and what the user is
// told when the service fails.
#include "import/CAggregationImport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "document/CDate.h"
#include "import/CAggregationSession.h"
#include "import/CCurlTransport.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "tests/import/LocalHttpServer.h"
#include "tests/import/SampleImportDocument.h"
#include "tests/support/TestPaths.h"

namespace kel {
namespace {

using test::LocalHttpServer;
using test::RecordedRequest;
using test::ServerReply;

std::string Reply(const std::string& name) {
  std::ifstream in(test::SourcePath("tests/import/replies/" + name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SignedReply(const std::string& pairs) { return pairs + "&auth=" + Sha1Hex(pairs + pairs); }

class AggregationImport : public SampleImportDocument {
 protected:
  static void SetUpTestSuite() {
    test::ClearProxyVariables();
    pki = new test::TestPki(test::MakeTestPki());
  }
  static void TearDownTestSuite() {
    test::RemoveTestPki(*pki);
    delete pki;
  }

  AggregationImport() {
    replies["holdings"] = Reply("holdings.xml");
    replies["authenticate"] = Reply("authenticate.xml");
    server = std::make_unique<LocalHttpServer>([this](const RecordedRequest& r) { return Answer(r); },
                                               pki->serverCert, pki->serverKey);
    CurlTransportOptions options;
    options.caFile = pki->caFile;
    options.httpsPort = server->Port();
    options.connectTimeoutMs = 5000;
    options.stallTimeoutMs = 5000;
    transport = std::make_unique<CCurlTransport>(options);
    WebEndpoints endpoints;
    endpoints.webServicesHost = "127.0.0.1";
    endpoints.aggregationHost = "127.0.0.1";
    endpoints.aggregationFormerHost = "former.example";
    endpoints.aggregationTestHost = "test.example";
    endpoints.aggregationSchemaNamespace = "http://schemas.albridge.example/sone/2011/11";
    web = std::make_unique<CWebServices>(*transport, endpoints);
    session = std::make_unique<CAggregationSession>(*web, &messages, nullptr);
    options_.userName = "cwhitman";
    options_.fiId = "42";

    doc->SetTextByName("DMGR[0]", "123-45-6789");
    doc->SetTextByName("DMGR[1]", "");
    doc->SetTextByName("SPOUSE_FIRST_NAME", "Maria");
    doc->SetTextByName("SPOUSE_LAST_NAME", "Sample");
    doc->SetTextByName("DMGR[23]", "555-11-2222");  // a child: no holdings returned
    doc->SetTextByName("INVESTMENT_TYPE[2]", "Mutual Fund");
    doc->SetTextByName("INVESTMENT_TYPE[4]", "Common Stock");
  }

  ServerReply Answer(const RecordedRequest& request) {
    std::string line = request.RequestLine();
    const std::string& body = request.body;
    std::string reply;
    for (const auto& [part, answer] : bodyReplies) {
      if (body.find(part) != std::string::npos) return ServerReply::Status(200, answer);
    }
    if (line.find("/Albridge.aspx?auth=") != std::string::npos) {
      reply = SignedReply("result=0&resultMsg=&logon=taviq&pwd=s3cret%21&server=127.0.0.1");
    } else if (line.find("/TSLEGACY/2011/11/LicenseService") != std::string::npos) {
      reply = replies["authenticate"];
    } else if (body.find("<GET_ADVISOR_INFO ") != std::string::npos) {
      reply = replies.count("advisor") ? replies["advisor"] : Reply("advisor.xml");
    } else if (body.find("<GET_ACCT_HOLDING_INFO ") != std::string::npos) {
      reply = replies["holdings"];
    } else if (body.find("<SSN>123456789</SSN>") != std::string::npos) {
      reply = replies.count("investor-client") ? replies["investor-client"] : Reply("investor-client.xml");
    } else if (body.find("<FIRST_NAME>Maria</FIRST_NAME>") != std::string::npos ||
               body.find("<SSN>987654321</SSN>") != std::string::npos) {
      reply = Reply("investor-spouse.xml");
    }
    return ServerReply::Status(200, reply);
  }

  void Import() {
    CAggregationImport import(*doc, *session, &messages);
    import.ImportFromWebService(options_);
  }

  static inline test::TestPki* pki = nullptr;
  std::map<std::string, std::string> replies;
  // Replies to requests whose body holds the text, before the usual ones.
  std::vector<std::pair<std::string, std::string>> bodyReplies;
  std::unique_ptr<LocalHttpServer> server;
  std::unique_ptr<CCurlTransport> transport;
  std::unique_ptr<CWebServices> web;
  std::unique_ptr<CAggregationSession> session;
  AggregationImportOptions options_;
};

TEST_F(AggregationImport, FillsTheCoverPageThePeopleAndTheHoldings) {
  AddRow("INVESTMENTS2", {{2, "Savings bond, typed by hand"}, {4, "10"}, {5, "100"}});
  AddRow("INVESTMENTS2", {{2, "Sold since"}, {ImportKeyColumn, "123456789;X41-770012;000000000"}});
  AddRow("INVESTMENTS2", {{2, "Child's fund"}, {ImportKeyColumn, "555112222;C1;111"}});
  AddRow("INVESTMENTS2", {{2, "Grandchild's fund"}, {ImportKeyColumn, "777889999;G1;222"}});
  AddRow("INVESTMENTS2", {{2, "Old name"}, {4, "1"}, {ImportKeyColumn, "987654321;J09-221450;037833100"}});
  web->Trace().SetEnabled(true);
  Import();

  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Import from Albridge Solutions completed.\n\n");
  const char* texts[][2] = {
      {"COVER_PAGE[6]", "Carla Whitman, CFP"}, {"COVER_PAGE[8]", "88 East Broad Street"},
      {"COVER_PAGE[9]", "Columbus, OH  43215"}, {"DMGR[0]", "123456789"},
      {"CLIENT_FIRST_NAME", "Robert"},          {"CLIENT_MI", "J"},
      {"DMGR[33]", "robert.sample@example.com"}, {"DMGR[21]", "614-555-0101"},
      {"DMGR[6]", "614-555-0102"},              {"DMGR[2]", "17 Linden Avenue"},
      {"DMGR[3]", ""},                          {"DMGR[4]", "Worthington"},
      {"DMGR[5]", "43085"},                     {"DMGR[1]", "987654321"},
      {"SPOUSE_MI", "L"},                       {"DMGR[22]", "614-555-0177"},
      {"ACCOUNT_NAME[0]", "Robert Sample IRA"}, {"ACCOUNT_NUMBER[0]", "X41-770012"},
      {"ACCOUNT_NAME[1]", "Sample Joint Brokerage"},
  };
  for (auto& t : texts) EXPECT_EQ(Text(t[0]), t[1]) << t[0];
  EXPECT_EQ(Number("CLN_BIRTH_DATE"), DayNumberFromYMD(1968, 3, 14));
  EXPECT_EQ(Number("SPS_BIRTH_DATE"), DayNumberFromYMD(1970, 11, 2)) << "a dashed date leaves the value";

  auto rows = Rows("INVESTMENTS2");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][2], "Savings bond, typed by hand") << "a row without a key stays";
  EXPECT_EQ(rows[1][2], "Grandchild's fund") << "an owner not asked for this time keeps the rows";
  EXPECT_EQ(rows[2][2], "Apple Inc") << "the same key updates its row";
  EXPECT_EQ(rows[2][0], "2");
  EXPECT_EQ(rows[2][7], "5");
  EXPECT_EQ(rows[3][ImportKeyColumn], "123456789;X41-770012;922908728");
  EXPECT_EQ(rows[3][0], "1");
  EXPECT_EQ(rows[3][3], "VTSAX");
  EXPECT_EQ(rows[3][7], "3") << "asset type matched without regard to case";
  EXPECT_EQ(rows[4][2], "US Treasury Note 0.25% 2025");
  EXPECT_EQ(rows[4][7], "") << "an empty asset type matches no empty type slot";

  std::string trace(web->Trace().Text());
  EXPECT_EQ(trace.find("s3cret"), std::string::npos);
  EXPECT_EQ(trace.find("LK-5F2A-9C01"), std::string::npos);
  EXPECT_NE(trace.find("<LICENSE_KEY>************</LICENSE_KEY>"), std::string::npos);

  std::string copy = test::ScratchFolder("aggregation-saved") + "/Sample.kel";
  ASSERT_TRUE(doc->OnSaveDocument(copy));
  CTvqQuvDoc back(&messages, &host);
  ASSERT_TRUE(back.OnOpenDocument(copy));
  std::string advisor;
  back.GetStringByName("COVER_PAGE[6]", advisor);
  EXPECT_EQ(advisor, "Carla Whitman, CFP");
}

TEST_F(AggregationImport, HoldingsStoppedByAnErrorGiveBackTheItemization) {
  CThrowingView view(HINT_ITEMIZE_ROWS);
  doc->AddView(&view);
  EXPECT_THROW(Import(), std::runtime_error);
  doc->RemoveView(&view);
  EXPECT_EQ(ReferencesOf("INVESTMENTS2"), 0);
  EXPECT_EQ(Rows("INVESTMENTS2").size(), 3u) << "the holdings had been written when the view threw";
}

TEST_F(AggregationImport, AccountsInTheOtherEnvelopePrefixesAreRead) {
  std::string holdings = replies["holdings"];
  auto replace = [&](const std::string& from, const std::string& to) {
    for (std::size_t at; (at = holdings.find(from)) != std::string::npos;) holdings.replace(at, from.size(), to);
  };
  replace("SOAP-ENV:Envelope", "soapenv:Envelope");
  replace("xmlns:SOAP-ENV", "xmlns:soapenv");
  replies["holdings"] = holdings;
  AddRow("INVESTMENTS2", {{2, "Imported before"}, {ImportKeyColumn, "123456789;X41-770012;922908728"}});
  Import();
  auto rows = Rows("INVESTMENTS2");
  ASSERT_EQ(rows.size(), 3u) << "the imported rows were not all thrown away";
  EXPECT_EQ(rows[0][3], "VTSAX");
}

TEST_F(AggregationImport, FailuresAreNeverReportedAsCompleted) {
  replies["holdings"] = "<html>Service unavailable</html>";
  AddRow("INVESTMENTS2", {{2, "Imported before"}, {ImportKeyColumn, "123456789;X41-770012;922908728"}});
  Import();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text.find("completed"), std::string::npos) << messages.Messages()[0].text;
  EXPECT_NE(messages.Messages()[0].text.find("account holdings"), std::string::npos);
  ASSERT_EQ(Rows("INVESTMENTS2").size(), 1u);
  EXPECT_EQ(Rows("INVESTMENTS2")[0][2], "Imported before");
}

TEST_F(AggregationImport, AFaultPageEchoingThePasswordShowsOnlyAsterisks) {
  replies["authenticate"] = "<html><body>Login of taviq with password s3cret! refused</body></html>";
  Import();
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_TRUE(text.starts_with("Error received from Albridge Solutions:\n\n")) << text;
  EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
  EXPECT_NE(text.find("with password ******* refused"), std::string::npos) << text;
  EXPECT_EQ(Rows("INVESTMENTS2").size(), 0u);
}

TEST_F(AggregationImport, WithEveryHoldingsOptionOffNoHoldingsCallIsMade) {
  options_.clientHoldings = options_.childHoldings = options_.trustHoldings = false;
  Import();
  for (const RecordedRequest& r : server->Requests()) {
    EXPECT_EQ(r.body.find("GET_ACCT_HOLDING_INFO"), std::string::npos);
  }
  EXPECT_EQ(Rows("INVESTMENTS2").size(), 0u);
}


}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST_F(AggregationImport, LookupFailuresAreListedAndTheirOwnersSkipped) {
  doc->SetTextByName("DMGR[0]", "000-00-0000");
  doc->SetTextByName("SPOUSE_LAST_NAME", "");
  Import();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text,
            "Import from Albridge Solutions completed.\n\n"
            "Client lookup with SSN 000000000 failed.\n"
            "Spouse lookup failed.  Please enter a first and last name.\n");
  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "Robert") << "the sample's own name, untouched";
  EXPECT_EQ(Text("DMGR[0]"), "000-00-0000");
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// The plan's cp1252 names go out as UTF-8 and the service's UTF-8 comes back
// as cp1252: an accented client is found by name and imported unchanged.
TEST_F(AggregationImport, AccentedNamesCrossTheServiceUnchanged) {
  doc->SetTextByName("DMGR[0]", "");
  doc->SetTextByName("CLIENT_FIRST_NAME", "Jos\xE9");
  doc->SetTextByName("CLIENT_LAST_NAME", "N\xFA\xF1" "ez");
  std::string investor = Reply("investor-client.xml");
  investor = Replaced(investor, "<sch:FIRST_NAME>Robert<", "<sch:FIRST_NAME>Jos\xC3\xA9<");
  investor = Replaced(investor, "<sch:LAST_NAME>Sample<", "<sch:LAST_NAME>N\xC3\xBA\xC3\xB1" "ez<");
  investor = Replaced(investor, "<sch:CITY>Worthington<", "<sch:CITY>S\xC3\xA3o Paulo<");
  // A letter cp1252 lacks follows the program's rule for it.
  investor = Replaced(investor, "<sch:ADDRESS_LINE1>17 Linden Avenue<", "<sch:ADDRESS_LINE1>\xC5\x81\xC3\xB3" "d\xC5\xBA &amp; Co<");
  bodyReplies.emplace_back("<FIRST_NAME>Jos\xC3\xA9</FIRST_NAME><LAST_NAME>N\xC3\xBA\xC3\xB1" "ez</LAST_NAME>", investor);
  replies["investor-client"] = investor;
  Import();

  EXPECT_EQ(Text("CLIENT_FIRST_NAME"), "Jos\xE9");
  EXPECT_EQ(Text("CLIENT_LAST_NAME"), "N\xFA\xF1" "ez");
  EXPECT_EQ(Text("DMGR[0]"), "123456789") << "found by the accented name";
  EXPECT_EQ(Text("DMGR[4]"), "S\xE3o Paulo");
  EXPECT_EQ(Text("DMGR[2]"), "?\xF3" "d? & Co");
  bool sentUtf8 = false;
  for (const RecordedRequest& r : server->Requests()) {
    EXPECT_EQ(r.body.find("Jos\xE9"), std::string::npos) << "no cp1252 byte goes out as if it were UTF-8";
    sentUtf8 = sentUtf8 || r.body.find("<FIRST_NAME>Jos\xC3\xA9</FIRST_NAME>") != std::string::npos;
  }
  EXPECT_TRUE(sentUtf8);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Import from Albridge Solutions completed.\n\n");
}

// The advisor's city line goes to COVER_PAGE[10] when there is a second
// address line: a plan without that field is told, not silently skipped.
TEST_F(AggregationImport, AWriteThatFailsIsReported) {
  replies["advisor"] = Replaced(Reply("advisor.xml"), "<sch:ADDRESS_LINE2></sch:ADDRESS_LINE2>", "<sch:ADDRESS_LINE2>Suite 400</sch:ADDRESS_LINE2>");
  ASSERT_NE(replies["advisor"], Reply("advisor.xml"));
  Import();
  EXPECT_EQ(Text("COVER_PAGE[9]"), "Suite 400");
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  if (doc->FindData("COVER_PAGE[10]") == 0) {
    EXPECT_NE(text.find("Some fields could not be written into the plan:\n"
                        "  COVER_PAGE[10] (\"Columbus, OH  43215\"): the plan has no such field.\n"),
              std::string::npos)
        << text;
  } else {
    EXPECT_EQ(Text("COVER_PAGE[10]"), "Columbus, OH  43215");
    EXPECT_EQ(text, "Import from Albridge Solutions completed.\n\n");
  }
}

}  // namespace
}  // namespace kel
