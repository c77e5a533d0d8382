// What the Examine Data dialog lists: every variable of the document by
// name, in an order where NAME[9] comes before NAME[10], with its value in
// an edit picture and whether a typed value stands over its formula.  The
// names and ids are built once per process from the first document (the
// dictionary is the same for every document); values are read live.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "document/VariableId.h"

class CKelDoc32;

class CExamineDataModel {
 public:
  static constexpr const char* kDefaultFormat = "0.00000000";

  explicit CExamineDataModel(CKelDoc32& document);

  int GetCount() const;
  const std::string& GetName(int row) const;
  VariableId GetId(int row) const;
  // Column 0 the name, 1 the value (calculated first; a blank number shows
  // nothing, a number its edit text in the format), 2 "Yes" for an
  // overridden calculated variable.
  std::string GetCellText(int row, int column, std::string_view format);
  // The value text a selected row puts into the dialog's value edit; the
  // format becomes kDefaultFormat when it is empty and the variable is a
  // number.
  std::string GetValueText(int row, std::string& format);
  bool CanClearOverride(int row);
  // The first row in display order whose name starts with the text
  // (case-sensitive); -1 when none does.
  int FindPrefix(std::string_view text) const;

  // NAME[k] against NAME[m] by the numbers; otherwise byte order.
  static int CompareNames(const std::string& a, const std::string& b);
  // Forgets the process-wide lists (tests with another dictionary).
  static void ResetCache();

 private:
  int Index(int row) const;
  CKelDoc32& m_document;
};
