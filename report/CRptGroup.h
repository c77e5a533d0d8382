// One level of an on-screen itemization report: its header and footer
// templates and sizes, the data column whose change starts a new group, and
// the itemization calculators that total the group's rows.  Templates are
// expanded with the tags \datacol<n>, \datacalc<n>, \`<item> and \format(..);
// every other backslash is markup for the formatted-text view.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "datasheet/CKelItemizeCalc.h"

class CKelItemizeData;

// What template expansion reads besides the calculators.
class IRptContext {
 public:
  virtual ~IRptContext() = default;
  // The cell of a data column as shown (a code as its description); empty
  // for row -1 or a column the itemization lacks.
  virtual std::string CellText(int row, int column) = 0;
  // A data item's display text in a picture; empty for an unknown name.
  virtual std::string ItemText(const std::string& name, const std::string& picture) = 0;
};

class CRptGroup {
 public:
  void Init(IRptContext& context, CKelItemizeData& datasheet, int keyColumn, int direction);
  void SetCalcSpec(std::string_view spec);
  void SetHeader(int width, int height, std::string text);
  void SetFooter(int width, int height, std::string text);

  // The header for a row: expanded at the first row after a reset and at
  // every change of the key, otherwise empty.
  std::string GetHeaderText(int row);
  // The footer expanded for a row; the group is reset afterwards.
  std::string GetFooterText(int row);
  // TRUE for row -1; FALSE without a key; else whether the key cell of the
  // row differs from that of the group's last header row.
  BOOL KeyChangesAt(int row) const;
  void AccumulateRow(int row);
  void Reset();
  std::string ExpandTemplate(std::string_view text, int row);

  int GetKeyColumn() const { return m_keyColumn; }
  int GetDirection() const { return m_direction; }
  int GetHeaderWidth() const { return m_headerWidth; }
  int GetHeaderHeight() const { return m_headerHeight; }
  int GetFooterWidth() const { return m_footerWidth; }
  int GetFooterHeight() const { return m_footerHeight; }
  CKelItemizeCalcSet& GetCalculators() { return m_calcs; }

 private:
  const std::string& KeyCell(int row) const;

  IRptContext* m_context = nullptr;
  CKelItemizeData* m_datasheet = nullptr;
  int m_headerWidth = 0, m_headerHeight = 0;
  int m_footerWidth = 0, m_footerHeight = 0;
  int m_keyColumn = -1;
  int m_direction = 1;
  int m_lastRow = -1;
  CKelItemizeCalcSet m_calcs;
  std::string m_headerTemplate, m_footerTemplate;
};
