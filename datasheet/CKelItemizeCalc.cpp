// The calculator base class, the calculator set and its spec
// parser, and the simple calculators.  Every column named by a spec
// is checked against the row store when the calculator is built, so
// accumulating never indexes outside the table.
#include "datasheet/CKelItemizeCalc.h"

#include <array>
#include <functional>

#include "datasheet/CICalcInsurance.h"
#include "datasheet/CICalcInvestments.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/IItemizeHost.h"
#include "document/ValuePicture.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

// --- base ---------------------------------------------------------------------

void CKelItemizeCalc::Reset() {
  m_finished = FALSE;
  m_result.clear();
}

BOOL CKelItemizeCalc::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                           const std::string& args) {
  m_owner = &owner;
  m_footerRow = footerRow;
  m_footerColumn = footerColumn;
  m_target = target;
  m_args = args;
  return TRUE;
}

void CKelItemizeCalc::Finish(const std::string& /*format*/) {}

void CKelItemizeCalc::Deliver() {
  if (m_owner == nullptr) return;
  std::string format = m_footerRow >= 0 ? m_owner->GetColumnFormat(0, m_footerColumn) : std::string();
  if (!m_finished) {
    Finish(format);
    m_finished = TRUE;
  }
  if (m_target != 0) m_owner->GetHost().SetText(m_target, m_result, format);
  if (m_footerRow >= 0 && m_footerRow < m_owner->GetFooterCount()) m_owner->SetFooterCell(m_footerRow, m_footerColumn, m_result);
}

const std::string& CKelItemizeCalc::GetResult(const std::string& format) {
  if (!m_finished) {
    Finish(format);
    m_finished = TRUE;
  }
  return m_result;
}

std::optional<std::string> CKelItemizeCalc::GetArgument(int n) const {
  std::size_t pos = m_args.find('(');
  if (pos == std::string::npos) return std::nullopt;
  ++pos;
  for (int i = 0; i < n; ++i) {
    pos = m_args.find(',', pos);
    if (pos == std::string::npos) return std::nullopt;
    ++pos;
  }
  while (pos < m_args.size() && m_args[pos] == ' ') ++pos;
  if (pos >= m_args.size() || m_args[pos] == ')') return std::nullopt;
  return m_args.substr(pos);
}

BOOL CKelItemizeCalc::Fail(const std::string& reason) {
  m_error = reason;
  return FALSE;
}

BOOL CKelItemizeCalc::ReadColumnArgument(int n, int& column) {
  std::optional<std::string> arg = GetArgument(n);
  if (!arg) return Fail(kel::FormatC("argument %d is missing", n + 1));
  std::size_t digits = 0;
  long value = 0;
  while (digits < arg->size() && digits < 9 && (*arg)[digits] >= '0' && (*arg)[digits] <= '9')
    value = value * 10 + ((*arg)[digits++] - '0');
  if (digits == 0) return Fail(kel::FormatC("argument %d is not a column number", n + 1));
  if (value >= m_owner->GetColumnCount())
    return Fail(kel::FormatC("column %ld of argument %d is not a column of the itemization", value, n + 1));
  column = static_cast<int>(value);
  return TRUE;
}

BOOL CKelItemizeCalc::RequireColumns(int n) {
  if (m_owner->GetColumnCount() >= n) return TRUE;
  return Fail(kel::FormatC("needs %d columns, the itemization has %d", n, m_owner->GetColumnCount()));
}

std::string CKelItemizeCalc::FormatResult(double value, const std::string& format) const {
  if (format.empty()) return kel::FormatShortest(value);
  std::string out;
  FormatNumberForEdit(value, IsDatePicture(format) ? std::string_view(format) : SelectEditSection(value, format), out);
  return out;
}

double CKelItemizeCalc::Value(int column) const { return m_owner->GetCellValue(m_row, column); }

char CKelItemizeCalc::FirstChar(int column) const {
  const std::string& text = m_owner->GetCellText(m_row, column);
  return text.empty() ? '\0' : text[0];
}

int CKelItemizeCalc::Code(int column, std::string_view codes, int none) const {
  char c = FirstChar(column);
  std::size_t pos = c == '\0' ? std::string_view::npos : codes.find(c);
  return pos == std::string_view::npos ? none : static_cast<int>(pos);
}

// --- class lookup and the set -------------------------------------------------

namespace {

template <class T>
std::unique_ptr<CKelItemizeCalc> Make() {
  return std::make_unique<T>();
}

struct CalcClassEntry {
  const char* name;
  std::unique_ptr<CKelItemizeCalc> (*make)();
};

// In lookup order: a name takes the first entry it begins.
const std::array<CalcClassEntry, 12> kCalcClasses{{
    {"goal", Make<CICalcCombine>},
    {"owner", Make<CICalcCombine>},
    {"select_sum", Make<CICalcSelectSum>},
    {"select2_sum", Make<CICalcSelect2Sum>},
    {"sum", Make<CICalcSum>},
    {"waverage", Make<CICalcWAverage>},
    {"percent", Make<CICalcPercent>},
    {"investments", Make<CICalcInvestments>},
    {"investments2", Make<CICalcInvestments2>},
    {"insurance", Make<CICalcInsurance>},
    {"insurance2", Make<CICalcInsurance2>},
    {"insurance3", Make<CICalcInsurance3>},
}};

// Decimal digits at pos (at most 9), advancing pos; none without a digit.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos) {
  std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < 9 && text[pos] >= '0' && text[pos] <= '9') value = value * 10 + (text[pos++] - '0');
  if (pos == start) return std::nullopt;
  return value;
}

}  // namespace

std::unique_ptr<CKelItemizeCalc> ItemizeCalcClassFromName(std::string_view name) {
  // An empty name would begin every entry; it names nothing.
  if (!name.empty())
    for (const auto& entry : kCalcClasses)
      if (kel::StartsWithNoCase(entry.name, name)) return entry.make();
  return std::make_unique<CKelItemizeCalc>();
}

void CKelItemizeCalcSet::ParseSpec(CKelItemizeData& owner, std::string_view spec) {
  while (!spec.empty()) {
    std::size_t end = spec.find('\0');
    std::string_view entry = spec.substr(0, end);
    if (entry.empty()) break;
    ParseEntry(owner, entry);
    if (end == std::string_view::npos) break;
    spec.remove_prefix(end + 1);
  }
}

void CKelItemizeCalcSet::ParseEntry(CKelItemizeData& owner, std::string_view entry) {
  auto refuse = [&](int row, int column, VariableId target, const std::string& why) {
    m_errors.push_back(owner.GetName() + ": calculator \"" + std::string(entry) + "\" ignored: " + why);
    auto calc = std::make_unique<CKelItemizeCalc>();
    calc->Init(owner, row, column, target, std::string());
    m_calcs.push_back(std::move(calc));
  };
  std::size_t pos = 0;
  int footerRow = -1, footerColumn = -1;
  if (kel::StartsWithNoCase(entry, "footer(")) {
    pos = 7;
    std::optional<int> row = ReadNumber(entry, pos);
    bool comma = pos < entry.size() && entry[pos] == ',';
    if (comma) ++pos;
    std::optional<int> column = comma ? ReadNumber(entry, pos) : std::nullopt;
    if (!row || !column) return refuse(-1, -1, 0, "the footer cell is not two numbers");
    if (*column >= owner.GetColumnCount()) return refuse(-1, -1, 0, "the footer column is not a column of the itemization");
    footerRow = *row;
    footerColumn = *column;
    while (pos < entry.size() && (entry[pos] == ')' || entry[pos] == '=')) ++pos;
  }
  std::string_view rest = entry.substr(pos);
  std::size_t paren = rest.find('(');
  if (paren == std::string_view::npos) return;
  std::size_t equal = rest.find('=');
  VariableId target = 0;
  std::string_view name = rest.substr(0, paren);
  if (equal < paren) {
    target = owner.GetHost().FindData(std::string(rest.substr(0, equal)));
    name = rest.substr(equal + 1, paren - equal - 1);
  }
  std::unique_ptr<CKelItemizeCalc> calc = ItemizeCalcClassFromName(name);
  if (!calc->Init(owner, footerRow, footerColumn, target, std::string(rest.substr(paren))))
    return refuse(footerRow, footerColumn, target, calc->GetError());
  m_calcs.push_back(std::move(calc));
}

void CKelItemizeCalcSet::ResetAll() {
  for (auto& calc : m_calcs) calc->Reset();
}

void CKelItemizeCalcSet::AccumulateRow(int row) {
  for (auto& calc : m_calcs) {
    calc->SetCurrentRow(row);
    calc->AccumulateRow();
  }
}

void CKelItemizeCalcSet::FinishAll() {
  for (auto& calc : m_calcs) calc->Deliver();
}

std::string CKelItemizeCalcSet::GetResult(int n, const std::string& format) {
  if (n < 0 || n >= GetCount()) return std::string();
  return m_calcs[static_cast<std::size_t>(n)]->GetResult(format);
}

// --- sums -----------------------------------------------------------------------

void CICalcSum::Reset() {
  CKelItemizeCalc::Reset();
  m_sum = MISSING_VALUE;
}

void CICalcSum::AccumulateRow() {
  double v = Value(m_column);
  if (!IsMissing(v)) Add(m_sum, v);
}

BOOL CICalcSum::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target, const std::string& args) {
  CKelItemizeCalc::Init(owner, footerRow, footerColumn, target, args);
  return ReadColumnArgument(0, m_column);
}

void CICalcSum::Finish(const std::string& format) {
  if (!IsMissing(m_sum)) m_result = FormatResult(m_sum, format);
}

BOOL CICalcSelectSum::ReadValueArgument(int n, std::string& value) {
  std::optional<std::string> arg = GetArgument(n);
  if (!arg) return Fail(kel::FormatC("argument %d is missing", n + 1));
  if ((*arg)[0] != '"') {
    value = arg->substr(0, 1);
    return TRUE;
  }
  std::size_t close = arg->find('"', 1);
  if (close == std::string::npos) return Fail(kel::FormatC("argument %d has no closing quote", n + 1));
  value = arg->substr(1, close - 1);
  return TRUE;
}

BOOL CICalcSelectSum::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                           const std::string& args) {
  if (!CICalcSum::Init(owner, footerRow, footerColumn, target, args) || !ReadColumnArgument(1, m_selectColumn) ||
      !ReadValueArgument(2, m_value))
    return FALSE;
  // A quoted single blank selects the rows whose cell is empty.
  if (m_value == " ") m_value.clear();
  return TRUE;
}

BOOL CICalcSelectSum::RowSelected() const { return Owner().GetCellText(m_row, m_selectColumn) == m_value; }

void CICalcSelectSum::AccumulateRow() {
  if (RowSelected()) CICalcSum::AccumulateRow();
}

BOOL CICalcSelect2Sum::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                            const std::string& args) {
  return CICalcSelectSum::Init(owner, footerRow, footerColumn, target, args) && ReadColumnArgument(3, m_selectColumn2) &&
         ReadValueArgument(4, m_value2);
}

BOOL CICalcSelect2Sum::RowSelected() const {
  return CICalcSelectSum::RowSelected() && Owner().GetCellText(m_row, m_selectColumn2) == m_value2;
}

// --- weighted average and percent ----------------------------------------------

void CICalcWAverage::Reset() {
  CKelItemizeCalc::Reset();
  m_sumProducts = m_sumWeights = MISSING_VALUE;
}

BOOL CICalcWAverage::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                          const std::string& args) {
  CKelItemizeCalc::Init(owner, footerRow, footerColumn, target, args);
  if (!ReadColumnArgument(0, m_valueColumn) || !ReadColumnArgument(1, m_weightColumn)) return FALSE;
  std::optional<std::string> mode = GetArgument(2);
  m_mode = mode ? static_cast<int>(kel::ParseDouble(*mode)) : 0;
  return TRUE;
}

void CICalcWAverage::AccumulateRow() {
  double a = Value(m_valueColumn), w = Value(m_weightColumn);
  if (IsMissing(w) || (IsMissing(a) && m_mode != 1)) return;
  Add(m_sumProducts, MissingToZero(a) * w);
  Add(m_sumWeights, w);
}

void CICalcWAverage::Finish(const std::string& format) {
  if (IsMissing(m_sumProducts) || IsMissing(m_sumWeights)) return;
  m_result = FormatResult(m_sumWeights == 0 ? 0.0 : m_sumProducts / m_sumWeights, format);
}

BOOL CICalcPercent::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                         const std::string& args) {
  if (!CICalcSum::Init(owner, footerRow, footerColumn, target, args)) return FALSE;
  std::optional<std::string> field = GetArgument(1);
  if (!field) return Fail("the field name is missing");
  std::string name = field->substr(0, field->find(')'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  m_field = owner.GetHost().FindData(name);
  return TRUE;
}

void CICalcPercent::Reset() {
  CICalcSum::Reset();
  m_divisor = m_field != 0 ? m_owner->GetHost().GetNumber(m_field) : MISSING_VALUE;
}

void CICalcPercent::Finish(const std::string& format) {
  if (IsMissing(m_sum) || IsMissing(m_divisor) || m_divisor == 0) return;
  m_result = FormatResult(m_sum / m_divisor, format);
}

// --- common text ----------------------------------------------------------------

void CICalcCombine::Reset() {
  CKelItemizeCalc::Reset();
  m_differ = FALSE;
  m_common.clear();
}

BOOL CICalcCombine::Init(CKelItemizeData& owner, int footerRow, int footerColumn, VariableId target,
                         const std::string& args) {
  CKelItemizeCalc::Init(owner, footerRow, footerColumn, target, args);
  return ReadColumnArgument(0, m_column);
}

void CICalcCombine::AccumulateRow() {
  if (m_differ) return;
  const std::string& text = Owner().GetCellText(m_row, m_column);
  if (text.empty()) return;
  if (m_common.empty()) {
    m_common = text;
  } else if (text != m_common) {
    m_common = "I";
    m_differ = TRUE;
  }
}

void CICalcCombine::Finish(const std::string& /*format*/) { m_result = m_common; }
