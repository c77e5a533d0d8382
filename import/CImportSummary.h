// What one import changed and what it could not do, gathered as it runs and
// shown once at its end: the fields set, the rows added, replaced and removed
// per itemization, and the notes, each under the words of its kind.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

class CImportSummary {
 public:
  enum class Kind {
    Unreadable,   // lines of a file that could not be read
    GaveNothing,  // a file or reply that gave nothing, so the plan kept its values
    NotImported,  // rows beyond a limit
    LeftBlank,    // a value the import did not understand, left blank
    NotWritten,   // a field the plan could not take
  };
  // Notes named per kind; the others are only counted.
  static constexpr std::size_t kNotesNamed = 20;

  void Note(Kind kind, std::string text);
  // Counts notes beyond those named (a file's skipped lines, for instance).
  void CountMore(Kind kind, std::size_t count);
  void FieldChanged() { ++m_fieldsChanged; }
  // One itemization's rows: before and after a replacement of all of them.
  void RowsReplaced(std::string_view what, int before, int after);
  // One itemization's rows: a merge that added, updated and removed some.
  void RowsMerged(std::string_view what, int added, int replaced, int removed);

  int FieldsChanged() const { return m_fieldsChanged; }
  bool HasNotes() const;
  bool HasNotes(Kind kind) const { return m_counts[static_cast<std::size_t>(kind)] > 0; }
  const std::vector<std::string>& Notes(Kind kind) const { return m_notes[static_cast<std::size_t>(kind)]; }
  // "Fields set: 14" and one line per itemization, each line ended by "\n".
  std::string ChangesText() const;
  // The notes under their headings, "" when there are none.
  std::string NotesText() const;

 private:
  static constexpr std::size_t kKinds = 5;
  std::array<std::vector<std::string>, kKinds> m_notes;
  std::array<std::size_t, kKinds> m_counts{};
  int m_fieldsChanged = 0;
  std::vector<std::string> m_rows;
};

}  // namespace kel
