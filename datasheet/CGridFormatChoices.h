// What the datasheet's Format and Sort dialogs decide, without a window: the
// coupling of a value with its "Standard" check box, the conversions of the
// Column Width (characters of the grid font <-> 1/720 inch) and Row Height
// (points <-> 1/720 inch) dialogs, the Unhide Columns list and the Sort
// dialog's key lists.  The wx dialogs only show and read these.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "datasheet/CKelItemizeData.h"
#include "platform/KelTypes.h"

class CGridLayout;

// A value text and its "Standard width"/"Standard height" check box: a
// changed text other than the standard text clears the box; ticking the box
// puts the standard text in.
class CStandardValueChoice {
 public:
  CStandardValueChoice(std::string text, std::string standardText, bool standard);
  void OnTextChanged(const std::string& text);
  void OnStandardClicked(bool ticked);
  const std::string& Text() const { return m_text; }
  const std::string& StandardText() const { return m_standardText; }
  bool IsStandard() const { return m_standard; }

 private:
  std::string m_text;
  std::string m_standardText;
  bool m_standard;
};

// Column Width: widths as characters of the grid font.
class CColumnWidthChoice {
 public:
  static constexpr int kMaxWidth = 0xFFFF;  // 1/720 inch, the layout's 16-bit width

  CColumnWidthChoice(int ppiX, int averageCharWidth) : m_ppiX(ppiX), m_charWidth(averageCharWidth) {}
  // The dialog's texts for display positions first..last: a single column
  // shows its width and its default width; several show empty texts.
  CStandardValueChoice Open(const CGridLayout& layout, int first, int last) const;
  std::string CharactersText(int width720) const;
  // The width of v characters in 1/720 inch; none for a text that is not a
  // number, a negative number or a width beyond the layout's 16 bits.
  std::optional<WORD> WidthFromText(const std::string& text) const;

 private:
  int m_ppiX;
  int m_charWidth;
};

// Row Height: heights as points.
class CRowHeightChoice {
 public:
  static constexpr int kMaxSetting = 7200;  // 1/720 inch: ten inches

  CRowHeightChoice(int ppiY, int rowHeightPixels, int headerHeightPixels)
      : m_ppiY(ppiY), m_rowHeight(rowHeightPixels), m_headerHeight(headerHeightPixels) {}
  CStandardValueChoice Open() const;
  std::string PointsText(int pixels) const;
  // The row-height setting (1/720 inch, 0 = standard) the closed dialog
  // asks for; none for a text that is not a number or is too large.
  // Negative numbers give 0.
  std::optional<int> SettingFrom(const CStandardValueChoice& choice) const;
  // Whether the setting changes the rows: compared in the unit shown.
  bool Changes(int setting) const;

 private:
  int m_ppiY;
  int m_rowHeight;
  int m_headerHeight;
};

// One entry of Unhide Columns: the display position it shows or hides.
struct UnhideEntry {
  int pos = 0;
  std::string title;
  bool shown = false;
};
// Every display position from 1 whose default width is not 0, in display order.
std::vector<UnhideEntry> UnhideEntries(const CGridLayout& layout, int columnCount);

// The Sort dialog's two keys as chosen: combo index (0 = "(none)", -1 = no
// choice), order radio (0 ascending, 1 descending, -1 none = ascending) and
// the blank-line box.
struct SortKeyChoice {
  int index = -1;
  int order = -1;
  bool blankLines = false;
};

class CSortChoice {
 public:
  static constexpr const char* kNone = "(none)";

  // The combo entries: "(none)", then the headings of the data columns
  // whose default width is not 0, in data-column order.
  explicit CSortChoice(const CGridLayout& layout);
  const std::vector<std::string>& Entries() const { return m_entries; }
  // Data column of a combo index; -1 for "(none)" or no choice.
  int DataColumnOf(int index) const;
  // The store's keys; the second key's blank-line option counts for every
  // data column, the first one included.
  ItemizeSortKeys Keys(const SortKeyChoice& first, const SortKeyChoice& second) const;

 private:
  std::vector<std::string> m_entries;
  std::vector<int> m_columns;  // per entry after "(none)"
};
