// The choice lists of a datasheet's columns: one CChoiceTable per layout
// column whose format and spec give a drop-down list, looked up by display
// position.  Stored codes are shown as their descriptions and typed
// descriptions stored as codes; a table that reads a document variable is
// rebuilt when that variable changes.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/VariableId.h"

class CChoiceTable;
class CGridLayout;
class IChoiceDocument;

class CGridChoices {
 public:
  // The format and choice spec of a display position.
  using ColumnTextFn = std::function<std::string(int pos)>;

  CGridChoices();
  ~CGridChoices();
  CGridChoices(const CGridChoices&) = delete;
  CGridChoices& operator=(const CGridChoices&) = delete;

  // A table for every display position from 1 that has a list.
  void Build(const CGridLayout& layout, IChoiceDocument* document, const ColumnTextFn& formatOf,
             const ColumnTextFn& specOf);
  void Clear();

  // The table of the column at a display position, or null.
  const CChoiceTable* TableAt(const CGridLayout& layout, int pos) const;
  // The text a cell shows for its stored value.
  std::string Shown(const CGridLayout& layout, int pos, const std::string& stored) const;
  // What to store for a typed text: the code of a description (or the text
  // itself in a column without list); none while the text is no entry yet.
  std::optional<std::string> ToStore(const CGridLayout& layout, int pos, const std::string& typed) const;
  // Rebuilds the tables that read the variable; the display positions (up
  // to, not including, columnCount) whose table changed.
  std::vector<int> Refresh(const CGridLayout& layout, int columnCount, VariableId id);

 private:
  std::vector<std::unique_ptr<CChoiceTable>> m_tables;  // by layout column
};
