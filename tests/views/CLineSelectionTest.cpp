// The text selection of the formatted-text view over real markup laid out
// through CRecordingDC (each byte half the character height wide: 25 units
// in 12-point Times; ascent 40, descent 10): rows and their columns, where a
// point lands, and what a press, drag, shift+click, double click or
// Select All selects and copies.
#include <gtest/gtest.h>

#include "platform/CRecordingDC.h"
#include "views/CLineSelection.h"

namespace {

constexpr int kLine = 60;  // each section's height; sections stack from y 100

// The rows of sections laid out one under the other, as the view stacks them.
std::vector<SelectionRow> RowsOf(std::initializer_list<const char*> sections) {
  CRecordingDC dc;
  CDCMarkupMeasurer measure(dc);
  std::vector<SelectionRow> rows;
  int top = 100;
  for (const char* text : sections) {
    const KelRect rect{0, top, 2000, top + kLine};
    const auto items = LayoutMarkupLine(text, 0, top, 2000, kLine, measure);
    for (SelectionRow& row : SelectionRowsOfSection(rect, items, measure)) rows.push_back(std::move(row));
    top += kLine;
  }
  return rows;
}

struct RowCase {
  const char* markup;
  std::vector<std::string> texts;  // one per row
  std::vector<int> firstEdges;     // of the first row: its first boundaries
};

class SectionRowsTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(SectionRowsTest, CutsTheSectionIntoRowsWithTheirBoundaries) {
  const RowCase& c = GetParam();
  const std::vector<SelectionRow> rows = RowsOf({c.markup});
  ASSERT_EQ(rows.size(), c.texts.size()) << c.markup;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, c.texts[i]) << c.markup;
    EXPECT_EQ(rows[i].edges.size(), rows[i].text.size() + 1) << c.markup;
    EXPECT_LT(rows[i].top, rows[i].bottom);
    if (i > 0) {
      EXPECT_EQ(rows[i].top, rows[i - 1].bottom) << "bands meet";
    }
  }
  EXPECT_EQ(rows.front().top, 100) << "the first band starts at the section's top";
  EXPECT_GE(rows.back().bottom, 100 + kLine);
  for (std::size_t i = 0; i < c.firstEdges.size(); ++i) EXPECT_EQ(rows[0].edges.at(i), c.firstEdges[i]) << c.markup;
}

INSTANTIATE_TEST_SUITE_P(Markup, SectionRowsTest, ::testing::Values(
    RowCase{"Hello", {"Hello"}, {0, 25, 50}},
    RowCase{"\\m0.10 ab\\b1 cd", {"abcd"}, {30, 55, 80, 105}},            // a style change is one text
    RowCase{"Name\\m1.5 Total\\m3.0 \\r 1,234", {"Name\tTotal\t1,234"},   // columns: one tab each
            {0, 25, 50, 75, 100, 450}},                                   // the tab spans the gap
    RowCase{"", {""}, {0}},                                               // a blank line stays a line
    RowCase{"\\fill\\-600 ", {""}, {0}},                                  // rules and fills have no text
    RowCase{"Title\\n12 second line", {"Title", "second line"}, {0, 25}}));

// Three lines: a sentence, a blank line and two columns.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { selection.SetRows(RowsOf({"Hello world", "", "Name\\m1.5 1,234.56"})); }
  CLineSelection selection;
};

struct HitCase {
  KelPoint point;
  TextPosition expected;
};

TEST_F(SelectionTest, APointLandsOnTheNearestCaretPlaceOfItsLine) {
  const HitCase cases[] = {
      {{-50, 130}, {0, 0}},     // left of the text
      {{37, 130}, {0, 1}},      // nearer the boundary after "H"
      {{38, 130}, {0, 2}},      // nearer the one after "e"
      {{5000, 130}, {0, 11}},   // right of the text: its end
      {{40, 0}, {0, 2}},        // above every line: the first
      {{40, 190}, {1, 0}},      // the blank line
      {{110, 250}, {2, 4}},     // just after "Name"
      {{400, 250}, {2, 5}},     // in the gap, nearer the next column
      {{460, 9000}, {2, 5}},    // below every line: the last
  };
  for (const HitCase& c : cases) {
    const TextPosition at = selection.HitTest(c.point);
    EXPECT_EQ(at.row, c.expected.row) << c.point.x << "," << c.point.y;
    EXPECT_EQ(at.offset, c.expected.offset) << c.point.x << "," << c.point.y;
  }
}

enum class Act { Press, Drag, Word, All };
struct Step {
  Act act;
  TextPosition at;
};
struct SelectCase {
  const char* what;
  std::vector<Step> steps;
  const char* text;
};

class SelectionActsTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectionActsTest, SelectsAndCopiesWhatTheUserMarked) {
  CLineSelection selection;
  selection.SetRows(RowsOf({"Hello world   ", "", "Name\\m1.5 1,234.56"}));
  for (const Step& step : GetParam().steps) {
    switch (step.act) {
      case Act::Press: selection.Start(step.at); break;
      case Act::Drag: selection.ExtendTo(step.at); break;
      case Act::Word: selection.SelectWordAt(step.at); break;
      case Act::All: selection.SelectAll(); break;
    }
  }
  EXPECT_EQ(selection.SelectedText(), GetParam().text) << GetParam().what;
  EXPECT_EQ(selection.HasSelection(), std::string(GetParam().text) != "") << GetParam().what;
  EXPECT_EQ(selection.HighlightRects().empty(), !selection.HasSelection()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Acts, SelectionActsTest, ::testing::Values(
    SelectCase{"a press alone", {{Act::Press, {0, 3}}}, ""},
    SelectCase{"a drag in a line", {{Act::Press, {0, 0}}, {Act::Drag, {0, 5}}}, "Hello"},
    SelectCase{"a drag backwards", {{Act::Press, {0, 11}}, {Act::Drag, {0, 6}}}, "world"},
    SelectCase{"across lines, blanks cut", {{Act::Press, {0, 6}}, {Act::Drag, {2, 4}}}, "world\n\nName"},
    SelectCase{"columns keep their tab", {{Act::Press, {2, 0}}, {Act::Drag, {2, 14}}}, "Name\t1,234.56"},
    SelectCase{"shift+click extends from the press",
               {{Act::Press, {0, 6}}, {Act::Drag, {0, 8}}, {Act::Drag, {2, 2}}}, "world\n\nNa"},
    SelectCase{"a word", {{Act::Word, {0, 8}}}, "world"},
    SelectCase{"a word from its end", {{Act::Word, {0, 5}}}, "Hello"},
    SelectCase{"a number is one word", {{Act::Word, {2, 8}}}, "1,234.56"},
    SelectCase{"an offset past the row is held", {{Act::Press, {2, 99}}, {Act::Drag, {2, 7}}}, "234.56"},
    SelectCase{"a row past the last is held", {{Act::Press, {9, 0}}, {Act::Drag, {2, 5}}}, "Name"},
    SelectCase{"everything", {{Act::All, {}}}, "Hello world\n\nName\t1,234.56"}));

TEST_F(SelectionTest, HighlightsEachLineItCoversAndSurvivesNewRows) {
  selection.Start({0, 6});
  selection.ExtendTo({2, 4});
  const std::vector<KelRect> rects = selection.HighlightRects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].left, 6 * 25);                       // from "w"
  EXPECT_GT(rects[0].right, 11 * 25);                     // past the line's end
  EXPECT_EQ(rects[0].bottom, rects[1].top);               // no gap between lines
  EXPECT_EQ(rects[2].right, 4 * 25);                      // to the end of "Name"
  // Laid out again (a value changed): the ends stay where they were.
  selection.SetRows(RowsOf({"Hello world", "", "Name\\m1.5 9,999.99"}));
  EXPECT_EQ(selection.SelectedText(), "world\n\nName");
  // Fewer lines: held within them.
  selection.SetRows(RowsOf({"Hello"}));
  EXPECT_EQ(selection.SelectedText(), "o");
  selection.SelectAll();
  EXPECT_EQ(selection.SelectedText(), "Hello");
  selection.Clear();
  EXPECT_FALSE(selection.HasSelection());
  selection.SetRows({});
  EXPECT_FALSE(selection.HasText());
  EXPECT_EQ(selection.HitTest({10, 10}), TextPosition{});
}

}  // namespace
