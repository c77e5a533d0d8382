// Field editing: opening, closing, validating, writing, cancelling, and the
// moves between fields.  Invariant: m_current is null exactly when no editor
// is open (m_editor null, m_currentIndex -1).
#include "views/CFieldSet.h"

#include <climits>
#include <variant>

#include "document/CDataInfo.h"
#include "document/CKelDoc32.h"
#include "platform/IMessageService.h"
#include "platform/KelExceptions.h"
#include "views/CellGeometry.h"
#include "views/EditStyle.h"
#include "views/FieldValidation.h"

bool CFieldSet::s_validating = false;

namespace {

// Clears the re-entrancy flag however a validation ends.
class ValidationGuard {
 public:
  explicit ValidationGuard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~ValidationGuard() { m_flag = false; }
  ValidationGuard(const ValidationGuard&) = delete;
  ValidationGuard& operator=(const ValidationGuard&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

CFieldSet::CFieldSet(CKelDoc32& document, IFieldSetHost& host, IMessageService* messages)
    : m_document(document), m_host(host), m_messages(messages),
      m_choiceSource(std::make_unique<CDocumentChoiceSource>(document)) {}

CFieldSet::~CFieldSet() {
  if (m_editor) m_editor->Close();
}

// --- the fields --------------------------------------------------------------------

void CFieldSet::AddField(const FrField& record, KelPoint origin, const LOGFONT& font, const FormFormatEntry& format,
                         const FormAttributeEntry& attribute) {
  CField field;
  field.rect = KelRect{record.rect.left, record.rect.top, record.rect.right, record.rect.bottom}.Offset(origin.x, origin.y);
  field.baseline = record.baseline + origin.y;
  field.x = record.x + origin.x;
  field.fontIndex = record.font;
  field.alignment = format.alignment;
  field.dataName = record.dataName;
  field.font = font;
  field.picture = format.picture;
  field.choiceSpec = format.choiceSpec;
  field.prompt = attribute.prompt;
  field.dataItem = m_document.FindData(record.dataName);
  // The field follows its itemization (HINT_ITEMIZE_CREATED / CLOSED) and
  // is itemized only while an itemization feeds it and has linked it.
  field.itemizeId = m_document.GetItemizationOfVariable(field.dataItem);
  CDataInfo info;
  m_document.GetDataInfo(field.dataItem, info);
  const bool itemized = field.itemizeId != 0 && info.Has(DI_ITEMIZED);
  if (CChoiceTable::HasChoiceList(field.picture, field.choiceSpec)) {
    m_tables.push_back(std::make_unique<CChoiceTable>(m_choiceSource.get(), field.picture, field.choiceSpec));
    field.choiceIndex = static_cast<int>(m_tables.size()) - 1;
  }
  field.flags = itemized ? (attribute.flags | FF_ITEMIZED) : (attribute.flags & ~DWORD{FF_ITEMIZED});
  m_fields.push_back(std::move(field));
}

void CFieldSet::AddFields(const CFormDef& form) {
  // Pages are the form's own displayed height apart, as the drawing places
  // them, whatever page size the view had before the form loaded.
  const FrForm& header = form.GetForm();
  const int displayedHeight = header.landscape ? header.pageWidth : header.pageHeight;
  const auto& fonts = form.GetFonts();
  for (const CFormRecord& record : form.GetRecords()) {
    const auto* field = std::get_if<FrField>(&record.body);
    if (!field) continue;
    const bool knownFont = field->font >= 0 && field->font < static_cast<int>(fonts.size());
    AddField(*field, {0, record.page * displayedHeight}, knownFont ? fonts[static_cast<std::size_t>(field->font)] : LOGFONT{},
             form.GetFormats().at(static_cast<std::size_t>(field->format)),
             form.GetAttributes().at(static_cast<std::size_t>(field->attribute)));
  }
}

void CFieldSet::Clear() {
  if (m_editor) m_editor->Close();
  m_editor.reset();
  m_current = nullptr;
  m_currentIndex = -1;
  m_lastIndex = -1;
  m_currentTable = nullptr;
  m_fields.clear();
  m_tables.clear();
}

const CField& CFieldSet::GetField(int index) const {
  if (index < 0 || index >= GetCount()) throw CInvalidArgException("field index out of range");
  return m_fields[static_cast<std::size_t>(index)];
}

CChoiceTable* CFieldSet::GetChoiceTable(const CField& field) const {
  if (field.choiceIndex < 0 || field.choiceIndex >= static_cast<int>(m_tables.size())) return nullptr;
  return m_tables[static_cast<std::size_t>(field.choiceIndex)].get();
}

std::string CFieldSet::GetEditText(const CField& field) const {
  std::string text;
  m_document.FormatForEdit(field.dataItem, field.picture, text);
  if (CChoiceTable* table = GetChoiceTable(field)) return table->GetDescription(text);
  return text;
}

void CFieldSet::QueueViewVariables(CDWordStack& queue) const {
  for (const CField& field : m_fields) queue.Push(field.dataItem);
}

std::int32_t CFieldSet::DataFlags(const CField& field) const {
  CDataInfo info;
  m_document.GetDataInfo(field.dataItem, info);
  return info.GetFlags();
}

// --- hit tests and navigation ---------------------------------------------------------

int CFieldSet::HitTest(KelPoint logical) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CField& field = m_fields[static_cast<std::size_t>(i)];
    if (field.IsSelectable() && field.rect.Contains(logical)) return i;
  }
  return -1;
}

int CFieldSet::NextFieldInTabOrder(int direction) const {
  int index = m_currentIndex >= 0 ? m_currentIndex : (direction > 0 ? -1 : GetCount());
  for (index += direction; index >= 0 && index < GetCount(); index += direction)
    if (m_fields[static_cast<std::size_t>(index)].IsSelectable()) return index;
  return -1;
}

int CFieldSet::NearestField(bool below) const {
  if (!m_current) return -1;
  const KelRect& open = m_current->rect;
  int best = -1;
  long long bestDistance = LLONG_MAX;
  for (int i = 0; i < GetCount(); ++i) {
    const CField& field = m_fields[static_cast<std::size_t>(i)];
    if (!field.IsSelectable()) continue;
    const KelRect& r = field.rect;
    if (below ? r.top <= open.top : r.top >= open.top) continue;
    long long dy = r.top - open.top;
    bool overlap = r.left < open.right && open.left < r.right;
    long long dx = overlap ? 0 : std::min(std::llabs(open.right - r.left), std::llabs(open.left - r.right));
    long long distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// --- editing -------------------------------------------------------------------------

BOOL CFieldSet::BeginEdit(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  if (m_current) EndEdit();
  const CField& field = m_fields[static_cast<std::size_t>(index)];
  m_validationPending = false;
  m_document.FormatForEdit(field.dataItem, field.picture, m_openingText);
  const std::int32_t flags = DataFlags(field);
  m_wasOverridden = (flags & DI_OVERRIDE) != 0;

  FieldEditorStyle style;
  const bool readOnly = field.Has(FF_READONLY) || field.Has(FF_ITEMIZED);
  if (readOnly) style.editStyle |= KES_READONLY;
  if (field.Has(FF_UPPERCASE)) style.editStyle |= KES_UPPERCASE;
  if (field.Has(FF_MULTILINE)) style.editStyle |= KES_MULTILINE;
  style.multiLine = field.Has(FF_MULTILINE);
  style.frameStyle = readOnly ? CELL_FRAME_THICK : CELL_FRAME_SHADOW;
  CChoiceTable* table = GetChoiceTable(field);
  style.withButton = !readOnly && table && !table->GetCodes().empty();

  std::string text = GetEditText(field);
  m_colors = m_host.ComputeFieldColors(field, flags, text);
  std::unique_ptr<IFieldEditor> editor = m_host.CreateEditor(field, style);
  if (!editor) return FALSE;
  m_current = &field;
  m_currentIndex = index;
  m_currentTable = table;
  m_editor = std::move(editor);
  m_editor->SetColors(m_colors);
  if (table) m_editor->FillList(table->GetListLines());
  m_editor->SetText(text);
  m_editor->SetFocus();
  m_editor->SelectAll();
  m_host.RepaintField(field);
  return TRUE;
}

void CFieldSet::EndEdit() {
  if (!m_current) return;
  const CField& field = *m_current;
  m_currentTable = nullptr;
  m_lastIndex = m_currentIndex;
  m_current = nullptr;
  m_currentIndex = -1;
  std::unique_ptr<IFieldEditor> editor = std::move(m_editor);
  editor->Close();
  m_host.RepaintField(field);
}

BOOL CFieldSet::ShowFailure(const char* message, bool openList) {
  m_validationPending = false;
  m_host.EnsureVisible(m_host.EditorRect());
  if (m_messages) m_messages->Show(message, MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok);
  if (openList && m_editor) m_editor->ShowList(true);
  return FALSE;
}

BOOL CFieldSet::Validate(BOOL report, BOOL defer) {
  if (s_validating) return TRUE;
  if (!m_current) return !report || GetCount() > 0 ? TRUE : FALSE;
  if (!m_editor->IsModified()) return GetCount() > 0 ? TRUE : FALSE;
  ValidationGuard guard(s_validating);
  bool valid;
  bool listCheck = m_currentTable && m_editor->HasList();
  if (listCheck) {
    valid = m_editor->CommitListText(report != FALSE);
  } else {
    valid = ValidateFieldText(m_editor->GetText(), m_current->picture, m_current->choiceSpec) != FALSE;
  }
  if (valid) return TRUE;
  if (report) return ShowFailure(listCheck ? kListMessage : kValueMessage, listCheck);
  if (defer) {
    m_validationPending = true;
    m_host.RequestDeferredValidation();
  }
  return FALSE;
}

void CFieldSet::Commit(BOOL close) {
  if (!m_current) return;
  const CField& field = *m_current;
  if (m_editor->IsModified()) {
    std::string text = m_editor->GetText();
    bool store = true;
    if (m_currentTable) {
      std::string code = m_currentTable->GetCode(text);
      // A half-typed description stands for no entry yet: the document keeps
      // its value until the text is an entry (completed, chosen, or replaced
      // by the list check on leaving), instead of an empty value meanwhile.
      store = !code.empty() || text.empty();
      text = code;
    }
    if (store) {
      m_document.SetText(field.dataItem, text, field.picture);
      if (m_document.IsNumber(field.dataItem)) {
        std::string shown;
        m_document.FormatForEdit(field.dataItem, field.picture, shown);
        m_document.SetText(field.dataItem, shown, field.picture);
      }
    }
  }
  if (close) EndEdit();
}

void CFieldSet::Cancel() {
  if (!m_current || !m_editor->IsModified()) return;
  if (!m_wasOverridden && (DataFlags(*m_current) & DI_OVERRIDE)) {
    ClearOverrideOfField();
    return;
  }
  std::string opening = m_openingText;
  if (m_currentTable) opening = m_currentTable->GetDescription(opening);
  m_editor->SetText(opening);
  m_editor->SetModified(true);
  Commit(FALSE);
}

void CFieldSet::ClearOverrideOfField() {
  if (!m_current) return;
  const VariableId id = m_current->dataItem;
  m_document.ClearOverride(id);
  // The calculated value comes back at once rather than at the next idle
  // pass, so the editor shows it instead of the typed text.
  if (m_current) m_document.Calculate(id);
  if (m_current) ReloadEditor(true);
}

void CFieldSet::ReloadEditor(bool force) {
  if (!m_current) return;
  RefreshEditorColors();
  if (!force && m_editor->IsModified() && m_editor->HasFocus()) return;
  bool wasEmptySelection = m_editor->HasEmptySelection();
  m_editor->SetText(GetEditText(*m_current));
  m_editor->SetModified(false);
  if (wasEmptySelection)
    m_editor->CaretToEnd();
  else
    m_editor->SelectAll();
}

void CFieldSet::RefreshEditorColors() {
  if (!m_current) return;
  const CField& field = *m_current;
  FieldColors colors = m_host.ComputeFieldColors(field, DataFlags(field), m_editor->GetText());
  if (colors == m_colors) return;
  m_colors = colors;
  m_editor->SetColors(colors);
}

BOOL CFieldSet::GoToField(int index) {
  if (!Validate(TRUE, FALSE)) return FALSE;
  Commit(TRUE);
  if (BeginEdit(index))
    m_host.EnsureVisible(m_host.EditorRect());
  else
    m_host.TakeFocus();
  return TRUE;
}

void CFieldSet::OnCellChanged() {
  if (!m_current) return;
  m_document.SetModifiedFlag(TRUE);
  if (Validate(FALSE, FALSE)) Commit(FALSE);
}

BOOL CFieldSet::OnCellValidate() { return Validate(FALSE, TRUE) ? FALSE : TRUE; }

void CFieldSet::OnValidateHint() {
  if (m_validationPending) Validate(TRUE, FALSE);
}

void CFieldSet::OnVariableChanged(VariableId id) {
  bool openTableChanged = false;
  std::vector<bool> changedTables(m_tables.size(), false);
  for (std::size_t t = 0; t < m_tables.size(); ++t) {
    if (!m_tables[t]->ReferencesVariable(id)) continue;
    m_tables[t]->Reparse();
    changedTables[t] = true;
    if (m_tables[t].get() == m_currentTable) openTableChanged = true;
  }
  if (openTableChanged && m_editor) m_editor->FillList(m_currentTable->GetListLines());
  for (const CField& field : m_fields) {
    bool tableChanged = field.choiceIndex >= 0 && changedTables[static_cast<std::size_t>(field.choiceIndex)];
    if (field.dataItem != id && !tableChanged) continue;
    if (&field == m_current)
      ReloadEditor(false);
    else
      m_host.RepaintField(field);
  }
}

void CFieldSet::OnItemizeChanged(WORD itemizeId, bool created) {
  if (itemizeId == 0) return;
  int reopen = -1;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    CField& field = m_fields[i];
    if (field.itemizeId != itemizeId) continue;
    field.flags = created ? (field.flags | FF_ITEMIZED) : (field.flags & ~DWORD{FF_ITEMIZED});
    if (&field == m_current)
      reopen = static_cast<int>(i);
    else
      m_host.RepaintField(field);
  }
  if (reopen >= 0) {
    EndEdit();
    BeginEdit(reopen);
  }
}

BOOL CFieldSet::GoToFieldByName(const std::string& name) {
  if (!Validate(TRUE, FALSE)) return FALSE;
  Commit(TRUE);
  for (int i = 0; i < GetCount(); ++i) {
    if (m_fields[static_cast<std::size_t>(i)].dataName != name) continue;
    if (BeginEdit(i)) {
      m_host.EnsureVisible(m_host.EditorRect());
      return TRUE;
    }
  }
  m_host.TakeFocus();
  return TRUE;
}

BOOL CFieldSet::GoToNextOverride() {
  if (!Validate(TRUE, FALSE)) return FALSE;
  Commit(TRUE);
  const int count = GetCount();
  for (int step = 1; step <= count; ++step) {
    int index = ((m_lastIndex < 0 ? -1 : m_lastIndex) + step) % count;
    if (index < 0) index += count;
    if (!(DataFlags(m_fields[static_cast<std::size_t>(index)]) & DI_OVERRIDE)) continue;
    if (BeginEdit(index)) {
      m_host.EnsureVisible(m_host.EditorRect());
      return TRUE;
    }
  }
  m_host.TakeFocus();
  return TRUE;
}
