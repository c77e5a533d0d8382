// The form view on wxWidgets: loading the form from the form libraries,
// painting through CFormPainter, the hints, the mouse and the keys, and the
// cell editor (CFramedEdit) placed exactly over a field's text at the
// current zoom.
#include "shell/CFormView.h"

#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "document/CDataInfo.h"
#include "document/CKelDoc32.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/widgets/CWxDC.h"
#include "platform/CPeModule.h"
#include "platform/FontNames.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "shell/CFramedEdit.h"
#include "shell/widgets/EditCommands.h"
#include "views/CellGeometry.h"
#include "shell/widgets/CellKeyMap.h"
#include "shell/widgets/WxText.h"
#include "views/HelpDatabaseFormat.h"
#include "views/ViewPath.h"

namespace {

wxColour ToWxColour(KelColor c) { return wxColour(c.red, c.green, c.blue); }
KelColor FromWxColour(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

// The field set's view of a cell editor window, which frees itself when it
// is closed; every call checks that the window still exists.
class CFramedEditor : public IFieldEditor {
 public:
  explicit CFramedEditor(CFramedEdit* cell) : m_cell(cell) {}
  std::string GetText() const override { return m_cell ? m_cell->GetText() : std::string(); }
  void SetText(const std::string& text) override {
    if (m_cell) m_cell->SetText(text);
  }
  bool IsModified() const override { return m_cell && m_cell->IsModified(); }
  void SetModified(bool modified) override {
    if (m_cell) m_cell->SetModified(modified);
  }
  bool HasFocus() const override { return m_cell && wxWindow::FindFocus() == &m_cell->Edit(); }
  void SetFocus() override {
    if (m_cell) m_cell->SetFocus();
  }
  bool HasEmptySelection() const override {
    if (!m_cell) return true;
    long from = 0, to = 0;
    m_cell->Edit().GetSelection(&from, &to);
    return from == to;
  }
  void SelectAll() override {
    if (!m_cell) return;
    m_cell->Edit().SelectAll();
    m_cell->Edit().ShowPosition(0);
    // GTK places the caret when the entry takes the focus, which comes
    // later than this call: select again once the focus has settled.
    wxWeakRef<CFramedEdit> cell = m_cell.get();
    m_cell->CallAfter([cell] {
      if (cell && !cell->Edit().IsUserModified()) cell->Edit().SelectAll();
    });
  }
  void CaretToEnd() override {
    if (m_cell) m_cell->Edit().SetInsertionPointEnd();
  }
  void SetColors(const FieldColors& colors) override {
    if (!m_cell) return;
    m_cell->Edit().SetForegroundColour(ToWxColour(colors.text));
    m_cell->Edit().SetBackgroundColour(ToWxColour(colors.background));
    m_cell->Edit().Refresh();
  }
  bool HasList() const override { return m_cell && m_cell->HasList(); }
  void FillList(const ChoiceListLines& lines) override {
    if (!m_cell) return;
    m_cell->ClearList();
    m_cell->SetDescriptionMode(!lines.codeMode);
    for (const std::string& line : lines.lines) m_cell->AddListItem(line);
  }
  void ShowList(bool show) override {
    if (m_cell) m_cell->ShowList(show);
  }
  bool IsListOpen() const override { return m_cell && m_cell->IsListOpen(); }
  bool CommitListText(bool replace) override { return !m_cell || m_cell->CommitListText(replace); }
  void Close() override {
    if (m_cell) m_cell->RequestClose();
    m_cell = nullptr;
  }
  CFramedEdit* Window() const { return m_cell; }

 private:
  wxWeakRef<CFramedEdit> m_cell;
};

void PutInt32(std::vector<BYTE>& out, int value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(v >> shift));
}

int GetInt32(std::span<const BYTE> in, std::size_t at) {
  if (in.size() < at + 4) throw CArchiveException(CArchiveException::endOfFile);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
  return static_cast<int>(v);
}

}  // namespace

CFormView::CFormView(wxWindow* parent, CKelDoc32& document, const std::string& formName, Options options)
    : CPageView(parent), m_document(document), m_formName(formName), m_options(std::move(options)) {
  m_colors.buttonFace = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  m_colors.buttonShadow = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  m_colors.buttonHighlight = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
  m_colors.windowFrame = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME));
  m_fields = std::make_unique<CFieldSet>(m_document, static_cast<IFieldSetHost&>(*this), m_options.messages);
  Bind(wxEVT_LEFT_DOWN, &CFormView::OnLeftDown, this);
  Bind(wxEVT_CHAR, &CFormView::OnChar, this);
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    event.Skip();
    OnEditItemize(ClientToLogical(event.GetPosition()));
  });
  BindCommands();
  LoadForm();
  SetZoom(m_options.zoomMode);
  UpdateLayout();
  m_document.AddView(this);
}

CFormView::~CFormView() { DetachFromDocument(); }

void CFormView::DetachFromDocument() {
  if (m_detached) return;
  m_detached = true;
  m_document.RemoveView(this);
  m_fields->Clear();
}

BOOL CFormView::LoadForm() {
  m_fields->Clear();
  m_form.reset();
  m_pictures.reset();
  const auto& libraries = m_options.formLibraries;
  for (std::size_t i = libraries.size(); i-- > 0;) {
    if (!libraries[i]) continue;
    ResourceData data = libraries[i]->Find(CResName("FORM_DEF"), CResName(m_formName));
    if (!data) continue;
    try {
      m_form = std::make_unique<CFormDef>(CFormDef::Read(data.Bytes(), m_formName));
    } catch (const CArchiveException& e) {
      if (m_options.messages) m_options.messages->Error(e.what());
    }
    break;
  }
  if (!m_form) {
    SetPageCount(0);
    SetPageSize(0, 0);
    SetLandscape(false);
    Refresh(false);
    return FALSE;
  }
  const FrForm& form = m_form->GetForm();
  m_colors.ApplyForm(form);
  m_fields->AddFields(*m_form);
  for (const CFormRecord& record : m_form->GetRecords()) {
    if (const auto* picture = std::get_if<FrMetafile>(&record.body)) {
      if (!m_pictures) m_pictures = std::make_unique<CMetafileSet>();
      m_pictures->Add(m_options.programFolder, picture->picture, m_options.messages);
    }
  }
  SetPageCount(m_form->GetPageCount());
  SetPageSize(form.pageWidth, form.pageHeight);
  SetLandscape(form.landscape != FALSE);
  Refresh(false);
  return TRUE;
}

// --- document -------------------------------------------------------------------------

void CFormView::OnUpdate(IDocumentView* /*sender*/, int hint, const HintObject& object) {
  switch (hint) {
    case HINT_ZOOM:
      if (const auto* mode = std::get_if<VariableId>(&object)) SetZoom(static_cast<int>(*mode));
      else if (const auto* word = std::get_if<WORD>(&object)) SetZoom(static_cast<std::int16_t>(*word));
      RepositionEditor();
      break;
    case HINT_VARIABLE_CHANGED:
      if (const auto* id = std::get_if<VariableId>(&object)) m_fields->OnVariableChanged(*id);
      break;
    case HINT_VIEW_CALCULATED:
      if (const auto* view = std::get_if<IDocumentView*>(&object); view && *view == this) Refresh(false);
      break;
    case HINT_DOCUMENT_OPENED:
      // New contents: the fields' ids, itemized flags and lists are read again.
      LoadForm();
      break;
    case HINT_ITEMIZE_CREATED:
    case HINT_ITEMIZE_CLOSED:
      if (const auto* id = std::get_if<WORD>(&object)) m_fields->OnItemizeChanged(*id, hint == HINT_ITEMIZE_CREATED);
      break;
    case HINT_GOTO_FIELD:
    case HINT_GOTO_OVERRIDE:
      OnGoToHint(hint, object);
      break;
    case HINT_VALIDATE_CELL:
      m_fields->OnValidateHint();
      break;
    default:
      // HINT_COMMIT_EDITS needs nothing: every valid change is already in
      // the document.
      break;
  }
}

void CFormView::OnGoToHint(int hint, const HintObject& object) {
  const auto* target = std::get_if<CKelHint>(&object);
  if (!target || !target->IsForFrame(m_options.frame)) return;
  if (hint == HINT_GOTO_OVERRIDE) {
    GoToNextOverride();
    return;
  }
  // The opened editor (or, with no such field, the view) takes the focus,
  // which makes this view the frame's active one.
  GoToFieldByName(target->name);
}

void CFormView::QueueViewVariables(CDWordStack& queue) { m_fields->QueueViewVariables(queue); }

BOOL CFormView::GoToFieldByName(const std::string& name) { return m_fields->GoToFieldByName(name); }
BOOL CFormView::GoToNextOverride() { return m_fields->GoToNextOverride(); }
BOOL CFormView::GoToField(int index) { return m_fields->GoToField(index); }
bool CFormView::OnCellValidate() { return m_fields->OnCellValidate() != FALSE; }

void CFormView::ClearOverride() {
  const CField* field = m_fields->GetCurrentField();
  if (field && !field->Has(FF_ITEMIZED)) m_fields->ClearOverrideOfField();
}

bool CFormView::CanClearOverride() const {
  const CField* field = m_fields->GetCurrentField();
  if (!field || field->Has(FF_ITEMIZED) || field->dataItem == 0) return false;
  CDataInfo info;
  m_document.GetDataInfo(field->dataItem, info);
  return (info.GetFlags() & DI_OVERRIDE) != 0;
}

const CField* CFormView::ItemizeTarget() const {
  // A display-only field fed by an itemization never opens: the last click
  // on one makes it the field Edit > Itemize opens.
  if (m_itemizeTarget >= 0 && m_itemizeTarget < m_fields->GetCount()) return &m_fields->GetField(m_itemizeTarget);
  const CField* field = m_fields->GetCurrentField();
  return field && field->itemizeId != 0 ? field : nullptr;
}

int CFormView::DisplayOnlyItemizedFieldAt(KelPoint at) const {
  for (int i = 0; i < m_fields->GetCount(); ++i) {
    const CField& candidate = m_fields->GetField(i);
    if (candidate.itemizeId != 0 && !candidate.IsSelectable() && candidate.rect.Contains(at)) return i;
  }
  return -1;
}

bool CFormView::CanItemize() const { return m_options.navigate && ItemizeTarget() != nullptr; }

void CFormView::OnEditItemize(std::optional<KelPoint> at) {
  if (m_detached || !m_options.navigate) return;
  // A double click opens the itemization of the display-only field under it.
  if (at) {
    const int clicked = DisplayOnlyItemizedFieldAt(*at);
    if (clicked >= 0) m_itemizeTarget = clicked;
  }
  const CField* field = ItemizeTarget();
  if (field == nullptr) return;
  std::string name;
  m_document.GetItemizationName(field->itemizeId, name);
  if (name.empty()) return;
  // Navigating replaces this view: the call comes from the event queue.
  auto navigate = m_options.navigate;
  CallAfter([navigate, name] { navigate("Itemizations\\" + name); });
}

void CFormView::BindCommands() {
  using namespace kel::cmd;
  kel::BindEditCommands(*this, [this]() -> wxTextEntry* {
    CFramedEdit* cell = GetEditorWindow();
    return cell ? &cell->Edit() : nullptr;
  });
  kel::BindCommand(*this, ID_EDIT_ITEMIZE, [this] { OnEditItemize(); }, [this] { return CanItemize(); });
  kel::BindCommand(*this, ID_EDIT_CLEAR_OVERRIDE, [this] { ClearOverride(); }, [this] { return CanClearOverride(); });
}

std::string CFormView::HelpPath(const CField* field) const {
  std::string path = std::string(viewpath::kHelpGroup) + "\\";
  if (field == nullptr || field->dataName.empty()) return path + m_formName;
  return path + std::string(kel::kHelpFieldTopicPrefix) + field->dataName;
}

std::string CFormView::HelpPathAt(wxPoint client) {
  const KelPoint at = ClientToLogical(client);
  for (int i = 0; i < m_fields->GetCount(); ++i)
    if (m_fields->GetField(i).rect.Contains(at)) return HelpPath(&m_fields->GetField(i));
  return HelpPath(nullptr);
}

std::vector<BYTE> CFormView::SaveViewState() const {
  std::vector<BYTE> blob;
  PutInt32(blob, Geometry().ZoomMode());
  PutInt32(blob, Geometry().ScrollPosition().x);
  PutInt32(blob, Geometry().ScrollPosition().y);
  PutInt32(blob, m_fields->GetCurrentIndex());
  return blob;
}

void CFormView::RestoreViewState(std::span<const BYTE> blob) {
  GetInt32(blob, 0);  // the zoom mode: the frame's own is in force
  const int x = GetInt32(blob, 4);
  const int y = GetInt32(blob, 8);
  ScrollToPosition({x, y});
  const int field = blob.size() >= 16 ? GetInt32(blob, 12) : -1;
  if (field >= 0 && m_fields->BeginEdit(field)) CPageView::EnsureVisible(m_editorLogical);
}

CFramedEdit* CFormView::GetEditorWindow() const {
  auto* editor = dynamic_cast<CFramedEditor*>(m_fields->GetEditor());
  return editor ? editor->Window() : nullptr;
}

// --- drawing -----------------------------------------------------------------------------

void CFormView::DrawContent(IKelDC& dc, bool printing) {
  if (!m_form) return;
  CFormPainter painter(m_document, *m_form, *m_fields, m_colors, m_widths, m_pictures.get());
  painter.Draw(dc, {printing, Geometry().DisplayedPageWidth(), Geometry().DisplayedPageHeight()});
}

void CFormView::RepaintField(const CField& field) {
  KelRect device = ScreenMapping().ToDevice(field.rect).Inflate(3);
  RefreshRect(wxRect(device.left, device.top, device.Width(), device.Height()), false);
}

FieldColors CFormView::ComputeFieldColors(const CField& field, std::int32_t dataFlags, const std::string& text) {
  return GetFieldColors(m_colors, field, dataFlags, text, false);
}

void CFormView::RequestDeferredValidation() {
  if (m_deferredValidation) {
    m_deferredValidation();
    return;
  }
  CallAfter([this] { m_fields->OnValidateHint(); });
}

// --- the editor ------------------------------------------------------------------------

wxRect CFormView::ComputeEditorRect(const CField& field, const FieldEditorStyle& style) {
  const CPageMapping mapping = ScreenMapping();
  const int pixelHeight = std::max(1, mapping.HeightToDevice(std::abs(field.font.lfHeight)));
  if (!m_editorFont || !(m_editorLogFont == field.font) || m_editorPixelHeight != pixelHeight) {
    // The same em as the painter's text: the stored height is an em in
    // logical units, which the screen mapping scales to pixels.
    wxClientDC dc(this);
    CWxDC measure(dc);
    const double emPixels = std::abs(field.font.lfHeight) * mapping.ScaleY();
    wxFontInfo info;
    info.FaceName(ToWx(MapFontFace(field.font.GetFaceName(), field.font.lfPitchAndFamily)));
    info.Bold(field.font.lfWeight >= 600).Italic(field.font.lfItalic != 0).Underlined(field.font.lfUnderline != 0);
    m_editorFont = std::make_unique<wxFont>(info);
    m_editorFont->SetFractionalPointSize(std::max(1.0, emPixels * measure.PointsPerLogicalUnit()));
    m_editorLogFont = field.font;
    m_editorPixelHeight = pixelHeight;
    dc.SetUserScale(1.0, 1.0);
    dc.SetFont(*m_editorFont);
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent("Xg", &width, &height, &descent);
    m_ascent = height - descent;
    m_descent = descent;
  }
  const KelRect rect = mapping.ToDevice(field.rect);
  const int baseline = mapping.ToDeviceY(field.baseline);
  CellRect text{rect.left, baseline - m_ascent, rect.Width(), 0};
  const int bottom = style.multiLine ? rect.bottom : baseline + m_descent;
  text.height = bottom - text.y;
  CellRect cell = InflateCellRect(style.frameStyle, text, style.withButton, CGridCell::ButtonWidth());
  m_editorLogical = mapping.ToLogical(KelRect{cell.x, cell.y, cell.Right(), cell.Bottom()});
  return {cell.x, cell.y, cell.width, cell.height};
}

std::unique_ptr<IFieldEditor> CFormView::CreateEditor(const CField& field, const FieldEditorStyle& style) {
  m_editorStyle = style;
  const wxRect rect = ComputeEditorRect(field, style);
  auto* cell = new CFramedEdit;  // a child window: it frees itself when closed
  if (!cell->Create(style.editStyle, rect, this, kEditorId, style.frameStyle)) {
    cell->Destroy();
    return nullptr;
  }
  cell->SetFont(*m_editorFont);
  cell->SetTextMargin(0);
  // The value keeps its place: right-aligned numbers are edited right-aligned.
  long align = field.alignment == FA_RIGHT ? wxTE_RIGHT : field.alignment == FA_CENTER ? wxTE_CENTRE : wxTE_LEFT;
  cell->Edit().SetWindowStyleFlag((cell->Edit().GetWindowStyleFlag() & ~(wxTE_RIGHT | wxTE_CENTRE)) | align);
  cell->SetOwner(this);
  cell->Show();
  return std::make_unique<CFramedEditor>(cell);
}

void CFormView::RepositionEditor() {
  const CField* field = m_fields->GetCurrentField();
  CFramedEdit* cell = GetEditorWindow();
  if (!field || !cell) return;
  const wxRect rect = ComputeEditorRect(*field, m_editorStyle);
  cell->SetFont(*m_editorFont);
  cell->SetSize(rect);
}

void CFormView::OnCellKey(CGridCell& /*cell*/, const CellKeyEvent& key) { HandleLeavingKey(key); }

void CFormView::OnCellChanged(CGridCell& /*cell*/) { m_fields->OnCellChanged(); }

void CFormView::HandleLeavingKey(const CellKeyEvent& key) {
  if (key.isChar) {
    switch (key.key) {
      case CellKey::Tab:
      case CellKey::Enter:
        m_fields->GoToField(m_fields->NextFieldInTabOrder(key.shift ? -1 : 1));
        return;
      case CellKey::Escape:
        m_fields->Cancel();
        SetFocus();
        return;
      default:
        return;
    }
  }
  int keyCode = 0;
  switch (key.key) {
    case CellKey::Up:
    case CellKey::Down: {
      int target = key.key == CellKey::Up ? m_fields->FieldAbove() : m_fields->FieldBelow();
      if (target >= 0) {
        m_fields->GoToField(target);
        return;
      }
      keyCode = key.key == CellKey::Up ? WXK_UP : WXK_DOWN;
      break;
    }
    case CellKey::PageUp: keyCode = WXK_PAGEUP; break;
    case CellKey::PageDown: keyCode = WXK_PAGEDOWN; break;
    case CellKey::Home: keyCode = WXK_HOME; break;
    case CellKey::End: keyCode = WXK_END; break;
    case CellKey::Left: keyCode = WXK_LEFT; break;
    case CellKey::Right: keyCode = WXK_RIGHT; break;
    default: return;
  }
  ScrollByKey(keyCode);
}

// --- mouse and keys of the view itself ----------------------------------------------------

void CFormView::OnLeftDown(wxMouseEvent& event) {
  if (!m_fields->Validate(TRUE, FALSE)) return;
  const KelPoint at = ClientToLogical(event.GetPosition());
  const int index = m_fields->HitTest(at);
  m_itemizeTarget = index < 0 ? DisplayOnlyItemizedFieldAt(at) : -1;
  if (index < 0) {
    SetFocus();
    event.Skip();
    return;
  }
  m_fields->Commit(TRUE);
  if (m_fields->BeginEdit(index)) CPageView::EnsureVisible(m_editorLogical);
}

void CFormView::OnChar(wxKeyEvent& event) {
  CellKeyEvent key;
  key.isChar = true;
  key.shift = event.ShiftDown();
  // The characters that leave the field: Tab, Enter (with Ctrl too) and Esc.
  const CellKey read = CellKeyOfWx(event.GetKeyCode(), false);
  if (read == CellKey::Tab || read == CellKey::Enter || read == CellKey::Escape) key.key = read;
  else if (ResumeTypingInField(event)) return;
  else {
    event.Skip();
    return;
  }
  HandleLeavingKey(key);
}

bool CFormView::ResumeTypingInField(const wxKeyEvent& event) {
  // After Esc the field stays open but the view has the focus: a character
  // typed now belongs to the field, which takes the focus back with it.
  CFramedEdit* cell = GetEditorWindow();
  const wxChar typed = event.GetUnicodeKey();
  if (!cell || !m_fields->GetCurrentField() || typed < 32 || typed == 127 || event.ControlDown() || event.AltDown())
    return false;
  cell->Edit().SetFocus();
  cell->Edit().WriteText(wxString(typed));
  return true;
}

bool CFormView::PreviewKeyDown(const wxKeyEvent& event) {
  // While a field is open the arrows move between fields; otherwise the
  // page view scrolls.
  const int code = event.GetKeyCode();
  if ((code != WXK_UP && code != WXK_DOWN) || !m_fields->GetCurrentField()) return false;
  CellKeyEvent key;
  key.key = code == WXK_UP ? CellKey::Up : CellKey::Down;
  HandleLeavingKey(key);
  return true;
}
