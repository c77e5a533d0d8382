// Tools > Investment Prices: the symbols of the investment itemization with
// their new and old unit values; Refresh Prices asks the quote service again;
// OK writes the selected prices into the holdings.
#pragma once
#include <functional>

#include <wx/dialog.h>

#include "import/CInvestmentPrices.h"

class IMessageService;
class wxListCtrl;
class wxListEvent;

class CDialogInvestmentPrices : public wxDialog {
 public:
  enum { IDD = 192, IDC_LIST = 1011, IDC_REFRESH = 1032, IDC_HELP_TEXT = 1039 };
  using Fetch = std::function<kel::CSecureText(const std::string& path)>;

  // Refreshes once when shown, as the Refresh button does.
  CDialogInvestmentPrices(wxWindow* parent, CKelItemizeData& store, Fetch fetch, std::string failureMessage,
                          IMessageService& messages);
  kel::CInvestmentPrices& GetPrices() { return m_prices; }
  void RefreshPrices();

 private:
  void Fill();
  void OnRefresh(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  CKelItemizeData& m_store;
  kel::CInvestmentPrices m_prices;
  Fetch m_fetch;
  std::string m_failureMessage;
  IMessageService& m_messages;
  wxListCtrl* m_list = nullptr;
};
