// The form view: one questionnaire form of the client document as paper
// pages, its fields showing the document's values in the colours of where
// they come from, edited in place one at a time (CFieldSet).  A wx child
// window that any parent hosts; it registers with its document as a view,
// follows the document's hints, tells the idle-time calculation which
// variables it shows and prints through the page view.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/IDocumentViews.h"
#include "views/CFieldSet.h"
#include "views/CFormPainter.h"
#include "views/CMetafileSet.h"
#include "shell/widgets/CPageView.h"
#include "views/ICellOwner.h"
#include "views/CFormDef.h"

class CKelDoc32;
class CPeModule;
class IMessageService;
class wxFont;

class CFormView : public CPageView, public IDocumentView, private IFieldSetHost, private ICellOwner {
 public:
  static constexpr int kEditorId = 101;

  struct Options {
    std::vector<const CPeModule*> formLibraries;  // in load order; the last loaded wins
    std::string programFolder;                    // where picture libraries lie
    IMessageService* messages = nullptr;          // the validation and form messages
    int zoomMode = 100;
    // The frame the view belongs to (HintFrame of it): the go-to hints that
    // name it act on this view; null for a view of no frame.
    const void* frame = nullptr;
    // WM_NAVIGATE to the frame (Edit > Itemize); none: the command is off.
    std::function<bool(const std::string& path)> navigate;
  };

  CFormView(wxWindow* parent, CKelDoc32& document, const std::string& formName, Options options);
  ~CFormView() override;
  // Leaves the document's views and closes the open field; after it the
  // view no longer touches the document (its window may live on a little).
  void DetachFromDocument();

  // Finds and reads the form (the library loaded last first); FALSE when
  // no library has it or it is damaged (an empty page area is shown).
  BOOL LoadForm();
  KelPoint GetPageOrigin(int page) const { return Geometry().GetPageOrigin(page); }

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack& queue) override;

  // Going to a named field (exact, case-sensitive) or to the next overridden
  // one; what HINT_GOTO_FIELD and HINT_GOTO_OVERRIDE ask of the views of the
  // frame they name.
  BOOL GoToFieldByName(const std::string& name);
  BOOL GoToNextOverride();
  // Opens the field, after validating and committing the open one.
  BOOL GoToField(int index);
  // The frame asks before it replaces the view: TRUE to stay.
  bool OnCellValidate() override;
  // Clears the override of the open field (Edit > Clear Override).
  void ClearOverride();
  bool CanClearOverride() const;
  // Edit > Itemize and the double-click: opens the open field's itemization.
  bool CanItemize() const;
  // The field Edit > Itemize opens: the display-only itemized field clicked
  // last, else the open field when an itemization feeds it.
  const CField* ItemizeTarget() const;
  // `at`: a double click's logical point.
  void OnEditItemize(std::optional<KelPoint> at = std::nullopt);

  // The blob of WM_SAVE_VIEW_STATE: zoom mode, scroll position, open field.
  std::vector<BYTE> SaveViewState() const;
  // Restores a saved blob (the zoom mode is ignored); throws
  // CArchiveException(endOfFile) when it is too short.
  void RestoreViewState(std::span<const BYTE> blob);

  // Who raises the application's deferred-validation flag; without one the
  // view validates again from its own event queue.
  void SetDeferredValidationHandler(std::function<void()> handler) { m_deferredValidation = std::move(handler); }

  // Field help: "HELP\i.`NAME" of a field, "HELP\" and the form's name
  // without one.
  std::string HelpPath(const CField* field) const;
  // The field help of a point (client pixels): the field there, open to
  // editing or not, else the form's.
  std::string HelpPathAt(wxPoint client);

  const std::string& GetFormName() const { return m_formName; }
  const CFormDef* GetForm() const { return m_form.get(); }
  CFieldSet& Fields() { return *m_fields; }
  const CFormColors& Colors() const { return m_colors; }
  CKelDoc32& GetDocument() { return m_document; }
  // The open field's cell editor, or null.
  class CFramedEdit* GetEditorWindow() const;

  KelColor GetPageColor() const override { return m_colors.PaperColor(); }
  bool CanWheelScroll() const override { return !m_fields->IsEditorListOpen(); }

 protected:
  void DrawContent(IKelDC& dc, bool printing) override;
  void OnLayoutChanged() override { RepositionEditor(); }
  bool PreviewKeyDown(const wxKeyEvent& event) override;

 private:
  int DisplayOnlyItemizedFieldAt(KelPoint at) const;
  // IFieldSetHost
  std::unique_ptr<IFieldEditor> CreateEditor(const CField& field, const FieldEditorStyle& style) override;
  KelRect EditorRect() const override { return m_editorLogical; }
  void EnsureVisible(const KelRect& logical) override { CPageView::EnsureVisible(logical); }
  void RepaintField(const CField& field) override;
  void TakeFocus() override { SetFocus(); }
  FieldColors ComputeFieldColors(const CField& field, std::int32_t dataFlags, const std::string& text) override;
  void RequestDeferredValidation() override;

  // ICellOwner
  void OnCellKey(CGridCell& cell, const CellKeyEvent& key) override;
  void OnCellChanged(CGridCell& cell) override;
  void OnCellDoubleClick(CGridCell& /*cell*/) override { OnEditItemize(); }

  // The editor's font, pixel rectangle and logical rectangle for a field at
  // the current zoom and scroll position.
  wxRect ComputeEditorRect(const CField& field, const FieldEditorStyle& style);
  void RepositionEditor();
  void HandleLeavingKey(const CellKeyEvent& key);
  // HINT_GOTO_FIELD / HINT_GOTO_OVERRIDE: only when they name this view's frame.
  void OnGoToHint(int hint, const HintObject& object);
  void OnLeftDown(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  // A character typed into the view while its field is open (after Esc)
  // goes into the field; false when there is none to take it.
  bool ResumeTypingInField(const wxKeyEvent& event);
  // Edit commands: Undo, Cut, Copy and Paste reach the open cell editor.
  void BindCommands();

  CKelDoc32& m_document;

  bool m_detached = false;
  std::string m_formName;
  Options m_options;
  CFormColors m_colors;
  std::unique_ptr<CFormDef> m_form;
  std::unique_ptr<CFieldSet> m_fields;
  std::unique_ptr<CMetafileSet> m_pictures;
  CFontWidthCache m_widths;
  std::unique_ptr<wxFont> m_editorFont;
  LOGFONT m_editorLogFont;
  int m_editorPixelHeight = 0;
  int m_itemizeTarget = -1;  // a display-only itemized field clicked last
  int m_ascent = 0;
  int m_descent = 0;
  FieldEditorStyle m_editorStyle;
  KelRect m_editorLogical;
  std::function<void()> m_deferredValidation;
};
