// Opening the report form's template and itemization, rebuilding on hints,
// and drawing the sections.  The markup drawn here is the formatted-text
// view's: fonts (times/arial/courier + points), b/i/u on or off, m (x
// position), l/c/r alignment, n (new line by points), "-" (a rule); every
// other tag is ignored.
#include "report/gui/CRptView.h"

#include <algorithm>
#include <wx/utils.h>

#include "datasheet/CKelItemizeData.h"
#include "document/CEvalStacks.h"
#include "document/CKelDoc32.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "shell/CKelPrintout.h"
#include "shell/core/CMemFile.h"

namespace {

// A tag's number: letters skipped, "+" is 1 and "-" is 0, a number with "."
// is inches (x 300), else an integer; 0 without one.
int TagNumber(std::string_view tag) {
  std::size_t i = 0;
  if (!tag.empty() && tag.front() == '-') i = 1;
  while (i < tag.size() && std::isalpha(static_cast<unsigned char>(tag[i]))) ++i;
  std::string_view rest = tag.substr(i);
  if (rest.empty()) return 0;
  if (rest.front() == '+') return 1;
  if (rest.front() == '-') return 0;
  double value = 0, scale = 0;
  for (char c : rest.substr(0, 12)) {
    if (c == '.' && scale == 0) scale = 1;
    else if (c >= '0' && c <= '9') value = value * 10 + (c - '0'), scale *= 10;
    else break;
  }
  if (scale > 0) return static_cast<int>(value / scale * 300);
  return static_cast<int>(std::min(value, 100000.0));
}

int PointsToLogical(int points) { return std::clamp(points, 0, 1000) * 300 / 72; }

}  // namespace

CRptView::CRptView(wxWindow* parent, CKelDoc32& document, const CPeModule* baseModule, std::string viewName,
                   std::string itemization, IMessageService* messages, int zoomMode)
    : CPageView(parent), m_document(&document), m_viewName(std::move(viewName)),
      m_itemization(std::move(itemization)), m_messages(messages) {
  document.AddView(this);
  SetZoom(zoomMode);
  Open(baseModule);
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
  m_id = m_document->FindItemization(m_itemization, FALSE);  // its message when unknown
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

void CRptView::Rebuild() {
  if (!m_report) return;
  m_sections = m_report->BuildLines();
  SetPageSize(kPageWidth, ScreenHeight());
  UpdateLayout();
  Refresh(false);
}

int CRptView::ScreenHeight() const {
  long long h = kTop + m_sections.title.height + m_sections.header.height + m_sections.closing.height +
                m_sections.footer.height + 300;
  for (const RptBodyLines& b : m_sections.body)
    if (b.lineHeight > 0) h += b.totalHeight / b.lineHeight * b.lineHeight;
  return static_cast<int>(std::clamp<long long>(h, kPageHeight, 32767));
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
        if (lists || m_report->ShowsVariable(*id)) Rebuild();
      }
      break;
    case HINT_ITEMIZE_RECALCULATED:
      if (const auto* store = std::get_if<CKelItemizeData*>(&object); store && *store == m_data) Rebuild();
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

std::vector<std::size_t> CRptView::Paginate() const {
  std::vector<std::size_t> starts{0};
  const int top = m_sections.header.height;
  const int bottom = kPrintHeight - m_sections.footer.height;
  int y = top + m_sections.title.height;
  for (std::size_t i = 0; i < m_sections.body.size(); ++i) {
    const RptBodyLines& b = m_sections.body[i];
    const int h = b.lineHeight > 0 ? b.totalHeight / b.lineHeight * b.lineHeight : 0;
    if (y + h > bottom && y > top) {
      starts.push_back(i);
      y = top;
    }
    y += h;
  }
  // A closing part that no longer fits gets a page of its own.
  if (y + m_sections.closing.height > bottom && y > top) starts.push_back(m_sections.body.size());
  return starts;
}

// Page `page` inside the printout's margins: the title on the first page,
// the page header at the top and the page footer at the bottom of every
// page, the closing after the last body line.
void CRptView::DrawPage(IKelDC& dc, std::size_t page) {
  const std::vector<std::size_t> starts = Paginate();
  if (page >= starts.size()) return;
  const std::size_t first = starts[page];
  const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : m_sections.body.size();
  int y = 0;
  if (page == 0) {
    DrawMarkup(dc, 0, y, m_sections.title.width, m_sections.title.height, m_sections.title.text);
    y += m_sections.title.height;
  }
  DrawMarkup(dc, 0, y, m_sections.header.width, m_sections.header.height, m_sections.header.text);
  y += m_sections.header.height;
  for (std::size_t i = first; i < end; ++i) {
    const RptBodyLines& b = m_sections.body[i];
    const int h = b.lineHeight > 0 ? b.totalHeight / b.lineHeight * b.lineHeight : 0;
    DrawMarkup(dc, 0, y, b.width, h, b.text);
    y += h;
  }
  if (page + 1 == starts.size())
    DrawMarkup(dc, 0, y, m_sections.closing.width, m_sections.closing.height, m_sections.closing.text);
  DrawMarkup(dc, 0, kPrintHeight - m_sections.footer.height, m_sections.footer.width, m_sections.footer.height,
             m_sections.footer.text);
}

std::unique_ptr<wxPrintout> CRptView::CreatePanePrintout(const std::string& title) {
  if (!m_report) return nullptr;
  CPageGeometry paper;
  paper.SetPageSize(kPageWidth, kPageHeight);
  paper.SetPageCount(static_cast<int>(Paginate().size()));
  return std::make_unique<CKelPrintout>(wxString::FromUTF8(title), paper,
                                        [this](IKelDC& dc, int page) { DrawPage(dc, static_cast<std::size_t>(page)); });
}

void CRptView::DrawContent(IKelDC& dc, bool printing) {
  if (printing) {
    DrawPage(dc, 0);
    return;
  }
  // The screen: one long page, every part below the one before.
  int y = kTop;
  auto draw = [&](const std::string& text, int width, int height) {
    DrawMarkup(dc, kLeft, y, width, height, text);
    y += height;
  };
  draw(m_sections.title.text, m_sections.title.width, m_sections.title.height);
  draw(m_sections.header.text, m_sections.header.width, m_sections.header.height);
  const KelRect clip = dc.GetClipBox();
  for (const RptBodyLines& b : m_sections.body) {
    const int h = b.lineHeight > 0 ? b.totalHeight / b.lineHeight * b.lineHeight : 0;
    if (y + h >= clip.top && y <= clip.bottom) DrawMarkup(dc, kLeft, y, b.width, h, b.text);
    y += h;
  }
  draw(m_sections.closing.text, m_sections.closing.width, m_sections.closing.height);
  draw(m_sections.footer.text, m_sections.footer.width, m_sections.footer.height);
}

void CRptView::DrawMarkup(IKelDC& dc, int x, int y, int width, int height, const std::string& text) {
  if (text.empty()) return;
  dc.SaveState();
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  dc.SetTextColor(KelColor{0, 0, 0});
  KelFont font;
  font.faceName = "Times New Roman";
  font.pitchAndFamily = KelFontFamily::kRoman;
  int points = 12;
  KelTextAlign align = KelTextAlign::Left;
  int cx = x, lineTop = y;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t slash = std::min(text.find('\\', pos), text.size());
    if (slash > pos) {
      font.pointSizeTenths = points * 10;
      dc.SetFont(font);
      const KelFontMetrics m = dc.GetFontMetrics();
      const std::string_view run = std::string_view(text).substr(pos, slash - pos);
      const int w = dc.GetTextExtent(run).width;
      const int drawX = align == KelTextAlign::Right ? cx - w : align == KelTextAlign::Center ? cx - w / 2 : cx;
      dc.DrawText(KelPoint{drawX, lineTop + m.ascent}, run);
      if (align == KelTextAlign::Left) cx += w;
    }
    if (slash >= text.size()) break;
    std::size_t end = text.find_first_of(" \\", slash + 1);
    if (end == std::string::npos) end = text.size();
    const std::string_view tag = std::string_view(text).substr(slash + 1, end - slash - 1);
    pos = end < text.size() && text[end] == ' ' ? end + 1 : end;
    const int n = TagNumber(tag);
    if (tag.starts_with("times") || tag.starts_with("arial") || tag.starts_with("courier")) {
      font.faceName = tag[0] == 't' ? "Times New Roman" : tag[0] == 'a' ? "Arial" : "Courier New";
      font.pitchAndFamily = tag[0] == 't'   ? KelFontFamily::kRoman
                            : tag[0] == 'a' ? KelFontFamily::kSwiss
                                            : (KelFontFamily::kModern | KelFontFamily::kFixedPitch);
      points = n > 0 ? std::min(n, 1000) : 12;
    } else if (tag.starts_with("baseline") || tag.starts_with("fill") || tag.empty()) {
      // not used by the report templates
    } else if (tag[0] == 'b') {
      font.bold = n != 0;
    } else if (tag[0] == 'i') {
      font.italic = n != 0;
    } else if (tag[0] == 'u') {
      font.underline = n != 0;
    } else if (tag[0] == 'l') {
      align = KelTextAlign::Left;
    } else if (tag[0] == 'c') {
      align = KelTextAlign::Center;
    } else if (tag[0] == 'r') {
      align = KelTextAlign::Right;
    } else if (tag[0] == 'm') {
      cx = x + n;
    } else if (tag[0] == 'n') {
      lineTop += PointsToLogical(n);
      cx = x;
    } else if (tag[0] == '-') {
      dc.SetPen(KelPen{});
      dc.DrawLine(KelPoint{cx, lineTop + height / 2}, KelPoint{cx + n, lineTop + height / 2});
    }
  }
  (void)width;
  dc.RestoreState();
}
