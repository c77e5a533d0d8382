// Filtering, sorting and the group walk of the on-screen reports.  The sort
// is stable and compares a key numerically where it is a number (a number
// column, or text that reads whole as a number, such texts coming before
// the others), so that equal keys keep the datasheet's order and "10" sorts
// after "9".
#include "report/CRptReport.h"

#include <algorithm>
#include <charconv>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"
#include "platform/KelExceptions.h"
#include "document/CChoiceTable.h"

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The whole text (blanks around it allowed) as a number.
bool ReadWholeNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return ec == std::errc() && ptr == end;
}

bool IsTextColumn(const CKelItemizeData& data, int column) {
  const std::string& format = data.GetColumnFormat(0, column);
  return format.empty() || format[0] == '@';
}

// The data column number after "blank(" or "match(", or -1.
int TermColumn(std::string_view text, std::size_t pos) {
  int value = -1;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  for (int digits = 0; pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 9; ++pos, ++digits)
    value = (value < 0 ? 0 : value * 10) + (text[pos] - '0');
  return value;
}

}  // namespace

CRptReport::CRptReport(CKelDoc32* document, CKelItemizeData& datasheet, const CGridLayout& layout,
                       const CRptTemplate& rpt)
    : m_document(document), m_datasheet(datasheet), m_layout(layout), m_filter(rpt.filter) {
  for (const RptGroupSpec& spec : rpt.groups) {
    auto group = std::make_unique<CRptGroup>();
    group->Init(*this, datasheet, spec.keyColumn, spec.direction);
    group->SetCalcSpec(spec.calcSpec);
    group->SetHeader(spec.headerWidth, spec.headerHeight, spec.headerTemplate);
    group->SetFooter(spec.footerWidth, spec.footerHeight, spec.footerTemplate);
    m_groups.push_back(std::move(group));
  }
  if (m_document) m_choiceSource = std::make_unique<CDocumentChoiceSource>(*m_document);
  BuildChoiceTables();
}

CRptReport::~CRptReport() = default;

void CRptReport::BuildChoiceTables() {
  if (m_building) return;
  m_building = true;
  m_choices.clear();
  m_choices.resize(static_cast<std::size_t>(m_datasheet.GetColumnCount()));
  // Layout column 0 is the row-number column: data column d is layout column d + 1.
  for (int d = 0; d < m_datasheet.GetColumnCount() && d + 1 < m_layout.GetColumnCount(); ++d) {
    std::string format, spec;
    try {
      format = m_layout.GetFormat(d + 1);
      spec = m_layout.GetChoiceSpec(d + 1);
    } catch (const CInvalidArgException&) {
      continue;  // a layout without the attribute: the column has no list
    }
    if (CChoiceTable::HasChoiceList(format, spec))
      m_choices[static_cast<std::size_t>(d)] = std::make_unique<CChoiceTable>(m_choiceSource.get(), format, spec);
  }
  m_building = false;
}

BOOL CRptReport::RefreshChoiceTables(VariableId id) {
  if (m_building || m_refreshing) return FALSE;
  m_refreshing = true;
  BOOL any = FALSE;
  for (auto& table : m_choices) {
    if (!table || !table->ReferencesVariable(id)) continue;
    table->Reparse();
    any = TRUE;
  }
  m_refreshing = false;
  return any;
}

std::string CRptReport::CellText(int row, int column) {
  if (row < 0 || row >= m_datasheet.GetRowCount() || column < 0 || column >= m_datasheet.GetColumnCount()) return {};
  const std::string& text = m_datasheet.GetCellText(row, column);
  const CChoiceTable* table = m_choices[static_cast<std::size_t>(column)].get();
  if (!table || text.empty()) return text;
  // A code the list does not describe shows as stored rather than vanishing.
  std::string description = table->GetDescription(text);
  return description.empty() ? text : description;
}

std::string CRptReport::ItemText(const std::string& name, const std::string& picture) {
  if (!m_document || name.empty()) return {};
  const VariableId id = m_document->FindData(name);
  if (id == 0) return {};
  m_itemIds.insert(id);
  m_document->Calculate(id);
  std::string out;
  m_document->Format(id, picture, out);
  return out;
}

BOOL CRptReport::RowPassesFilter(int row) const {
  if (m_datasheet.IsRowBlank(row)) return FALSE;
  const std::string_view filter = m_filter;
  auto cell = [&](int column) -> const std::string* {
    if (column < 0 || column >= m_datasheet.GetColumnCount()) return nullptr;
    return &m_datasheet.GetCellText(row, column);
  };
  for (std::size_t pos = 0; pos < filter.size(); ++pos) {
    const bool blankTerm = filter.compare(pos, 6, "blank(") == 0;
    const bool matchTerm = filter.compare(pos, 6, "match(") == 0;
    if (!blankTerm && !matchTerm) continue;
    const bool negated = pos > 0 && filter[pos - 1] == '!';
    const std::string* text = cell(TermColumn(filter, pos + 6));
    bool holds = false;
    if (blankTerm) {
      holds = text == nullptr || IsBlank(*text);
    } else {
      const std::size_t comma = filter.find(',', pos + 6);
      const std::size_t close = filter.find(')', pos + 6);
      if (comma != std::string_view::npos && close != std::string_view::npos && comma < close && text && !text->empty())
        holds = filter.substr(comma + 1, close - comma - 1).find(text->front()) != std::string_view::npos;
    }
    if (holds == negated) return FALSE;
    pos += 5;
  }
  return TRUE;
}

int CRptReport::CompareRows(int a, int b) const {
  for (const auto& group : m_groups) {
    const int column = group->GetKeyColumn();
    if (column < 0 || group->GetDirection() == 0) continue;
    int c = 0;
    double x = 0, y = 0;
    if (!IsTextColumn(m_datasheet, column)) {
      c = m_datasheet.CompareCells(a, b, column, FALSE);
    } else {
      const std::string& s = m_datasheet.GetCellText(a, column);
      const std::string& t = m_datasheet.GetCellText(b, column);
      // Numbers before other texts, so that the order stays a true ordering.
      const bool nx = ReadWholeNumber(s, x), ny = ReadWholeNumber(t, y);
      if (nx && ny) c = x < y ? -1 : x > y ? 1 : 0;
      else if (nx != ny) c = nx ? -1 : 1;
      else c = s.compare(t) < 0 ? -1 : s.compare(t) > 0 ? 1 : 0;
    }
    if (c != 0) return c * group->GetDirection();
  }
  return 0;
}

std::vector<int> CRptReport::CollectRows() const {
  std::vector<int> rows;
  for (int r = 0; r < m_datasheet.GetDataRowCount(); ++r)
    if (RowPassesFilter(r)) rows.push_back(r);
  std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) { return CompareRows(a, b) < 0; });
  return rows;
}

void CRptReport::MakeTitle(RptSections& out, int row) {
  CRptGroup& g0 = *m_groups[0];
  out.title = {g0.GetHeaderText(row), g0.GetHeaderWidth(), g0.GetHeaderHeight(), true};
  CRptGroup& g1 = *m_groups[1];
  std::string header = g1.GetHeaderText(row);
  if (!header.empty()) out.header = {std::move(header), g1.GetHeaderWidth(), g1.GetHeaderHeight(), true};
}

void CRptReport::AddGroupLines(RptSections& out, const std::vector<int>& rows, std::size_t k) {
  const int row = rows[k];
  const int next = k + 1 < rows.size() ? rows[k + 1] : -1;
  const std::size_t lastGroup = m_groups.size() - 1;
  std::size_t deepest = lastGroup;
  bool closing = false;
  for (std::size_t j = 2; j < m_groups.size(); ++j) {
    CRptGroup& g = *m_groups[j];
    std::string header = g.GetHeaderText(row);
    if (!header.empty()) out.body.push_back({std::move(header), g.GetHeaderWidth(), g.GetHeaderHeight(), kBodyLineHeight});
    if (j < lastGroup && !closing && g.KeyChangesAt(next)) {
      deepest = j;
      closing = true;
    }
  }
  for (std::size_t j = lastGroup + 1; j-- > std::max<std::size_t>(deepest, 2);) {
    CRptGroup& g = *m_groups[j];
    std::string footer = g.GetFooterText(row);
    if (!footer.empty()) out.body.push_back({std::move(footer), g.GetFooterWidth(), g.GetFooterHeight(), kBodyLineHeight});
  }
}

RptSections CRptReport::BuildLines() {
  RptSections out;
  if (m_groups.size() < CRptTemplate::kMinGroups) return out;
  for (auto& group : m_groups) group->Reset();
  m_itemIds.clear();
  const std::vector<int> rows = CollectRows();
  auto finish = [&](int row) {
    CRptGroup& g1 = *m_groups[1];
    std::string footer = g1.GetFooterText(row);
    if (!footer.empty()) out.footer = {std::move(footer), g1.GetFooterWidth(), g1.GetFooterHeight(), true};
    CRptGroup& g0 = *m_groups[0];
    std::string closing = g0.GetFooterText(row);
    if (!closing.empty()) out.closing = {std::move(closing), g0.GetFooterWidth(), g0.GetFooterHeight(), true};
  };
  if (rows.empty()) {
    // Title, page header, page footer and closing once, with no row.
    MakeTitle(out, -1);
    finish(-1);
    return out;
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (auto& group : m_groups) group->AccumulateRow(rows[k]);
    if (k == 0) MakeTitle(out, rows[k]);
    AddGroupLines(out, rows, k);
    if (k + 1 == rows.size()) finish(rows[k]);
  }
  return out;
}
