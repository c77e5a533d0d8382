// The quote list, the quote replies and the update of the holdings.
#include "import/CInvestmentPrices.h"

#include <cmath>
#include <map>

#include "datasheet/CKelItemizeData.h"
#include "document/CDate.h"
#include "import/FormEncoding.h"
#include "import/WebEndpoints.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace kel {

namespace {

std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

bool IsErrorPage(std::string_view reply) {
  std::string lower;
  for (char c : reply) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return lower.find("<html>") != std::string::npos || lower.find("<font") != std::string::npos;
}

}  // namespace

CInvestmentPrices::CInvestmentPrices(const CKelItemizeData& store) {
  for (int row = 0; row < store.GetDataRowCount(); ++row) {
    std::string symbol = Trim(store.GetCellText(row, SYMBOL_COLUMN));
    if (symbol.empty()) continue;
    bool listed = false;
    for (const PriceItem& item : m_items) listed = listed || item.symbol == symbol;
    if (listed) continue;
    PriceItem item;
    item.symbol = symbol;
    item.oldValue = store.GetCellText(row, UNIT_VALUE_COLUMN);
    m_items.push_back(item);
  }
}

std::string CInvestmentPrices::QuotePath(const std::string& symbol) { return "/quotes.aspx?s=" + UrlEncode(symbol); }

std::string CInvestmentPrices::ParseQuoteSymbol(std::string_view reply) {
  std::size_t end = reply.find("\",");
  if (reply.size() < 2 || end == std::string_view::npos || end < 1) return {};
  return std::string(reply.substr(1, end - 1));
}

std::string CInvestmentPrices::ParseQuotePrice(std::string_view reply) {
  std::size_t start = reply.find("\",");
  if (start == std::string_view::npos) return {};
  start += 2;
  std::size_t end = reply.find(',', start);
  std::string text(reply.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  if (text.size() > 1 && text.find('%', 1) != std::string::npos) text = "1.00";
  double value = ParseDouble(text);
  if (value == 0 || !std::isfinite(value)) return {};
  return FormatFixed(value, 3);
}

std::string CInvestmentPrices::ParseQuoteDate(std::string_view reply) {
  std::size_t start = reply.find(",\"");
  if (start == std::string_view::npos) return {};
  start += 2;
  std::size_t end = reply.find('"', start);
  if (end == std::string_view::npos) return {};
  std::string text(reply.substr(start, end - start));
  CDate date;
  return date.Parse(text) ? text : std::string();
}

std::string CInvestmentPrices::FailureMessage(const WebEndpoints& endpoints) {
  return "The server is not responding.  Please verify your internet connection is working properly.  If you can "
         "view the Taviq Systems website at " +
         endpoints.webSiteUrl + " and still receive this message then please email Taviq QUV technical support at " +
         endpoints.supportEmailAddress + ".";
}

const char* CInvestmentPrices::HelpText() {
  return "To enter the prices from the \"New Unit Value\" column into your plan, select one or more rows, click OK, "
         "and the prices will be updated in your plan.  Use shift-click or ctrl-click to make or modify multiple "
         "selections.  Symbols which are not selected will not affect your plan.";
}

bool CInvestmentPrices::Refresh(const std::function<CSecureText(const std::string& path)>& fetch) {
  for (PriceItem& item : m_items) {
    std::string symbol, price, date;
    if (item.symbol.find_first_of(",\"") != std::string::npos) {
      symbol = item.symbol;
    } else {
      CSecureText reply = fetch(QuotePath(item.symbol));
      if (reply.Empty() || IsErrorPage(reply.View())) return false;
      symbol = ParseQuoteSymbol(reply.View());
      price = ParseQuotePrice(reply.View());
      date = ParseQuoteDate(reply.View());
    }
    if (CompareNoCase(symbol, item.symbol) != 0) {
      item.selected = false;
      item.note = "no quote for this symbol";
      continue;
    }
    item.newValue = price;
    item.date = date;
    item.selected = !price.empty() && ParseDouble(price) > 0;
    item.note = item.selected ? "" : "no price in the quote";
  }
  return true;
}

int CInvestmentPrices::Apply(CKelItemizeData& store) const {
  std::map<std::string, std::string> prices;
  for (const PriceItem& item : m_items) {
    if (item.selected && !item.newValue.empty()) prices[item.symbol] = item.newValue;
  }
  if (prices.empty()) return 0;
  int changed = 0;
  for (int row = 0; row < store.GetDataRowCount(); ++row) {
    // Trimmed like the list, so a symbol typed with blanks around it is
    // updated too.
    auto found = prices.find(Trim(store.GetCellText(row, SYMBOL_COLUMN)));
    if (found == prices.end()) continue;
    store.SetCell(row, UNIT_VALUE_COLUMN, found->second);
    ++changed;
  }
  return changed;
}

}  // namespace kel
