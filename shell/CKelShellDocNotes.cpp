// Tools > Text Library of a document: the ticked paragraphs of the program
// folder's text library appended to the recommendations.
#include "platform/ProgramFolder.h"
#include "shell/CDialogTextLibrary.h"
#include "shell/CKelShellDoc.h"

void CKelShellDoc::OnToolsTextLibrary(wxCommandEvent&) {
  std::string path = kel::ResolveProgramFile(m_programFolder, "Reports\\TextLibrary.txt");
  CDialogTextLibrary dialog(GetDialogParent(), CTextLibrary::Load(path));
  if (dialog.ShowModal() != wxID_OK) return;
  InsertTextLibraryResult(dialog.GetResult());
}

void CKelShellDoc::InsertTextLibraryResult(const std::string& result) {
  if (result.empty()) return;
  CTvqQuvDoc& document = GetDocument();
  document.SetModifiedFlag(TRUE);
  // An open recommendations editor puts its text into the document first.
  document.UpdateAllViews(nullptr, HINT_COMMIT_EDITS);
  std::string text = CTextLibrary::InsertInto(document.GetDocumentText("RECOMMENDATIONS"), result);
  document.SetDocumentText("RECOMMENDATIONS", text.data(), text.size());
  document.UpdateAllViews(nullptr, HINT_TEXT_CHANGED);
}
