// The recommendations and planner's notes of a client file as a plain,
// wrapping multi-line text in the content pane.  Typing goes to the other
// views of the same text at once (their carets stay where they were), and
// into the document when edits are committed (before a save), when the text
// library inserts text, and when the view leaves.  The text is cp1252 in the
// document and kept exactly: it is written back only when it was edited, and
// never cut.  Format > Font changes the font of every note view; File >
// Print prints the text with one-inch margins.
#pragma once
#include <memory>
#include <string>

#include <wx/panel.h>

#include "document/IDocumentViews.h"
#include "shell/widgets/IContentPane.h"

class CAppEditLayout;
class CKelDoc32;
class wxTextCtrl;

class CKelRecommendView : public wxPanel, public IContentPane, public IDocumentView {
 public:
  // textName: "RECOMMENDATIONS" or "PLANNERSNOTES".
  CKelRecommendView(wxWindow* parent, CKelDoc32& document, std::string textName, CAppEditLayout& font);
  ~CKelRecommendView() override;

  const std::string& GetTextName() const { return m_textName; }
  // The edited text as cp1252.
  std::string GetText() const;
  wxTextCtrl* GetEdit() const { return m_edit; }
  bool IsTextModified() const { return m_modified; }
  // Writes an edited text into the document.
  void CommitText();

  // IContentPane
  void Detach() override;
  bool CanPrint() const override { return m_document != nullptr; }
  std::unique_ptr<wxPrintout> CreatePanePrintout(const std::string& title) override;

  // IDocumentView
  void OnUpdate(IDocumentView* sender, int hint, const HintObject& object) override;
  void QueueViewVariables(CDWordStack&) override {}

 private:
  void LoadText(const std::string& cp1252);
  void ApplyFont();
  void OnTextChanged(wxCommandEvent& event);
  void OnFormatFont(wxCommandEvent& event);

  CKelDoc32* m_document;
  std::string m_textName;
  CAppEditLayout& m_fontSetting;
  wxTextCtrl* m_edit = nullptr;
  bool m_modified = false;
  bool m_loading = false;
};
