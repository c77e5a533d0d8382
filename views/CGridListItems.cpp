// Matching typed text against the entries of a drop-down list.  Comparisons
// ignoring case use the cp1252 upper case, as the stored texts are cp1252.
#include "views/CGridListItems.h"

#include <algorithm>

#include "platform/KelText.h"

namespace {

// An empty text has no first character and so matches nothing.
bool SameFirstNoCase(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && kel::EqualsNoCase(a.substr(0, 1), b.substr(0, 1));
}

}  // namespace

void CGridListItems::Clear() {
  m_items.clear();
  m_current = -1;
}

// The empty list is answered first because clamp needs its upper bound not below 0. With no
// current entry, a step of 1 gives 0, and a step of -1 gives -2, clamped to 0 as well.
int CGridListItems::Stepped(int delta) const {
  if (m_items.empty()) return -1;
  return std::clamp(m_current + delta, 0, Count() - 1);
}

std::optional<std::string> CGridListItems::Completion(const std::string& prefix) const {
  if (prefix.empty()) return std::nullopt;
  if (!m_descriptionMode) {
    // A code is one character, so a second typed character completes to nothing. The prefix itself
    // comes back, which keeps the case as typed.
    if (prefix.size() != 1) return std::nullopt;
    bool any = std::any_of(m_items.begin(), m_items.end(),
                           [&](const std::string& item) { return SameFirstNoCase(item, prefix); });
    return any ? std::optional<std::string>(prefix) : std::nullopt;
  }
  for (const std::string& item : m_items)
    if (kel::StartsWithNoCase(item, prefix)) return item;
  return std::nullopt;
}

int CGridListItems::Find(const std::string& text) const {
  if (text.empty()) return -1;
  // The exact pass runs over the whole list first, so "ab" finds its own entry even when "AB"
  // stands before it.
  for (int i = 0; i < Count(); ++i)
    if (Item(i) == text) return i;
  int found = -1;
  int matches = 0;
  for (int i = 0; i < Count(); ++i) {
    const std::string& item = Item(i);
    bool begins = kel::StartsWithNoCase(item, text);
    if (begins && item.size() == text.size()) return i;
    if (begins || (!m_descriptionMode && SameFirstNoCase(item, text))) {
      found = i;
      ++matches;
    }
  }
  // With "Apple" and "Apricot", "ap" counts two matches and gives -1, while "app" gives the first.
  return matches == 1 ? found : -1;
}

std::string CGridListItems::ChosenText(int index) const {
  const std::string& item = Item(index);
  if (!m_descriptionMode && item.size() > 1) return item.substr(0, 1);
  return item;
}

std::optional<EditTextState> CompleteTyping(const EditTextState& state, const std::string& completion) {
  std::size_t caret = state.selStart;
  if (caret == 0 || state.selEnd != caret || caret > state.text.size()) return std::nullopt;
  // "Ap" with the caret at 2 and "Apple" become "Apple" with [2, 5) selected, so further typing
  // replaces the offered rest.
  std::string rest = caret < completion.size() ? completion.substr(caret) : std::string();
  EditTextState result;
  result.text = state.text.substr(0, caret) + rest;
  result.selStart = caret;
  result.selEnd = result.text.size();
  if (result == state) return std::nullopt;
  return result;
}
