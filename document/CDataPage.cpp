// The base page and the placeholder page.
#include "document/CDataPage.h"

#include "document/CDataSet.h"
#include "document/CEvalStacks.h"
#include "platform/KelExceptions.h"

namespace {
const char kUnknownName[] = "UNKNOWN!";
const char kErrorText[] = "ERROR";
}  // namespace

CDataPage::CDataPage(CKelDoc32* document, CDataSet* dataSet, int pageNumber, DWORD variableCount)
    : m_variableCount(variableCount),
      m_document(document),
      m_dataSet(dataSet),
      m_setTag(dataSet ? dataSet->GetSetTag() : 0),
      m_pageNumber(pageNumber) {}

void CDataPage::Serialize(CArchive&) {}

void CDataPage::PushDependencies(VariableId, CDWordStack& queue) { queue.Pop(); }

std::string& CDataPage::GetName(VariableId id, std::string& out) {
  if (m_dataSet) return m_dataSet->GetName(id, out);
  out = kUnknownName;
  return out;
}

const std::string& CDataPage::RecordName(std::size_t index, std::string& out) {
  if (m_dataSet && m_dataSet->GetRecordName(m_pageNumber, index, out)) return out;
  return GetName(MakeId(index), out);
}

double CDataPage::ReadNumberOrMissing(VariableId id) {
  double value = 0;
  GetNumber(id, value);
  CDataInfo info;
  GetInfo(id, info);
  return info.Has(DI_BLANK) ? MISSING_VALUE : value;
}

VariableId CDataPage::MakeId(std::size_t index) const {
  return m_setTag | (static_cast<DWORD>(m_pageNumber & 0xFF) << 16) | static_cast<DWORD>(index & 0xFFFF);
}

std::size_t CDataPage::VariableIndex(VariableId id) const {
  std::size_t index = IndexOf(id);
  if (index >= m_variableCount) throw CInvalidArgException("variable index beyond its page");
  return index;
}

int CDataPage::SetItemizedFlag(CDataInfo& info, BOOL on) {
  if (info.Has(DI_ITEMIZED) == (on != 0)) return 0;
  info.SetFlag(DI_ITEMIZED, on);
  return 1;
}

void CDataPage::LoadFlags(CDataInfo& info, WORD blank, WORD itemized) {
  info.SetFlag(DI_BLANK, blank != 0);
  info.SetFlag(DI_ITEMIZED, itemized != 0);
}

CUnknownPage::CUnknownPage() : CDataPage(nullptr, nullptr, 0, 1) {}

std::string& CUnknownPage::GetName(VariableId, std::string& out) {
  out = kUnknownName;
  return out;
}

void CUnknownPage::GetString(VariableId, std::string& out) { out = kErrorText; }
void CUnknownPage::Format(VariableId, std::string_view, std::string& out) { out = kErrorText; }
void CUnknownPage::FormatForEdit(VariableId, std::string_view, std::string& out) { out = kErrorText; }

void CUnknownPage::FormatForGrid(VariableId, std::string_view, const PictureOutput& out) {
  FormatStringForGrid(kErrorText, "@", out);
}

void CUnknownPage::GetInfo(VariableId, CDataInfo& out) { out = m_info; }
