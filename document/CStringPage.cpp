// Text input variables: storing, grid formatting and the records of the
// variables that hold a text or are itemized.
#include "document/CStringPage.h"

#include "document/DataSetRecords.h"
#include "platform/CArchive.h"

CStringPage::CStringPage(CKelDoc32* document, CDataSet* dataSet, int pageNumber, DWORD variableCount)
    : CDataPage(document, dataSet, pageNumber, variableCount), m_values(variableCount), m_infos(variableCount) {}

void CStringPage::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) return;
  std::string name;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    if (!IsRecorded(i)) continue;
    WriteTextRecord(ar, RecordName(i, name), m_infos[i], m_values[i]);
  }
}

bool CStringPage::IsRecorded(std::size_t index) const {
  return !m_infos[index].Has(DI_BLANK) || m_infos[index].Has(DI_ITEMIZED);
}

void CStringPage::Initialize() {
  for (CDataInfo& info : m_infos) info.SetFlag(DI_BLANK, TRUE);
}

int CStringPage::SetItemized(VariableId id, BOOL on) { return SetItemizedFlag(m_infos[VariableIndex(id)], on); }

void CStringPage::FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out) {
  std::size_t i = VariableIndex(id);
  if (m_infos[i].Has(DI_BLANK)) {
    out.text.clear();
    if (out.widths) out.widths->clear();
    return;
  }
  FormatStringForGrid(m_values[i], picture, out);
}

void CStringPage::Format(VariableId id, std::string_view, std::string& out) {
  std::size_t i = VariableIndex(id);
  if (m_infos[i].Has(DI_BLANK))
    out.clear();
  else
    out = m_values[i];
}

void CStringPage::FormatForEdit(VariableId id, std::string_view picture, std::string& out) { Format(id, picture, out); }

void CStringPage::GetString(VariableId id, std::string& out) { out = m_values[VariableIndex(id)]; }

int CStringPage::StoreText(std::size_t index, std::string_view text) {
  CDataInfo& info = m_infos[index];
  bool wasBlank = info.Has(DI_BLANK);
  if (text.empty()) {
    m_values[index].clear();
    info.SetFlag(DI_BLANK, TRUE);
    return wasBlank ? 0 : 1;
  }
  info.SetFlag(DI_BLANK, FALSE);
  if (text == m_values[index]) return 0;
  m_values[index] = text;
  return 1;
}

int CStringPage::SetText(VariableId id, std::string_view text, std::string_view) {
  return StoreText(VariableIndex(id), text);
}

void CStringPage::GetInfo(VariableId id, CDataInfo& out) { out = m_infos[VariableIndex(id)]; }

void CStringPage::LoadString(VariableId id, WORD blank, WORD itemized, std::string_view text) {
  std::size_t i = VariableIndex(id);
  LoadFlags(m_infos[i], blank, itemized);
  m_values[i] = text;
}
