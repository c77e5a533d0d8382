// Choice tables by layout column, so that moving a column keeps its list.
#include "datasheet/CGridChoices.h"

#include "datasheet/CGridLayout.h"
#include "document/CChoiceTable.h"

CGridChoices::CGridChoices() = default;
CGridChoices::~CGridChoices() = default;
void CGridChoices::Clear() { m_tables.clear(); }

void CGridChoices::Build(const CGridLayout& layout, IChoiceDocument* document, const ColumnTextFn& formatOf,
                         const ColumnTextFn& specOf) {
  m_tables.clear();
  m_tables.resize(static_cast<std::size_t>(layout.GetColumnCount()));
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos) {
    const std::string format = formatOf(pos);
    const std::string spec = specOf(pos);
    if (!CChoiceTable::HasChoiceList(format, spec)) continue;
    m_tables[static_cast<std::size_t>(layout.GetColumnAt(pos))] = std::make_unique<CChoiceTable>(document, format, spec);
  }
}

const CChoiceTable* CGridChoices::TableAt(const CGridLayout& layout, int pos) const {
  if (pos < 0 || pos >= layout.GetColumnCount()) return nullptr;
  const auto column = static_cast<std::size_t>(layout.GetColumnAt(pos));
  return column < m_tables.size() ? m_tables[column].get() : nullptr;
}

std::string CGridChoices::Shown(const CGridLayout& layout, int pos, const std::string& stored) const {
  const CChoiceTable* table = TableAt(layout, pos);
  return table ? table->GetDescription(stored) : stored;
}

std::optional<std::string> CGridChoices::ToStore(const CGridLayout& layout, int pos, const std::string& typed) const {
  const CChoiceTable* table = TableAt(layout, pos);
  if (!table) return typed;
  std::string code = table->GetCode(typed);
  // A half-typed description is no entry yet: the cell keeps its value.
  if (code.empty() && !typed.empty()) return std::nullopt;
  return code;
}

std::vector<int> CGridChoices::Refresh(const CGridLayout& layout, int columnCount, VariableId id) {
  std::vector<int> changed;
  for (int pos = 1; pos < columnCount && pos < layout.GetColumnCount(); ++pos) {
    const auto column = static_cast<std::size_t>(layout.GetColumnAt(pos));
    if (column >= m_tables.size() || !m_tables[column] || !m_tables[column]->ReferencesVariable(id)) continue;
    m_tables[column]->Reparse();
    changed.push_back(pos);
  }
  return changed;
}
