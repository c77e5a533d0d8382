// Zoom dialog decisions.
#include "views/CZoomChoice.h"

#include <array>
#include <cctype>

namespace {

// Keeps a radio index, a zoom and an edit text in step, with the table below, indexed by radio
// button, linking the first two. A chosen button rewrites the zoom and the text, while typed text
// picks the button and the zoom. Validate changes nothing and judges what the last of these calls
// left.
constexpr std::array<int, CZoomChoice::RADIO_COUNT> RADIO_ZOOM = {200, 100, 75, -1, -2};

int RadioOfZoom(int zoom) {
  for (int i = 0; i < CZoomChoice::RADIO_COUNT; ++i) {
    if (RADIO_ZOOM[static_cast<std::size_t>(i)] == zoom) return i;
  }
  return -1;
}

// The whole number the text starts with (blanks first), or -1 for none.
long LeadingNumber(const std::string& text, bool& wholeText) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long value = -1;
  std::size_t start = i;
  // Reading stops once value reaches 100000, so it stays below 1000000 and cannot overflow.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000) {
    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    ++i;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  wholeText = i > start && i == text.size();
  return value;
}

}  // namespace

CZoomChoice::CZoomChoice(int zoomMode) : m_radio(RadioOfZoom(zoomMode)), m_zoom(zoomMode) {
  m_edit = zoomMode > 0 ? std::to_string(zoomMode) : std::string();
}

void CZoomChoice::ChooseRadio(int radio) {
  if (radio < 0 || radio >= RADIO_COUNT) return;
  m_radio = radio;
  m_zoom = RADIO_ZOOM[static_cast<std::size_t>(radio)];
  m_edit = m_zoom > 0 ? std::to_string(m_zoom) : std::string();
}

bool CZoomChoice::EditChanged(const std::string& text) {
  m_edit = text;
  int before = m_radio;
  bool whole = false;
  long number = LeadingNumber(text, whole);
  if (text.find_first_not_of(' ') == std::string::npos) {
    // Blank text means a mode without a number: whole page stays chosen, anything else becomes
    // page width.
    m_radio = m_radio == 4 ? 4 : 3;
  } else {
    m_radio = number == 75 ? 2 : number == 100 ? 1 : number == 200 ? 0 : -1;
  }
  // Without a matching button the typed number is taken unchecked: 150 gives zoom 150, and 5 gives
  // 5 until Validate objects.
  m_zoom = m_radio >= 0 ? RADIO_ZOOM[static_cast<std::size_t>(m_radio)] : static_cast<int>(number);
  return m_radio != before;
}

std::string CZoomChoice::Validate() const {
  if (m_radio >= 0) return {};
  bool whole = false;
  long number = LeadingNumber(m_edit, whole);
  if (!whole) return "Please enter an integer.";
  if (number < MIN_PERCENT || number > MAX_PERCENT) return "Please enter an integer between 25 and 200.";
  return {};
}
