// Answers the next modal dialogs with a real key: once a dialog is on the
// screen it is looked at (onShown), raised and given the key; one the
// display server left unanswered is ended after a few seconds.
#pragma once
#include <functional>
#include <string>

#include <wx/modalhook.h>
#include <wx/timer.h>

class wxDialog;

namespace kel::test {

class ModalKeyAnswer : public wxModalDialogHook {
 public:
  explicit ModalKeyAnswer(int key, std::function<void(wxDialog&)> onShown = {});
  ~ModalKeyAnswer() override;
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

  int shown = 0;            // dialogs entered
  std::string lastTitle;    // of the last one
  std::string lastClass;    // its wx class name
  bool unanswered = false;  // one was ended by the time-out

 private:
  void Press();
  int m_key;
  std::function<void(wxDialog&)> m_onShown;
  wxDialog* m_dialog = nullptr;
  wxTimer m_press;
  wxTimer m_giveUp;
};

}  // namespace kel::test
