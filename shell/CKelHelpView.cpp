// The help view's topic lookup, script run, lines and links.  The lines are
// drawn in Courier, whose characters all have one advance, so the columns of
// links and live fields line up with the text the topic's author laid out.
#include "shell/CKelHelpView.h"

#include <algorithm>
#include <cstring>

#include <wx/utils.h>

#include "document/CEvalStacks.h"
#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CDebugDialogs.h"
#include "views/CHelpScriptRunner.h"
#include "views/CLineMarkup.h"
#include "views/CViewContext.h"
#include "views/HelpDatabaseFormat.h"
#include "views/HelpScript.h"
#include "views/ViewPath.h"

namespace {

// Text widths at the help view's one advance; heights from the font.
class CFixedPitchMeasurer : public IMarkupMeasurer {
 public:
  explicit CFixedPitchMeasurer(IKelDC& dc) : m_dc(dc) {}
  int TextWidth(const KelFont&, std::string_view text) override {
    return static_cast<int>(std::min<std::size_t>(text.size(), 100000)) * CKelHelpView::kCharWidth;
  }
  KelFontMetrics Metrics(const KelFont& font) override {
    m_dc.SetFont(font);
    return m_dc.GetFontMetrics();
  }

 private:
  IKelDC& m_dc;
};

// The other names a help path's name may have its topic under: the field
// topic of the name, then of NAME[k] for a name ending in _k.
std::vector<std::string> FallbackNames(const std::string& name) {
  std::vector<std::string> names;
  if (name.starts_with(kel::kHelpFieldTopicPrefix)) return names;
  std::string field = std::string(kel::kHelpFieldTopicPrefix) + name;
  names.push_back(field);
  const std::size_t underscore = field.rfind('_');
  if (underscore != std::string::npos && underscore + 1 < field.size() && field[underscore + 1] >= '0' &&
      field[underscore + 1] <= '9') {
    field[underscore] = '[';
    names.push_back(field + "]");
  }
  return names;
}

}  // namespace

CKelHelpView::CKelHelpView(wxWindow* parent, CKelDoc32& document, CViewContext& context, Options options)
    : CLineView(parent), m_document(&document), m_options(std::move(options)) {
  m_document->AddView(this);
  SetZoom(m_options.zoomMode);
  OpenTopic(context.GetName());
  if (const CMemFile* state = context.PeekStateFile()) {
    const std::vector<BYTE>& bytes = state->GetBytes();
    std::int32_t xy[2] = {0, 0};
    if (bytes.size() >= 12) {
      std::memcpy(xy, bytes.data() + 4, sizeof xy);
      // After the pane has its size: the zoom (fit width) and the scroll
      // range depend on it.
      const KelPoint position{std::max(0, xy[0]), std::max(0, xy[1])};
      CallAfter([this, position] { ScrollToPosition(position); });
    }
  }
  Bind(wxEVT_MOTION, &CKelHelpView::OnMouseMove, this);
  kel::BindCommand(*this, kel::cmd::ID_DEBUG_SHOW_HELP_SCRIPT, [this] { ShowHelpScript(); },
                   [this] { return m_shown && m_document != nullptr; });
}

CKelHelpView::~CKelHelpView() { Detach(); }

void CKelHelpView::Detach() {
  if (!m_document) return;
  m_document->RemoveView(this);
  m_document = nullptr;
}

void CKelHelpView::OpenTopic(const std::string& name) {
  m_topicName = name;
  if (!m_help.Open(m_document, m_options.helpPath)) {
    if (m_options.messages) m_options.messages->Error(kel::FormatC("Help text not found for %s", name.c_str()));
    RefreshTopic();
    return;
  }
  m_globalInclude = m_help.LoadTopic("globalInclude") ? m_help.GetRawText() : std::string();
  if (ShowTopic(name)) return;
  for (const std::string& other : FallbackNames(name)) {
    if (ShowTopic(other)) {
      m_topicName = other;
      return;
    }
  }
  if (m_options.messages) m_options.messages->Error(kel::FormatC("Help text not found for %s", name.c_str()));
  RefreshTopic();
}

BOOL CKelHelpView::ShowTopic(const std::string& name) {
  if (!m_document || !m_help.LoadTopic(name)) return FALSE;
  m_shown = true;
  m_script = kel::HelpTopicScript(m_help.GetTopicName(), m_help.GetRawText(), m_globalInclude);
  RunScript(m_script);
  RefreshTopic();
  return TRUE;
}

void CKelHelpView::RunScript(const std::string& script) {
  CHelpScriptRunner runner(*m_document);
  IMessageService* messages = m_options.messages;
  if (messages) runner.SetErrorHandler([messages](const ScriptError& error) { messages->Error(CScriptHost::FormatError(error)); });
  // The topic is still being shown when the script ends: its navigation
  // waits for the next turn of the loop (and dies with this view).
  if (m_options.navigate)
    runner.SetNavigateTarget([this](const std::string& path) {
      CallAfter([this, path] { m_options.navigate(path); });
      return true;
    });
  runner.Run(script);
  // The output written before an error is shown.
  m_help.SetText(runner.GetOutput());
}

void CKelHelpView::RefreshTopic() {
  wxBusyCursor wait;
  m_repaintedLines.clear();
  Rebuild();
  SetPageSize(kPageWidth, 0);
  UpdateLayout();
  ScrollToPosition({0, 0});
  Refresh();
}

void CKelHelpView::BuildLines() {
  if (!m_shown) return;
  const int lines = m_help.GetLineCount();
  for (int line = 0; line < lines; ++line) AddBodyLines(FormatLine(line), kPageWidth, kLineHeight, kLineHeight);
}

std::string CKelHelpView::FormatLine(int line) {
  std::string text;
  std::vector<BYTE> attributes;
  const int length = m_help.GetDisplayLine(line, text, attributes);
  if (length == 0) return {};
  std::string markup = "\\courier12\\m0.10";
  // Every run, the first too, starts with its style, so the text never runs
  // into the tag before it.
  for (int start = 0; start < length;) {
    int end = start;
    while (end < length && attributes[static_cast<std::size_t>(end)] == attributes[static_cast<std::size_t>(start)]) ++end;
    markup += kel::FormatC("\\s%d ", attributes[static_cast<std::size_t>(start)]);
    markup.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    start = end;
  }
  return markup;
}

std::pair<int, int> CKelHelpView::PointToCell(KelPoint logical) {
  const int column = logical.x < kLeft ? -1 : (logical.x - kLeft) / kCharWidth;
  const int line = logical.y < kTop ? -1 : (logical.y - kTop) / kLineHeight;
  return {line, column};
}

std::string CKelHelpView::LinkAt(KelPoint logical) const {
  if (!m_shown) return {};
  const auto [line, column] = PointToCell(logical);
  if (line < 0 || column < 0) return {};
  const CCrossRef* link = m_help.FindCrossRef(line, column);
  return link ? link->target : std::string();
}

bool CKelHelpView::FollowLinkAt(KelPoint logical) {
  const std::string target = LinkAt(logical);
  if (target.empty() || !m_options.navigate) return false;
  m_options.navigate(std::string(viewpath::kHelpGroup) + "\\" + target);
  return true;
}

void CKelHelpView::OnMouseMove(wxMouseEvent& event) {
  const bool overLink = !LinkAt(ClientToLogical(event.GetPosition())).empty();
  SetCursor(overLink ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  event.Skip();
}

void CKelHelpView::OnPlainClick(KelPoint logical) {
  // Navigation replaces this view; it is deleted at idle time, not here.
  FollowLinkAt(logical);
}

std::unique_ptr<IMarkupMeasurer> CKelHelpView::MakeMeasurer(IKelDC& dc) { return std::make_unique<CFixedPitchMeasurer>(dc); }

void CKelHelpView::RefreshVariable(VariableId id) {
  if (!m_shown) return;
  const int lines = m_help.GetLineCount();
  for (int line = 0; line < lines; ++line) {
    if (!m_help.IsFieldOnLine(line, id)) continue;
    SetBodyLineText(static_cast<std::size_t>(line), FormatLine(line));
    m_repaintedLines.insert(line);
  }
}

void CKelHelpView::OnUpdate(IDocumentView*, int hint, const HintObject& object) {
  if (hint == HINT_ZOOM) {
    if (const auto* mode = std::get_if<VariableId>(&object))
      SetZoom(static_cast<int>(*mode));
    else if (const auto* word = std::get_if<WORD>(&object))
      SetZoom(static_cast<std::int16_t>(*word));
  } else if (hint == HINT_VARIABLE_CHANGED) {
    if (const auto* id = std::get_if<VariableId>(&object)) RefreshVariable(*id);
  }
}

void CKelHelpView::QueueViewVariables(CDWordStack& queue) { m_help.CollectFieldVariables(queue); }

void CKelHelpView::SaveViewState(CMemFile& file) {
  const KelPoint scroll = Geometry().ScrollPosition();
  const std::int32_t record[3] = {Geometry().ZoomMode(), scroll.x, scroll.y};
  file.Write(record, sizeof record);
}

std::unique_ptr<wxPrintout> CKelHelpView::CreatePanePrintout(const std::string& title) {
  if (!CanPrint()) return nullptr;
  return CreatePrintout(wxString::FromUTF8(title));
}

void CKelHelpView::DrawMarkupLine(IKelDC& dc, int x, int y, const CLineSection& section) {
  const std::unique_ptr<IMarkupMeasurer> measure = MakeMeasurer(dc);
  std::vector<MarkupItem> items = LayoutMarkupLine(section.text, x, y, section.width, section.height, *measure);
  dc.SaveState();
  dc.SetBackgroundMode(KelBackgroundMode::Transparent);
  for (const MarkupItem& item : items) {
    if (item.kind != MarkupItem::Kind::Text) continue;
    dc.SetFont(item.font);
    dc.SetTextColor(item.color);
    dc.DrawText({item.x, item.y}, item.text, std::vector<int>(item.text.size(), kCharWidth));
  }
  dc.RestoreState();
  std::erase_if(items, [](const MarkupItem& item) { return item.kind == MarkupItem::Kind::Text; });
  if (!items.empty()) DrawMarkupItems(dc, items);
}

void CKelHelpView::ShowHelpScript() {
  if (!m_shown || !m_document) return;
  CDialogEditHelpScript dialog(this, *m_document, m_options.messages, m_help.GetTopicName(), m_globalInclude,
                               m_help.GetRawText(), m_script, m_help.GetCurrentText());
  dialog.ShowModal();
}
