// The zoom dialog's choices, the text library (file, ticks, result and its
// insertion into the recommendations) and the pages of a printed note.
#include <gtest/gtest.h>

#include "views/CNoteLayout.h"
#include "views/CTextLibrary.h"
#include "views/CZoomChoice.h"

namespace {

TEST(ZoomChoice, ModesChooseTheirButtonsAndTypedPercentsFollow) {
  // Positive modes are percentages, -1 is Page width and -2 Whole page. A percentage without a
  // button of its own, such as 150, gives radio -1 and appears only in the edit field.
  struct Case {
    int mode;
    int radio;
    const char* edit;
  } opened[] = {{200, 0, "200"}, {100, 1, "100"}, {75, 2, "75"}, {-1, 3, ""}, {-2, 4, ""}, {150, -1, "150"}};
  for (const Case& c : opened) {
    CZoomChoice choice(c.mode);
    EXPECT_EQ(choice.GetRadio(), c.radio) << c.mode;
    EXPECT_EQ(choice.GetEditText(), c.edit) << c.mode;
  }
  CZoomChoice choice(150);
  // EditChanged returns true when the typed text changes the chosen button: here from none to the
  // 100 percent one.
  EXPECT_TRUE(choice.EditChanged("100"));
  EXPECT_EQ(choice.GetRadio(), 1);
  EXPECT_TRUE(choice.EditChanged(""));
  EXPECT_EQ(choice.GetRadio(), 3) << "emptying the edit chooses Page width";
  EXPECT_EQ(choice.GetZoom(), -1);
  choice.ChooseRadio(4);
  EXPECT_EQ(choice.GetEditText(), "");
  // Choosing Whole page empties the edit, and the change that follows must not switch the choice
  // to Page width. An empty edit therefore leaves button 4 alone.
  EXPECT_FALSE(choice.EditChanged(""));
  EXPECT_EQ(choice.GetRadio(), 4) << "Whole page stays while the edit is empty";
  EXPECT_EQ(choice.GetZoom(), -2);
  EXPECT_TRUE(choice.EditChanged("130"));
  EXPECT_EQ(choice.GetZoom(), 130);
  EXPECT_EQ(choice.Validate(), "");
  // One value too small, one too large, one that is no number and one with a letter after its
  // digits. An empty result from Validate means accepted.
  const char* refused[] = {"20", "250", "abc", "12x"};
  for (const char* text : refused) {
    choice.EditChanged(text);
    EXPECT_NE(choice.Validate(), "") << text;
  }
}

// Covers a title before any section, a directive in capitals with blanks around its name, a stray
// line between section and title, the written-out \newline mark and a CR LF ending.
constexpr const char* kLibrary =
    "..title Before any section\n"
    "Orphan text.\n"
    "..SECTION  Estate  \n"
    "ignored line before the first title\n"
    "..title Update your will\n"
    "  Review your will every few years. \n"
    "\n"
    "Name guardians.\n"
    "..title Two lines\n"
    "first\\newline second\n"
    "..section Retirement\n"
    "..title Save more\n"
    "Raise your savings rate.\r\n";

TEST(TextLibrary, ReadsSectionsEntriesAndTheirTexts) {
  CTextLibrary library = CTextLibrary::Parse(kLibrary);
  // The title before any section gets a section named "General", which makes three with Estate and
  // Retirement.
  ASSERT_EQ(library.Sections().size(), 3u);
  EXPECT_EQ(library.Sections()[0].title, "General");
  EXPECT_EQ(library.Sections()[1].title, "Estate");
  ASSERT_EQ(library.Entries().size(), 4u);
  EXPECT_EQ(library.Entries()[0].text, "Orphan text.");
  EXPECT_EQ(library.Entries()[1].title, "Update your will");
  // Blanks are trimmed only at the two ends of an entry's text: the one after "years." stays
  // because more lines follow. Lines are joined with CR LF, and an empty line between them is
  // kept.
  EXPECT_EQ(library.Entries()[1].text, "Review your will every few years. \r\n\r\nName guardians.");
  EXPECT_EQ(library.Entries()[2].text, "first\r\n second") << "the trailing blank is trimmed at the end";
  EXPECT_EQ(library.Entries()[3].section, 2);
  // A file that cannot be read gives an empty library and no error.
  EXPECT_TRUE(CTextLibrary::Load("/nonexistent/TextLibrary.txt").Entries().empty());
}

TEST(TextLibrary, TicksResultAndInsertion) {
  CTextLibrary library = CTextLibrary::Parse(kLibrary);
  // Ticking a section ticks its entries, here 1 and 2. In the other direction the section keeps
  // its tick until its last ticked entry is cleared.
  library.ToggleSection(1);
  EXPECT_TRUE(library.Entries()[1].ticked);
  EXPECT_TRUE(library.Entries()[2].ticked);
  library.ToggleEntry(2);
  EXPECT_TRUE(library.Sections()[1].ticked) << "one entry is still ticked";
  library.ToggleEntry(1);
  EXPECT_FALSE(library.Sections()[1].ticked) << "the last ticked entry went";
  EXPECT_EQ(library.Result(), "");

  library.ToggleEntry(0);
  library.ToggleEntry(3);
  // Entries from different sections follow each other in library order with an empty line between
  // them, and the result ends with one CR LF.
  EXPECT_EQ(library.Result(), "Orphan text.\r\n\r\nRaise your savings rate.\r\n");
  EXPECT_EQ(CTextLibrary::InsertInto("", "A\r\n"), "A\r\n");
  // Blanks and line ends after the old text are cut before the separator is added. The heading
  // appears only when there is old text and something to insert.
  EXPECT_EQ(CTextLibrary::InsertInto("Old advice. \r\n\r\n", "A\r\n"), "Old advice.\r\n\r\nINSERTED TEXT\r\nA\r\n");
  EXPECT_EQ(CTextLibrary::InsertInto("Old", ""), "Old");
  std::string longText(40000, 'x');
  // The 19 are two CR LF pairs, the 13 letters and blank of the heading and its CR LF; the 3 are
  // the inserted text.
  EXPECT_EQ(CTextLibrary::InsertInto(longText, "A\r\n").size(), 40000u + 19u + 3u) << "nothing is cut";
}

TEST(NoteLayout, WrapsWordsBreaksLongWordsAndPaginates) {
  // Ten units a character and a width of 100 give ten characters a line. "three four" fills it
  // exactly and stays whole, and the 16-letter word breaks after ten.
  auto measure = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
  auto pages = LayoutNotePages("one two three four\r\n\r\nabcdefghijklmnop\nend", 100, 3, measure);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (NotePage{"one two", "three four", ""}));
  EXPECT_EQ(pages[1], (NotePage{"abcdefghij", "klmnop", "end"}));
  // An empty note still has one page.
  EXPECT_EQ(LayoutNotePages("", 100, 3, measure).size(), 1u);
}

}  // namespace

namespace {

TEST(TextLibrary, TheProgramsLibraryHasSectionsAndEntries) {
  CTextLibrary library = CTextLibrary::Load(KEL_PROGRAM_DIR "/Reports/TextLibrary.txt");
  ASSERT_GE(library.Sections().size(), 4u);
  // Since the first section is not "General", no title in this file stands before its first
  // section.
  EXPECT_EQ(library.Sections()[0].title, "Retirement");
  ASSERT_FALSE(library.Entries().empty());
  for (const CTextLibrary::Entry& entry : library.Entries()) EXPECT_FALSE(entry.text.empty()) << entry.title;
}

}  // namespace
