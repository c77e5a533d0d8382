// The product's itemization rules: the derived columns of investment and
// insurance rows (values, yields, growth, holding-period gains and losses of
// sales), the columns mirrored when the user edits an investment row, the
// calculators' result tables written into the plan's variables, and the
// recalculation of whole itemizations.  Incomplete rows give empty derived
// cells, never an error.
#include <array>
#include <cmath>
#include <cstring>

#include "datasheet/CICalcInsurance.h"
#include "datasheet/CICalcInvestments.h"
#include "document/CItemizationLease.h"
#include "document/CQuvDoc32.h"
#include "platform/KelExceptions.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace {

// Data columns of the investment itemization.
enum InvestmentColumn {
  kInvName = 0, kInvDescription = 1, kInvUnits = 4, kInvPrice = 5, kInvIncome = 6, kInvClass = 7, kInvPlan = 9,
  kInvYield = 11, kInvGrowth = 12, kInvPurchased = 13, kInvCost = 14, kInvSold = 15, kInvProceeds = 16,
  kInvSource = 18, kInvValue = 19, kInvCurrentYield = 20, kInvAnnualGrowth = 21, kInvReturn = 22,
  kInvClassGroup = 23, kInvPlanHolder = 28, kInvGain = 31, kInvLoss = 32, kInvNetGain = 33, kInvTotalReturn = 34,
  kInvHoldingClass = 35,
};
// The holding-period columns in the order they are computed.
constexpr std::array<int, 6> kPeriodColumns = {24, 25, 26, 27, 29, 30};

const char kIncomeOnlySources[] = "DINPR";  // sources whose return is the growth alone
const char kClientPlans[] = "YTK123789";
const char kSpousePlans[] = "SUP456ABC";

// The asset classes of the result tables, the names of their amounts, and
// the relations (holder codes "ABCHGOPSY" in order).
constexpr std::array<const char*, 12> kClassNames = {
    "SHORT_TERM", "FIXED_INCOME", "STOCKS", "REAL_ESTATE", "FOREIGN_SECURITIES", "METALS",
    "ASSET_CLASS_7", "ASSET_CLASS_8", "ASSET_CLASS_9", "ASSET_CLASS_10", "ASSET_CLASS_11", "ASSET_CLASS_12"};
constexpr std::array<const char*, 12> kClassAmounts = {
    "INVEST_SHORT_TERM", "INVEST_FIXED_INCOME", "INVEST_STOCKS", "INVEST_REAL_ESTATE", "INVEST_FOREIGN_SCTYS",
    "INVEST_METALS", "INVEST_ASSET_CLASS_7", "INVEST_ASSET_CLASS_8", "INVEST_ASSET_CLASS_9",
    "INVEST_ASSET_CLASS_10", "INVEST_ASSET_CLASS_11", "INVEST_ASSET_CLASS_12"};
constexpr std::array<const char*, 9> kRelations = {"_AUNT", "_BROS", "_KIDS", "_CHTY", "_GKID",
                                                   "_OTHR", "_PRNS", "_SPSE", "_CLNT"};
constexpr std::array<const char*, 4> kMixValues = {"NONIRA_ASST_MIX_CV", "CLN_IRA_ASST_MIX_CV", "SPS_IRA_ASST_MIX_CV",
                                                   "INVESTMENT_MIX_CV"};
constexpr std::array<const char*, 4> kMixReturns = {"NONIRA_ASST_MIX_ROR", "CLN_IRA_ASST_MIX_ROR",
                                                    "SPS_IRA_ASST_MIX_ROR", "INVESTMENT_MIX_ROR"};
// Goals E, O, R, L, M (the calculator's goal matrices).
constexpr std::array<const char*, 5> kGoals = {"INITIAL_EDUCATION", "INITIAL_OTHER_GOAL", "INITIAL_RETIREMENT",
                                               "INITIAL_LIFESTYLE", "INITIAL_EMERGENCY_FUND"};
// Each element is written for education, other goal, retirement, emergency
// fund, lifestyle in this order.
constexpr std::array<int, 5> kGoalWriteOrder = {0, 1, 2, 4, 3};
// Accounts 0..22: the plan codes "EORLMYTK123789SUP456ABC" in order.
constexpr std::array<const char*, 23> kAccountParts = {
    "EDUCATION", "OTHER_GOALS", "RETIREMENT", "LIFESTYLE", "EMERGENCY_FUND", "CLN_IRAS", "CLN_ROTH_IRAS",
    "CLN_KEOGHS", "CLN_DCP1", "CLN_DCP2", "CLN_DCP3", "CLN_ANNUITY_1", "CLN_ANNUITY_2", "CLN_ANNUITY_3", "SPS_IRAS",
    "SPS_ROTH_IRAS", "SPS_KEOGHS", "SPS_DCP1", "SPS_DCP2", "SPS_DCP3", "SPS_ANNUITY_1", "SPS_ANNUITY_2",
    "SPS_ANNUITY_3"};
constexpr std::array<const char*, 5> kGoalReturns = {"INVEST_ROR_EDUCATION", "INVEST_ROR_OTHER_GOAL",
                                                     "INVEST_ROR_RETIREMENT", "INVEST_ROR_LIFESTYLE",
                                                     "INVEST_ROR_EMERGENCY_FUND"};
constexpr int kFirstAccountByRelation = 5;
constexpr std::array<const char*, 9> kIncomeKinds = {
    "INV_INC_TAX_DIVIDENDS", "INV_INC_TAX_INTEREST", "INV_INC_NTAX_DVDS_INT", "INV_INC_NET_PARTNERS",
    "INV_INC_NET_RENTAL", "INV_INC_REINVESTED_TAX_DIVIDENDS", "INV_INC_REINVESTED_TAX_INTEREST",
    "INV_INC_REINVESTED_NTAX_DVDS_INT", "INV_INC_NONE"};
constexpr std::array<int, 6> kRealizedGainElements = {4, 5, 6, 7, 18, 19};
constexpr std::array<const char*, 4> kCapitalGains = {"CAPGAIN_SHORT_TERM_GAIN", "CAPGAIN_SHORT_TERM_LOSS",
                                                      "CAPGAIN_LONG_TERM_GAIN", "CAPGAIN_LONG_TERM_LOSS"};
constexpr std::array<const char*, 4> kShareTotals = {"INVESTMENT_MIXL", "INVESTMENT_MIXI", "INVESTMENT_MIXG",
                                                     "INVESTMENT_MIXN"};
constexpr int kOwners = 5;

// Insurance: owners CL, SP, SC, OT and the blocks of the result rows.
constexpr std::array<const char*, 4> kInsOwners = {"CL", "SP", "SC", "OT"};
constexpr int kInsRowWidth = 8;
constexpr int kInsColumnsWritten = 7;

std::string AccountName(int account) {
  // The per-relation names of the Keogh accounts have no plural S.
  if (account == 7) return "INVEST_CLN_KEOGH";
  if (account == 16) return "INVEST_SPS_KEOGH";
  return std::string("INVEST_") + kAccountParts[static_cast<std::size_t>(account)];
}

std::string AccountReturnName(int account) {
  if (account < kFirstAccountByRelation) return kGoalReturns[static_cast<std::size_t>(account)];
  return std::string("INVEST_ROR_") + kAccountParts[static_cast<std::size_t>(account)];
}

char FirstChar(const CKelItemizeData& store, int row, int column) {
  const std::string& text = store.GetCellText(row, column);
  return text.empty() ? '\0' : text[0];
}

bool OneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The class group of an asset class code: the code's rank divided by 5,
// written in the same alphabet; empty for no code or a character outside it.
std::string ClassGroup(char code) {
  int group = AssetClassOfCode(code);
  if (group < 0) return {};
  return std::string(1, group < 9 ? static_cast<char>('1' + group) : static_cast<char>('A' + group - 9));
}

double Zero(double v) { return MissingToZero(v); }

}  // namespace

// --- rows -------------------------------------------------------------------------

void CQuvDoc32::CalcItemizeRow(CKelItemizeData& store, int row) {
  // Calculation never throws: a base module whose layout lacks the columns
  // a rule writes leaves the row as it is.
  try {
    if (kel::CompareNoCase(store.GetName(), GetInvestmentItemizationName()) == 0)
      CalcInvestmentRow(store, row);
    else if (kel::CompareNoCase(store.GetName(), GetInsuranceItemizationName()) == 0)
      CalcInsuranceRow(store, row);
  } catch (const CInvalidArgException&) {
  }
}

BOOL CQuvDoc32::OnSetItemizeCell(CKelItemizeData& store, int row, int column, const std::string& text) {
  if (store.GetName() != GetInvestmentItemizationName()) return FALSE;
  if (store.GetColumnCount() <= std::max(kInvName, kInvDescription)) return FALSE;
  if (column == kInvName) return store.SetCell(row, kInvDescription, text), TRUE;
  if (column == kInvDescription) return store.SetCell(row, kInvName, text), TRUE;
  return FALSE;
}

void CQuvDoc32::CalcInsuranceRow(CKelItemizeData& store, int row) {
  auto firstOf = [&](int preferred, int fallback) {
    const std::string& a = store.GetCellText(row, preferred);
    return a.empty() ? store.GetCellText(row, fallback) : a;
  };
  store.SetCell(row, 20, std::string(firstOf(18, 8)));
  store.SetCell(row, 21, std::string(firstOf(19, 9)));
  const std::string year = store.GetCellText(row, 3);
  if (year.empty()) return;
  CDate date;
  if (date.Parse("1/1/" + year, "") && date.IsValid()) store.SetCell(row, 3, kel::FormatC("%d", date.GetYear()));
}

int CQuvDoc32::HoldingClass(CDate purchase, CDate sale) {
  if (!purchase.IsValid() || !sale.IsValid() || sale.IsBefore(purchase)) return 0;
  const int days = sale.DiffDays(purchase);
  const int months = (sale.GetYear() - purchase.GetYear()) * 12 + sale.GetMonth() - purchase.GetMonth();
  const bool sameDay = sale.GetDay() == purchase.GetDay();
  const bool laterDay = sale.GetDay() > purchase.GetDay();
  // Within a year (or exactly a year of 366 days to the same day) is short.
  auto shortOr = [&](int longer) { return days == 366 ? (sameDay ? 12 : longer) : (days <= 365 ? 12 : longer); };
  const bool over18Months = months >= 19 || (months == 18 && laterDay);
  if (sale.IsNotBefore(CDate::FromYMD(1998, 1, 1))) return over18Months ? 19 : shortOr(19);
  if (sale.IsAfter(CDate::FromYMD(1997, 5, 6))) {
    int holding = over18Months ? 19 : shortOr(13);
    // Sales from 1997-05-07 to 1997-07-28 held over a year are all long.
    if (sale.IsBefore(CDate::FromYMD(1997, 7, 29))) holding = 19;
    return holding;
  }
  if (purchase.IsNotBefore(CDate::FromYMD(1984, 6, 23)) && purchase.IsNotAfter(CDate::FromYMD(1987, 12, 31)))
    return (months >= 7 || (months == 6 && laterDay)) ? 13 : (days > 365 ? 13 : 12);
  return shortOr(13);
}

double CQuvDoc32::HoldingPeriodAmount(CDate purchase, CDate sale, double proceeds, double cost, int column) {
  if (IsMissing(proceeds) || IsMissing(cost)) return MISSING_VALUE;
  return HoldingPeriodAmountOf(HoldingClass(purchase, sale), proceeds, cost, column);
}

double CQuvDoc32::HoldingPeriodAmountOf(int holding, double proceeds, double cost, int column) {
  if (IsMissing(proceeds) || IsMissing(cost) || holding == 0) return MISSING_VALUE;
  const int columnClass = (column == 24 || column == 25) ? 12 : (column == 29 || column == 30) ? 13 : 19;
  if (columnClass != holding) return MISSING_VALUE;
  const bool lossColumn = column == 25 || column == 27 || column == 30;
  const double gain = proceeds - cost;
  if (lossColumn != (gain < 0)) return MISSING_VALUE;
  return lossColumn ? -gain : gain;
}

void CQuvDoc32::CalcInvestmentRow(CKelItemizeData& store, int row) {
  double dateValue = 0;
  GetNumber(m_investmentDate, dateValue, FALSE);
  CDate investmentDate;
  investmentDate.SetFromNumber(m_investmentDate != 0 ? MissingToZero(dateValue) : 0);
  auto value = [&](int column) { return store.GetCellValue(row, column); };
  const double units = value(kInvUnits), price = value(kInvPrice), income = value(kInvIncome);
  const double cost = value(kInvCost), proceedsSold = value(kInvProceeds);
  const CDate purchased = store.GetCellDate(row, kInvPurchased);
  const CDate sold = store.GetCellDate(row, kInvSold);

  store.SetCell(row, kInvClassGroup, ClassGroup(FirstChar(store, row, kInvClass)));
  const char plan = FirstChar(store, row, kInvPlan);
  store.SetCell(row, kInvPlanHolder, OneOf(plan, kClientPlans) ? "1" : OneOf(plan, kSpousePlans) ? "2" : "");

  const double v = !IsMissing(units) && !IsMissing(price) ? units * price : MISSING_VALUE;
  store.SetCellValue(row, kInvValue, v);

  double y = value(kInvYield);
  if (IsMissing(y)) y = !IsMissing(income) && !IsMissing(price) && price != 0 ? income / price : MISSING_VALUE;
  store.SetCellValue(row, kInvCurrentYield, y);

  double g = value(kInvGrowth);
  if (IsMissing(g) && !IsMissing(v) && !IsMissing(cost) && cost > 0 && purchased.IsValid() &&
      investmentDate.IsValid()) {
    const int n = investmentDate.DiffDays(purchased);
    if (n >= 1) g = std::pow(v / cost, n >= 365 ? 365.0 / n : 1.0) - 1;
  }
  store.SetCellValue(row, kInvAnnualGrowth, g);

  const bool noReturn = IsMissing(y) && IsMissing(g);
  const bool growthOnly = OneOf(FirstChar(store, row, kInvSource), kIncomeOnlySources);
  store.SetCellValue(row, kInvReturn, noReturn ? MISSING_VALUE : growthOnly ? Zero(g) : Zero(y) + Zero(g));
  store.SetCellValue(row, kInvTotalReturn, noReturn ? MISSING_VALUE : Zero(y) + Zero(g));

  const CDate sale = sold.IsValid() ? sold : investmentDate;
  const double proceeds = sold.IsValid() ? proceedsSold : v;
  // The sale's holding class once for the six columns.
  const int holdingClass = IsMissing(proceeds) || IsMissing(cost) ? 0 : HoldingClass(purchased, sale);
  for (int column : kPeriodColumns)
    store.SetCellValue(row, column, HoldingPeriodAmountOf(holdingClass, proceeds, cost, column));

  auto holds = [&](int column) { return !IsMissing(value(column)); };
  std::string holding = holds(24) || holds(25) ? "1" : holds(29) || holds(30) ? "2" : holds(26) || holds(27) ? "3" : "";
  store.SetCell(row, kInvHoldingClass, holding);
  double gain = MISSING_VALUE, loss = MISSING_VALUE;
  if (!holding.empty()) {
    const int pair = holding == "1" ? 24 : holding == "2" ? 29 : 26;
    gain = value(pair);
    loss = value(pair + 1);
  }
  store.SetCellValue(row, kInvGain, gain);
  store.SetCellValue(row, kInvLoss, loss);
  store.SetCellValue(row, kInvNetGain, IsMissing(gain) && IsMissing(loss) ? MISSING_VALUE : Zero(gain) - Zero(loss));

  if (sold.IsValid() && investmentDate.IsValid() && investmentDate.IsNotBefore(CDate::FromYMD(1000, 1, 1)) &&
      sold.IsAfter(investmentDate))
    m_futureSale = TRUE;
}

// --- results into the plan ------------------------------------------------------------

void CQuvDoc32::StoreInvestmentResults(const CKelItemizeCalc& calculator) {
  const auto* calc = dynamic_cast<const CICalcInvestments2*>(&calculator);
  if (calc == nullptr) return;  // only the investments2 tables have places in the plan
  constexpr int kClasses = CICalcInvestments2::kClasses;
  for (int k = 0; k < kClasses; ++k)
    for (int group = 0; group < 4; ++group) {
      SetNumberIndexed(kMixValues[group], k, calc->classPlan[k][group]);
      SetNumberIndexed(kMixReturns[group], k, calc->yields[k][group]);
    }
  for (int k = 0; k < kClasses; ++k)
    for (int e = 0; e < kOwners; ++e) SetNumberIndexed(kClassAmounts[k], e, calc->classOwner[k][e]);
  for (int k = 0; k < kClasses; ++k)
    for (std::size_t r = 0; r < kRelations.size(); ++r) {
      const std::string name = std::string(kClassNames[k]) + kRelations[r];
      for (int e = 0; e < kOwners; ++e) SetNumberIndexed(name, e, calc->classOwnerHolder[k][e][r]);
    }
  for (int element = 0; element < kClasses * kOwners; ++element)
    for (int goal : kGoalWriteOrder)
      SetNumberIndexed(kGoals[goal], element, calc->goals[goal][element / kOwners][element % kOwners]);
  for (int a = 0; a < static_cast<int>(kAccountParts.size()); ++a) {
    const std::string amount = std::string("INVEST_") + kAccountParts[a];
    const std::string rate = AccountReturnName(a);
    for (int e = 0; e < kOwners; ++e) {
      SetNumberIndexed(amount, e, calc->planOwner[a][e]);
      SetNumberIndexed(rate, e, calc->planOwnerRates[a][e]);
    }
  }
  for (int a = kFirstAccountByRelation; a < static_cast<int>(kAccountParts.size()); ++a)
    for (std::size_t r = 0; r < kRelations.size(); ++r) {
      const std::string name = AccountName(a) + kRelations[r];
      for (int e = 0; e < kOwners; ++e) SetNumberIndexed(name, e, calc->planOwnerHolder[a][e][r]);
    }
  for (std::size_t kind = 0; kind < kIncomeKinds.size(); ++kind)
    for (int e = 0; e < kOwners; ++e) SetNumberIndexed(kIncomeKinds[kind], e, calc->ownerSource[e][kind]);
  for (int e = 0; e < kOwners; ++e) SetNumberIndexed("INVEST_ROR_NON_IRA", e, calc->ownerRates[e]);
  for (std::size_t i = 0; i < kRealizedGainElements.size(); ++i)
    SetNumberIndexed("REALZDCAPG", kRealizedGainElements[i], calc->periodSums[i]);
  for (int e = 0; e < kOwners; ++e)
    for (std::size_t p = 0; p < kCapitalGains.size(); ++p) SetNumberIndexed(kCapitalGains[p], e, calc->ownerPeriod[p][e]);
  for (std::size_t kind = 0; kind < kShareTotals.size(); ++kind)
    SetNumberByName(kShareTotals[kind], calc->shares.kinds[kind]);
  SetNumberByName("INVESTMENT_CURV", calc->shares.total);
  SetNumberByName("TOTAL_INVESTMENT_SOLD", calc->datedSum);
  SetNumberByName("INVESTIRA_CURV", calc->planSum);
  SetNumberByName("TOTAL_COST_BASIS", calc->valueSum);
}

void CQuvDoc32::StoreInsuranceResults(const CKelItemizeCalc& calculator) {
  const auto* calc = dynamic_cast<const CICalcInsuranceBase*>(&calculator);
  if (calc == nullptr) return;  // insurance2 keeps no result rows
  const std::vector<double>& results = calc->results;
  auto put = [&](int row, const std::string& name, int columns = kInsColumnsWritten) {
    for (int c = 0; c < columns; ++c) {
      std::size_t at = static_cast<std::size_t>(row) * kInsRowWidth + static_cast<std::size_t>(c);
      if (at < results.size()) SetNumberIndexed(name, c, results[at]);
    }
  };
  const int relations = static_cast<int>(kRelations.size());
  for (int o = 0; o < 4; ++o)
    for (int r = 0; r < relations; ++r) put(10 * o + r, std::string(kInsOwners[o]) + "INS_CSV" + kRelations[r]);
  for (int r = 0; r < relations; ++r) put(50 + r, std::string("SCINS_FV") + kRelations[r]);
  for (int r = 0; r < relations; ++r) put(60 + r, std::string("OTINS_FV") + kRelations[r]);
  const char* kinds[] = {"L", "A"};
  const char* terms[] = {"_TERM", "_UVW"};
  for (int o = 0; o < 2; ++o)
    for (int t = 0; t < 2; ++t)
      for (int k = 0; k < 2; ++k)
        for (int r = 0; r < relations; ++r)
          put(70 + 60 * o + 30 * t + 10 * k + r,
              std::string(kInsOwners[o]) + "INS_FV" + kinds[t] + terms[k] + kRelations[r]);
  const char* premiums[] = {"_AFTER_TAX", "_EMPLOYER_PAID", "_PRE_TAX"};
  const char* goals[] = {"EDUCATION", "OTHER_GOALS", "RETIREMENT"};
  for (int o = 0; o < 4; ++o) {
    const std::string owner = kInsOwners[o];
    put(470 + o, owner + "INS_INTEREST");
    put(475 + o, owner + "INS_CASH_SURRENDER_VALUE");
    put(480 + o, owner + "INS_LOAN_PAYMENT");
    put(485 + o, owner + "INS_LOANS");
    for (int p = 0; p < 3; ++p) put(490 + 4 * o + p, owner + "INS_PREMIUMS" + premiums[p]);
    for (int g = 0; g < 3; ++g) put(510 + 4 * o + g, owner + "INS_CSV_" + goals[g]);
  }
  for (int o = 0; o < 4; ++o)
    for (int r = 0; r < relations; ++r) put(370 + 10 * o + r, std::string(kInsOwners[o]) + "INS_CSV" + kRelations[r] + "_PP");
  for (int o = 0; o < 4; ++o)
    for (int r = 0; r < relations; ++r) put(420 + 10 * o + r, std::string(kInsOwners[o]) + "INS_FV" + kRelations[r] + "_PP");
  put(530, "LIP_MIX_CSV", 3);
}

// --- recalculation of whole itemizations -------------------------------------------------

BOOL CQuvDoc32::AfterInvestmentDateWrite(VariableId id, BOOL changed) {
  if (changed && id != 0 && id == m_investmentDate) RecalcInvestments();
  return changed;
}

BOOL CQuvDoc32::SetText(VariableId id, std::string_view text, std::string_view picture) {
  return AfterInvestmentDateWrite(id, CKelDoc32::SetText(id, text, picture));
}

BOOL CQuvDoc32::SetNumber(VariableId id, double value) {
  return AfterInvestmentDateWrite(id, CKelDoc32::SetNumber(id, value));
}

void CQuvDoc32::RunItemizationWork() {
  while (!GetItemizationWork().empty()) DoIdleWork();
  OnIdleWork();
}

void CQuvDoc32::RecalcItemization(const std::string& name) {
  ItemizeId id = FindItemization(name, FALSE);
  if (id == 0) return;
  {
    const auto lease = TryLeaseItemization<CKelDoc32>(*this, id, name);
    if (!lease) return;  // nothing to calculate
    QueueItemizationWork(lease->Rows());
    lease->Rows().RecalcAllRows();
  }
  RunItemizationWork();
}

void CQuvDoc32::RecalcInvestments() { RecalcItemization(GetInvestmentItemizationName()); }

void CQuvDoc32::RecalcInsurance() { RecalcItemization(GetInsuranceItemizationName()); }

void CQuvDoc32::RecalcDiscardableItemizations() {
  for (const auto& [id, store] : GetItemizations()) {
    if (!IsDiscardableItemization(store->GetName())) continue;
    QueueItemizationWork(*store);
    store->RecalcAllRows();
  }
  while (!GetItemizationWork().empty()) DoIdleWork();
}
