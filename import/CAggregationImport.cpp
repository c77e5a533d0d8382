// Advisor, investor and holdings calls of the aggregation import and how
// their replies reach the plan's variables and the investment rows.
#include "import/CAggregationImport.h"

#include "datasheet/CKelItemizeData.h"
#include "document/CItemizationLease.h"
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentViews.h"
#include "import/CAggregationSession.h"
#include "import/CWebServices.h"
#include "platform/IMessageService.h"
#include "platform/CAppSettings.h"
#include "platform/KelText.h"

namespace kel {

namespace {

constexpr int kSlots = PlanField::SlotCount;

std::string Element(std::string_view name, std::string_view value) {
  return "<" + std::string(name) + ">" + XmlEscape(value) + "</" + std::string(name) + ">";
}

std::string SsnOfKey(const std::string& key) { return key.substr(0, key.find(';')); }

}  // namespace

struct CAggregationImport::Person {
  const char* word;  // "Client" / "Spouse"
  const char* ssnVariable;
  const char* firstName;
  const char* middleInitial;
  const char* lastName;
  const char* birthDate;
  const char* email;  // nullptr: not written
  const char* businessPhone;
  bool address;  // home phone, address, state
};

AggregationImportOptions AggregationOptionsOf(const CImportOptions& source) {
  AggregationImportOptions options;
  options.userName = source.user;
  options.fiId = source.firmId;
  options.advisorInfo = source.flags[CImportOptions::ADVISOR_INFO] != 0;
  options.clientInfo = source.flags[CImportOptions::CLIENT_INFO] != 0;
  options.clientHoldings = source.flags[CImportOptions::CLIENT_HOLDINGS] != 0;
  options.childHoldings = source.flags[CImportOptions::CHILD_HOLDINGS] != 0;
  options.trustHoldings = source.flags[CImportOptions::TRUST_HOLDINGS] != 0;
  options.otherDependentHoldings = source.flags[CImportOptions::OTHER_DEPENDENT_HOLDINGS] != 0;
  options.grandchildHoldings = source.flags[CImportOptions::GRANDCHILD_HOLDINGS] != 0;
  return options;
}

std::string StripSsnSeparators(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '-') out.push_back(c);
  }
  return out;
}

CAggregationImport::CAggregationImport(CTvqQuvDoc& document, CAggregationSession& session, IMessageService* messages)
    : m_document(document), m_session(session), m_messages(messages) {}

std::string CAggregationImport::Text(const std::string& name) {
  std::string text;
  m_document.GetStringByName(name, text);
  return text;
}

void CAggregationImport::Write(const std::string& name, const std::string& text, std::string_view picture) {
  VariableId id = m_document.FindData(name);
  if (id == 0) {
    m_notWritten.push_back(name + " (\"" + text + "\"): the plan has no such field.");
    return;
  }
  m_document.SetText(id, text, picture);
}

std::string CAggregationImport::GetCleanSsn(const std::string& baseName, int index) {
  return StripSsnSeparators(Text(IndexedField(baseName.c_str(), index)));
}

bool CAggregationImport::LoadCall(pugi::xml_document& document, const std::string& server,
                                  std::string_view operation, const CSecureText& authInfo,
                                  std::string_view elements) {
  CSecureText reply = m_session.CallClientInformation(server, operation, authInfo, elements);
  return LoadXmlReply(document, reply.View());
}

void CAggregationImport::SetTextFromXml(const std::string& name, const std::string& path,
                                        const pugi::xml_document& document, const pugi::xml_node* context) {
  Write(name, SelectXmlText(path, document, context));
}

void CAggregationImport::SetInitialFromXml(const std::string& name, const std::string& path,
                                           const pugi::xml_document& document, const pugi::xml_node* context) {
  Write(name, SelectXmlText(path, document, context).substr(0, 1));
}

void CAggregationImport::SetDateFromXml(const std::string& name, const std::string& path,
                                        const pugi::xml_document& document, const pugi::xml_node* context) {
  std::string text = SelectXmlText(path, document, context);
  if (text.size() != 8) return;
  std::string date = text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4, 4);
  Write(name, date, "m/d/y");
}

bool CAggregationImport::ImportAdvisorInfo(const CSecureText& authInfo, const std::string& server) {
  pugi::xml_document reply;
  if (!LoadCall(reply, server, "GET_ADVISOR_INFO", authInfo, "")) return false;
  const std::string response = std::string(SOAP_BODY) + "sch:GET_ADVISOR_INFO_RESPONSE/";
  if (SelectXmlText(response + "sch:STATUS", reply) != "true") return false;
  const std::string at = response + "sch:GET_ADVISOR_INFO_RESULTS/sch:ADVISORS/sch:ADVISOR/sch:";
  SetTextFromXml(PlanField::AdvisorName, at + "ADVISOR_NAME", reply);
  SetTextFromXml(PlanField::AdvisorAddressLine1, at + "ADDRESS_LINE1", reply);
  std::string cityLine = SelectXmlText(at + "CITY", reply) + ", " + SelectXmlText(at + "STATE", reply) + "  " +
                         SelectXmlText(at + "ZIP_CODE", reply);
  std::string line2 = SelectXmlText(at + "ADDRESS_LINE2", reply);
  if (!line2.empty()) {
    Write(PlanField::AdvisorAddressLine2, line2);
    Write(PlanField::AdvisorCityLine, cityLine);
  } else {
    Write(PlanField::AdvisorAddressLine2, cityLine);
  }
  return true;
}

bool CAggregationImport::CheckInvestorBySsn(const std::string& ssn, const CSecureText& authInfo,
                                            const std::string& server) {
  pugi::xml_document reply;
  if (!LoadCall(reply, server, "GET_INVESTOR_INFO", authInfo, "<SSNs>" + Element("SSN", ssn) + "</SSNs>")) {
    return false;
  }
  const std::string response = std::string(SOAP_BODY) + "sch:GET_INVESTOR_INFO_RESPONSE/";
  const std::string results = response + "sch:GET_INVESTOR_INFO_RESULTS/";
  return SelectXmlText(response + "sch:STATUS", reply) == "true" &&
         SelectXmlText(results + "sch:TOTAL_INVESTORS", reply) == "1" &&
         SelectXmlText(results + "sch:INVESTORS/sch:INVESTOR/sch:FIRST_NAME", reply) != "Not Found";
}

int CAggregationImport::FindInvestorByName(std::string& ssn, const std::string& firstName,
                                           const std::string& lastName, const CSecureText& authInfo,
                                           const std::string& server) {
  pugi::xml_document reply;
  std::string elements =
      "<FULL_NAMEs><FULL_NAME>" + Element("FIRST_NAME", firstName) + Element("LAST_NAME", lastName) +
      "</FULL_NAME></FULL_NAMEs>";
  if (!LoadCall(reply, server, "GET_INVESTOR_INFO", authInfo, elements)) return 0;
  const std::string response = std::string(SOAP_BODY) + "sch:GET_INVESTOR_INFO_RESPONSE/";
  const std::string results = response + "sch:GET_INVESTOR_INFO_RESULTS/";
  std::string total = SelectXmlText(results + "sch:TOTAL_INVESTORS", reply);
  if (SelectXmlText(response + "sch:STATUS", reply) == "true" && total == "1") {
    ssn = StripSsnSeparators(SelectXmlText(results + "sch:INVESTORS/sch:INVESTOR/sch:SSN", reply));
  }
  int count = 0;
  for (char c : total) {
    if (c < '0' || c > '9' || count > 100000) break;
    count = count * 10 + (c - '0');
  }
  return count;
}

void CAggregationImport::LookupClientAndSpouse(std::string& clientSsn, std::string& spouseSsn,
                                               std::string& messages, const CSecureText& authInfo,
                                               const std::string& server) {
  struct Who {
    const char* word;
    const char* ssn;
    const char* first;
    const char* last;
    std::string& out;
  } people[] = {{"Client", PlanField::ClientSsn, PlanField::ClientFirstName, PlanField::ClientLastName, clientSsn},
                {"Spouse", PlanField::SpouseSsn, PlanField::SpouseFirstName, PlanField::SpouseLastName, spouseSsn}};
  for (Who& who : people) {
    who.out = StripSsnSeparators(Text(who.ssn));
    std::string first = Text(who.first), last = Text(who.last);
    if (!who.out.empty()) {
      if (!CheckInvestorBySsn(who.out, authInfo, server)) {
        messages += std::string(who.word) + " lookup with SSN " + who.out + " failed.\n";
        who.out.clear();
      }
    } else if (!first.empty() && !last.empty()) {
      std::string found;
      int n = FindInvestorByName(found, first, last, authInfo, server);
      std::string start = std::string(who.word) + " lookup with name " + first + " " + last;
      if (n == 0) {
        messages += start + " failed.\n";
      } else if (n >= 2) {
        messages += start + " matched more than one client.\n";
      } else {
        who.out = found;
      }
    } else if (!first.empty() || !last.empty()) {
      messages += std::string(who.word) + " lookup failed.  Please enter a first and last name.\n";
    }
  }
}

bool CAggregationImport::ImportPerson(const Person& person, const std::string& ssn, const CSecureText& authInfo,
                                      const std::string& server) {
  if (ssn.empty()) return false;
  pugi::xml_document reply;
  if (!LoadCall(reply, server, "GET_INVESTOR_INFO", authInfo, "<SSNs>" + Element("SSN", ssn) + "</SSNs>")) {
    return false;
  }
  const std::string response = std::string(SOAP_BODY) + "sch:GET_INVESTOR_INFO_RESPONSE/";
  if (SelectXmlText(response + "sch:STATUS", reply) != "true") return false;
  const std::string at = response + "sch:GET_INVESTOR_INFO_RESULTS/sch:INVESTORS/sch:INVESTOR/sch:";
  SetTextFromXml(person.ssnVariable, at + "SSN", reply);
  SetTextFromXml(person.firstName, at + "FIRST_NAME", reply);
  SetInitialFromXml(person.middleInitial, at + "MIDDLE_NAME", reply);
  SetTextFromXml(person.lastName, at + "LAST_NAME", reply);
  SetDateFromXml(person.birthDate, at + "BIRTH_DATE", reply);
  if (person.email != nullptr) SetTextFromXml(person.email, at + "EMAIL", reply);
  SetTextFromXml(person.businessPhone, at + "BUSINESS_PHONE", reply);
  if (person.address) {
    SetTextFromXml(PlanField::HomePhone, at + "HOME_PHONE", reply);
    SetTextFromXml(PlanField::AddressLine1, at + "ADDRESS_LINE1", reply);
    SetTextFromXml(PlanField::AddressLine2, at + "ADDRESS_LINE2", reply);
    SetTextFromXml(PlanField::City, at + "CITY", reply);
    SetTextFromXml(PlanField::HomeState, at + "STATE", reply);
    SetTextFromXml(PlanField::ZipCode, at + "ZIP_CODE", reply);
  }
  return true;
}

bool CAggregationImport::ImportClientInfo(const std::string& ssn, const CSecureText& authInfo,
                                          const std::string& server) {
  using namespace PlanField;
  static const Person client{"Client",        ClientSsn,   ClientFirstName,     ClientMiddleInitial, ClientLastName,
                             ClientBirthDate, ClientEmail, ClientBusinessPhone, true};
  return ImportPerson(client, ssn, authInfo, server);
}

bool CAggregationImport::ImportSpouseInfo(const std::string& ssn, const CSecureText& authInfo,
                                          const std::string& server) {
  using namespace PlanField;
  static const Person spouse{"Spouse",        SpouseSsn, SpouseFirstName,     SpouseMiddleInitial, SpouseLastName,
                             SpouseBirthDate, nullptr,   SpouseBusinessPhone, false};
  return ImportPerson(spouse, ssn, authInfo, server);
}

std::string CAggregationImport::GetAccountCode(const std::string& accountName, const std::string& accountNumber) {
  int sameNumber = -1, sameNumberCount = 0, firstFree = -1;
  for (int i = 0; i < kSlots; ++i) {
    std::string name = Text(IndexedField(PlanField::AccountName, i));
    std::string number = Text(IndexedField(PlanField::AccountNumber, i));
    if (EqualsNoCase(name, accountName) && EqualsNoCase(number, accountNumber)) {
      return std::string(1, PlanField::SlotCodes[i]);
    }
    if (EqualsNoCase(number, accountNumber) && !number.empty()) {
      sameNumber = i;
      ++sameNumberCount;
    }
    if (firstFree < 0 && name.empty() && number.empty()) firstFree = i;
  }
  if (sameNumberCount == 1) return std::string(1, PlanField::SlotCodes[sameNumber]);
  if (firstFree < 0) return "";
  Write(IndexedField(PlanField::AccountName, firstFree), accountName);
  Write(IndexedField(PlanField::AccountNumber, firstFree), accountNumber);
  return std::string(1, PlanField::SlotCodes[firstFree]);
}

bool CAggregationImport::FindInvestmentTypeCode(std::string& text) {
  if (text.empty()) return false;
  for (int i = 0; i < kSlots; ++i) {
    std::string name = IndexedField(PlanField::InvestmentType, i);
    if (m_document.FindData(name) == 0) continue;
    if (EqualsNoCase(Text(name), text)) {
      text = std::string(1, PlanField::SlotCodes[i]);
      return true;
    }
  }
  return false;
}

int CAggregationImport::FindOrAddImportRow(const std::string& key, CKelItemizeData& store, int keyColumn) {
  for (int row = store.GetDataRowCount() - 1; row >= 0; --row) {
    if (store.GetCellText(row, keyColumn) == key) return row;
  }
  int end = store.GetDataRowCount();
  bool lastBlank = end > 0 && store.IsLastRowBlank();
  if (!store.InsertRows(end, 1)) return -1;
  return lastBlank ? end - 1 : end;
}

bool CAggregationImport::ImportHoldings(const std::vector<std::string>& ssns, const CSecureText& authInfo,
                                        const std::string& server) {
  std::string elements;
  std::set<std::string> requested;
  for (const std::string& ssn : ssns) {
    if (ssn.empty()) continue;
    elements += Element("SSN", ssn);
    requested.insert(ssn);
  }
  if (requested.empty()) return false;
  pugi::xml_document reply;
  if (!LoadCall(reply, server, "GET_ACCT_HOLDING_INFO", authInfo, "<SSNs>" + elements + "</SSNs>")) return false;
  const std::string response = "sch:GET_ACCT_HOLDING_INFO_RESPONSE/";
  if (SelectXmlText(std::string(SOAP_BODY) + response + "sch:STATUS", reply) != "true") return false;

  // The account list in whichever envelope prefixes the reply uses (the
  // status above is read through the same fallbacks).
  pugi::xpath_node_set accounts;
  for (std::string_view prefix : SOAP_BODY_PREFIXES) {
    try {
      std::string path = std::string(prefix) + response + "sch:GET_ACCT_HOLDING_INFO_RESULT/sch:ACCOUNTS/sch:ACCOUNT";
      accounts = reply.select_nodes(path.c_str());
    } catch (const pugi::xpath_exception&) {
      accounts = {};
    }
    if (!accounts.empty()) break;
  }

  const std::string itemization = m_document.GetInvestmentItemizationName();
  ItemizeId id = m_document.FindItemization(itemization, FALSE);
  if (id == 0) {
    m_failures.push_back("account holdings (the plan has no itemization " + itemization + ")");
    return true;
  }
  const CItemizationLease lease(m_document, id, itemization);
  CKelItemizeData& store = lease.Rows();
  m_document.FinishItemizationWork(store);

  std::set<std::string> imported;
  int skipped = 0;
  for (const pugi::xpath_node& accountNode : accounts) {
    pugi::xml_node account = accountNode.node();
    std::string number = SelectXmlText("sch:ACCT_NUMBER", reply, &account);
    std::string name = SelectXmlText("sch:ACCT_NAME", reply, &account);
    std::string ssn = StripSsnSeparators(SelectXmlText("sch:SSN", reply, &account));
    std::string code = GetAccountCode(name, number);
    for (const pugi::xpath_node& holdingNode : account.select_nodes("sch:HOLDINGS/sch:HOLDING")) {
      pugi::xml_node holding = holdingNode.node();
      auto read = [&](const char* element) { return SelectXmlText(element, reply, &holding); };
      std::string key = ssn + ";" + number + ";" + read("sch:CUSIP");
      imported.insert(key);
      int row = FindOrAddImportRow(key, store, ImportKeyColumn);
      if (row < 0) {
        ++skipped;
        continue;
      }
      store.StoreCell(row, InvestmentColumn::Account, code);
      store.StoreCell(row, InvestmentColumn::AccountCode, code);
      store.StoreCell(row, InvestmentColumn::Description, read("sch:SEC_NAME"));
      store.StoreCell(row, InvestmentColumn::Symbol, read("sch:SYMBOL"));
      store.StoreCell(row, InvestmentColumn::Units, read("sch:QUANTITY"));
      store.StoreCell(row, InvestmentColumn::Price, read("sch:PRICE"));
      std::string type = read("sch:ASSET_TYPE");
      if (FindInvestmentTypeCode(type)) store.StoreCell(row, InvestmentColumn::Class, type);
      store.StoreCell(row, ImportKeyColumn, key);
      store.RecalcRow(row);
    }
  }
  // Rows of the owners asked for this time that the service no longer
  // returns; rows typed by the user (no key) and rows of other owners stay.
  for (int row = store.GetDataRowCount() - 1; row >= 0; --row) {
    const std::string& key = store.GetCellText(row, ImportKeyColumn);
    if (key.empty() || imported.count(key) != 0 || requested.count(SsnOfKey(key)) == 0) continue;
    store.DeleteRows(row, 1);
  }
  if (skipped > 0) {
    m_failures.push_back(std::to_string(skipped) + " holdings did not fit into the itemization " + itemization +
                         ".");
  }
  m_document.UpdateAllViews(nullptr, HINT_ITEMIZE_ROWS, &store);
  m_document.QueueItemizationWork(store);
  return true;
}

void CAggregationImport::ImportFromWebService(const AggregationImportOptions& options) {
  m_failures.clear();
  m_notWritten.clear();
  struct Forget {
    CAggregationSession& session;
    ~Forget() { session.ForgetSecrets(); }
  } forget{m_session};
  std::string partnerId, errorText, server;
  CSecureText accessKey;
  auto stop = [&](const std::string& error) {
    if (m_messages != nullptr) m_messages->Error("Error received from Albridge Solutions:\n\n" + error);
  };
  if (!m_session.AuthenticateService(options.userName, options.fiId, partnerId, accessKey, errorText, server)) {
    stop(errorText);
    return;
  }
  CSecureText authInfo;
  BuildAuthInfo(authInfo, options.userName, options.fiId, partnerId, accessKey);
  if (!m_session.CheckServiceConnection(authInfo, errorText, server)) {
    stop(errorText);
    return;
  }

  if (options.advisorInfo && !ImportAdvisorInfo(authInfo, server)) m_failures.push_back("advisor information");
  std::string clientSsn, spouseSsn, lookups;
  LookupClientAndSpouse(clientSsn, spouseSsn, lookups, authInfo, server);
  if (options.clientInfo) {
    if (!clientSsn.empty() && !ImportClientInfo(clientSsn, authInfo, server)) {
      m_failures.push_back("client information");
    }
    if (!spouseSsn.empty() && !ImportSpouseInfo(spouseSsn, authInfo, server)) {
      m_failures.push_back("spouse information");
    }
  }

  std::vector<std::string> ssns;
  auto add = [&](const char* base, int count) {
    for (int i = 0; i < count; ++i) ssns.push_back(GetCleanSsn(base, i));
  };
  if (options.clientHoldings) {
    ssns.push_back(clientSsn);
    ssns.push_back(spouseSsn);
  }
  if (options.childHoldings) {
    for (int child = 0; child < PlanField::ChildCount; ++child) {
      ssns.push_back(GetCleanSsn(PlanField::Demographics, PlanField::FirstChildSsn + child));
    }
  }
  if (options.trustHoldings) add(PlanField::TrustId, PlanField::TrustCount);
  if (options.otherDependentHoldings) add(PlanField::OtherDependentSsn, PlanField::OtherDependentCount);
  if (options.grandchildHoldings) add(PlanField::GrandchildSsn, PlanField::GrandchildCount);
  std::erase(ssns, std::string());
  if (!ssns.empty() && !ImportHoldings(ssns, authInfo, server)) m_failures.push_back("account holdings");

  if (m_messages != nullptr) {
    std::string unwritten;
    if (!m_notWritten.empty()) {
      unwritten = "Some fields could not be written into the plan:\n";
      for (const std::string& note : m_notWritten) unwritten += "  " + note + "\n";
    }
    if (m_failures.empty() && unwritten.empty()) {
      m_messages->Inform("Import from Albridge Solutions completed.\n\n" + lookups);
    } else if (m_failures.empty()) {
      m_messages->Show("Import from Albridge Solutions completed.\n\n" + lookups + (lookups.empty() ? "" : "\n") +
                           unwritten,
                       MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    } else {
      std::string failed;
      for (const std::string& f : m_failures) failed += "  " + f + "\n";
      m_messages->Show("Import from Albridge Solutions finished, but the service did not deliver:\n\n" + failed +
                           "\nThese parts were left as they were.\n\n" + lookups + unwritten,
                       MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
    }
  }
  authInfo.Wipe();
  accessKey.Wipe();
  std::fill(partnerId.begin(), partnerId.end(), '\0');
}

}  // namespace kel
