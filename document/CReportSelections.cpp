// Storing and loading the four lists of a report's remembered choices.
#include "document/CReportSelections.h"

#include "platform/CArchive.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"

namespace {

void WriteList(CArchive& ar, const std::vector<std::string>& list) {
  ar << static_cast<std::int32_t>(list.size());
  for (const auto& text : list) ar.WriteString(text);
}

std::vector<std::string> ReadList(CArchive& ar) {
  std::int32_t count = 0;
  ar >> count;
  // Every string takes at least its one-byte length, so a count above what
  // is left cannot be right: refuse it before allocating.
  if (count < 0) throw CArchiveException(CArchiveException::badIndex, "negative report selection count");
  if (static_cast<std::size_t>(count) > ar.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, "report selection count larger than its data");
  ar.ChargeMemory(static_cast<std::uint64_t>(count) * sizeof(std::string));
  std::vector<std::string> list(static_cast<std::size_t>(count));
  for (auto& text : list) {
    text = ar.ReadString();
    ar.ChargeMemory(text.size());
  }
  return list;
}

}  // namespace

void CReportSelections::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteList(ar, m_sections);
    WriteList(ar, m_itemizations);
    WriteList(ar, m_investmentColumns);
    WriteList(ar, m_insuranceColumns);
    return;
  }
  std::vector<std::string> sections = ReadList(ar);
  std::vector<std::string> itemizations = ReadList(ar);
  std::vector<std::string> investments = ReadList(ar);
  std::vector<std::string> insurance = ReadList(ar);
  m_sections = std::move(sections);
  m_itemizations = std::move(itemizations);
  m_investmentColumns = std::move(investments);
  m_insuranceColumns = std::move(insurance);
}

std::string ReportSelectionsKey(std::string_view reportPath) {
  std::size_t slash = reportPath.find_last_of("\\/");
  if (slash != std::string_view::npos) reportPath.remove_prefix(slash + 1);
  return kel::UpperCp1252(reportPath);
}
