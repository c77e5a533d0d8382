// The zoom dialog's radio buttons and percent text.
#include "shell/core/CZoomChoice.h"

#include <cctype>
#include <charconv>

namespace {

constexpr int kValues[] = {200, 100, 75, CZoomChoice::kFitWidth, CZoomChoice::kFitPage};

// The whole number the text starts with (after blanks), if any.
std::optional<long> LeadingNumber(const std::string& text, bool whole) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  long value = 0;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end == first) return std::nullopt;
  if (whole) {
    while (end < last && *end == ' ') ++end;
    if (end != last) return std::nullopt;
  }
  return value;
}

}  // namespace

CZoomChoice::CZoomChoice(int zoom) : m_zoom(zoom) {
  for (int i = 0; i < 5; ++i)
    if (kValues[i] == zoom) m_choice = static_cast<Choice>(i);
  m_text = zoom > 0 ? std::to_string(zoom) : std::string();
}

void CZoomChoice::Choose(Choice choice) {
  if (choice == NONE) return;
  m_choice = choice;
  m_zoom = kValues[choice];
  m_text = m_zoom > 0 ? std::to_string(m_zoom) : std::string();
}

void CZoomChoice::SetText(const std::string& text) {
  m_text = text;
  bool blank = true;
  for (char c : text) blank = blank && c == ' ';
  if (blank) {
    m_choice = m_choice == WHOLE_PAGE ? WHOLE_PAGE : PAGE_WIDTH;
    m_zoom = kValues[m_choice];
    return;
  }
  const std::optional<long> number = LeadingNumber(text, false);
  m_choice = NONE;
  if (number == 75) m_choice = P75;
  else if (number == 100) m_choice = P100;
  else if (number == 200) m_choice = P200;
  m_zoom = m_choice != NONE ? kValues[m_choice] : static_cast<int>(number.value_or(0));
}

std::optional<int> CZoomChoice::Accept(std::string& refusal) const {
  if (m_choice != NONE) return kValues[m_choice];
  const std::optional<long> number = LeadingNumber(m_text, true);
  if (!number) {
    refusal = "Please enter an integer.";
    return std::nullopt;
  }
  if (*number < kMinimum || *number > kMaximum) {
    refusal = "Please enter an integer between " + std::to_string(kMinimum) + " and " + std::to_string(kMaximum) + ".";
    return std::nullopt;
  }
  return static_cast<int>(*number);
}
