// Table statements over the document. The choice tables live for one table;
// the itemization's reference is released on every path.
#include "report/CReportTables.h"

#include <memory>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CChoiceTable.h"

namespace pdout {

namespace {

// A calculation that never reports its end stops after this many steps.
constexpr long kMaxRecalcSteps = 10000000;

}  // namespace

ItemizeId ItemizationOfDataItem(CKelDoc32& doc, const std::string& name) {
  if (const VariableId item = doc.FindData(name); item != 0) {
    if (const ItemizeId id = doc.GetItemizationOfVariable(item); id != 0) return id;
  }
  // A data set without an itemized item of that name: the itemization of
  // the same name.
  return doc.FindItemization(name, TRUE);
}

void ApplyColumnFlags(CGridLayout& layout, const std::vector<int>& flags) {
  std::size_t k = 0;
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos) {
    if (layout.GetDefaultWidth(pos) == 0) continue;
    if (k < flags.size() && flags[k] == 0) layout.SetWidth(pos, 0);
    ++k;
  }
}

void FitColumnsToWidth(CGridLayout& layout, int widthLimit) {
  if (widthLimit <= 0) return;
  long total = 0;
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos) total += layout.GetWidth(pos);
  // Narrower than two thirds of their width, cells would be cut short.
  if (total <= widthLimit || total * 2 > static_cast<long>(widthLimit) * 3) return;
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos)
    layout.SetWidth(pos, static_cast<WORD>(layout.GetWidth(pos) * static_cast<long>(widthLimit) / total));
}

CItemizationLease<CKelDoc32> TakeCalculatedItemization(CKelDoc32& doc, ItemizeId id) {
  std::string name;
  doc.GetItemizationName(id, name);
  CItemizationLease lease(doc, id, name);
  CKelItemizeData& rows = lease.Rows();
  if (rows.GetFooterCount() == 0) rows.AddFooterRows(1);
  rows.ResetRecalc();
  for (long step = 0; step < kMaxRecalcSteps && rows.RecalcStep(); ++step) {
  }
  return lease;
}

void WriteItemizationTable(CKelDoc32& doc, ItemizeId id, const std::vector<int>* columnFlags, const ReportOutputFn& out,
                           int& linesUsed, std::string_view boxLine, const RunFooterDefsFn& runFooterDefs) {
  if (id == 0) return;
  const CItemizationLease held = TakeCalculatedItemization(doc, id);
  CKelItemizeData& rows = held.Rows();
  CGridLayout layout;
  doc.GetDefaultLayout(id, layout);
  std::string title;
  doc.GetItemizationDescription(id, title);
  if (columnFlags != nullptr) ApplyColumnFlags(layout, *columnFlags);
  const TableBox box = ParseTableBox(boxLine);
  FitColumnsToWidth(layout, box.widthLimit);
  CDocumentChoiceSource source(doc);
  std::vector<std::unique_ptr<CChoiceTable>> tables;
  std::vector<const CChoiceTable*> byColumn;
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos) {
    tables.push_back(std::make_unique<CChoiceTable>(&source, layout.GetFormat(pos), layout.GetChoiceSpec(pos)));
    byColumn.push_back(tables.back().get());
  }
  const CItemizationReportTable table(rows, layout, byColumn);
  OutputTable(out, linesUsed, title, table, box, boxLine, runFooterDefs);
}

}  // namespace pdout
