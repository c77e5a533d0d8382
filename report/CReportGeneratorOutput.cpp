// The statements that write the generator's own page-description lines
// (footers, forms, recommendations, multi-line texts, the investment,
// insurance and itemization tables, user views): each reads its argument as
// the language defines it and, when selected and active, hands it to the
// run's CPageDescriptionStatements, which writes through Output.
#include "report/CReportGenerator.h"

#include <memory>

#include "platform/KelExceptions.h"
#include "report/CPageDescriptionStatements.h"

namespace {

std::vector<int> ToFlags(const std::vector<WORD>& flags) { return {flags.begin(), flags.end()}; }

}  // namespace

CPageDescriptionStatements CReportGenerator::MakeStatements() {
  // The statement's first line starts a line of its own (see EndOpenLine);
  // a statement that writes nothing leaves the output as it was.
  auto started = std::make_shared<bool>(false);
  auto start = [this, started] {
    if (!*started) EndOpenLine();
    *started = true;
  };
  CPageDescriptionStatements statements(
      m_doc,
      [this, start](std::string_view text) {
        start();
        Output(text);
      },
      [this, start](const std::string& definition) {
        start();
        RunFooterDef(definition);
      });
  statements.SetColumnFlags(ToFlags(m_tableChoices.investmentColumns), ToFlags(m_tableChoices.insuranceColumns));
  statements.SetChosenItemizations(m_tableChoices.itemizations);
  statements.SetFormLibraries(m_formLibraries);
  statements.SetUserViewSource(m_userViews);
  for (const std::string& definition : m_footerDefinitions) statements.FooterDef(definition);
  return statements;
}

// A footer definition read in place of the pushed-back text: its print list
// is written, the PRINT after it read as the end mark, and the text that
// was pushed back before comes back.
void CReportGenerator::RunFooterDef(const std::string& definition) {
  std::string saved = std::move(m_in.pushedBack);
  m_in.pushedBack.clear();
  PushBackText("PRINT ");
  PushBackText(definition);
  ConsumeToken();
  PrintList();
  if (GetToken().IsKeyword(KW_PRINT)) ConsumeToken();
  m_in.pushedBack = std::move(saved);
  ConsumeToken();
}

CReportGenerator::StepResult CReportGenerator::DoFooterDef() {
  ConsumeToken();
  std::string rest = ReadRestOfLine();
  if (IsSelectedAndActive()) m_footerDefinitions.push_back(std::move(rest));
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoFooter() {
  ConsumeToken();
  // Read next: PRINT and every definition in the order they were made.
  for (auto it = m_footerDefinitions.rbegin(); it != m_footerDefinitions.rend(); ++it) PushBackText(*it);
  PushBackText("PRINT ");
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoIncludeForm() {
  ConsumeToken();
  ReadRestOfLine();
  if (IsSelectedAndActive()) MakeStatements().IncludeForm();
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoRecommendations() {
  ConsumeToken();
  if (IsSelectedAndActive()) MakeStatements().Recommendations();
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoMultiline() {
  ConsumeToken();
  const ReportToken item = GetToken();
  if (item.kind != RTK_DATA_ITEM) {
    ReportError("Data item expected after MULTILINE", item);
    return StepResult::Failed;
  }
  ConsumeToken();
  if (item.dataType == REPORT_TYPE_NUMBER) {
    ReportError("Data item must be a string", item);
    return StepResult::Done;
  }
  if (!IsSelectedAndActive()) return StepResult::Done;
  std::string text;
  ++m_documentReads;
  m_doc.GetString(item.item, text, TRUE);
  MakeStatements().Multiline(text);
  return StepResult::Done;
}

// A table whose itemization has no usable layout (a damaged or foreign
// base module) is the script's error, not the end of the program.
void CReportGenerator::WriteTable(const std::function<void(CPageDescriptionStatements&)>& write) {
  CPageDescriptionStatements statements = MakeStatements();
  try {
    write(statements);
  } catch (const CInvalidArgException& e) {
    ReportError(std::string("Itemization cannot be written as a table (") + e.what() + ")");
  }
}

CReportGenerator::StepResult CReportGenerator::DoInvestments() {
  ConsumeToken();
  const std::string box = ReadRestOfLine();
  if (IsSelectedAndActive()) WriteTable([&](CPageDescriptionStatements& s) { s.Investments(box); });
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoInsurance() {
  ConsumeToken();
  const std::string box = ReadRestOfLine();
  if (IsSelectedAndActive()) WriteTable([&](CPageDescriptionStatements& s) { s.Insurance(box); });
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoItemizations() {
  ConsumeToken();
  const std::string box = ReadRestOfLine();
  if (IsSelectedAndActive()) WriteTable([&](CPageDescriptionStatements& s) { s.Itemizations(box); });
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoIncludeUser() {
  ConsumeToken();
  const std::string argument = ReadRestOfLine();
  if (IsSelectedAndActive()) WriteTable([&](CPageDescriptionStatements& s) { s.IncludeUser(argument); });
  return StepResult::Done;
}
