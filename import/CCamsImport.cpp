// The dbCAMS mapping into the plan's variables and itemization rows.
#include "import/CCamsImport.h"

#include <cmath>

#include "datasheet/CKelItemizeData.h"
#include "document/CItemizationLease.h"
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentViews.h"
#include "import/CAggregationImport.h"
#include "import/ImportPlanFields.h"
#include "platform/IMessageService.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"

namespace kel {

namespace {

constexpr int kMaxChildren = PlanField::ChildCount;
using Kind = CImportSummary::Kind;

double ValueOf(const std::string& text) { return ParseDouble(text); }

std::string PhoneWithExtension(const CamsLine& line, int phone, int extension) {
  std::string text = line.Field(phone);
  if (!line.Field(extension).empty()) text += " ext. " + line.Field(extension);
  return text;
}

// Exact match, upper case only. For any other content the callers keep the plan's value, or clear
// it when the person is a new one.
bool IsSex(const std::string& field) { return field == "M" || field == "F"; }

// Blanks around a name and letter case do not make another person, and two empty names count as
// the same.
bool SameName(const std::string& a, const std::string& b) {
  return CompareNoCase(TrimCamsField(a), TrimCamsField(b)) == 0;
}

// The middle initial that StripMiddleInitial takes off, or empty.
std::string MiddleInitialOf(const std::string& firstName) {
  // A changed length shows that an initial was taken off. It is then the last character but one,
  // the Q of "John Q.". This relies on StripMiddleInitial shortening only names of at least two
  // characters that end in this form.
  std::string stripped = StripMiddleInitial(firstName);
  return stripped.size() == firstName.size() ? std::string() : firstName.substr(firstName.size() - 2, 1);
}

// The last line marked "P" wins, and null means there is none. The household check and the client
// import both use this, so the user is asked about the same person who is then imported. The
// pointer goes into names.lines and is good only while that file stays unchanged.
const CamsLine* LastPrimaryLine(const CamsFile& names) {
  const CamsLine* primary = nullptr;
  for (const CamsLine& line : names.lines) {
    if (line.Field(10) == "P") primary = &line;
  }
  return primary;
}

std::string Describe(const CamsHousehold& who) {
  // The outer trim removes the blank that is left when only one of the two names is present.
  // ConfirmHousehold asks only when both sides have a name or both have an SSN, so there is
  // something to show.
  std::string name = TrimCamsField(TrimCamsField(who.firstName) + " " + TrimCamsField(who.lastName));
  std::string ssn = TrimCamsField(who.ssn);
  if (name.empty()) return "SSN " + ssn;
  return ssn.empty() ? name : name + " (SSN " + ssn + ")";
}

}  // namespace

// Gives "/a" for "/a/x.dat", "/" for "/x.dat" and "." for a bare file name. The root is a case of
// its own because cutting at the slash would leave an empty path.
std::string CamsFolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

CamsHousehold CamsHouseholdOf(const CamsFile& names, const CamsFile& family) {
  CamsHousehold who;
  if (const CamsLine* primary = LastPrimaryLine(names)) {
    who.firstName = StripMiddleInitial(primary->Field(2));
    who.lastName = primary->Field(3);
  }
  for (const CamsLine& line : family.lines) {
    // A later client line replaces an earlier one, just as it does when ImportCamsFamily writes
    // the SSN.
    if (IsCamsClient(line.Field(2))) who.ssn = line.Field(4);
  }
  return who;
}

CCamsImport::CCamsImport(CTvqQuvDoc& document, IMessageService* messages)
    : m_document(document), m_messages(messages) {}

// An unknown name is noted and the import goes on. A field counts as changed only when the
// document's SetText returns true.
void CCamsImport::SetText(const std::string& name, const std::string& text) {
  VariableId id = m_document.FindData(name);
  if (id == 0) {
    m_summary.Note(Kind::NotWritten, name + ": the plan has no such field.");
    return;
  }
  if (m_document.SetText(id, text, "")) m_summary.FieldChanged();
}

void CCamsImport::SetDate(const std::string& name, const std::string& text) {
  VariableId id = m_document.FindData(name);
  if (id == 0) {
    m_summary.Note(Kind::NotWritten, name + ": the plan has no such field.");
    return;
  }
  if (m_document.SetText(id, text, "mm/dd/yy")) m_summary.FieldChanged();
}

// Adds the closing period itself, so the reason passed in should come without one.
void CCamsImport::NoteLine(Kind kind, const char* file, const CamsLine& line, const std::string& why) {
  m_summary.Note(kind, std::string(file) + ", line " + std::to_string(line.LineNumber()) + ": " + why + ".");
}

// Compares the files' client with the plan's before anything is written. A missing name or SSN on
// either side proves nothing, so an empty plan takes any files without a question. "ann lee" with
// 123-45-6789 matches "Ann Lee" with 123456789.
bool CCamsImport::ConfirmHousehold(const CamsFile& names, const CamsFile& family) {
  CamsHousehold exported = CamsHouseholdOf(names, family);
  CamsHousehold plan;
  m_document.GetStringByName(PlanField::ClientFirstName, plan.firstName);
  m_document.GetStringByName(PlanField::ClientLastName, plan.lastName);
  m_document.GetStringByName(PlanField::ClientSsn, plan.ssn);
  auto named = [](const CamsHousehold& who) {
    return !TrimCamsField(who.firstName).empty() || !TrimCamsField(who.lastName).empty();
  };
  // Both sides must be named before names can differ. First and last name both have to match, so a
  // changed surname alone is enough to ask.
  bool otherName = named(exported) && named(plan) &&
                   !(SameName(exported.firstName, plan.firstName) && SameName(exported.lastName, plan.lastName));
  std::string exportedSsn = StripSsnSeparators(exported.ssn), planSsn = StripSsnSeparators(plan.ssn);
  bool otherSsn = !exportedSsn.empty() && !planSsn.empty() && exportedSsn != planSsn;
  if (!otherName && !otherSsn) return true;
  // With nobody to ask, files that seem to belong to another household are refused.
  if (m_messages == nullptr) return false;
  return m_messages->AskYesNo("These dbCAMS files are for " + Describe(exported) + ", but this plan is for " +
                                  Describe(plan) +
                                  ".\n\nImport them into this plan anyway?  The plan's client, family, life-insurance "
                                  "policies and holdings would be replaced by those of the files.",
                              MsgResult::No);
}

// All four files are read before the household is confirmed, and the plan is changed only after
// that. False means the household was not accepted; a file that could not be opened is reported
// and its part skipped, and the result is still true.
bool CCamsImport::ImportCamsFiles(const std::string& chosenPath) {
  const std::string folder = CamsFolderOf(chosenPath);
  m_summary = CImportSummary();
  m_clientNamedAnew = false;
  CamsFile files[4];
  // The order is fixed: files[0] to files[3] are picked by index below for the household check and
  // the four import steps.
  const char* names[4] = {NAME_FILE, FAMILY_FILE, INSURANCE_FILE, ASSET_FILE};
  {
    const CWaitCursor wait(m_document.GetHost());
    for (int i = 0; i < 4; ++i) files[i] = ReadCamsFile(FindCamsFile(folder, names[i]));
  }
  for (int i = 0; i < 4; ++i) {
    if (files[i].opened || m_messages == nullptr) continue;
    std::string text = "Failed to open file\n\n" + FindCamsFile(folder, names[i]);
    if (!files[i].refusal.empty()) text += "\n\nThe file was not read: " + files[i].refusal + ".";
    m_messages->Error(text);
  }
  if (!ConfirmHousehold(files[0], files[1])) return false;

  for (const CamsFile& file : files) {
    for (const std::string& problem : file.problems) m_summary.Note(Kind::Unreadable, problem);
    // Adds the problems that were counted but not listed: with 25 counted and 20 listed, 5 more.
    // The count must not be below the list's size.
    m_summary.CountMore(Kind::Unreadable, file.problemCount - file.problems.size());
  }
  {
    const CWaitCursor wait(m_document.GetHost());
    // The client goes first because ImportCamsFamily reads m_clientNamedAnew, which is set there.
    ImportCamsClient(files[0]);
    ImportCamsFamily(files[1]);
    ImportCamsInsurance(files[2]);
    ImportCamsAssets(files[3]);
  }

  if (m_messages != nullptr) {
    // Any note turns the closing message into a warning, so that the user looks at what was left
    // out.
    std::string notes = m_summary.NotesText();
    m_messages->Show("Import from dbCAMS completed.\n\n" + m_summary.ChangesText() + notes, MsgButtons::Ok,
                     notes.empty() ? MsgIcon::Information : MsgIcon::Warning, MsgResult::Ok);
  }
  return true;
}

void CCamsImport::ImportCamsClient(const CamsFile& file) {
  if (!file.opened) return;
  const CamsLine* line = LastPrimaryLine(file);
  if (line == nullptr) {
    m_summary.Note(Kind::GaveNothing, std::string(NAME_FILE) +
                                          " gave no primary name line; the client's name and address were kept.");
    return;
  }
  std::string first = StripMiddleInitial(line->Field(2));
  // The plan's names have to be read before the SetText calls below; afterwards they would match
  // the file and no client would ever seem new.
  std::string planFirst, planLast;
  m_document.GetStringByName(PlanField::ClientFirstName, planFirst);
  m_document.GetStringByName(PlanField::ClientLastName, planLast);
  // A client named anew takes nothing of the person the plan had.
  m_clientNamedAnew = !SameName(first, planFirst) || !SameName(line->Field(3), planLast);
  SetText(PlanField::ClientFirstName, first);
  std::string initial = MiddleInitialOf(line->Field(2));
  // An empty initial leaves that of the same client alone, but clears it for a new one, who would
  // otherwise keep the former client's.
  if (!initial.empty() || m_clientNamedAnew) SetText(PlanField::ClientMiddleInitial, initial);
  SetText(PlanField::ClientLastName, line->Field(3));
  // From here to the birth date the file's fields are written even when empty, for a known client
  // as well.
  SetText(PlanField::AddressLine1, line->Field(5));
  SetText(PlanField::AddressLine2, line->Field(6));
  SetText(PlanField::City, line->Field(7));
  SetText(PlanField::HomeState, line->Field(8));
  SetText(PlanField::ZipCode, line->Field(9));
  SetText(PlanField::HomePhone, line->Field(15));
  SetDate(PlanField::ClientBirthDate, GetCamsDate(line->Field(20)));
  if (IsSex(line->Field(22))) {
    SetText(PlanField::ClientSex, line->Field(22));
  } else if (m_clientNamedAnew) {
    SetText(PlanField::ClientSex, "");
  }
  SetText(PlanField::ClientBusinessPhone, PhoneWithExtension(*line, 12, 13));
  // No e-mail is taken from the line, so a new client's is emptied and a known client's is kept.
  if (m_clientNamedAnew) SetText(PlanField::ClientEmail, "");
}

// Goes through the lines twice: first to see which relations occur, so that missing ones can be
// kept and noted, then to write. The client test comes before the spouse test and that before the
// child test in both passes, and the two must stay alike for the counts to fit what is written.
void CCamsImport::ImportCamsFamily(const CamsFile& file) {
  bool client = false, spouse = false;
  int children = 0;
  for (const CamsLine& line : file.lines) {
    const std::string& relation = line.Field(2);
    client = client || IsCamsClient(relation);
    spouse = spouse || (!IsCamsClient(relation) && IsCamsSpouse(relation));
    if (!IsCamsClient(relation) && !IsCamsSpouse(relation) && IsCamsChild(relation)) ++children;
  }
  // The old client's SSN must not stay with a new client.
  if (!client && m_clientNamedAnew) SetText(PlanField::ClientSsn, "");
  // Stands after the SSN step on purpose: a new client must lose the old SSN even when the family
  // file could not be opened.
  if (!file.opened) return;
  if (!client && !spouse && children == 0) {
    m_summary.Note(Kind::GaveNothing, std::string(FAMILY_FILE) +
                                          " gave no family lines; the SSNs, the spouse and the children were kept.");
    return;
  }
  int child = 0;
  for (const CamsLine& line : file.lines) {
    const std::string& relation = line.Field(2);
    if (IsCamsClient(relation)) {
      SetText(PlanField::ClientSsn, line.Field(4));
    } else if (IsCamsSpouse(relation)) {
      std::string planFirst;
      m_document.GetStringByName(PlanField::SpouseFirstName, planFirst);
      // Found out before the first name is overwritten in the next line. A new client makes the
      // spouse new as well, even if the first names happen to agree.
      bool anew = m_clientNamedAnew || !SameName(planFirst, line.Field(7));
      SetText(PlanField::SpouseFirstName, line.Field(7));
      if (anew) {
        // The export gives no middle or last name: none of the former spouse's stays.
        SetText(PlanField::SpouseMiddleInitial, "");
        SetText(PlanField::SpouseLastName, "");
      }
      SetDate(PlanField::SpouseBirthDate, GetCamsDate(line.Field(25)));
      SetText(PlanField::SpouseSsn, line.Field(4));
      if (IsSex(line.Field(27))) {
        SetText(PlanField::SpouseSex, line.Field(27));
      } else if (anew) {
        SetText(PlanField::SpouseSex, "");
      }
      SetText(PlanField::SpouseBusinessPhone, PhoneWithExtension(line, 13, 14));
    } else if (IsCamsChild(relation) && child < kMaxChildren) {
      // The slot number counts the children written so far, not the lines, so the slots fill
      // without gaps in file order.
      SetText(IndexedField(PlanField::ChildName, child), line.Field(7));
      SetDate(IndexedField(PlanField::ChildBirthDate, child), GetCamsDate(line.Field(25)));
      SetText(PlanField::ChildSsn(child), line.Field(4));
      ++child;
    }
  }
  // Twelve children against a limit of ten give a note about 2. The word "ten" in the message is
  // fixed text and has to follow PlanField::ChildCount if that changes.
  if (children > kMaxChildren) {
    m_summary.Note(Kind::NotImported, std::string(FAMILY_FILE) + ": " + std::to_string(children - kMaxChildren) +
                                          " children beyond the plan's ten were not imported.");
  }
  // Without this return the loop below would start at slot 0 and empty all the children of the
  // plan.
  if (children == 0) {
    m_summary.Note(Kind::GaveNothing, std::string(FAMILY_FILE) + " gave no children; the plan's children were kept.");
    return;
  }
  // Goes on from where the import stopped: after three children, the slots from index 3 up are
  // emptied, so no child of the former list stays behind the new ones.
  for (; child < kMaxChildren; ++child) {
    SetText(IndexedField(PlanField::ChildName, child), "");
    SetDate(IndexedField(PlanField::ChildBirthDate, child), "");
    SetText(PlanField::ChildSsn(child), "");
  }
}

// Replaces all rows of one itemization: select says which lines count, fill writes one line into a
// fresh row. Each reason to give up is checked before the delete, so the user's rows go only when
// there is at least one line to store and an itemization to hold it.
template <class Select, class Fill>
void CCamsImport::ReplaceRows(const std::string& itemization, const CamsFile& file, const char* what,
                              const char* rowsWord, Select select, Fill fill) {
  if (!file.opened) return;
  if (file.truncated) {
    m_summary.Note(Kind::NotImported, std::string(what) + " has more than " + std::to_string(kCamsMaxLines) +
                                          " lines; only the first " + std::to_string(kCamsMaxLines) + " were read.");
  }
  // The lines are collected first, since their number decides whether anything is deleted and
  // later how many did not fit. The pointers stay good because the file is not changed here.
  std::vector<const CamsLine*> chosen;
  for (const CamsLine& line : file.lines) {
    if (select(line)) chosen.push_back(&line);
  }
  if (chosen.empty()) {
    // No usable line: the rows the user has are kept, not replaced by none.
    m_summary.Note(Kind::GaveNothing, std::string(what) + " gave no " + rowsWord + "; the " + rowsWord +
                                          " of the plan (" + itemization + ") were kept.");
    return;
  }
  ItemizeId id = m_document.FindItemization(itemization, FALSE);
  if (id == 0) {
    m_summary.Note(Kind::NotImported, std::string(what) + ": the plan has no itemization " + itemization + ".");
    return;
  }
  const CItemizationLease lease(m_document, id, itemization);
  CKelItemizeData& store = lease.Rows();
  m_document.FinishItemizationWork(store);
  // Taken before the delete, as the summary and the modified flag need the old number.
  const int before = store.GetDataRowCount();
  store.DeleteRows(0, before);
  int stored = 0;
  for (const CamsLine* line : chosen) {
    int row = store.GetDataRowCount();
    // A refused insert ends the loop. The old rows are gone by then; the rows stored so far stay
    // and the rest is reported below.
    if (!store.InsertRows(row, 1)) break;
    fill(store, row, *line);
    // Comes after fill, so that the row is recalculated from its new cells.
    store.RecalcRow(row);
    ++stored;
  }
  // With 120 lines chosen and 100 stored, the note speaks of 20 rows.
  if (static_cast<std::size_t>(stored) < chosen.size()) {
    m_summary.Note(Kind::NotImported, std::string(what) + ": " + std::to_string(chosen.size() - stored) +
                                          " rows did not fit into the itemization " + itemization + ".");
  }
  // Makes the heading from rowsWord with a capital first letter, "holdings" becoming "Holdings".
  // The word must not be empty, because the text after its first character is used as well.
  m_summary.RowsReplaced(std::string(1, static_cast<char>(std::toupper(rowsWord[0]))) + (rowsWord + 1) + " (" +
                             itemization + ")",
                         before, stored);
  if (before > 0 || stored > 0) m_document.SetModifiedFlag(TRUE);
  m_document.UpdateAllViews(nullptr, HINT_ITEMIZE_ROWS, &store);
  m_document.QueueItemizationWork(store);
}

void CCamsImport::ImportCamsInsurance(const CamsFile& file) {
  // Only lines with "L" in field 10 whose insured is the client or the spouse are taken. Other
  // lines are passed over without a note, and a file holding nothing else leaves the plan's
  // policies alone.
  auto isHouseholdPolicy = [](const CamsLine& line) {
    const std::string& insured = line.Field(25);
    return line.Field(10) == "L" && (IsCamsClient(insured) || IsCamsSpouse(insured));
  };
  auto fill = [this](CKelItemizeData& store, int row, const CamsLine& line) {
    // The selection has let only client and spouse through, so whoever is not the spouse is the
    // client.
    store.StoreCell(row, InsuranceColumn::Owner, IsCamsSpouse(line.Field(25)) ? "S" : "Y");
    store.StoreCell(row, InsuranceColumn::Company, line.Field(13));
    std::string year = CamsYear(line.Field(8));
    if (!year.empty()) {
      // Going through a number drops leading zeros. std::stol throws on text without digits, so
      // this depends on CamsYear giving either digits or an empty string.
      store.StoreCell(row, InsuranceColumn::YearIssued, std::to_string(std::stol(year)));
    } else if (!TrimCamsField(line.Field(8)).empty()) {
      NoteLine(Kind::LeftBlank, INSURANCE_FILE, line,
               "the issue year \"" + line.Field(8) + "\" is not a year; the policy has no issue year");
    }
    store.StoreCell(row, InsuranceColumn::FaceAmount, line.Field(17));
    // Field 2 times field 3, without decimals: 12 times 85.50 is stored as 1026.
    store.StoreCell(row, InsuranceColumn::AnnualPremium,
                    FormatFixed(ValueOf(line.Field(2)) * ValueOf(line.Field(3)), 0));
    store.StoreCell(row, InsuranceColumn::InEstate, "Y");
    std::string owner = InsuranceOwnerCode(line.Field(26));
    // A blank code leaves the cells empty silently; only a code that is present but not recognized
    // is worth a note.
    if (owner.empty() && !TrimCamsField(line.Field(26)).empty()) {
      NoteLine(Kind::LeftBlank, INSURANCE_FILE, line,
               "the owner code \"" + line.Field(26) + "\" is not known; the owner was left blank");
    }
    store.StoreCell(row, InsuranceColumn::Insured, owner);
    store.StoreCell(row, InsuranceColumn::Beneficiary, owner);
    store.StoreCell(row, InsuranceColumn::Loans, line.Field(20));
    store.StoreCell(row, InsuranceColumn::CashValue, line.Field(18));
  };
  ReplaceRows(m_document.GetInsuranceItemizationName(), file, INSURANCE_FILE, "life-insurance policies",
              isHouseholdPolicy, fill);
}

void CCamsImport::ImportCamsAssets(const CamsFile& file) {
  auto fill = [this](CKelItemizeData& store, int row, const CamsLine& line) {
    double units = ValueOf(line.Field(7));
    store.StoreCell(row, InvestmentColumn::Description, line.Field(8));
    store.StoreCell(row, InvestmentColumn::Symbol, line.Field(6));
    store.StoreCell(row, InvestmentColumn::Units, line.Field(7));
    // The file's amounts are for the whole holding and are divided into values per unit: 5000 over
    // 200 units gives a price of 25.000000. With zero or negative units both cells stay unset,
    // which also avoids a division by zero.
    if (units > 0) {
      store.StoreCell(row, InvestmentColumn::Price, FormatFixed(ValueOf(line.Field(20)) / units, 6));
      store.StoreCell(row, InvestmentColumn::IncomePerUnit, FormatFixed(ValueOf(line.Field(24)) / units, 6));
    }
    // Field 57 fills two columns: its type code goes into Class here, its class code into Plan
    // below.
    store.StoreCell(row, InvestmentColumn::Class, GetCamsTypeCode(line.Field(57)));
    std::string owner = AssetOwnerCode(line.Field(2));
    if (owner.empty() && !TrimCamsField(line.Field(2)).empty()) {
      NoteLine(Kind::LeftBlank, ASSET_FILE, line,
               "the owner code \"" + line.Field(2) + "\" is not known; the owner was left blank");
    }
    store.StoreCell(row, InvestmentColumn::Owner, owner);
    store.StoreCell(row, InvestmentColumn::Plan, GetCamsClassCode(line.Field(57)));
    store.StoreCell(row, InvestmentColumn::Growth, line.Field(23));
    store.StoreCell(row, InvestmentColumn::DatePurchased, GetCamsDate(line.Field(15)));
    store.StoreCell(row, InvestmentColumn::CostBasis, line.Field(18));
    store.StoreCell(row, InvestmentColumn::DateSold, GetCamsDate(line.Field(16)));
    store.StoreCell(row, InvestmentColumn::IncomeSource, CamsIncomeSource(line.Field(46), line.Field(47)));
  };
  // Each line counts as a holding, so a file with even one line replaces the whole investment
  // itemization.
  ReplaceRows(m_document.GetInvestmentItemizationName(), file, ASSET_FILE, "holdings",
              [](const CamsLine&) { return true; }, fill);
}

}  // namespace kel
