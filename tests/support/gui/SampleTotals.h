// Totals of the sample plan that its reports show, read from the document:
// the investments' market value (column 19 of "INVESTMENTS2" over the rows
// that name an account), and a whole amount grouped by thousands as the
// reports print it.
#pragma once
#include <cmath>
#include <string>

#include "datasheet/CKelItemizeData.h"
#include "document/CKelDoc32.h"

namespace kel::test {

inline double InvestmentsMarketValue(CKelDoc32& doc) {
  const ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  CKelItemizeData& rows = doc.GetItemization(id, "INVESTMENTS2");
  double total = 0;
  for (int r = 0; r < rows.GetDataRowCount(); ++r)
    if (!rows.GetCellText(r, 0).empty()) total += rows.GetCellValue(r, 19);
  doc.ReleaseItemization(id);
  return total;
}

inline std::string GroupedWhole(double value) {
  std::string grouped = std::to_string(std::llround(value));
  const int first = grouped[0] == '-' ? 1 : 0;
  for (int at = static_cast<int>(grouped.size()) - 3; at > first; at -= 3) grouped.insert(static_cast<std::size_t>(at), ",");
  return grouped;
}

}  // namespace kel::test
