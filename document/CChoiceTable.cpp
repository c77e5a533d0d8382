// ChoiceSpec parsing: codes up to the first ';', an optional second ';'
// (untranslated), then ',' separated items up to the end or an item that
// begins with ';'.  Variable items are read at parse time.
#include "document/CChoiceTable.h"

#include <algorithm>

#include "document/CKelDoc32.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

VariableId CDocumentChoiceSource::FindData(const std::string& name) { return m_document.FindData(name); }

std::string CDocumentChoiceSource::GetString(VariableId id) {
  m_document.Calculate(id);
  std::string text;
  m_document.GetPage(id).GetString(id, text);
  return text;
}

namespace {

// Placeholders of lists whose variables are all empty; the item texts are
// the delivered account lists.
struct DefaultChoiceText {
  const char* item;
  const char* description;
};
constexpr DefaultChoiceText kDefaultChoiceTexts[] = {
    {"ACCOUNT_NAME[0-59]", "<Enter account names on CQ3>"},
    {"ACCOUNT_NUMBER[0-59]", "<Enter account numbers on CQ3>"},
};

// An integer at the start of text: optional '-', then digits (0 without
// digits), held within +-10^9.
int LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1000000000LL);
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

CChoiceTable::CChoiceTable(IChoiceDocument* document, std::string_view picture, std::string_view spec)
    : m_document(document) {
  if (!HasChoiceList(picture, spec)) return;
  m_spec = spec;
  Parse();
}

BOOL CChoiceTable::HasChoiceList(std::string_view picture, std::string_view spec) {
  return (picture.empty() || picture[0] == '@') && !spec.empty();
}

void CChoiceTable::GetDefaultChoiceText(std::string_view item, std::string& description) {
  for (const DefaultChoiceText& d : kDefaultChoiceTexts)
    if (item == d.item) description = d.description;
}

std::string CChoiceTable::ReadText(const std::string& name) {
  if (!m_document) return {};
  const VariableId id = m_document->FindData(name);
  if (id == 0) return {};
  m_variableIds.push_back(id);
  return m_document->GetString(id);
}

void CChoiceTable::AddVariableItem(std::string_view item) {
  const std::size_t open = item.find('[');
  const std::size_t dash = open == std::string_view::npos ? open : item.find('-', open);
  if (dash != std::string_view::npos) {  // NAME[a-b]: one description per element
    const std::string name(item.substr(0, open));
    const int first = LeadingInteger(item.substr(open + 1));
    const int last = std::min(LeadingInteger(item.substr(dash + 1)), first + kMaxRangeItems - 1);
    for (int i = first; i <= last; ++i) m_descriptions.push_back(ReadText(kel::FormatC("%s[%d]", name.c_str(), i)));
    return;
  }
  const std::size_t suffix = item.find_first_of(" '");
  if (suffix == std::string_view::npos) {
    m_descriptions.push_back(ReadText(std::string(item)));
    return;
  }
  const std::string text = ReadText(std::string(item.substr(0, suffix)));
  m_descriptions.push_back(text.empty() ? text : text + std::string(item.substr(suffix)));
}

void CChoiceTable::Parse() {
  m_codes.clear();
  m_descriptions.clear();
  m_variableIds.clear();
  m_translate = TRUE;

  const std::string_view spec = m_spec;
  const std::size_t semicolon = spec.find(';');
  for (char c : spec.substr(0, semicolon)) m_codes.emplace_back(1, c);

  std::string_view lastVariableItem;
  bool anyVariableItem = false;
  if (semicolon != std::string_view::npos) {
    std::size_t at = semicolon + 1;
    if (at < spec.size() && spec[at] == ';') {
      m_translate = FALSE;
      ++at;
    }
    while (at < spec.size()) {
      const std::size_t comma = std::min(spec.find(',', at), spec.size());
      const std::string_view item = spec.substr(at, comma - at);
      if (!item.empty() && item[0] == ';') break;
      if (!item.empty() && item[0] == '`') {
        lastVariableItem = item.substr(1);
        anyVariableItem = true;
        AddVariableItem(lastVariableItem);
      } else {
        m_descriptions.emplace_back(item);
      }
      at = comma + 1;
    }
  }
  for (std::size_t i = m_descriptions.size(); i < m_codes.size(); ++i) m_descriptions.push_back(m_codes[i]);

  const bool allEmpty = std::all_of(m_descriptions.begin(), m_descriptions.end(),
                                    [](const std::string& d) { return d.empty(); });
  if (!m_descriptions.empty() && allEmpty && anyVariableItem)
    GetDefaultChoiceText(lastVariableItem, m_descriptions.front());
}

BOOL CChoiceTable::ReferencesVariable(VariableId id) const {
  return std::find(m_variableIds.begin(), m_variableIds.end(), id) != m_variableIds.end();
}

std::string CChoiceTable::GetDescription(std::string_view value) const {
  if (!m_translate || m_codes.empty()) return std::string(value);
  for (std::size_t i = 0; i < m_codes.size(); ++i)
    if (m_codes[i] == value) return m_descriptions[i];
  return {};
}

std::string CChoiceTable::GetCode(std::string_view text) const {
  if (!m_translate || m_descriptions.empty() || text.empty()) return std::string(text);
  // A description past the last code (possible only with variable items)
  // has no code and is never matched.
  const std::size_t coded = std::min(m_codes.size(), m_descriptions.size());
  for (std::size_t i = 0; i < coded; ++i)
    if (m_descriptions[i] == text) return m_codes[i];
  for (std::size_t i = 0; i < coded; ++i)
    if (kel::CompareNoCase(m_descriptions[i], text) == 0) return m_codes[i];
  return {};
}

ChoiceListLines CChoiceTable::GetListLines() const {
  ChoiceListLines list;
  list.codeMode = m_translate ? FALSE : TRUE;
  for (std::size_t i = 0; i < m_descriptions.size(); ++i) {
    const std::string& d = m_descriptions[i];
    if (m_translate) {
      if (!d.empty()) list.lines.push_back(d);
    } else {
      // A description past the last code is listed alone.
      list.lines.push_back(i < m_codes.size() ? m_codes[i] + " - " + d : d);
    }
  }
  return list;
}
