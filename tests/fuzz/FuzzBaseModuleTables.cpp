// libFuzzer target: the base module's tables, each piece one resource of a
// module built for the run: "ITEMNAME" "INDEX", "TABLE" and "LAYOUT",
// "ITEMIZE" "DATANAME" and "LAYOUTS", "ITEMCALC" "INDEX" and "TABLE",
// "PRESET" "DATA" and "FORMS" "MENU".  A document with the sample data set
// reads them softly (presets, itemization names, layouts, calculators), opens
// and closes every itemization, and the form tree is built from the menu:
// never a crash or an over-read; only the form directory may refuse, and a
// layout the tables do not give is refused as the document's callers expect.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "datasheet/CGridLayout.h"
#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "views/CFormTreeModel.h"
#include "platform/KelExceptions.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzSampleProgram.h"
#include "tools/lib/CPeWriter.h"

namespace {

struct TableResource {
  const char* type;
  const char* name;
};

constexpr TableResource kTables[] = {
    {"ITEMNAME", "INDEX"}, {"ITEMNAME", "TABLE"}, {"ITEMNAME", "LAYOUT"}, {"ITEMIZE", "DATANAME"}, {"ITEMIZE", "LAYOUTS"},
    {"ITEMCALC", "INDEX"}, {"ITEMCALC", "TABLE"}, {"PRESET", "DATA"},     {"FORMS", "MENU"},
};

constexpr int kMaxItemizations = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  CPeWriter writer;
  std::vector<BYTE> menu;
  for (const TableResource& table : kTables) {
    std::span<const BYTE> piece = pieces.Next();
    if (std::string_view(table.type) == "FORMS") menu.assign(piece.begin(), piece.end());
    writer.Add(table.type, table.name, 0x409, std::vector<BYTE>(piece.begin(), piece.end()));
  }
  const CPeModule base(writer.Build());

  kel::fuzz::CSampleHost host(&base);
  CTvqQuvDoc doc(nullptr, &host);
  doc.DeleteContents();
  doc.LoadPresets();
  doc.LoadItemizationMaps();
  const int count = std::min(doc.GetItemizationCount(), kMaxItemizations);
  for (int i = 1; i <= count; ++i) {
    const auto id = static_cast<ItemizeId>(i);
    std::string name;
    std::string calc;
    doc.GetItemizationName(id, name);
    doc.GetItemizationCalcText(id, calc);
    CKelItemizeData* opened = nullptr;
    try {
      CGridLayout layout;
      doc.GetDefaultLayout(id, layout);
      opened = &doc.GetItemization(id, name);
    } catch (const CInvalidArgException&) {
      continue;  // the table gives this itemization no usable layout (callers skip it)
    }
    CKelItemizeData& store = *opened;
    if (store.InsertRows(0, 2)) {
      for (int c = 0; c < store.GetColumnCount(); ++c) store.SetCell(0, c, c % 2 ? "12,345.6" : "Y");
      store.RecalcAllRows();
      doc.QueueItemizationWork(store);  // the calculators, their results into the document
      doc.FinishItemizationWork();
      store.DeleteRows(0, 1);
    }
    doc.MarkItemizationForDeletion(id);
    doc.ReleaseItemization(id);
  }

  // The calculations and conversions that open itemizations by name.
  doc.RecalcInvestments();
  doc.RecalcInsurance();
  doc.ConvertData();

  CFormTreeModel tree;
  try {
    tree.Build(menu);
  } catch (const CArchiveException&) {
  }
  return 0;
}
