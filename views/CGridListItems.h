// The entries of a cell's drop-down list and how typed text matches them:
// completion while typing, finding the entry for a text, the text an entry
// passes on.  Plain cp1252 text, no window; the current entry is -1 or valid.
#pragma once
#include <optional>
#include <string>
#include <vector>

class CGridListItems {
 public:
  // Description mode: the entries are descriptions.  Code mode: each entry is
  // a one-character code, " - " and its description, and only the code is
  // passed on.
  void SetDescriptionMode(bool descriptions) { m_descriptionMode = descriptions; }
  bool IsDescriptionMode() const { return m_descriptionMode; }

  void Add(std::string text) { m_items.push_back(std::move(text)); }
  void Clear();
  int Count() const { return static_cast<int>(m_items.size()); }
  const std::string& Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
  const std::vector<std::string>& Items() const { return m_items; }

  int Current() const { return m_current; }
  // Index outside the entries: no current entry.
  void SetCurrent(int index) { m_current = index >= 0 && index < Count() ? index : -1; }
  // The current entry moved by delta, kept on the entries (none current: from -1).
  int Stepped(int delta) const;

  // What typing the prefix completes to; none for an empty prefix.
  std::optional<std::string> Completion(const std::string& prefix) const;
  // The entry a text stands for, or -1 when none or several match.
  int Find(const std::string& text) const;
  // The text passed on for an entry: the whole entry, or its code in code mode.
  std::string ChosenText(int index) const;

 private:
  std::vector<std::string> m_items;
  int m_current = -1;
  bool m_descriptionMode = true;
};

// Typing completion: the edit's text and selection after a completion was
// offered (nothing when the state does not allow one).
struct EditTextState {
  std::string text;
  std::size_t selStart = 0;  // selection [selStart, selEnd); caret at selStart
  std::size_t selEnd = 0;
  bool operator==(const EditTextState&) const = default;
};
std::optional<EditTextState> CompleteTyping(const EditTextState& state, const std::string& completion);
