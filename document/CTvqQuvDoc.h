// The client document the program creates: the product document with the
// formula-operator chains and the current data version.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/ConversionTables.h"
#include "document/CQuvDoc32.h"
#include "document/IConversionItemizations.h"
#include "platform/CSecureText.h"

class CTvqQuvDoc : public CQuvDoc32 {
 public:
  explicit CTvqQuvDoc(IMessageService* messages = nullptr, IDocumentHost* host = nullptr);

  std::string GetCurrentDataVersion() const override { return "2026.0"; }
  std::string_view ExecNumberOp(std::string_view code, DWORD setTag, CDWordStack& references,
                                CDoubleStack& numbers) override;
  std::string_view ExecStringOp(std::string_view code, DWORD setTag, CDWordStack& references,
                                CStringStack& texts) override;

  // --- data-version conversion ---
  // Climbs the ladder of data versions from the document's version to the
  // current one, one rung at a time.
  void ConvertData() override;
  // The value of old goes to new: a calculated old moves only when
  // overridden (its override is then cleared), a plain one only when it has
  // a value (it is then made blank).  Nothing moves to a name the dictionary
  // does not know.  TRUE when a value moved.
  BOOL MoveNumber(const std::string& oldName, const std::string& newName);
  BOOL MoveString(const std::string& oldName, const std::string& newName);
  // first to new, else second to new; when first moved, second is cleared.
  BOOL MoveEither(const std::string& first, const std::string& second, const std::string& newName);
  // A calculated variable loses its override, a plain one its value.
  void ClearValue(const std::string& name);
  void NegatePositive(const std::string& name);
  // One income stream from an old source whose amount is above 0; counter
  // is the next stream number and grows when a stream is made.
  void AddIncomeStream(int& counter, const IncomeSource& source);
  // Gives the rows of the itemization oldName to newName; TRUE when they came
  // from the document's itemizations (or from an earlier rename of this
  // climb), FALSE from the unrecognised ones or none.  Rows renamed to a name
  // the base module does not list wait under that name for a later rung to
  // rename them again; those still waiting when the climb ends (or at once,
  // outside a climb) are kept as an unrecognised itemization of that name,
  // with "RenameItemization: lookup of layout for %s failed".
  BOOL RenameItemization(const std::string& oldName, const std::string& newName);
  void ConvertTaxNames();
  void RenameItemizationsV2000();
  void ConvertIndexedNames();
  void RenameItemizationsV2006();
  // Row migrations: each edits the stored row texts of one itemization and
  // rebuilds its rows from them.
  void AppendInsuranceCells();
  void InsertInsuranceCell();
  void WidenInvestmentRows();
  // The itemizations the conversion works on: the document's own unless
  // another set is given (none = the document's own again).
  void SetConversionItemizations(IConversionItemizations* items) { m_conversionItems = items; }

  // --- web exchanges of the aggregation import ---
  // The response emptied, then filled through the host's web services (the
  // path rewritten for current service hosts, every step in the import
  // trace); without web services it stays empty.  The session operations
  // (service parameters, Authenticate, the connection check) are
  // kel::CAggregationSession's over the same web services.
  void HttpPost(std::string_view scheme, const std::string& host, const std::string& path,
                const kel::CSecureText& body, kel::CSecureText& response, const std::string* extraHeaders = nullptr);

 private:
  void RunSteps(std::span<const ConversionStep> steps);
  void RunStep(const ExpandedStep& step);
  // The value of a name after calculation; MISSING_VALUE when blank or unknown.
  double ReadNumber(const std::string& name);
  void EditItemizationLines(const std::string& itemization, void (*edit)(std::string& line));
  void GiveRowsTo(const std::string& newName, std::vector<std::string> lines);
  void CreateRenamed(WORD id, const std::string& newName, const std::vector<std::string>& lines);
  void KeepWaitingRenames();

  IConversionItemizations& Items();

  IConversionItemizations* m_conversionItems = nullptr;
  std::unique_ptr<IConversionItemizations> m_documentItems;
  // Rows of one climb renamed to a name the base module does not list,
  // waiting for the rung that renames them on; and the unrecognised stores
  // already renamed in this climb, whose old name a later rung may reuse.
  struct WaitingRows {
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<WaitingRows> m_waitingRenames;
  std::vector<const CKelItemizeData*> m_renamedUnrecognised;
  bool m_climbing = false;
};
