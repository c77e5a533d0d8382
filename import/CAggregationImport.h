// The import from the account-aggregation service into the open document:
// the adviser's cover-page details, the client's and spouse's personal data
// and the household's holdings as rows of the investment itemization, on
// the connection of CAggregationSession.  Rows imported before are matched
// by their import key (SSN;account;CUSIP); a row is removed only when its
// owner's holdings were asked for this time and the service no longer
// returns it, so a failed lookup or an option turned off keeps what is there.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "import/ImportPlanFields.h"
#include "platform/CSecureText.h"

class CKelItemizeData;
class CTvqQuvDoc;
class IMessageService;
struct CImportOptions;

namespace kel {

class CAggregationSession;

struct AggregationImportOptions {
  std::string userName;
  std::string fiId;
  bool advisorInfo = true;
  bool clientInfo = true;
  bool clientHoldings = true;
  bool childHoldings = true;
  bool trustHoldings = true;
  bool otherDependentHoldings = false;
  bool grandchildHoldings = false;
};
// The options of Tools > Options > File Import as the import uses them.
AggregationImportOptions AggregationOptionsOf(const CImportOptions& options);

// The text without blanks and dashes.
std::string StripSsnSeparators(std::string_view text);

class CAggregationImport {
 public:
  CAggregationImport(CTvqQuvDoc& document, CAggregationSession& session, IMessageService* messages);

  void ImportFromWebService(const AggregationImportOptions& options);

  bool ImportAdvisorInfo(const CSecureText& authInfo, const std::string& server);
  void LookupClientAndSpouse(std::string& clientSsn, std::string& spouseSsn, std::string& messages,
                             const CSecureText& authInfo, const std::string& server);
  bool CheckInvestorBySsn(const std::string& ssn, const CSecureText& authInfo, const std::string& server);
  int FindInvestorByName(std::string& ssn, const std::string& firstName, const std::string& lastName,
                         const CSecureText& authInfo, const std::string& server);
  bool ImportClientInfo(const std::string& ssn, const CSecureText& authInfo, const std::string& server);
  bool ImportSpouseInfo(const std::string& ssn, const CSecureText& authInfo, const std::string& server);
  bool ImportHoldings(const std::vector<std::string>& ssns, const CSecureText& authInfo, const std::string& server);

  void SetTextFromXml(const std::string& name, const std::string& path, const pugi::xml_document& document,
                      const pugi::xml_node* context = nullptr);
  void SetDateFromXml(const std::string& name, const std::string& path, const pugi::xml_document& document,
                      const pugi::xml_node* context = nullptr);
  void SetInitialFromXml(const std::string& name, const std::string& path, const pugi::xml_document& document,
                         const pugi::xml_node* context = nullptr);
  // The code of the account's slot; empty when all 60 are taken.
  std::string GetAccountCode(const std::string& accountName, const std::string& accountNumber);
  // Replaces text by the code of the first investment type named like it;
  // false (text unchanged) when none is.  An empty text matches nothing.
  bool FindInvestmentTypeCode(std::string& text);
  // The data row holding key, else a new row; -1 when the store is full.
  static int FindOrAddImportRow(const std::string& key, CKelItemizeData& store, int keyColumn);
  std::string GetCleanSsn(const std::string& baseName, int index);

  // The data calls that did not succeed in the last import.
  const std::vector<std::string>& Failures() const { return m_failures; }
  // The fields the last import could not write ("COVER_PAGE[10] ...").
  const std::vector<std::string>& NotWritten() const { return m_notWritten; }

 private:
  struct Person;
  bool ImportPerson(const Person& person, const std::string& ssn, const CSecureText& authInfo,
                    const std::string& server);
  std::string Text(const std::string& name);
  // Writes a variable by name; a name the plan does not have is noted.
  void Write(const std::string& name, const std::string& text, std::string_view picture = "");
  bool LoadCall(pugi::xml_document& document, const std::string& server, std::string_view operation,
                const CSecureText& authInfo, std::string_view elements);

  CTvqQuvDoc& m_document;
  CAggregationSession& m_session;
  IMessageService* m_messages;
  std::vector<std::string> m_failures;
  std::vector<std::string> m_notWritten;
};

}  // namespace kel
