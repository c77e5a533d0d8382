// An on-screen report's sections without its view.
#include "report/CHeadlessUserViews.h"

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CItemizationLease.h"
#include "platform/CPeModule.h"
#include "platform/KelExceptions.h"
#include "report/CRptReport.h"
#include "report/CRptTemplate.h"
#include "views/CLineSections.h"
#include "views/CViewContext.h"
#include "views/ViewClassTable.h"

bool CHeadlessUserViews::BuildSections(CKelDoc32& doc, const std::string& viewName, CLineSections& out) {
  if (m_base == nullptr) return false;
  CViewContext context;
  context.SetPath(viewName);
  ResolveViewClassByTable(context, nullptr);
  if (context.GetViewClass() != ViewClass::ReportView) return false;
  const ResourceData resource = m_base->Find("REPORT", context.GetName());
  if (!resource) return false;
  const ItemizeId id = doc.FindItemization(context.GetReportName(), TRUE);
  if (id == 0) return false;
  const CItemizationLease held(doc, id, context.GetReportName());
  CGridLayout layout;
  try {
    if (!doc.GetDefaultLayout(id, layout)) return false;
    CRptReport report(&doc, held.Rows(), layout, CRptTemplate::Parse(resource.Bytes()));
    doc.FinishItemizationWork(held.Rows());
    const RptSections built = report.BuildLines();
    out.Clear();
    if (built.title.set) out.SetTitle(built.title.text, built.title.width, built.title.height);
    if (built.header.set) out.SetHeader(built.header.text, built.header.width, built.header.height);
    for (const RptBodyLines& b : built.body) out.AddBodyLines(b.text, b.width, b.totalHeight, b.lineHeight);
    if (built.footer.set) out.SetFooter(built.footer.text, built.footer.width, built.footer.height);
    if (built.closing.set) out.SetClosing(built.closing.text, built.closing.width, built.closing.height);
  } catch (const CArchiveException&) {
    return false;  // a damaged template: the statement writes nothing
  } catch (const CInvalidArgException&) {
    return false;  // no layout of that number
  }
  return true;
}
