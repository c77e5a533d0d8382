// The on-screen itemization report of a report form: a formatted-text view
// whose title, page header, body lines, closing and page footer CRptReport
// builds from the form's "REPORT" template and the itemization's rows.
// Read-only; rebuilt whenever the itemization is recalculated and when a
// choice list or a plan value it shows changes, so it follows edits made in
// the datasheet and the forms.  Printed page by page by the line view.
#pragma once
#include <memory>
#include <string>

#include "datasheet/CGridLayout.h"
#include "document/IDocumentViews.h"
#include "report/CRptReport.h"
#include "shell/widgets/CLineView.h"
#include "shell/widgets/IContentPane.h"

class CKelDoc32;
class CMemFile;
class CPeModule;
class IMessageService;

class CRptView : public CLineView, public IDocumentView, public IContentPane {
 public:
  // viewName: the report form (and "REPORT" resource) name; itemization: the
  // itemization the report reads; savedState: the history entry's state
  // (its scroll position is restored; the frame's zoom stays in force).
  CRptView(wxWindow* parent, CKelDoc32& document, const CPeModule* baseModule, std::string viewName,
           std::string itemization, IMessageService* messages, int zoomMode, const CMemFile* savedState = nullptr);
  ~CRptView() override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  // The plan values the report shows, so that the document calculates them
  // (and says when they change) like the fields of a form.
  void QueueViewVariables(CDWordStack& queue) override;
  // IContentPane
  void Detach() override;
  // Zoom mode, then the scroll position (x, y), each int32.
  void SaveViewState(CMemFile& file) override;
  bool CanPrint() const override { return m_report != nullptr; }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;

  // The sections of the last build, as the report made them.
  const RptSections& ReportSections() const { return m_built; }
  void BuildLines() override;

 protected:
  bool PreviewKeyDown(const wxKeyEvent& event) override;

 private:
  void Open(const CPeModule* baseModule);

  CKelDoc32* m_document;
  std::string m_viewName, m_itemization;
  IMessageService* m_messages;
  WORD m_id = 0;  // the ItemizeId
  CKelItemizeData* m_data = nullptr;
  CGridLayout m_layout;
  std::unique_ptr<CRptReport> m_report;
  RptSections m_built;
};
