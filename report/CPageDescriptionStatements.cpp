// The statements over the document and the writers. INCLUDEUSER keeps the
// investment itemization taken and calculated while the view is drawn from
// it, and releases it on every path.
#include "report/CPageDescriptionStatements.h"

#include <optional>

#include "platform/CPeModule.h"
#include "platform/KelExceptions.h"
#include "report/CReportTables.h"

CPageDescriptionStatements::CPageDescriptionStatements(CKelDoc32& doc, ReportOutputFn out, RunDefinitionFn runDefinition)
    : m_doc(doc), m_out(std::move(out)), m_runDefinition(std::move(runDefinition)) {}

void CPageDescriptionStatements::SetColumnFlags(std::vector<int> investment, std::vector<int> insurance) {
  m_investmentFlags = std::move(investment);
  m_insuranceFlags = std::move(insurance);
}

std::string CPageDescriptionStatements::FooterPushBack() const {
  std::string text = "PRINT ";
  for (const std::string& definition : m_footerDefs) text += definition;
  return text;
}

void CPageDescriptionStatements::RunFooterDefs() {
  if (!m_runDefinition) return;
  for (const std::string& definition : m_footerDefs) m_runDefinition(definition);
}

void CPageDescriptionStatements::IncludeForm() {
  for (std::size_t i = m_libraries.size(); i-- > 0;) {
    if (m_libraries[i] == nullptr) continue;
    ResourceData data = m_libraries[i]->Find(CResName("FORM_DEF"), CResName(kIncludedForm));
    if (!data) continue;
    try {
      pdout::WriteFormPages(m_out, CFormDef::Read(data.Bytes(), kIncludedForm));
    } catch (const CArchiveException&) {
      // A damaged form writes nothing, as a missing one.
    }
    return;
  }
}

void CPageDescriptionStatements::Recommendations() { pdout::WriteTextBlock(m_out, m_doc.GetDocumentText("RECOMMENDATIONS")); }

void CPageDescriptionStatements::Multiline(std::string_view text) { pdout::WriteTextBlock(m_out, text); }

void CPageDescriptionStatements::Investments(std::string_view boxLine) {
  int linesUsed = -1;
  pdout::WriteItemizationTable(m_doc, pdout::ItemizationOfDataItem(m_doc, m_doc.GetInvestmentItemizationName()), &m_investmentFlags,
                               m_out, linesUsed, boxLine, [this] { RunFooterDefs(); });
}

void CPageDescriptionStatements::Insurance(std::string_view boxLine) {
  int linesUsed = -1;
  pdout::WriteItemizationTable(m_doc, pdout::ItemizationOfDataItem(m_doc, m_doc.GetInsuranceItemizationName()), &m_insuranceFlags,
                               m_out, linesUsed, boxLine, [this] { RunFooterDefs(); });
}

void CPageDescriptionStatements::Itemizations(std::string_view boxLine) {
  int linesUsed = -1;  // shared by the statement's tables
  for (ItemizeId id : m_chosen)
    pdout::WriteItemizationTable(m_doc, id, nullptr, m_out, linesUsed, boxLine, [this] { RunFooterDefs(); });
}

void CPageDescriptionStatements::IncludeUser(std::string_view argument) {
  if (m_userViews == nullptr) return;  // no way to make a view: nothing, and nothing taken
  const pdout::UserBox box = pdout::ParseUserBox(argument);
  const ItemizeId investments = pdout::ItemizationOfDataItem(m_doc, m_doc.GetInvestmentItemizationName());
  std::optional<CItemizationLease<CKelDoc32>> held;
  if (investments != 0) held.emplace(pdout::TakeCalculatedItemization(m_doc, investments));
  CLineSections sections;
  if (m_userViews->BuildSections(m_doc, box.viewName, sections))
    pdout::WriteUserPages(m_out, sections, sections.Paginate(box.height), box.boxLine, [this] { RunFooterDefs(); });
}
