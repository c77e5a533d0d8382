// The File Import options' decisions over the broker/dealer table.
#include "import/CImportOptionsForm.h"

#include "import/BrokerDealerTable.h"

namespace kel {

CImportOptionsForm::CImportOptionsForm(CImportOptions options) : m_options(std::move(options)) {
  const std::string stored = m_options.firmId;
  auto table = BrokerDealerTable();
  m_selected = 0;
  for (std::size_t row = 0; row < table.size() && table[row].name != nullptr; ++row) {
    if (stored == table[row].id) {
      m_selected = static_cast<int>(row);
      break;
    }
  }
  SelectDealer(m_selected);
  // The stored id comes back into the edit after the list has spoken, so an
  // id no row has shows under "<Not Listed>", editable.
  m_options.firmId = stored;
}

int CImportOptionsForm::GetSourceIndex() const {
  if (m_options.source == "Albridge") return 0;
  if (m_options.source == "dbCAMS") return 1;
  return -1;
}

void CImportOptionsForm::SetSourceIndex(int index) {
  m_options.source = index == 0 ? "Albridge" : index == 1 ? "dbCAMS" : "";
}

void CImportOptionsForm::SelectDealer(int row) {
  auto table = BrokerDealerTable();
  if (row < 0 || static_cast<std::size_t>(row) >= table.size() || table[row].name == nullptr) return;
  m_selected = row;
  m_firmIdEditable = table[row].name[0] == '<';
  m_options.firmId = m_firmIdEditable ? std::string() : std::string(table[row].id);
}

std::string CImportOptionsForm::Validate() {
  if (GetSourceIndex() < 0) return NO_SOURCE;
  if (GetSourceIndex() != 0) return {};
  const std::string& id = m_options.firmId;
  std::size_t start = id.find_first_not_of(' ');
  std::size_t end = id.find_last_not_of(' ');
  m_options.firmId = start == std::string::npos ? std::string() : id.substr(start, end - start + 1);
  if (m_options.firmId.empty()) return "A broker/dealer ID number must be entered.";
  return {};
}

}  // namespace kel
