// Opening the report form's template and itemization, handing the built
// sections to the line view, and rebuilding on the document's hints.
#include "report/gui/CRptView.h"

#include <wx/utils.h>

#include "datasheet/CKelItemizeData.h"
#include "document/CEvalStacks.h"
#include "document/CKelDoc32.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "views/CMemFile.h"

CRptView::CRptView(wxWindow* parent, CKelDoc32& document, const CPeModule* baseModule, std::string viewName,
                   std::string itemization, IMessageService* messages, int zoomMode, const CMemFile* savedState)
    : CLineView(parent), m_document(&document), m_viewName(std::move(viewName)),
      m_itemization(std::move(itemization)), m_messages(messages) {
  document.AddView(this);
  // The screen page is as wide as the printed one; its height follows the sections.
  SetPageSize(kPrintableWidth, 0);
  Open(baseModule);
  SetZoom(zoomMode);
  // The state begins with the zoom mode (skipped), then x and y.
  if (savedState && savedState->GetBytes().size() >= 12) {
    const BYTE* b = savedState->GetBytes().data();
    auto at = [b](int offset) {
      return static_cast<std::int32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                       (static_cast<std::uint32_t>(b[offset + 3]) << 24));
    };
    // Once the window has its size, so that the position is not scaled with it.
    const KelPoint pos{at(4), at(8)};
    CallAfter([this, pos] { ScrollToPosition(pos); });
  }
}

CRptView::~CRptView() { Detach(); }

void CRptView::Detach() {
  if (!m_document) return;
  m_report.reset();
  if (m_data) m_document->ReleaseItemization(m_id);
  m_data = nullptr;
  m_document->RemoveView(this);
  m_document = nullptr;
}

void CRptView::Open(const CPeModule* baseModule) {
  wxBusyCursor wait;
  m_id = m_document->FindItemization(m_itemization, FALSE);  // the document's message when unknown
  if (m_id == 0) return;
  m_data = &m_document->GetItemization(m_id, m_itemization);
  m_document->GetDefaultLayout(m_id, m_layout);
  ResourceData resource = baseModule ? baseModule->Find("REPORT", m_viewName) : ResourceData{};
  if (!resource) {
    if (m_messages) m_messages->Error("The report \"" + m_viewName + "\" is missing from the base module.");
    return;
  }
  try {
    m_report = std::make_unique<CRptReport>(m_document, *m_data, m_layout, CRptTemplate::Parse(resource.Bytes()));
  } catch (const CArchiveException& e) {
    if (m_messages) m_messages->Error(e.what());
    return;
  }
  m_document->FinishItemizationWork(*m_data);
  Rebuild();
}

void CRptView::BuildLines() {
  if (!m_report) return;
  m_built = m_report->BuildLines();
  const RptSections& s = m_built;
  if (s.title.set) SetTitle(s.title.text, s.title.width, s.title.height);
  if (s.header.set) SetHeader(s.header.text, s.header.width, s.header.height);
  for (const RptBodyLines& b : s.body) AddBodyLines(b.text, b.width, b.totalHeight, b.lineHeight);
  if (s.footer.set) SetFooter(s.footer.text, s.footer.width, s.footer.height);
  if (s.closing.set) SetClosing(s.closing.text, s.closing.width, s.closing.height);
}

void CRptView::OnUpdate(IDocumentView*, int hint, const HintObject& object) {
  switch (hint) {
    case HINT_ZOOM:
      if (const auto* word = std::get_if<WORD>(&object)) SetZoom(static_cast<std::int16_t>(*word));
      break;
    case HINT_VARIABLE_CHANGED:
      // A choice list or a plan value the report shows changed.
      if (const auto* id = std::get_if<VariableId>(&object); id && m_report) {
        const BOOL lists = m_report->RefreshChoiceTables(*id);
        if (lists || m_report->ShowsVariable(*id)) {
          Rebuild();
          Refresh(false);
        }
      }
      break;
    case HINT_ITEMIZE_RECALCULATED:
      if (const auto* store = std::get_if<CKelItemizeData*>(&object); store && *store == m_data) {
        Rebuild();
        Refresh(false);
      }
      break;
    default:
      break;
  }
}

void CRptView::QueueViewVariables(CDWordStack& queue) {
  if (!m_report) return;
  for (VariableId id : m_report->GetShownVariables()) queue.Push(id);
}

void CRptView::SaveViewState(CMemFile& file) {
  const KelPoint pos = Geometry().ScrollPosition();
  const std::int32_t values[3] = {Geometry().ZoomMode(), pos.x, pos.y};
  file.Write(values, sizeof values);
}

std::unique_ptr<wxPrintout> CRptView::CreatePanePrintout(const std::string& title) {
  if (!m_report) return nullptr;
  return CreatePrintout(wxString::FromUTF8(title));
}

bool CRptView::PreviewKeyDown(const wxKeyEvent& event) {
  // Shift+Ctrl+Enter is a line feed for the view itself; the report is
  // read-only, so it changes nothing and the key is taken.
  return (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) && event.ShiftDown() &&
         event.ControlDown();
}
