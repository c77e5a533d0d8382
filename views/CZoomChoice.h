// The decisions of the View > Zoom dialog: which radio button a zoom mode
// chooses, what a button puts into the percent edit, what a typed percent
// chooses, and whether OK may close.  Zoom modes are a percent, -1 (page
// width) or -2 (whole page).
#pragma once
#include <string>

class CZoomChoice {
 public:
  static constexpr int MIN_PERCENT = 25;
  static constexpr int MAX_PERCENT = 200;
  // Radio buttons in order: 200%, 100%, 75%, page width, whole page.
  static constexpr int RADIO_COUNT = 5;

  explicit CZoomChoice(int zoomMode);

  int GetRadio() const { return m_radio; }  // -1: none
  int GetZoom() const { return m_zoom; }
  const std::string& GetEditText() const { return m_edit; }

  // A radio button chosen: its number goes into the edit.
  void ChooseRadio(int radio);
  // The edit's text changed; true when the radio choice changed with it.
  bool EditChanged(const std::string& text);
  // OK: the message that keeps the dialog open, or empty.
  std::string Validate() const;

 private:
  int m_radio = -1;
  int m_zoom = 100;
  std::string m_edit;
};
