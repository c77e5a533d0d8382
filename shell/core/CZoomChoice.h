// The decisions of the View > Zoom dialog, without its window: the five
// choices (200%, 100%, 75%, page width, whole page) and the percent text,
// kept in step both ways, and the check of a typed percent on OK.
#pragma once
#include <optional>
#include <string>

class CZoomChoice {
 public:
  enum Choice { NONE = -1, P200 = 0, P100 = 1, P75 = 2, PAGE_WIDTH = 3, WHOLE_PAGE = 4 };
  static constexpr int kFitWidth = -1;
  static constexpr int kFitPage = -2;
  static constexpr int kMinimum = 25;
  static constexpr int kMaximum = 200;

  // Opening with a zoom value: a percent, kFitWidth or kFitPage.
  explicit CZoomChoice(int zoom);

  Choice GetChoice() const { return m_choice; }
  const std::string& GetText() const { return m_text; }
  // The value the dialog stands at (the typed percent without a choice).
  int GetZoom() const { return m_zoom; }

  // A radio button was chosen: its number goes into the text.
  void Choose(Choice choice);
  // The text was edited: the choice follows its leading number (an empty
  // text keeps "whole page" when it was chosen, else means page width).
  void SetText(const std::string& text);
  // OK: the zoom to take, or the refusal to show (the dialog stays open).
  std::optional<int> Accept(std::string& refusal) const;

 private:
  Choice m_choice = NONE;
  std::string m_text;
  int m_zoom = 100;
};
