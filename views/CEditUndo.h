// The cell editor's own editing rules, kept apart from the window: one level
// of undo (GTK's entry has none) and the maximum length of the text.  Texts
// are cp1252, one byte per character, so lengths count characters.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

// One level of undo as a Windows edit keeps it: a run of typing is undone as
// one step, any other change is a step of its own, a text set by the program
// leaves nothing to undo, and undoing twice restores the undone change.
class CEditUndo {
 public:
  void Reset();
  // The user changed the text from before to after; typing: a typed character
  // (with its completion), which continues the run of typing before it.
  void Changed(const std::string& before, const std::string& after, bool typing);
  bool CanUndo() const { return m_saved.has_value(); }
  // The text to put back; current becomes what a second undo restores.
  std::optional<std::string> Undo(const std::string& current);

 private:
  std::optional<std::string> m_saved;  // the text before the last step
  std::string m_last;                  // the text after the last step
  bool m_typing = false;               // the last step was typing
};

// The part of an insertion that fits: a text of textLength characters, of
// which selectionLength are replaced, may grow to limit (0: no limit).
std::string LimitInsertion(const std::string& insertion, std::size_t textLength, std::size_t selectionLength,
                           std::size_t limit);
