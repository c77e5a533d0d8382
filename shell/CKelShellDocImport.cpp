// File > Import of a document: the source from the File Import options, then
// the aggregation service (with its trace) or the dbCAMS files.  Both only
// change the open document, so not saving undoes an import; whatever fails
// inside one ends that import with a message, never the program.
#include <wx/filedlg.h>
#include <wx/utils.h>

#include <exception>
#include <new>

#include "import/CAggregationImport.h"
#include "import/CAggregationSession.h"
#include "import/CCamsImport.h"
#include "import/CWebServices.h"
#include "shell/CKelApp32.h"
#include "shell/CKelShellDoc.h"

namespace {

CKelApp32* App() { return dynamic_cast<CKelApp32*>(wxTheApp); }

std::string ToPath(const wxString& text) {
  wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

}  // namespace

void CKelShellDoc::OnFileImport(wxCommandEvent&) {
  CKelApp32* app = App();
  if (app == nullptr) return;
  // Read before the options may be shown: a change made there counts from
  // the next import on.
  bool trace = app->GetAppSettings().GetImportTraceXml();
  std::string source = app->GetImportSource();
  try {
    if (source == "Albridge") {
      if (m_web == nullptr) return;
      m_web->Trace().SetEnabled(trace);
      m_web->Trace().Clear();
      const CWaitCursor wait(*this);
      ImportFromWebService();
    } else if (source == "dbCAMS") {
      ImportFromCams();
    }
  } catch (const std::bad_alloc&) {
    m_messages.Error("The import stopped: there was not enough memory for what it read.  "
                     "What was imported before this point stays in the plan; close it without saving to undo it.");
  } catch (const std::exception& e) {
    m_messages.Error(std::string("The import stopped: ") + e.what() +
                     "\n\nWhat was imported before this point stays in the plan; close it without saving to undo it.");
  }
  if (source == "Albridge" && m_web != nullptr) {
    m_web->Trace().Show(m_messages, [](const std::string& path) {
      wxLaunchDefaultApplication(wxString::FromUTF8(path.data(), path.size()));
    });
  }
}

void CKelShellDoc::ImportFromWebService() {
  CKelApp32* app = App();
  if (app == nullptr || m_web == nullptr) return;
  kel::CAggregationSession session(*m_web, &m_messages, this);
  kel::CAggregationImport import(GetDocument(), session, &m_messages);
  import.ImportFromWebService(kel::AggregationOptionsOf(app->GetAppSettings().GetImportOptions()));
}

void CKelShellDoc::ImportFromCams() {
  wxFileDialog dialog(GetDialogParent(), "Import File", wxString::FromUTF8(m_programFolder.c_str()), "cam-ast.txt",
                      "dbCams Files (cam-ast.txt)|cam-ast.txt;CAM-AST.TXT;Cam-Ast.txt",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return;
  kel::CCamsImport import(GetDocument(), &m_messages);
  import.ImportCamsFiles(ToPath(dialog.GetPath()));
}
