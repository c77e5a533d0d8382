// Numeric input variables: storing, formatting by picture and the records of
// the variables that hold a value or are itemized.
#include "document/CNumberPage.h"

#include <cmath>

#include "document/DataSetRecords.h"
#include "platform/CArchive.h"

CNumberPage::CNumberPage(CKelDoc32* document, CDataSet* dataSet, int pageNumber, DWORD variableCount)
    : CDataPage(document, dataSet, pageNumber, variableCount), m_values(variableCount, 0.0), m_infos(variableCount) {}

void CNumberPage::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) return;
  std::string name;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    if (!IsRecorded(i)) continue;
    WriteNumberRecord(ar, RecordName(i, name), m_infos[i], m_values[i]);
  }
}

bool CNumberPage::IsRecorded(std::size_t index) const {
  return !m_infos[index].Has(DI_BLANK) || m_infos[index].Has(DI_ITEMIZED);
}

void CNumberPage::Initialize() {
  for (CDataInfo& info : m_infos) info.SetFlag(DI_BLANK, TRUE);
}

int CNumberPage::SetItemized(VariableId id, BOOL on) { return SetItemizedFlag(m_infos[VariableIndex(id)], on); }

void CNumberPage::FormatForGrid(VariableId id, std::string_view picture, const PictureOutput& out) {
  std::size_t i = VariableIndex(id);
  out.text.clear();
  if (out.widths) out.widths->clear();
  if (m_infos[i].Has(DI_BLANK)) return;
  double value = m_values[i];
  // An overridden 0 shows in the first section, not as the zero section.
  if (m_infos[i].Has(DI_OVERRIDE) && value == 0) {
    FormatNumberPicture(0.0, picture, out);
    return;
  }
  std::string_view section = SelectDisplaySection(value, picture);
  FormatNumberPicture(value, section, out);
}

void CNumberPage::Format(VariableId id, std::string_view picture, std::string& out) {
  double value = m_values[VariableIndex(id)];
  std::string_view section = SelectDisplaySection(value, picture);
  FormatNumberPicture(value, section, PictureOutput{out});
}

void CNumberPage::FormatForEdit(VariableId id, std::string_view picture, std::string& out) {
  std::size_t i = VariableIndex(id);
  out.clear();
  if (m_infos[i].Has(DI_BLANK)) return;
  double value = m_values[i];
  bool overriddenZero = m_infos[i].Has(DI_OVERRIDE) && value == 0;
  std::string_view section = IsDatePicture(picture) || overriddenZero ? picture : SelectEditSection(value, picture);
  FormatNumberForEdit(value, section, out);
}

void CNumberPage::GetNumber(VariableId id, double& out) { out = m_values[VariableIndex(id)]; }

double CNumberPage::ReadNumberOrMissing(VariableId id) {
  std::size_t i = VariableIndex(id);
  return m_infos[i].Has(DI_BLANK) ? MISSING_VALUE : m_values[i];
}

int CNumberPage::StoreNumber(std::size_t index, double value) {
  CDataInfo& info = m_infos[index];
  bool wasBlank = info.Has(DI_BLANK);
  if (std::isnan(value)) {
    m_values[index] = 0;
    info.SetFlag(DI_BLANK, TRUE);
    return wasBlank ? 0 : 1;
  }
  info.SetFlag(DI_BLANK, FALSE);
  if (!wasBlank && value == m_values[index]) return 0;
  m_values[index] = value;
  return 1;
}

int CNumberPage::SetNumber(VariableId id, const double* value) {
  std::size_t i = VariableIndex(id);
  return value ? StoreNumber(i, *value) : 0;
}

int CNumberPage::SetText(VariableId id, std::string_view text, std::string_view picture) {
  std::size_t i = VariableIndex(id);
  if (text.empty()) return StoreNumber(i, MISSING_VALUE);
  return StoreNumber(i, ParseNumberText(text, picture));
}

void CNumberPage::GetInfo(VariableId id, CDataInfo& out) { out = m_infos[VariableIndex(id)]; }

void CNumberPage::LoadNumber(VariableId id, WORD blank, WORD itemized, double value) {
  std::size_t i = VariableIndex(id);
  LoadFlags(m_infos[i], blank, itemized);
  m_values[i] = value;
}
