// The dbCAMS mapping into the plan's variables and itemization rows.
#include "import/CCamsImport.h"

#include <cmath>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentViews.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"

namespace kel {

namespace {

constexpr int kMaxChildren = 10;
constexpr std::size_t kProblemsShown = 20;

double ValueOf(const std::string& text) { return ParseDouble(text); }

std::string PhoneWithExtension(const CamsLine& line, int phone, int extension) {
  std::string text = line.Field(phone);
  if (!line.Field(extension).empty()) text += " ext. " + line.Field(extension);
  return text;
}

std::string Indexed(const char* name, int index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

}  // namespace

std::string CamsFolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

CCamsImport::CCamsImport(CTvqQuvDoc& document, IMessageService* messages)
    : m_document(document), m_messages(messages) {}

void CCamsImport::SetText(const std::string& name, const std::string& text) { m_document.SetTextByName(name, text); }

void CCamsImport::SetDate(const std::string& name, const std::string& text) {
  m_document.SetText(m_document.FindData(name), text, "mm/dd/yy");
}

void CCamsImport::ImportCamsFiles(const std::string& chosenPath) {
  const std::string folder = CamsFolderOf(chosenPath);
  m_problems.clear();
  CamsFile files[4];
  const char* names[4] = {NAME_FILE, FAMILY_FILE, INSURANCE_FILE, ASSET_FILE};
  m_document.GetHost().BeginWaitCursor();
  for (int i = 0; i < 4; ++i) {
    files[i] = ReadCamsFile(FindCamsFile(folder, names[i]));
    if (!files[i].opened && m_messages != nullptr) {
      m_document.GetHost().EndWaitCursor();
      m_messages->Error(std::string("Failed to open file\n\n") + FindCamsFile(folder, names[i]));
      m_document.GetHost().BeginWaitCursor();
    }
    m_problems.insert(m_problems.end(), files[i].problems.begin(), files[i].problems.end());
  }
  ImportCamsClient(files[0]);
  ImportCamsFamily(files[1]);
  ImportCamsInsurance(files[2]);
  ImportCamsAssets(files[3]);
  m_document.GetHost().EndWaitCursor();

  if (m_problems.empty() || m_messages == nullptr) return;
  std::string text = "Some lines of the dbCAMS files could not be read:\n\n";
  for (std::size_t i = 0; i < m_problems.size() && i < kProblemsShown; ++i) text += m_problems[i] + "\n";
  if (m_problems.size() > kProblemsShown) {
    text += "(and " + std::to_string(m_problems.size() - kProblemsShown) + " more)\n";
  }
  m_messages->Show(text, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
}

void CCamsImport::ImportCamsClient(const CamsFile& file) {
  for (const CamsLine& line : file.lines) {
    if (line.Field(10) != "P") continue;
    SetText("CLIENT_FIRST_NAME", StripMiddleInitial(line.Field(2)));
    SetText("CLIENT_LAST_NAME", line.Field(3));
    SetText("DMGR[2]", line.Field(5));
    SetText("DMGR[3]", line.Field(6));
    SetText("DMGR[4]", line.Field(7));
    SetText("HOME_STATE", line.Field(8));
    SetText("DMGR[5]", line.Field(9));
    SetText("DMGR[6]", line.Field(15));
    SetDate("CLN_BIRTH_DATE", GetCamsDate(line.Field(20)));
    if (line.Field(22) == "M" || line.Field(22) == "F") SetText("CLIENT_SEX", line.Field(22));
    SetText("DMGR[21]", PhoneWithExtension(line, 12, 13));
  }
}

void CCamsImport::ImportCamsFamily(const CamsFile& file) {
  if (!file.opened) return;
  int child = 0;
  for (const CamsLine& line : file.lines) {
    const std::string& relation = line.Field(2);
    if (IsCamsClient(relation)) {
      SetText("DMGR[0]", line.Field(4));
    } else if (IsCamsSpouse(relation)) {
      SetText("SPOUSE_FIRST_NAME", line.Field(7));
      SetDate("SPS_BIRTH_DATE", GetCamsDate(line.Field(25)));
      SetText("DMGR[1]", line.Field(4));
      if (line.Field(27) == "M" || line.Field(27) == "F") SetText("SPOUSE_SEX", line.Field(27));
      SetText("DMGR[22]", PhoneWithExtension(line, 13, 14));
    } else if (IsCamsChild(relation) && child < kMaxChildren) {
      SetText(Indexed("CHILD_NAME", child), line.Field(7));
      SetDate(Indexed("CHILD_DOB", child), GetCamsDate(line.Field(25)));
      SetText(Indexed("DMGR", child + 23), line.Field(4));
      ++child;
    }
  }
  for (; child < kMaxChildren; ++child) {
    SetText(Indexed("CHILD_NAME", child), "");
    SetDate(Indexed("CHILD_DOB", child), "");
    SetText(Indexed("DMGR", child + 23), "");
  }
}

template <class Select, class Fill>
void CCamsImport::ReplaceRows(const std::string& itemization, const CamsFile& file, const char* what, Select select,
                              Fill fill) {
  if (!file.opened) return;
  std::vector<const CamsLine*> chosen;
  for (const CamsLine& line : file.lines) {
    if (select(line)) chosen.push_back(&line);
  }
  if (chosen.empty()) {
    // No usable line: the rows the user has are kept, not replaced by none.
    m_problems.push_back(std::string(what) + " gave no rows; the itemization " + itemization +
                         " was left as it was.");
    return;
  }
  ItemizeId id = m_document.FindItemization(itemization, FALSE);
  if (id == 0) return;
  CKelItemizeData& store = m_document.GetItemization(id, itemization);
  m_document.FinishItemizationWork(store);
  store.DeleteRows(0, store.GetDataRowCount());
  std::size_t stored = 0;
  for (const CamsLine* line : chosen) {
    int row = store.GetDataRowCount();
    if (!store.InsertRows(row, 1)) break;
    fill(store, row, *line);
    store.RecalcRow(row);
    ++stored;
  }
  if (stored < chosen.size()) {
    m_problems.push_back(std::string(what) + ": " + std::to_string(chosen.size() - stored) +
                         " rows did not fit into the itemization " + itemization + ".");
  }
  m_document.UpdateAllViews(nullptr, HINT_ITEMIZE_ROWS, &store);
  m_document.QueueItemizationWork(store);
  m_document.ReleaseItemization(id);
}

void CCamsImport::ImportCamsInsurance(const CamsFile& file) {
  auto isHouseholdPolicy = [](const CamsLine& line) {
    const std::string& insured = line.Field(25);
    return line.Field(10) == "L" && (IsCamsClient(insured) || IsCamsSpouse(insured));
  };
  auto fill = [](CKelItemizeData& store, int row, const CamsLine& line) {
    store.StoreCell(row, 0, IsCamsSpouse(line.Field(25)) ? "S" : "Y");
    store.StoreCell(row, 1, line.Field(13));
    if (line.Field(8).size() == 4) {
      store.StoreCell(row, 3, std::to_string(static_cast<long>(std::trunc(ValueOf(line.Field(8))))));
    }
    store.StoreCell(row, 4, line.Field(17));
    store.StoreCell(row, 5, FormatFixed(ValueOf(line.Field(2)) * ValueOf(line.Field(3)), 0));
    store.StoreCell(row, 7, "Y");
    std::string owner = InsuranceOwnerCode(line.Field(26));
    store.StoreCell(row, 8, owner);
    store.StoreCell(row, 9, owner);
    store.StoreCell(row, 10, line.Field(20));
    store.StoreCell(row, 13, line.Field(18));
  };
  ReplaceRows(m_document.GetInsuranceItemizationName(), file, INSURANCE_FILE, isHouseholdPolicy, fill);
}

void CCamsImport::ImportCamsAssets(const CamsFile& file) {
  auto fill = [](CKelItemizeData& store, int row, const CamsLine& line) {
    double units = ValueOf(line.Field(7));
    store.StoreCell(row, 2, line.Field(8));
    store.StoreCell(row, 3, line.Field(6));
    store.StoreCell(row, 4, line.Field(7));
    if (units > 0) {
      store.StoreCell(row, 5, FormatFixed(ValueOf(line.Field(20)) / units, 6));
      store.StoreCell(row, 6, FormatFixed(ValueOf(line.Field(24)) / units, 6));
    }
    store.StoreCell(row, 7, GetCamsTypeCode(line.Field(57)));
    store.StoreCell(row, 8, AssetOwnerCode(line.Field(2)));
    store.StoreCell(row, 9, GetCamsClassCode(line.Field(57)));
    store.StoreCell(row, 12, line.Field(23));
    store.StoreCell(row, 13, GetCamsDate(line.Field(15)));
    store.StoreCell(row, 14, line.Field(18));
    store.StoreCell(row, 15, GetCamsDate(line.Field(16)));
    store.StoreCell(row, 18, CamsIncomeSource(line.Field(46), line.Field(47)));
  };
  ReplaceRows(m_document.GetInvestmentItemizationName(), file, ASSET_FILE, [](const CamsLine&) { return true; },
              fill);
}

}  // namespace kel
