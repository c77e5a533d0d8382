// The document's operations on the remembered report choices, keyed by the
// report's file name in upper case.
#include "document/CKelDoc32.h"

namespace {

const CReportSelections* Find(const std::map<std::string, CReportSelections>& map, const std::string& path) {
  auto entry = map.find(ReportSelectionsKey(path));
  return entry == map.end() ? nullptr : &entry->second;
}

BOOL CopyList(const CReportSelections* entry, const std::vector<std::string>& (CReportSelections::*list)() const,
              std::vector<std::string>& out) {
  out.clear();
  if (!entry) return FALSE;
  out = (entry->*list)();
  return TRUE;
}

}  // namespace

BOOL CKelDoc32::GetReportSections(const std::string& reportPath, std::vector<std::string>& out) const {
  return CopyList(Find(m_reportSelections, reportPath), &CReportSelections::GetSections, out);
}

BOOL CKelDoc32::GetReportInvestments(const std::string& reportPath, std::vector<std::string>& out) const {
  return CopyList(Find(m_reportSelections, reportPath), &CReportSelections::GetInvestmentColumns, out);
}

BOOL CKelDoc32::GetReportInsurance(const std::string& reportPath, std::vector<std::string>& out) const {
  return CopyList(Find(m_reportSelections, reportPath), &CReportSelections::GetInsuranceColumns, out);
}

BOOL CKelDoc32::GetReportItemizations(const std::string& reportPath, std::vector<ItemizeId>& out) {
  out.clear();
  const CReportSelections* entry = Find(m_reportSelections, reportPath);
  if (!entry) return FALSE;
  for (const std::string& name : entry->GetItemizations()) {
    // A data item of the itemization's name must still be itemized; an
    // itemization named apart from its items is kept while it is known.
    const ItemizeId id = FindItemization(name, TRUE);
    if (id != 0 && (FindData(name) == 0 || IsItemizedByName(name))) out.push_back(id);
  }
  return TRUE;
}

void CKelDoc32::SetReportSections(const std::string& reportPath, const std::vector<std::string>& titles) {
  GetReportSelections(reportPath).GetSections() = titles;
}

void CKelDoc32::SetReportInvestments(const std::string& reportPath, const std::vector<std::string>& titles) {
  GetReportSelections(reportPath).GetInvestmentColumns() = titles;
}

void CKelDoc32::SetReportInsurance(const std::string& reportPath, const std::vector<std::string>& titles) {
  GetReportSelections(reportPath).GetInsuranceColumns() = titles;
}

void CKelDoc32::SetReportItemizations(const std::string& reportPath, const std::vector<ItemizeId>& ids) {
  std::vector<std::string>& names = GetReportSelections(reportPath).GetItemizations();
  names.clear();
  for (ItemizeId id : ids) {
    std::string name;
    GetItemizationName(id, name);
    names.push_back(name);
  }
}
