// The import's closing message, built from what it counted.
#include "import/CImportSummary.h"

#include <algorithm>

namespace kel {

namespace {

constexpr std::array<const char*, 5> HEADINGS = {
    "Some lines could not be read and were skipped:",
    "Some files or replies gave nothing to import, so the plan kept what it had:",
    "Some rows were not imported:",
    "Some values were not understood and were left blank:",
    "Some fields could not be written into the plan:",
};

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void CImportSummary::Note(Kind kind, std::string text) {
  auto k = static_cast<std::size_t>(kind);
  if (m_counts[k]++ < kNotesNamed) m_notes[k].push_back(std::move(text));
}

void CImportSummary::CountMore(Kind kind, std::size_t count) { m_counts[static_cast<std::size_t>(kind)] += count; }

void CImportSummary::RowsReplaced(std::string_view what, int before, int after) {
  RowsMerged(what, std::max(0, after - before), std::min(before, after), std::max(0, before - after));
}

void CImportSummary::RowsMerged(std::string_view what, int added, int replaced, int removed) {
  m_rows.push_back(std::string(what) + ": " + Plural(added, "row", "rows") + " added, " + std::to_string(replaced) +
                   " replaced, " + std::to_string(removed) + " removed.");
}

bool CImportSummary::HasNotes() const {
  return std::any_of(m_counts.begin(), m_counts.end(), [](std::size_t n) { return n > 0; });
}

std::string CImportSummary::ChangesText() const {
  std::string text = "Fields set: " + std::to_string(m_fieldsChanged) + "\n";
  for (const std::string& line : m_rows) text += line + "\n";
  return text;
}

std::string CImportSummary::NotesText() const {
  std::string text;
  for (std::size_t k = 0; k < kKinds; ++k) {
    if (m_counts[k] == 0) continue;
    text += std::string("\n") + HEADINGS[k] + "\n";
    for (const std::string& note : m_notes[k]) text += "  " + note + "\n";
    if (m_counts[k] > m_notes[k].size()) text += "  (and " + std::to_string(m_counts[k] - m_notes[k].size()) + " more)\n";
  }
  return text;
}

}  // namespace kel
