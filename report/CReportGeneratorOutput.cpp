// The statements that write the generator's own page-description lines
// (footers, forms, recommendations, multi-line texts, the investment,
// insurance and itemization tables, user views).  For now each reads its
// argument as the language defines it and writes nothing, so scripts that
// use them run; the lines themselves come with the page-description writer.
#include "report/CReportGenerator.h"

int CReportGenerator::DoFooterDef() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}

int CReportGenerator::DoFooter() {
  ConsumeToken();
  return 1;
}

int CReportGenerator::DoIncludeForm() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}

int CReportGenerator::DoRecommendations() {
  ConsumeToken();
  return 1;
}

int CReportGenerator::DoMultiline() {
  ConsumeToken();
  const ReportToken item = GetToken();
  if (item.kind != RTK_DATA_ITEM) {
    ReportError("Data item expected after MULTILINE", item);
    return 0;
  }
  ConsumeToken();
  if (item.dataType == REPORT_TYPE_NUMBER) ReportError("Data item must be a string", item);
  return 1;
}

int CReportGenerator::DoInvestments() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}

int CReportGenerator::DoInsurance() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}

int CReportGenerator::DoItemizations() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}

int CReportGenerator::DoIncludeUser() {
  ConsumeToken();
  ReadRestOfLine();
  return 1;
}
