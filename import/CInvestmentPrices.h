// Tools > Investment Prices, apart from its window: every distinct symbol of
// the investment itemization with its old unit value, a quote asked for each
// from the maker's quote service, and on OK the new unit values of the chosen
// symbols written into every row that holds them.  A quote that cannot be
// read leaves the old value and says so in the item's note.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/ImportPlanFields.h"
#include "platform/CSecureText.h"

class CKelItemizeData;

namespace kel {

struct WebEndpoints;

struct PriceItem {
  std::string symbol;    // trimmed
  std::string newValue;  // "%.3f", empty when none came
  std::string date;      // the quote's date, empty when none or unreadable
  std::string oldValue;  // the first row's unit value, as stored
  bool selected = false;
  std::string note;      // why no price was taken, or empty
};

class CInvestmentPrices {
 public:
  static constexpr int SYMBOL_COLUMN = InvestmentColumn::Symbol;
  static constexpr int UNIT_VALUE_COLUMN = InvestmentColumn::Price;

  explicit CInvestmentPrices(const CKelItemizeData& store);

  std::vector<PriceItem>& Items() { return m_items; }
  const std::vector<PriceItem>& Items() const { return m_items; }

  // Asks fetch (a request path -> the reply, empty on failure) for a quote of
  // each item in order.  False when the service failed (an empty reply or an
  // error page): the items not reached yet stay as they were.
  bool Refresh(const std::function<CSecureText(const std::string& path)>& fetch);
  // Writes the new value of each selected item into every data row whose
  // symbol, trimmed, is the item's; the number of rows changed.
  int Apply(CKelItemizeData& store) const;

  static std::string QuotePath(const std::string& symbol);
  static std::string ParseQuoteSymbol(std::string_view reply);
  static std::string ParseQuotePrice(std::string_view reply);
  static std::string ParseQuoteDate(std::string_view reply);
  static std::string FailureMessage(const WebEndpoints& endpoints);
  static const char* HelpText();

 private:
  std::vector<PriceItem> m_items;
};

}  // namespace kel
