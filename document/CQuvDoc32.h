// The client document, product layer: the product's itemization names and
// rules, the presets of a new plan (today's date, the Monte Carlo
// disclosure), the by-name reads after calculation, the value copy, the
// future-sale warning and the 2010 data move.
#pragma once
#include <string>
#include <string_view>

#include "document/CDate.h"
#include "document/CKelDoc32.h"

struct MonteCarloPlan;

class CQuvDoc32 : public CKelDoc32 {
 public:
  explicit CQuvDoc32(IMessageService* messages = nullptr, IDocumentHost* host = nullptr);

  std::string GetInvestmentItemizationName() const override { return "INVESTMENTS2"; }
  std::string GetInsuranceItemizationName() const override { return "INSURANCE"; }
  BOOL IsColumnUnsaved(const std::string& itemization, int dataColumn, int defaultWidth) const override;
  BOOL IsDiscardableItemization(const std::string& itemization) const override;
  void DeleteContents() override;
  void LoadPresets() override;
  void OnIdleWork() override;
  void OnBackgroundWorkDone() override;

  // After calculation; MISSING_VALUE when the variable is blank.
  void GetNumberByName(const std::string& name, double& out);
  void GetStringByName(const std::string& name, std::string& out);
  // The source's value after calculation into the destination (a number
  // when the source is numeric, else its text); TRUE when it changed.
  BOOL CopyValue(const std::string& destination, const std::string& source);

  BOOL GetConversionFlag() const { return m_conversion; }
  void SetConversionFlag(BOOL on) { m_conversion = on; }
  VariableId GetInvestmentDateId() const { return m_investmentDate; }
  BOOL GetFutureSaleFlag() const { return m_futureSale; }
  void SetFutureSaleFlag(BOOL on) { m_futureSale = on; }

  // The Monte Carlo disclosure beside the program (the empty text when the
  // file cannot be read), every line end written as CR LF: a CR becomes
  // CR LF, and a line feed with no CR before it (a file with LF line ends)
  // becomes CR LF too, so its line breaks are kept.
  std::string ReadDisclosureFile() const;
  // The disclosure file's bytes as the variable keeps them: every line end CR LF.
  static std::string DisclosureText(std::string_view fileBytes);

  // The base, then the disclosure mirror: loading puts the file beside the
  // program into "MC_DISCLOSURE_TEXT" (the empty text without one),
  // replacing what the client file held; storing writes that text, after
  // calculation, to the file as it stands (an empty text deletes the file;
  // failures are ignored).  A host that names no program folder, or data
  // sets without the variable, leave the file alone.
  void Serialize(CArchive& ar) override;

  // --- itemizations and their planning rules ----------------------------------------
  void CalcItemizeRow(CKelItemizeData& store, int row) override;
  BOOL OnSetItemizeCell(CKelItemizeData& store, int row, int column, const std::string& text) override;
  void StoreInvestmentResults(const CKelItemizeCalc& calculator) override;
  void StoreInsuranceResults(const CKelItemizeCalc& calculator) override;
  // The base; a changed "INVESTMENT_DATE" recalculates the investments,
  // whichever setter changed it.
  BOOL SetText(VariableId id, std::string_view text, std::string_view picture) override;
  BOOL SetNumber(VariableId id, double value) override;
  // The derived cells of one insurance or investment row.
  virtual void CalcInsuranceRow(CKelItemizeData& store, int row);
  virtual void CalcInvestmentRow(CKelItemizeData& store, int row);
  // Every row of the itemization recomputed and its calculators run to the
  // end, then the idle-time warning; used after conversion, a new
  // investment date and loaded prices.
  void RecalcInvestments();
  void RecalcInsurance();
  void RecalcDiscardableItemizations();
  // The holding-period amount of a sale for data column 24, 25, 26, 27, 29
  // or 30: the gain (or the loss as a positive amount) when the column
  // belongs to the sale's holding class, else missing.
  static double HoldingPeriodAmount(CDate purchase, CDate sale, double proceeds, double cost, int column);
  // The same for a sale whose holding class (HoldingClass) is known.
  static double HoldingPeriodAmountOf(int holding, double proceeds, double cost, int column);
  // The holding class of a sale (12, 13 or 19); 0 when the dates do not
  // make one.
  static int HoldingClass(CDate purchase, CDate sale);

  // --- Monte Carlo analysis --------------------------------------------------------
  // Tools > Run Monte Carlo Analysis (always available): the analysis behind
  // the status-bar text "Generating Monte Carlo results" and the wait cursor.
  void OnToolsRunMonteCarlo();
  // Reads the plan, runs scenario 0 (with the bequest and charitable amounts)
  // and scenario 1 (without) and writes their results through the indexed
  // setter, so an unchanged plan writes nothing and leaves the document
  // unmodified.  Steps the progress bar as it goes.
  void RunMonteCarloAnalysis();
  // The plan's variables after calculation (missing when blank); a name the
  // dictionaries lack keeps the plan's preset.
  MonteCarloPlan ReadMonteCarloPlan();
  // The pending itemization work, then the analysis, so that every report
  // shows current Monte Carlo results.
  void FinishPendingWork() override;

 private:
  // After the first calculation of a loaded plan: the analysis when its file
  // holds no results yet.
  void RunMonteCarloIfNeverRun();
  // The values of 2010 moved once (today's year 2010).
  void MoveDataOf2010();
  // Stores text into the named variable's page without the change rule.
  void PresetText(const std::string& name, std::string_view text);
  void WriteDisclosureFile(const std::string& text) const;

  BOOL m_conversion = FALSE;
  VariableId m_investmentDate = 0;
  BOOL m_futureSale = FALSE;
  VariableId m_todaysYear = 0;
  bool m_todaysYearLooked = false;
  bool m_monteCarloLooked = false;

  // --- itemizations ---
  void RecalcItemization(const std::string& name);
  BOOL AfterInvestmentDateWrite(VariableId id, BOOL changed);
  void RunItemizationWork();
};
