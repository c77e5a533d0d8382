// libFuzzer target: any bytes as the aggregation service's replies (pieces:
// the i-th request gets the i-th piece, later ones the last), handled by the
// whole import into a new plan of the sample program: the connection, the
// advisor, the lookups, the people and the holdings.  Nothing throws and no
// message quotes more than a bounded part of a reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/CTvqQuvDoc.h"
#include "import/CAggregationImport.h"
#include "import/CAggregationSession.h"
#include "import/CWebServices.h"
#include "import/FormEncoding.h"
#include "platform/IMessageService.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzSampleProgram.h"

namespace {

class CPieceTransport : public kel::IHttpTransport {
 public:
  explicit CPieceTransport(std::vector<std::string> replies) : m_replies(std::move(replies)) {}
  kel::HttpExchangeReply Exchange(const kel::HttpExchangeRequest& request, const kel::TransferProgressFn&) override {
    kel::HttpExchangeReply reply;
    reply.outcome = kel::HttpOutcome::Completed;
    reply.status = 200;
    if (request.path.starts_with("/Albridge.aspx")) {
      // The maker's service answers properly, so the service's replies are reached.
      const std::string pairs = "result=0&resultMsg=&logon=l&pwd=p&server=agg.example";
      reply.body.Assign(pairs + "&auth=" + kel::Sha1Hex(pairs + pairs));
    } else if (!m_replies.empty()) {
      reply.body.Assign(m_replies[std::min(m_next++, m_replies.size() - 1)]);
    }
    return reply;
  }

 private:
  std::vector<std::string> m_replies;
  std::size_t m_next = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  std::vector<std::string> replies;
  while (!pieces.AtEnd() && replies.size() < 16) replies.push_back(pieces.NextText());
  CPieceTransport transport(std::move(replies));
  kel::WebEndpoints endpoints;
  endpoints.webServicesHost = "services.example";
  endpoints.aggregationHost = "agg.example";
  kel::CWebServices web(transport, endpoints);
  web.Trace().SetEnabled(true);

  kel::fuzz::CSampleHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  doc.OnNewDocument();
  doc.SetTextByName("DMGR[0]", "123-45-6789");
  doc.SetTextByName("SPOUSE_FIRST_NAME", "Mar\xED" "a");
  doc.SetTextByName("SPOUSE_LAST_NAME", "Sample");
  kel::CAggregationSession session(web, &messages, nullptr);
  kel::CAggregationImport import(doc, session, &messages);
  kel::AggregationImportOptions options;
  options.userName = "u";
  options.fiId = "1";
  import.ImportFromWebService(options);
  for (const auto& shown : messages.Messages()) {
    if (shown.text.size() > 64 * 1024) std::abort();
  }
  return 0;
}
