#include "tests/support/gui/ModalKeyAnswer.h"

#include <wx/dialog.h>
#include <wx/uiaction.h>

namespace kel::test {

ModalKeyAnswer::ModalKeyAnswer(int key, std::function<void(wxDialog&)> onShown)
    : m_key(key), m_onShown(std::move(onShown)) {
  m_press.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Press(); });
  m_giveUp.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    unanswered = true;
    if (m_dialog) m_dialog->EndModal(wxID_ABORT);
  });
  Register();
}

ModalKeyAnswer::~ModalKeyAnswer() { Unregister(); }

int ModalKeyAnswer::Enter(wxDialog* dialog) {
  m_dialog = dialog;
  ++shown;
  lastTitle = dialog->GetTitle().utf8_string();
  lastClass = dialog->GetClassInfo() ? wxString(dialog->GetClassInfo()->GetClassName()).utf8_string() : std::string();
  m_press.StartOnce(300);
  m_giveUp.StartOnce(5000);
  return wxID_NONE;  // the dialog runs as usual
}

void ModalKeyAnswer::Exit(wxDialog*) {
  m_press.Stop();
  m_giveUp.Stop();
  m_dialog = nullptr;
}

void ModalKeyAnswer::Press() {
  if (!m_dialog) return;
  if (m_onShown) m_onShown(*m_dialog);
  // The toolkit's own dialogs (page setup, print) have no wx widget to raise.
  if (m_dialog->GetHandle()) {
    m_dialog->Raise();
    m_dialog->SetFocus();
  }
  wxUIActionSimulator().Char(m_key);
}

}  // namespace kel::test
