// The process-wide name lists of the Examine Data dialog and its cells.
#include "views/CExamineDataModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/CDataInfo.h"
#include "document/CKelDoc32.h"

namespace {

struct ExamineCache {
  std::vector<std::string> names;
  std::vector<DWORD> ids;
  std::vector<int> order;
  int count = 0;  // 0: not built yet
};

ExamineCache& Cache() {
  static ExamineCache cache;
  return cache;
}

}  // namespace

CExamineDataModel::CExamineDataModel(CKelDoc32& document) : m_document(document) {
  ExamineCache& cache = Cache();
  if (cache.count != 0) return;
  document.EnumerateVariables(cache.names, cache.ids);
  cache.order.resize(cache.names.size());
  for (std::size_t i = 0; i < cache.order.size(); ++i) cache.order[i] = static_cast<int>(i);
  std::stable_sort(cache.order.begin(), cache.order.end(), [&](int a, int b) {
    return CompareNames(cache.names[static_cast<std::size_t>(a)], cache.names[static_cast<std::size_t>(b)]) < 0;
  });
  cache.count = static_cast<int>(cache.names.size());
}

void CExamineDataModel::ResetCache() { Cache() = ExamineCache{}; }

int CExamineDataModel::CompareNames(const std::string& a, const std::string& b) {
  const std::size_t n = a.find('[');
  if (n != std::string::npos && b.size() > n && b[n] == '[' && a.compare(0, n, b, 0, n) == 0) {
    const long ka = std::atol(a.c_str() + n + 1);
    const long kb = std::atol(b.c_str() + n + 1);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  const int c = std::strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CExamineDataModel::GetCount() const { return Cache().count; }

int CExamineDataModel::Index(int row) const { return Cache().order.at(static_cast<std::size_t>(row)); }

const std::string& CExamineDataModel::GetName(int row) const { return Cache().names.at(static_cast<std::size_t>(Index(row))); }

VariableId CExamineDataModel::GetId(int row) const { return Cache().ids.at(static_cast<std::size_t>(Index(row))); }

std::string CExamineDataModel::GetCellText(int row, int column, std::string_view format) {
  if (row < 0 || row >= GetCount()) return {};
  if (column == 0) return GetName(row);
  const VariableId id = GetId(row);
  if (column == 2) return CanClearOverride(row) ? "Yes" : "";
  if (column != 1) return {};
  m_document.Calculate(id);
  std::string text;
  if (!m_document.IsNumber(id)) {
    m_document.GetString(id, text, FALSE);
    return text;
  }
  CDataInfo info;
  m_document.GetDataInfo(id, info);
  if (info.Has(DI_BLANK)) return {};
  m_document.FormatForEdit(id, format, text);
  return text;
}

std::string CExamineDataModel::GetValueText(int row, std::string& format) {
  if (row < 0 || row >= GetCount()) return {};
  const VariableId id = GetId(row);
  m_document.Calculate(id);
  std::string text;
  if (!m_document.IsNumber(id)) {
    m_document.GetString(id, text, FALSE);
    return text;
  }
  if (format.empty()) format = kDefaultFormat;
  m_document.FormatForEdit(id, format, text);
  return text;
}

bool CExamineDataModel::CanClearOverride(int row) {
  if (row < 0 || row >= GetCount()) return false;
  CDataInfo info;
  m_document.GetDataInfo(GetId(row), info);
  return info.Has(DI_CALCULATED) && info.Has(DI_OVERRIDE);
}

int CExamineDataModel::FindPrefix(std::string_view text) const {
  for (int row = 0; row < GetCount(); ++row)
    if (std::string_view(GetName(row)).starts_with(text)) return row;
  return -1;
}
