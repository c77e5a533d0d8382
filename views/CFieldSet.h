// The fields of a loaded form and the editing controller of a form view: at
// most one field is open in an in-place editor at a time; moving between
// fields, validating what was typed, writing it into the document (every
// accepted change at once) and cancelling.  The editor and the view are
// reached through IFieldEditor and IFieldSetHost, so the rules run headless.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/VariableId.h"
#include "platform/IKelDC.h"
#include "platform/KelGeometry.h"
#include "platform/KelTypes.h"
#include "document/CChoiceTable.h"
#include "views/CFormDef.h"
#include "views/LogFont.h"

class CKelDoc32;
class CDWordStack;
class IMessageService;

// One field of the form, in stream order (index = field number).
struct CField {
  int baseline = 0;       // logical, page origin added
  KelRect rect;           // logical, page origin added
  VariableId dataItem = 0;  // 0 when the document does not know the name
  DWORD flags = 0;        // FieldFlags; FF_ITEMIZED follows the document
  int choiceIndex = -1;   // into the field set's tables, or -1
  WORD itemizeId = 0;      // the itemization that feeds the data item, 0 = none
  int x = 0;              // text start, logical
  int fontIndex = 0;
  int alignment = FA_LEFT;
  std::string dataName;
  LOGFONT font;
  std::string picture;
  std::string choiceSpec;
  std::string prompt;

  bool Has(DWORD flag) const { return (flags & flag) != 0; }
  // Tab, arrows and clicks skip display-only and disabled fields.
  bool IsSelectable() const { return !Has(FF_DISPLAYONLY) && !Has(FF_DISABLED); }
};

// Colours and underline pen a field is drawn (or edited) in.
struct FieldColors {
  KelColor text;
  KelColor background;
  KelPenStyle underline = KelPenStyle::None;
  KelColor underlineColor;
  friend bool operator==(const FieldColors&, const FieldColors&) = default;
};

// Window styles of an editor opened over a field.
struct FieldEditorStyle {
  long editStyle = 0;    // KES_ flags (views/EditStyle.h)
  int frameStyle = 0;    // CELL_FRAME_THICK or CELL_FRAME_SHADOW
  bool multiLine = false;
  bool withButton = false;  // the choice table has codes (never read-only)
};

// The in-place editor as the field set uses it.
class IFieldEditor {
 public:
  virtual ~IFieldEditor() = default;
  virtual std::string GetText() const = 0;
  // Program text: not modified, the whole text selected.
  virtual void SetText(const std::string& text) = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual bool HasFocus() const = 0;
  virtual void SetFocus() = 0;
  virtual bool HasEmptySelection() const = 0;
  virtual void SelectAll() = 0;
  virtual void CaretToEnd() = 0;
  virtual void SetColors(const FieldColors& colors) = 0;
  // The drop-down list.
  virtual bool HasList() const = 0;
  virtual void FillList(const ChoiceListLines& lines) = 0;
  virtual void ShowList(bool show) = 0;
  virtual bool IsListOpen() const = 0;
  virtual bool CommitListText(bool replace) = 0;
  // Hides the editor and sends it its close request.
  virtual void Close() = 0;
};

// What the field set needs of its form view.
class IFieldSetHost {
 public:
  virtual ~IFieldSetHost() = default;
  // Creates the editor over the field (font, geometry and zoom are the
  // view's); null when no window could be made.
  virtual std::unique_ptr<IFieldEditor> CreateEditor(const CField& field, const FieldEditorStyle& style) = 0;
  // The editor's rectangle in logical units, for scrolling it into view.
  virtual KelRect EditorRect() const = 0;
  virtual void EnsureVisible(const KelRect& logical) = 0;
  virtual void RepaintField(const CField& field) = 0;
  virtual void TakeFocus() = 0;
  virtual FieldColors ComputeFieldColors(const CField& field, std::int32_t dataFlags, const std::string& text) = 0;
  // The application's deferred-validation flag (HINT_VALIDATE_CELL from idle time).
  virtual void RequestDeferredValidation() {}
};

class CFieldSet {
 public:
  static constexpr const char* kListMessage = "The text you enter must match an entry in the list.";
  static constexpr const char* kValueMessage = "The value you entered isn't appropriate for this field.";

  CFieldSet(CKelDoc32& document, IFieldSetHost& host, IMessageService* messages);
  ~CFieldSet();
  CFieldSet(const CFieldSet&) = delete;
  CFieldSet& operator=(const CFieldSet&) = delete;

  // --- the fields ---------------------------------------------------------------
  // Builds one field from its record (origin: its page's) and table entries.
  void AddField(const FrField& record, KelPoint origin, const LOGFONT& font, const FormFormatEntry& format,
                const FormAttributeEntry& attribute);
  // Every field record of the form, each at its page's origin.
  void AddFields(const CFormDef& form);
  // Closes any editor and forgets every field and table.
  void Clear();
  int GetCount() const { return static_cast<int>(m_fields.size()); }
  // A bad index throws CInvalidArgException.
  const CField& GetField(int index) const;
  // The field's table, null for none.
  CChoiceTable* GetChoiceTable(const CField& field) const;
  // The field's text for the editor (a choice field shows the description).
  std::string GetEditText(const CField& field) const;
  // Pushes the data item of every field, in field order.
  void QueueViewVariables(CDWordStack& queue) const;

  // --- hit tests and navigation -----------------------------------------------------
  // The selectable field under a logical point, -1 when none.
  int HitTest(KelPoint logical) const;
  // direction +1 or -1 from the open field; -1 past either end.
  int NextFieldInTabOrder(int direction) const;
  int FieldBelow() const { return NearestField(true); }
  int FieldAbove() const { return NearestField(false); }

  // --- editing ----------------------------------------------------------------
  BOOL BeginEdit(int index);
  void EndEdit();
  BOOL Validate(BOOL report, BOOL defer);
  void Commit(BOOL close);
  void Cancel();
  void ClearOverrideOfField();
  // Validate with messages, commit and close, open index (scrolled into
  // view); FALSE when validation failed.
  BOOL GoToField(int index);
  // The editor reported a change: marks the document modified and commits
  // the text when it validates quietly.
  void OnCellChanged();
  // The frame asks before it replaces the view: TRUE to refuse.
  BOOL OnCellValidate();
  // HINT_VALIDATE_CELL: validates with messages while a quiet check failed.
  void OnValidateHint();
  void OnVariableChanged(VariableId id);
  // HINT_ITEMIZE_CREATED / CLOSED: the fields of that itemization.
  void OnItemizeChanged(WORD itemizeId, bool created);
  // Recomputes the open field's colours and passes them on when they changed.
  void RefreshEditorColors();
  BOOL GoToFieldByName(const std::string& name);
  BOOL GoToNextOverride();

  int GetCurrentIndex() const { return m_currentIndex; }
  const CField* GetCurrentField() const { return m_current; }
  int GetLastEditedIndex() const { return m_lastIndex; }
  IFieldEditor* GetEditor() const { return m_editor.get(); }
  bool IsValidationPending() const { return m_validationPending; }
  bool WasOverriddenAtOpen() const { return m_wasOverridden; }
  const std::string& GetOpeningText() const { return m_openingText; }
  bool IsEditorListOpen() const { return m_editor && m_editor->IsListOpen(); }

 private:
  int NearestField(bool below) const;
  std::int32_t DataFlags(const CField& field) const;
  // The editor's text from the document; unless forced, not while the user
  // is typing in it (then only its colours follow).
  void ReloadEditor(bool force);
  BOOL ShowFailure(const char* message, bool openList);

  CKelDoc32& m_document;
  IFieldSetHost& m_host;
  IMessageService* m_messages;
  std::unique_ptr<IChoiceDocument> m_choiceSource;
  std::vector<CField> m_fields;
  std::vector<std::unique_ptr<CChoiceTable>> m_tables;

  const CField* m_current = nullptr;
  int m_currentIndex = -1;
  int m_lastIndex = -1;
  std::unique_ptr<IFieldEditor> m_editor;
  CChoiceTable* m_currentTable = nullptr;
  bool m_validationPending = false;
  std::string m_openingText;
  FieldColors m_colors;
  bool m_wasOverridden = false;

  // While one validation shows its message, another answers "valid".
  static bool s_validating;
};
