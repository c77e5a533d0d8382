// The document's dispatch methods over CKelDoc32's reads and writes.
#include "document/CKelDocDispatch.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "document/CDate.h"
#include "document/CKelDoc32.h"
#include "platform/KelExceptions.h"
#include "platform/NumberText.h"

namespace {

using P = DispParam;
constexpr std::array kName{P::Text};
constexpr std::array kNameLine{P::Text, P::Long};
constexpr std::array kNameColumnLine{P::Text, P::Text, P::Long};
constexpr std::array kNameVariant{P::Text, P::Variant};
constexpr std::array kNameText{P::Text, P::Text};

// Dispatch order is the order of this table.
constexpr std::array<DispMethod, 10> kMethods{{
    {"Value", kName},
    {"IsOverride", kName},
    {"ItemizeLineCount", kName},
    {"IsItemizeLineBlank", kNameLine},
    {"ItemizeCell", kNameColumnLine},
    {"ShowForm", kName},
    {"SetValue", kNameVariant},
    {"GenerateReport", kName},
    {"GetValue", kNameVariant},
    {"GenerateReportSections", kNameText},
}};

const CKelItemizeData* HeldItemization(CKelDoc32& document, const std::string& name, bool& listed) {
  ItemizeId id = document.FindItemization(name, TRUE);
  listed = id != 0;
  return listed ? document.GetItemizeData(id) : nullptr;
}

[[noreturn]] void ThrowLineOutside(const std::string& itemization, int line) {
  throw CDispatchException("Invalid procedure call or argument: line " + std::to_string(line) + " is outside " +
                           itemization);
}

}  // namespace

CKelDocDispatch::CKelDocDispatch(CKelDoc32& document, bool readOnly) : m_document(document), m_readOnly(readOnly) {}

std::span<const DispMethod> CKelDocDispatch::GetMethods() const { return kMethods; }

CKelVariant CKelDocDispatch::InvokeConverted(int index, std::span<const CKelVariant> a) {
  auto line = [&](std::size_t i) { return static_cast<int>(a[i].number); };
  try {
    switch (static_cast<Method>(index)) {
      case VALUE: return Value(a[0].text);
      case IS_OVERRIDE: return CKelVariant::Bool(IsOverride(a[0].text));
      case ITEMIZE_LINE_COUNT: return CKelVariant::Number(ItemizeLineCount(a[0].text));
      case IS_ITEMIZE_LINE_BLANK: return CKelVariant::Bool(IsItemizeLineBlank(a[0].text, line(1)));
      case ITEMIZE_CELL: return ItemizeCell(a[0].text, a[1].text, line(2));
      case SHOW_FORM: return CKelVariant::Bool(ShowForm(a[0].text));
      case SET_VALUE: return CKelVariant::Bool(SetValue(a[0].text, a[1]));
      case GENERATE_REPORT: return GenerateReport(a[0].text);
      case GET_VALUE: return GetValue(a[0].text, a[1]);
      case GENERATE_REPORT_SECTIONS: return GenerateReport(a[0].text, &a[1].text);
    }
  } catch (const CInvalidArgException& e) {
    throw CDispatchException(std::string("Invalid procedure call or argument: ") + e.what());
  }
  throw CDispatchException("Unknown method");
}

CKelVariant CKelDocDispatch::Value(const std::string& name) {
  VariableId id = m_document.FindData(name);
  if (id == 0) return CKelVariant::Empty();
  m_document.Calculate(id);
  CDataInfo info;
  m_document.GetDataInfo(id, info);
  if (m_document.IsNumber(id)) {
    double number = 0;
    m_document.GetNumber(id, number, FALSE);
    if (info.Has(DI_BLANK) || IsMissing(number)) return CKelVariant::Null();
    return CKelVariant::Number(number);
  }
  std::string text;
  m_document.GetString(id, text, FALSE);
  if (info.Has(DI_BLANK) || text.empty()) return CKelVariant::Null();
  return CKelVariant::Text(std::move(text));
}

bool CKelDocDispatch::IsOverride(const std::string& name) {
  VariableId id = m_document.FindData(name);
  if (id == 0) return false;
  CDataInfo info;
  m_document.GetDataInfo(id, info);
  return info.Has(DI_OVERRIDE);
}

int CKelDocDispatch::ItemizeLineCount(const std::string& itemization) {
  bool listed = false;
  const CKelItemizeData* store = HeldItemization(m_document, itemization, listed);
  return store ? store->GetDataRowCount() : 0;
}

bool CKelDocDispatch::IsItemizeLineBlank(const std::string& itemization, int line) {
  bool listed = false;
  const CKelItemizeData* store = HeldItemization(m_document, itemization, listed);
  if (!listed || line < 0) return true;
  if (!store || line >= store->GetRowCount()) ThrowLineOutside(itemization, line);
  return store->IsRowBlank(line) != FALSE;
}

CKelVariant CKelDocDispatch::ItemizeCell(const std::string& itemization, const std::string& column, int line) {
  bool listed = false;
  const CKelItemizeData* store = HeldItemization(m_document, itemization, listed);
  if (!listed) return CKelVariant::Empty();
  if (!store || line < 0 || line >= store->GetRowCount()) ThrowLineOutside(itemization, line);
  std::string text = store->GetCellTextByName(line, column);
  if (text.empty()) return CKelVariant::Null();
  return CKelVariant::Text(std::move(text));
}

bool CKelDocDispatch::ShowForm(const std::string& viewPath) {
  if (!m_navigate) return false;
  if (m_holdDepth > 0) {
    m_heldPaths.push_back(viewPath);
    return true;
  }
  m_navigate(viewPath);
  return true;
}

void CKelDocDispatch::HoldNavigation() { ++m_holdDepth; }

void CKelDocDispatch::ReleaseNavigation() {
  if (m_holdDepth == 0 || --m_holdDepth > 0) return;
  std::vector<std::string> paths = std::move(m_heldPaths);
  m_heldPaths.clear();
  for (const std::string& path : paths)
    if (m_navigate) m_navigate(path);
}

void CKelDocDispatch::RequireWritable(const char* method) const {
  if (m_readOnly) throw CDispatchException(std::string("Permission denied: ") + method + " on a read-only Document");
}

bool CKelDocDispatch::SetValue(const std::string& name, const CKelVariant& value) {
  RequireWritable("SetValue");
  VariableId id = m_document.FindData(name);
  if (id == 0) return false;
  using T = CKelVariant::Type;
  if (m_document.IsNumber(id)) {
    switch (value.type) {
      case T::Null: m_document.SetNumber(id, MISSING_VALUE); return true;
      case T::Number: m_document.SetNumber(id, value.number); return true;
      case T::Text: {
        if (value.text.empty()) {
          m_document.SetNumber(id, MISSING_VALUE);
          return true;
        }
        CDate date;
        if (date.Parse(value.text)) {
          m_document.SetNumber(id, date.GetDayNumber());
        } else {
          m_document.SetNumber(id, kel::ParseDouble(value.text));
        }
        return true;
      }
      default: return false;
    }
  }
  switch (value.type) {
    case T::Null: m_document.SetText(id, {}, {}); return true;
    case T::Text: m_document.SetText(id, value.text, {}); return true;
    default: return false;
  }
}

CKelVariant CKelDocDispatch::GetValue(const std::string& name, const CKelVariant& kind) {
  VariableId id = m_document.FindData(name);
  if (id == 0) return CKelVariant::Empty();
  CKelVariant value = Value(name);
  if (!value.Is(CKelVariant::Type::Number) || !kind.Is(CKelVariant::Type::Date)) return value;
  // Day 0 is no date; a number outside the calendar's days is none either.
  const double whole = std::trunc(value.number);
  if (!std::isfinite(whole) || whole < kFirstDayNumber || whole > kLastDayNumber) return CKelVariant::Null();
  return CKelVariant::Date(whole - kAutomationDateOrigin);
}

std::optional<std::string> CKelDocDispatch::ReportScriptPath(const std::string& programFolder,
                                                             const std::string& name) {
  // Both separators count: report names come from scripts written for a
  // backslash platform.
  std::filesystem::path relative;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos) return std::nullopt;
    relative /= part;
    start = end + 1;
  }
  std::filesystem::path folder = std::filesystem::path(programFolder.empty() ? "." : programFolder) / "Reports";
  return (folder / relative).string();
}

CKelVariant CKelDocDispatch::GenerateReport(const std::string& report, const std::string* sections) {
  RequireWritable(sections ? "GenerateReportSections" : "GenerateReport");
  std::optional<std::string> script = ReportScriptPath(m_document.GetHost().GetProgramFolder(), report);
  if (!script) {
    m_document.ShowMessage("Invalid report name: " + report);
    return CKelVariant::Empty();
  }
  if (!m_reports) {
    m_document.ShowMessage("Cannot generate the report " + report + ": reports are not available here.");
    return CKelVariant::Empty();
  }
  std::optional<std::string> output = m_reports(*script, sections);
  return output ? CKelVariant::Text(std::move(*output)) : CKelVariant::Empty();
}
