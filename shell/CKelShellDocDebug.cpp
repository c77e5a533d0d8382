// The document's Debug menu commands.  They serve the authors of the data
// dictionary and the help database and change no data except through the
// Examine Data dialog's Clear Override.
#include <chrono>

#include <wx/utils.h>

#include "platform/IMessageService.h"
#include "platform/NumberText.h"
#include "res/QuvCommandIds.h"
#include "shell/widgets/CCommandRouter.h"
#include "shell/CDebugDialogs.h"
#include "shell/CKelShellDoc.h"
#include "views/CProgramModules.h"
#include "views/CHyperText.h"
#include "views/HelpTopicCheck.h"

void CKelShellDoc::BindDebugCommands() {
  kel::BindCommand(*this, kel::cmd::ID_DEBUG_CALCULATE_ALL, [this] { OnDebugCalculateAll(); });
  kel::BindCommand(*this, kel::cmd::ID_DEBUG_EXAMINE_DATA, [this] { OnDebugExamineData(); });
  // Verifying needs the help database the start-up found.
  kel::BindCommand(*this, kel::cmd::ID_DEBUG_VERIFY_HELP, [this] { OnDebugVerifyHelpTopics(); },
                   [this] { return m_modules && !m_modules->GetHelpFilePath().empty(); });
}

void CKelShellDoc::OnDebugCalculateAll() {
  const auto start = std::chrono::steady_clock::now();
  std::size_t count = 0;
  {
    wxBusyCursor wait;
    count = m_document->CalculateAll();
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  const double seconds = static_cast<double>(elapsed.count()) / 1000.0;
  m_messages.Inform(kel::FormatC("%ld items calculated in = %.2lf seconds", static_cast<long>(count), seconds));
}

void CKelShellDoc::OnDebugExamineData() {
  CDialogExamineData dialog(GetDialogParent(), *m_document);
  dialog.ShowModal();
}

void CKelShellDoc::OnDebugVerifyHelpTopics() {
  const std::string path = m_modules ? m_modules->GetHelpFilePath() : std::string();
  CHyperText help;
  if (!help.Open(m_document.get(), path)) {
    m_messages.Error("Cannot load " + path);
    return;
  }
  const HelpTopicCheckResult result = CheckHelpTopics(
      help, *m_document, [this](const ScriptError& error) { m_messages.Error(CScriptHost::FormatError(error)); },
      [this](const HelpTopicProblem& problem) {
        CDialogEditHelpScript dialog(GetDialogParent(), *m_document, &m_messages, problem.topicName, problem.globalInclude,
                                     problem.topicText, problem.script, std::string());
        return dialog.ShowModal() == wxID_OK;
      });
  if (!result.stopped) m_messages.Inform(kel::FormatC("%d help items executed.", result.checked + result.failed));
}
