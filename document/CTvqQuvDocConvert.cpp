// Data-version conversion of the program's document: the ladder of rungs
// from "97.3" to the current version, the value moves they are made of, the
// itemization renames and the row migrations.  Values are addressed by name
// only; a name the dictionary does not know reads as missing and is never
// written, so no value is dropped on the way to an unknown target.
#include <algorithm>
#include <memory>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CItemizationLease.h"
#include "document/CTvqQuvDoc.h"
#include "document/CDocConversionItemizations.h"
#include "platform/KelExceptions.h"
#include "platform/NumberText.h"

namespace {

// Every LF gets four empty cells before it.
void AppendFourCells(std::string& line) {
  std::string out;
  for (char c : line) out += c == '\n' ? std::string("\t\t\t\t\n") : std::string(1, c);
  line = std::move(out);
}

// An empty cell after the sixth TAB; a line of fewer cells stays.
void InsertSeventhCell(std::string& line) {
  std::size_t pos = 0;
  for (int tabs = 0; tabs < 6; ++tabs) {
    pos = line.find('\t', pos);
    if (pos == std::string::npos) return;
    ++pos;
  }
  line.insert(pos, 1, '\t');
}

// Two empty cells first and one before every LF.
void WidenRow(std::string& line) {
  std::string out = "\t\t";
  for (char c : line) out += c == '\n' ? std::string("\t\n") : std::string(1, c);
  line = std::move(out);
}

std::string RenameFailedText(const std::string& newName) {
  return kel::FormatC("RenameItemization: lookup of layout for %s failed", newName.c_str());
}

}  // namespace

void CTvqQuvDoc::ConvertData() {
  if (GetDataVersion().empty()) SetDataVersion(GetCurrentDataVersion());
  const std::string started = GetDataVersion();
  m_waitingRenames.clear();
  m_renamedUnrecognised.clear();
  m_climbing = true;
  struct EndClimb {
    bool& climbing;
    ~EndClimb() { climbing = false; }
  } endClimb{m_climbing};
  for (const ConversionRung& rung : conversion::Ladder()) {
    const std::string& version = GetDataVersion();
    if (rung.recalcAtStart && !GetConversionFlag() && version == rung.from) {
      Items().RecalcDiscardableItemizations();
    }
    if (version != rung.from && (*rung.alsoFrom == '\0' || version != rung.alsoFrom)) continue;
    RunSteps(rung.work);
    SetDataVersion(rung.to);
    SetConversionFlag(TRUE);
  }
  m_climbing = false;
  KeepWaitingRenames();
  m_renamedUnrecognised.clear();
  if (GetDataVersion() != GetCurrentDataVersion()) {
    ShowMessage(kel::FormatC("Data conversion from %s to %s stopped at %s", started.c_str(),
                             GetCurrentDataVersion().c_str(), GetDataVersion().c_str()));
  }
  if (!GetConversionFlag()) return;
  SetModifiedFlag(TRUE);
  Items().RelinkItemizations();
  Items().RecalcInvestments();
  Items().RecalcInsurance();
  Items().RecalcDiscardableItemizations();
}

IConversionItemizations& CTvqQuvDoc::Items() {
  if (m_conversionItems) return *m_conversionItems;
  if (!m_documentItems) m_documentItems = std::make_unique<CDocConversionItemizations>(*this);
  return *m_documentItems;
}

void CTvqQuvDoc::RunSteps(std::span<const ConversionStep> steps) {
  for (const ExpandedStep& step : conversion::Expand(steps)) RunStep(step);
}

void CTvqQuvDoc::RunStep(const ExpandedStep& step) {
  switch (step.op) {
    case ConversionOp::CopyValue: CopyValue(step.to, step.from); return;
    case ConversionOp::ClearOverride: ClearOverrideByName(step.from); return;
    case ConversionOp::MoveNumber: MoveNumber(step.from, step.to); return;
    case ConversionOp::MoveString: MoveString(step.from, step.to); return;
    case ConversionOp::MoveEither: MoveEither(step.from, step.orFrom, step.to); return;
    case ConversionOp::SetIfItemized:
      if (IsItemizedByName(step.to)) SetNumberIndexed(step.to, 0, ReadNumber(step.from));
      return;
    case ConversionOp::SetIfBlank: {
      VariableId id = FindDataIndexed(step.from, 0);
      CDataInfo info;
      GetDataInfo(id, info);
      if (id != 0 && info.Has(DI_BLANK)) SetNumber(id, step.value);
      return;
    }
    case ConversionOp::NegatePositive: NegatePositive(step.from); return;
    case ConversionOp::RenameItemization: RenameItemization(step.from, step.to); return;
    case ConversionOp::AppendInsuranceCells: AppendInsuranceCells(); return;
    case ConversionOp::InsertInsuranceCell: InsertInsuranceCell(); return;
    case ConversionOp::WidenInvestmentRows: WidenInvestmentRows(); return;
    case ConversionOp::ConvertTaxNames: ConvertTaxNames(); return;
    case ConversionOp::ConvertIndexedNames: ConvertIndexedNames(); return;
    case ConversionOp::RenameItemizationsV2006: RenameItemizationsV2006(); return;
  }
}

double CTvqQuvDoc::ReadNumber(const std::string& name) {
  if (FindData(name) == 0) return MISSING_VALUE;
  double value = MISSING_VALUE;
  GetNumberByName(name, value);
  return value;
}

// --- value moves -----------------------------------------------------------------

BOOL CTvqQuvDoc::MoveNumber(const std::string& oldName, const std::string& newName) {
  VariableId id = FindData(oldName);
  if (id == 0 || FindData(newName) == 0) return FALSE;
  CDataInfo info;
  GetDataInfo(id, info);
  if (info.Has(DI_CALCULATED)) {
    if (!info.Has(DI_OVERRIDE)) return FALSE;
    SetNumberByName(newName, ReadNumber(oldName));
    ClearOverrideByName(oldName);
    return TRUE;
  }
  double value = ReadNumber(oldName);
  if (IsMissing(value)) return FALSE;
  SetNumberByName(newName, value);
  SetNumber(id, MISSING_VALUE);
  return TRUE;
}

BOOL CTvqQuvDoc::MoveString(const std::string& oldName, const std::string& newName) {
  VariableId id = FindData(oldName);
  if (id == 0 || FindData(newName) == 0) return FALSE;
  CDataInfo info;
  GetDataInfo(id, info);
  std::string text;
  if (info.Has(DI_CALCULATED)) {
    if (!info.Has(DI_OVERRIDE)) return FALSE;
    GetStringByName(oldName, text);
    SetTextByName(newName, text);
    ClearOverrideByName(oldName);
    return TRUE;
  }
  GetStringByName(oldName, text);
  if (text.empty()) return FALSE;
  SetTextByName(newName, text);
  SetTextByName(oldName, "");
  return TRUE;
}

BOOL CTvqQuvDoc::MoveEither(const std::string& first, const std::string& second, const std::string& newName) {
  if (!MoveNumber(first, newName)) return MoveNumber(second, newName);
  ClearValue(second);
  return TRUE;
}

void CTvqQuvDoc::ClearValue(const std::string& name) {
  VariableId id = FindData(name);
  if (id == 0) return;
  CDataInfo info;
  GetDataInfo(id, info);
  if (info.Has(DI_CALCULATED)) {
    ClearOverrideByName(name);
    return;
  }
  if (info.Has(DI_BLANK)) return;
  if (IsNumber(id)) {
    SetNumber(id, MISSING_VALUE);
  } else {
    SetText(id, "", "");
  }
}

void CTvqQuvDoc::NegatePositive(const std::string& name) {
  double value = ReadNumber(name);
  if (!IsMissing(value) && value > 0) SetNumberByName(name, -value);
}

void CTvqQuvDoc::AddIncomeStream(int& counter, const IncomeSource& source) {
  double amount = ReadNumber(source.amount);
  if (IsMissing(amount) || !(amount > 0)) return;
  auto field = [counter](const char* part) { return kel::FormatC("INCOME_STREAM_%d_%s", counter, part); };
  CopyValue(field("AMOUNT"), source.amount);
  CopyValue(field("APB"), source.startAge);
  CopyValue(field("APE"), source.endAge);
  SetTextByName(field("DESCRIPTION"), source.description);
  CopyValue(field("INCREASE"), source.increase);
  SetTextByName(field("TYPE"), source.type);
  SetTextByName(field("WHOSE_AGE"), source.whoseAge);
  ++counter;
}

// --- the table-driven rungs -------------------------------------------------------

void CTvqQuvDoc::RenameItemizationsV2000() { RunSteps(conversion::ItemizationRenamesV2000()); }

void CTvqQuvDoc::ConvertTaxNames() {
  RenameItemizationsV2000();
  Items().RelinkItemizations();
  int counter = 1;
  for (const IncomeSource& source : conversion::IncomeSourcesV2000()) AddIncomeStream(counter, source);
  RunSteps(conversion::TaxNameMovesV2000());
}

void CTvqQuvDoc::ConvertIndexedNames() {
  for (const ExpandedStep& step : conversion::ExpandIndexedNames()) RunStep(step);
}

void CTvqQuvDoc::RenameItemizationsV2006() { RunSteps(conversion::ItemizationRenamesV2006()); }

// --- itemizations ---------------------------------------------------------------------

BOOL CTvqQuvDoc::RenameItemization(const std::string& oldName, const std::string& newName) {
  if (std::unique_ptr<CKelItemizeData> old = Items().TakeItemizationNamed(oldName)) {
    GiveRowsTo(newName, old->GetPendingLines());
    return TRUE;  // the old store goes with old
  }
  auto waiting = std::find_if(m_waitingRenames.begin(), m_waitingRenames.end(),
                              [&oldName](const WaitingRows& rows) { return rows.name == oldName; });
  if (waiting != m_waitingRenames.end()) {
    std::vector<std::string> lines = std::move(waiting->lines);
    m_waitingRenames.erase(waiting);
    GiveRowsTo(newName, std::move(lines));
    return TRUE;
  }
  for (CKelItemizeData* store : Items().GetUnrecognisedItemizations()) {
    if (store->GetName() != oldName) continue;
    // A store renamed once in this climb has moved on: a later rename of its
    // (since reused) name must not copy its rows a second time.
    if (std::find(m_renamedUnrecognised.begin(), m_renamedUnrecognised.end(), store) != m_renamedUnrecognised.end())
      continue;
    if (m_climbing) m_renamedUnrecognised.push_back(store);
    GiveRowsTo(newName, store->GetPendingLines());
  }
  return FALSE;
}

void CTvqQuvDoc::GiveRowsTo(const std::string& newName, std::vector<std::string> lines) {
  // An old name that the base module no longer lists may be renamed again by
  // a later rung: the rows wait under it rather than being dropped.
  const WORD id = Items().FindItemization(newName, TRUE);
  if (id != 0) {
    CreateRenamed(id, newName, lines);
    return;
  }
  std::erase_if(m_waitingRenames, [&newName](const WaitingRows& rows) { return rows.name == newName; });
  m_waitingRenames.push_back({newName, std::move(lines)});
  if (!m_climbing) KeepWaitingRenames();
}

void CTvqQuvDoc::KeepWaitingRenames() {
  std::vector<WaitingRows> waiting = std::move(m_waitingRenames);
  m_waitingRenames.clear();
  for (WaitingRows& rows : waiting) {
    ShowMessage(RenameFailedText(rows.name));
    Items().KeepUnrecognisedItemization(rows.name, rows.lines);
  }
}

void CTvqQuvDoc::CreateRenamed(WORD id, const std::string& newName, const std::vector<std::string>& lines) {
  IConversionItemizations& items = Items();
  CGridLayout layout;
  bool found = false;
  try {
    found = items.GetDefaultLayout(id, layout);
  } catch (const CInvalidArgException&) {
    found = false;  // the itemization's layout number names no layout
  }
  if (!found) {
    ShowMessage(RenameFailedText(newName));
    return;
  }
  auto store = std::make_unique<CKelItemizeData>(items.GetItemizeHost(), newName, layout, items.GetItemizationCalcText(id));
  CKelItemizeData& created = *store;
  items.PutItemization(id, std::move(store));
  created.LoadLines(lines);
}

void CTvqQuvDoc::EditItemizationLines(const std::string& itemization, void (*edit)(std::string& line)) {
  IConversionItemizations& items = Items();
  const WORD id = items.FindItemization(itemization, FALSE);
  if (id == 0) return;
  const auto lease = TryLeaseItemization(items, id, itemization);
  if (!lease) return;  // no rows to edit
  CKelItemizeData& store = lease->Rows();
  for (std::string& line : store.GetPendingLines()) edit(line);
  store.RebuildFromLines();
}

void CTvqQuvDoc::AppendInsuranceCells() { EditItemizationLines(GetInsuranceItemizationName(), AppendFourCells); }
void CTvqQuvDoc::InsertInsuranceCell() { EditItemizationLines(GetInsuranceItemizationName(), InsertSeventhCell); }
void CTvqQuvDoc::WidenInvestmentRows() { EditItemizationLines(GetInvestmentItemizationName(), WidenRow); }
