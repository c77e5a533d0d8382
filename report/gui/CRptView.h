// The on-screen itemization report of a report form: the sections that
// CRptReport builds from the form's "REPORT" template and the itemization's
// rows, drawn as one long page on the screen and page by page when printed
// (page header and footer on every page, the title on the first, the closing
// after the last body line).  Read-only; rebuilt whenever the itemization is
// recalculated, so it follows edits made in the datasheet and the forms.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "datasheet/CGridLayout.h"
#include "document/IDocumentViews.h"
#include "report/CRptReport.h"
#include "shell/CPageView.h"
#include "shell/IContentPane.h"

class CKelDoc32;
class CPeModule;
class IMessageService;

class CRptView : public CPageView, public IDocumentView, public IContentPane {
 public:
  static constexpr int kPageWidth = 2550;
  static constexpr int kPageHeight = 3300;
  static constexpr int kLeft = 225;   // the sections' x on the page
  static constexpr int kTop = 75;
  // The printed page inside the printout's margins (0.75 inch all round).
  static constexpr int kPrintHeight = 3300 - 2 * 225;

  // viewName: the report form (and "REPORT" resource) name; itemization: the
  // itemization the report reads.
  CRptView(wxWindow* parent, CKelDoc32& document, const CPeModule* baseModule, std::string viewName,
           std::string itemization, IMessageService* messages, int zoomMode);
  ~CRptView() override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  // The plan values the report shows, so that the document calculates them
  // (and says when they change) like the fields of a form.
  void QueueViewVariables(CDWordStack& queue) override;
  // IContentPane
  void Detach() override;
  void SaveViewState(CMemFile& file) override;
  bool CanPrint() const override { return m_report != nullptr; }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;

  const RptSections& Sections() const { return m_sections; }
  // The first body line of each printed page.
  std::vector<std::size_t> Paginate() const;

 protected:
  void DrawContent(IKelDC& dc, bool printing) override;

 private:
  void Open(const CPeModule* baseModule);
  void Rebuild();
  int ScreenHeight() const;
  void DrawPage(IKelDC& dc, std::size_t page);
  // One section's markup drawn with its top-left corner at (x, y).
  static void DrawMarkup(IKelDC& dc, int x, int y, int width, int height, const std::string& text);

  CKelDoc32* m_document;
  std::string m_viewName, m_itemization;
  IMessageService* m_messages;
  WORD m_id = 0;  // the ItemizeId
  CKelItemizeData* m_data = nullptr;
  CGridLayout m_layout;
  std::unique_ptr<CRptReport> m_report;
  RptSections m_sections;
};
