// View > Zoom: five radio buttons (200%, 100%, 75%, Page width, Whole page)
// and a percent edit with arrows from 25 to 200, kept in step by
// CZoomChoice; OK refuses a typed percent outside 25 to 200.
#pragma once
#include <optional>

#include <wx/dialog.h>

#include "shell/core/CZoomChoice.h"

class IMessageService;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CDialogZoom : public wxDialog {
 public:
  CDialogZoom(wxWindow* parent, int zoom, IMessageService& messages);

  // The dialog run modally: the zoom chosen, nullopt on Cancel.
  static std::optional<int> Run(wxWindow* parent, int zoom, IMessageService& messages);

  int GetZoom() const { return m_zoom; }
  wxRadioButton* GetRadio(int index) const { return m_radios[index]; }
  wxTextCtrl* GetPercentEdit() const { return m_edit; }
  // OK as its button does it; false when the percent was refused.
  bool TryOk();

 private:
  void ShowChoice();

  CZoomChoice m_choice;
  IMessageService& m_messages;
  wxRadioButton* m_radios[5] = {};
  wxTextCtrl* m_edit = nullptr;
  wxSpinButton* m_spin = nullptr;
  int m_zoom = 100;
  bool m_updating = false;
};
