// The table statements of a report run over the document: the itemization
// of a data item, its rows calculated to the end with a footer row, its
// default layout with the column choices applied and its cells shown
// through the layout's choice tables, written by pdout::OutputTable.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "document/CItemizationLease.h"
#include "document/CKelDoc32.h"
#include "report/CPageDescriptionOutput.h"

namespace pdout {

// The itemization of the data item `name`, else the itemization of that
// name; 0 when there is neither.
ItemizeId ItemizationOfDataItem(CKelDoc32& doc, const std::string& name);

// In a layout copy, the k-th display position whose default width is above
// 0 gets width 0 when flag k is 0; positions without a flag stay as they are.
void ApplyColumnFlags(CGridLayout& layout, const std::vector<int>& flags);

// In a layout copy, shown columns a little wider together than widthLimit
// (by at most half as much again) are narrowed in proportion so the table
// reads on one page across; a wider choice keeps its widths and continues on
// further pages. widthLimit 0 (a box without numbers) changes nothing.
void FitColumnsToWidth(CGridLayout& layout, int widthLimit);

// Takes the itemization's rows (adding a footer row when there is none) and
// runs its calculation to the end; they are held as long as the lease is.
CItemizationLease<CKelDoc32> TakeCalculatedItemization(CKelDoc32& doc, ItemizeId id);

// One table: INVESTMENTS and INSURANCE pass their column flags, ITEMIZATIONS
// none. Nothing is written for id 0.
void WriteItemizationTable(CKelDoc32& doc, ItemizeId id, const std::vector<int>* columnFlags, const ReportOutputFn& out,
                           int& linesUsed, std::string_view boxLine, const RunFooterDefsFn& runFooterDefs);

}  // namespace pdout
