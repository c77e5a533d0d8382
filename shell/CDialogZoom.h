// View > Zoom: five choices and a percent from 25 to 200.  The decisions are
// CZoomChoice's; this maps them onto the radio buttons and the edit.
#pragma once
#include <array>

#include <wx/dialog.h>

#include "views/CZoomChoice.h"

class IMessageService;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CDialogZoom : public wxDialog {
 public:
  enum { IDD = 153, IDC_200 = 1000, IDC_100 = 1001, IDC_75 = 1002, IDC_PAGE_WIDTH = 1003, IDC_PERCENT = 1004,
         IDC_SPIN = 1005, IDC_WHOLE_PAGE = 1006 };

  CDialogZoom(wxWindow* parent, IMessageService& messages, int zoomMode);
  int GetZoom() const { return m_choice.GetZoom(); }
  CZoomChoice& GetChoice() { return m_choice; }
  // The edit as the user typed it (tests type through it).
  wxTextCtrl* GetPercentEdit() const { return m_edit; }
  wxRadioButton* GetRadio(int index) const { return m_radios[static_cast<std::size_t>(index)]; }

 private:
  void ShowChoice();
  void OnRadio(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnSpin(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  IMessageService& m_messages;
  CZoomChoice m_choice;
  std::array<wxRadioButton*, CZoomChoice::RADIO_COUNT> m_radios{};
  // GTK keeps one button of a group chosen: this hidden one stands for none.
  wxRadioButton* m_none = nullptr;
  wxTextCtrl* m_edit = nullptr;
  wxSpinButton* m_spin = nullptr;
  bool m_ready = false;
};
