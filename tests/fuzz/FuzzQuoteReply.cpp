// libFuzzer target: any bytes as a reply of the price-quote service, read
// for every symbol of a small investment itemization of the sample program
// and applied to its rows.  Nothing throws; a price taken is a number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "import/CInvestmentPrices.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "tests/fuzz/FuzzSampleProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  (void)kel::CInvestmentPrices::ParseQuoteSymbol(reply);
  (void)kel::CInvestmentPrices::ParseQuotePrice(reply);
  (void)kel::CInvestmentPrices::ParseQuoteDate(reply);

  kel::fuzz::CSampleHost host;
  CScriptedMessages messages;
  CTvqQuvDoc doc(&messages, &host);
  doc.OnNewDocument();
  ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  if (id == 0) return 0;
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  for (const char* symbol : {"VTSAX", "BRK.B", "VTSAX"}) {
    int row = store.GetDataRowCount();
    store.InsertRows(row, 1);
    store.StoreCell(row, kel::CInvestmentPrices::SYMBOL_COLUMN, symbol);
  }
  kel::CInvestmentPrices prices(store);
  prices.Refresh([&](const std::string&) { return kel::CSecureText(reply); });
  for (const kel::PriceItem& item : prices.Items()) {
    if (item.selected && item.newValue.empty()) std::abort();
  }
  prices.Apply(store);
  doc.ReleaseItemization(id);
  return 0;
}
