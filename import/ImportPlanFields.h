// The plan's fields and itemization columns the importers read and write
// (dbCAMS, the aggregation service, the price update, the support upload's
// masking), named once.  The texts are the data dictionary's variable names,
// the numbers the row store's 0-based data columns of the base module's
// INVESTMENTS2 and INSURANCE layouts; the column titles beside them are the
// sample layouts'.
#pragma once
#include <string>
#include <string_view>

namespace kel {

// "NAME[index]", the variable of one slot of an indexed field.
inline std::string IndexedField(const char* name, int index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

namespace PlanField {

inline constexpr const char* ClientFirstName = "CLIENT_FIRST_NAME";
inline constexpr const char* ClientMiddleInitial = "CLIENT_MI";
inline constexpr const char* ClientLastName = "CLIENT_LAST_NAME";
inline constexpr const char* ClientBirthDate = "CLN_BIRTH_DATE";
inline constexpr const char* ClientSex = "CLIENT_SEX";
inline constexpr const char* SpouseFirstName = "SPOUSE_FIRST_NAME";
inline constexpr const char* SpouseMiddleInitial = "SPOUSE_MI";
inline constexpr const char* SpouseLastName = "SPOUSE_LAST_NAME";
inline constexpr const char* SpouseBirthDate = "SPS_BIRTH_DATE";
inline constexpr const char* SpouseSex = "SPOUSE_SEX";
inline constexpr const char* HomeState = "HOME_STATE";

// The household's demographics, DMGR[0] to DMGR[33].
inline constexpr const char* Demographics = "DMGR";
inline constexpr int DemographicsCount = 34;
inline constexpr const char* ClientSsn = "DMGR[0]";
inline constexpr const char* SpouseSsn = "DMGR[1]";
inline constexpr const char* AddressLine1 = "DMGR[2]";
inline constexpr const char* AddressLine2 = "DMGR[3]";
inline constexpr const char* City = "DMGR[4]";
inline constexpr const char* ZipCode = "DMGR[5]";
inline constexpr const char* HomePhone = "DMGR[6]";
inline constexpr const char* ClientBusinessPhone = "DMGR[21]";
inline constexpr const char* SpouseBusinessPhone = "DMGR[22]";
inline constexpr const char* ClientEmail = "DMGR[33]";
// The children's SSNs follow in DMGR[23] to DMGR[32].
inline constexpr int FirstChildSsn = 23;
inline constexpr int ChildCount = 10;
inline std::string ChildSsn(int child) { return IndexedField(Demographics, FirstChildSsn + child); }
inline constexpr const char* ChildName = "CHILD_NAME";
inline constexpr const char* ChildBirthDate = "CHILD_DOB";

// The adviser on the cover page.
inline constexpr const char* AdvisorName = "COVER_PAGE[6]";
inline constexpr const char* AdvisorAddressLine1 = "COVER_PAGE[8]";
inline constexpr const char* AdvisorAddressLine2 = "COVER_PAGE[9]";  // or the city line when there is no line 2
inline constexpr const char* AdvisorCityLine = "COVER_PAGE[10]";

// The other people whose holdings may be imported, by their ids.
inline constexpr const char* TrustId = "SUPLMFM_P1_ID";
inline constexpr int TrustCount = 10;
inline constexpr const char* OtherDependentSsn = "SUPLMFM_P2_SSN";
inline constexpr int OtherDependentCount = 5;
inline constexpr const char* GrandchildSsn = "SUPLMFM_P3_SSN";
inline constexpr int GrandchildCount = 25;

// The 60 account and investment-type slots; a slot's code is its letter of
// SlotCodes.
inline constexpr int SlotCount = 60;
inline constexpr std::string_view SlotCodes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy";
inline constexpr const char* AccountName = "ACCOUNT_NAME";
inline constexpr const char* AccountNumber = "ACCOUNT_NUMBER";
inline constexpr const char* InvestmentType = "INVESTMENT_TYPE";

}  // namespace PlanField

// The investment itemization's columns.
namespace InvestmentColumn {
inline constexpr int Account = 0;      // "Account": the account's slot code
inline constexpr int AccountCode = 1;  // "Account Code": the same code
inline constexpr int Description = 2;
inline constexpr int Symbol = 3;
inline constexpr int Units = 4;
inline constexpr int Price = 5;  // the unit value the price update replaces
inline constexpr int IncomePerUnit = 6;
inline constexpr int Class = 7;  // "Class": the investment type's code
inline constexpr int Owner = 8;
inline constexpr int Plan = 9;
inline constexpr int Growth = 12;
inline constexpr int DatePurchased = 13;
inline constexpr int CostBasis = 14;
inline constexpr int DateSold = 15;
inline constexpr int IncomeSource = 18;
inline constexpr int ImportKey = 36;  // "SSN;account;CUSIP" of a row the aggregation service gave
}  // namespace InvestmentColumn

// The life-insurance itemization's columns.
namespace InsuranceColumn {
inline constexpr int Owner = 0;
inline constexpr int Company = 1;
inline constexpr int YearIssued = 3;
inline constexpr int FaceAmount = 4;
inline constexpr int AnnualPremium = 5;
inline constexpr int InEstate = 7;
inline constexpr int Insured = 8;
inline constexpr int Beneficiary = 9;
inline constexpr int Loans = 10;
inline constexpr int CashValue = 13;
}  // namespace InsuranceColumn

// The column of the investment itemization that holds the import key.
inline constexpr int ImportKeyColumn = InvestmentColumn::ImportKey;

}  // namespace kel
