// The Investment Prices dialog over CInvestmentPrices.
#include "import/gui/CDialogInvestmentPrices.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "datasheet/CKelItemizeData.h"
#include "platform/IMessageService.h"
#include "shell/widgets/WxText.h"

CDialogInvestmentPrices::CDialogInvestmentPrices(wxWindow* parent, CKelItemizeData& store, Fetch fetch,
                                                 std::string failureMessage, IMessageService& messages)
    : wxDialog(parent, wxID_ANY, "Investment Prices", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_store(store),
      m_prices(store),
      m_fetch(std::move(fetch)),
      m_failureMessage(std::move(failureMessage)),
      m_messages(messages) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(560, 280), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn("Symbol", wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn("New Unit Value", wxLIST_FORMAT_RIGHT, 100);
  m_list->AppendColumn("Price Date", wxLIST_FORMAT_LEFT, 100);
  m_list->AppendColumn("Old Unit Value", wxLIST_FORMAT_RIGHT, 100);
  m_list->AppendColumn("Note", wxLIST_FORMAT_LEFT, 160);
  top->Add(m_list, 1, wxEXPAND | wxALL, 8);
  auto* help = new wxStaticText(this, IDC_HELP_TEXT, kel::CInvestmentPrices::HelpText());
  help->Wrap(540);
  top->Add(help, 0, wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, IDC_REFRESH, "&Refresh Prices"), 0, wxRIGHT, 8);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &CDialogInvestmentPrices::OnRefresh, this, IDC_REFRESH);
  Bind(wxEVT_BUTTON, &CDialogInvestmentPrices::OnOk, this, wxID_OK);
  Fill();
  if (!m_prices.Items().empty()) CallAfter([this] { RefreshPrices(); });
}

void CDialogInvestmentPrices::Fill() {
  m_list->DeleteAllItems();
  long index = 0;
  for (const kel::PriceItem& item : m_prices.Items()) {
    m_list->InsertItem(index, ToWx(item.symbol));
    m_list->SetItem(index, 1, ToWx(item.newValue));
    m_list->SetItem(index, 2, ToWx(item.date));
    m_list->SetItem(index, 3, ToWx(item.oldValue));
    m_list->SetItem(index, 4, ToWx(item.note));
    m_list->SetItemState(index, item.selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    ++index;
  }
}

void CDialogInvestmentPrices::RefreshPrices() {
  wxBusyCursor wait;
  bool answered = m_prices.Refresh(m_fetch);
  Fill();
  if (!answered) m_messages.Error(m_failureMessage);
}

void CDialogInvestmentPrices::OnRefresh(wxCommandEvent&) { RefreshPrices(); }

void CDialogInvestmentPrices::OnOk(wxCommandEvent& event) {
  std::vector<kel::PriceItem>& items = m_prices.Items();
  for (long i = 0; i < static_cast<long>(items.size()); ++i) {
    items[static_cast<std::size_t>(i)].selected = m_list->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
  }
  wxBusyCursor wait;
  m_prices.Apply(m_store);
  event.Skip();
}
