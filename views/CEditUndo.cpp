// One-level undo with typing runs, and the length limit of insertions.
#include "views/CEditUndo.h"

void CEditUndo::Reset() {
  m_saved.reset();
  m_last.clear();
  m_typing = false;
}

void CEditUndo::Changed(const std::string& before, const std::string& after, bool typing) {
  if (before == after) return;
  bool continues = typing && m_typing && m_saved && before == m_last;
  if (!continues) m_saved = before;
  m_last = after;
  m_typing = typing;
}

std::optional<std::string> CEditUndo::Undo(const std::string& current) {
  if (!m_saved) return std::nullopt;
  std::string restored = std::move(*m_saved);
  m_saved = current;
  m_last = restored;
  m_typing = false;
  return restored;
}

std::string LimitInsertion(const std::string& insertion, std::size_t textLength, std::size_t selectionLength,
                           std::size_t limit) {
  if (limit == 0) return insertion;
  std::size_t kept = selectionLength < textLength ? textLength - selectionLength : 0;
  std::size_t room = kept < limit ? limit - kept : 0;
  return insertion.substr(0, room);
}
