// Product rules of the client document that need no itemizations: presets,
// by-name reads and copies, the idle-time warning and the 2010 data move.
#include "document/CQuvDoc32.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/CDate.h"
#include "platform/CArchive.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"
#include "platform/RegularFile.h"

namespace {

const char kDisclosureFile[] = "McDisclosure.txt";
// Bytes of the disclosure text read at most (the sample's is 2 KB).
constexpr std::size_t kDisclosureLimit = 1 << 20;
constexpr int kUnsavedInvestmentColumn = 36;

// The 2010 data move: each plain figure is copied into its _SET twin.
constexpr const char* kDataMove2010[][2] = {
    {"TOTAL_CLN_IRA_TAXABLE_FOR_2011_SET", "TOTAL_CLN_IRA_TAXABLE_FOR_2011"},
    {"TOTAL_CLN_IRA_TAXABLE_FOR_2012_SET", "TOTAL_CLN_IRA_TAXABLE_FOR_2012"},
    {"TOTAL_SPS_IRA_TAXABLE_FOR_2011_SET", "TOTAL_SPS_IRA_TAXABLE_FOR_2011"},
    {"TOTAL_SPS_IRA_TAXABLE_FOR_2012_SET", "TOTAL_SPS_IRA_TAXABLE_FOR_2012"},
};

}  // namespace

CQuvDoc32::CQuvDoc32(IMessageService* messages, IDocumentHost* host) : CKelDoc32(messages, host) {}

BOOL CQuvDoc32::IsColumnUnsaved(const std::string& itemization, int dataColumn, int defaultWidth) const {
  if (dataColumn == kUnsavedInvestmentColumn && itemization == GetInvestmentItemizationName()) return FALSE;
  return CKelDoc32::IsColumnUnsaved(itemization, dataColumn, defaultWidth);
}

BOOL CQuvDoc32::IsDiscardableItemization(const std::string& itemization) const {
  if (itemization == GetInvestmentItemizationName() || itemization == GetInsuranceItemizationName()) return FALSE;
  return CKelDoc32::IsDiscardableItemization(itemization);
}

void CQuvDoc32::DeleteContents() {
  CKelDoc32::DeleteContents();
  m_conversion = FALSE;
  m_investmentDate = FindData("INVESTMENT_DATE");
  m_monteCarloLooked = false;
}

void CQuvDoc32::PresetText(const std::string& name, std::string_view text) {
  VariableId id = FindData(name);
  GetPage(id).SetText(id, text, "");
}

std::string CQuvDoc32::ReadDisclosureFile() const {
  const std::filesystem::path path = std::filesystem::path(GetHost().GetProgramFolder()) / kDisclosureFile;
  // Texts past the limit are cut, so a huge file cannot take the memory.
  return DisclosureText(kel::ReadRegularFileRange(path, 0, kDisclosureLimit).value_or(std::string()));
}

std::string CQuvDoc32::DisclosureText(std::string_view raw) {
  // Every line end becomes CR LF: a lone CR gets its LF, a bare LF its CR.
  std::string text;
  text.reserve(raw.size() + raw.size() / 16);
  char previous = '\0';
  for (char c : raw) {
    if (c == '\n') {
      if (previous != '\r') text += "\r\n";
    } else {
      text += c;
      if (c == '\r') text += '\n';
    }
    previous = c;
  }
  return text;
}

void CQuvDoc32::Serialize(CArchive& ar) {
  CKelDoc32::Serialize(ar);
  // Without the variable (another product's data sets) there is nothing to
  // mirror: its placeholder would read as "ERROR".
  if (GetHost().GetProgramFolder().empty() || FindData("MC_DISCLOSURE_TEXT") == 0) return;
  if (ar.IsLoading()) {
    PresetText("MC_DISCLOSURE_TEXT", ReadDisclosureFile());
    return;
  }
  std::string text;
  GetStringByName("MC_DISCLOSURE_TEXT", text);
  WriteDisclosureFile(text);
}

void CQuvDoc32::WriteDisclosureFile(const std::string& text) const {
  const std::filesystem::path path = std::filesystem::path(GetHost().GetProgramFolder()) / kDisclosureFile;
  std::error_code ignored;
  if (text.empty()) {
    std::filesystem::remove(path, ignored);
    return;
  }
  // Written beside the old file and renamed over it, so a failed write
  // leaves the old disclosure whole.
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ignored);
      return;
    }
  }
  std::filesystem::rename(temporary, path, ignored);
  if (ignored) std::filesystem::remove(temporary, ignored);
}

void CQuvDoc32::LoadPresets() {
  CKelDoc32::LoadPresets();
  std::string today = kel::FormatC("%d", GetHost().GetToday());
  PresetText("TODAYSDATE_DATE", today);
  PresetText("INVESTMENT_DATE", today);
  std::filesystem::path path = std::filesystem::path(GetHost().GetProgramFolder()) / kDisclosureFile;
  // Looked at, not opened: opening a FIFO would wait for a writer.
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) PresetText("MC_DISCLOSURE_TEXT", ReadDisclosureFile());
}

void CQuvDoc32::GetNumberByName(const std::string& name, double& out) {
  VariableId id = FindData(name);
  GetNumber(id, out, TRUE);
  CDataInfo info;
  GetDataInfo(id, info);
  if (info.Has(DI_BLANK)) out = MISSING_VALUE;
}

void CQuvDoc32::GetStringByName(const std::string& name, std::string& out) { GetString(FindData(name), out, TRUE); }

BOOL CQuvDoc32::CopyValue(const std::string& destination, const std::string& source) {
  if (IsNumber(FindData(source))) {
    double value = 0;
    GetNumberByName(source, value);
    return SetNumberByName(destination, value);
  }
  std::string text;
  GetStringByName(source, text);
  return SetTextByName(destination, text);
}

void CQuvDoc32::OnIdleWork() {
  if (!m_futureSale) return;
  double value = 0;
  GetNumber(m_investmentDate, value, FALSE);
  CDate date;
  date.SetFromNumber(MissingToZero(value));
  ShowMessage(
      "Some investments have been marked as sold at a future date.  Please review your investments and change "
      "Date Sold to a date that is not after " +
      date.Format("%m/%d/%Y"));
  m_futureSale = FALSE;
}

void CQuvDoc32::OnBackgroundWorkDone() {
  RunMonteCarloIfNeverRun();
  MoveDataOf2010();
}

// A plan whose file holds no Monte Carlo results gets them once its views are
// calculated, so the forms that show them are not blank.  They follow from
// the plan alone (a fixed seed), so the document stays as modified as it was.
void CQuvDoc32::RunMonteCarloIfNeverRun() {
  if (m_monteCarloLooked) return;
  m_monteCarloLooked = true;
  if (FindData("MC_SUCCESS_RATE[0]") == 0 || FindData("MONTE_CARLO_NET_INCOME[1]") == 0) return;
  double rate = MISSING_VALUE, firstYear = MISSING_VALUE;
  GetNumberByName("MC_SUCCESS_RATE[0]", rate);
  GetNumberByName("MONTE_CARLO_NET_INCOME[1]", firstYear);
  if (!IsMissing(rate) || IsMissing(firstYear)) return;
  const BOOL modified = IsModified();
  OnToolsRunMonteCarlo();
  SetModifiedFlag(modified);
}

void CQuvDoc32::MoveDataOf2010() {
  if (!m_todaysYearLooked) {
    m_todaysYear = FindData("TODAYSDATE_YEAR");
    m_todaysYearLooked = true;
  }
  if (m_todaysYear == 0) return;
  double year = 0;
  GetNumber(m_todaysYear, year, TRUE);
  if (year != 2010) return;
  for (const auto& move : kDataMove2010) CopyValue(move[0], move[1]);
}
