// An itemization as the datasheet edits it: the trailing blank row and the
// footer row on opening (the footer first at the row limit), the blank row
// that follows typing into the last row (quietly not at the limit), the row
// commands at the limit, the hints to the other views, and a typed amount
// reaching the plan's total.
#include <gtest/gtest.h>

#include <vector>

#include "datasheet/CItemizeGrid.h"
#include "datasheet/CKelItemizeData.h"
#include "document/IDocumentViews.h"
#include "tests/document/ItemizationFixture.h"

namespace {

class RecordingView : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int hint, const HintObject&) override { hints.push_back(hint); }
  void QueueViewVariables(CDWordStack&) override {}
  int Count(int hint) const { return static_cast<int>(std::count(hints.begin(), hints.end(), hint)); }
  std::vector<int> hints;
};

struct GridFixture : ItemizationFixture {
  RecordingView self, other;
  std::unique_ptr<CItemizeGrid> grid;
  GridFixture() {
    doc->AddView(&self);
    doc->AddView(&other);
    const ItemizeId id = doc->FindItemization("LIST", TRUE);
    grid = std::make_unique<CItemizeGrid>(*doc, id, "LIST", &self);
  }
  ~GridFixture() {
    grid.reset();
    doc->RemoveView(&self);
    doc->RemoveView(&other);
  }
  CKelItemizeData& Store() { return grid->Store(); }
  // n rows, all filled; the last one blank when asked.
  void Fill(int n, bool lastBlank) {
    Store().InsertRows(0, n);
    for (int r = 0; r < n; ++r) Store().AssignCell(r, 0, "item");
    if (lastBlank && n > 0) Store().AssignCell(n - 1, 0, "");
  }
};

struct PrepareCase {
  const char* name;
  int rows;
  bool lastBlank;
  int dataRows, footerRows;
};

class ItemizeGridPrepare : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(ItemizeGridPrepare, LeavesABlankRowAboveTheFooterWhenThereIsRoom) {
  const PrepareCase& c = GetParam();
  GridFixture f;
  f.Fill(c.rows, c.lastBlank);
  f.grid->PrepareRows();
  EXPECT_EQ(f.Store().GetDataRowCount(), c.dataRows) << c.name;
  EXPECT_EQ(f.Store().GetFooterCount(), c.footerRows) << c.name;
  // Opening again (another window) adds nothing.
  f.grid->PrepareRows();
  EXPECT_EQ(f.Store().GetDataRowCount(), c.dataRows) << c.name;
  EXPECT_EQ(f.Store().GetFooterCount(), c.footerRows) << c.name;
}

constexpr int kMax = CKelItemizeData::kMaxRows;
INSTANTIATE_TEST_SUITE_P(Cases, ItemizeGridPrepare,
                         ::testing::Values(PrepareCase{"empty", 0, false, 1, 1},
                                           PrepareCase{"last row filled", 3, false, 4, 1},
                                           PrepareCase{"last row blank", 3, true, 3, 1},
                                           PrepareCase{"one short of the limit", kMax - 2, false, kMax - 1, 1},
                                           PrepareCase{"room for the footer only", kMax - 1, false, kMax - 1, 1},
                                           PrepareCase{"full without footer", kMax, false, kMax, 0}));

TEST(ItemizeGrid, TypingIntoTheLastRowAppendsABlankRowButNotAtTheLimit) {
  struct Case {
    int rows;
    const char* text;
    bool appended;
  };
  for (const Case& c : {Case{0, "Car", true}, Case{0, "", false}, Case{kMax - 2, "Car", false}}) {
    GridFixture f;
    f.Fill(c.rows, false);
    f.grid->PrepareRows();
    const int last = f.Store().GetDataRowCount();  // grid row of the last data row
    f.messages.Clear();
    for (int keystroke = 0; keystroke < 3; ++keystroke)
      EXPECT_EQ(f.grid->SetCellText(last, 1, std::string(c.text).substr(0, static_cast<std::size_t>(keystroke + 1))) != FALSE,
                c.appended && keystroke == 0)
          << c.rows << "/" << c.text;
    EXPECT_EQ(f.Store().GetDataRowCount(), last + (c.appended ? 1 : 0));
    EXPECT_TRUE(f.messages.Messages().empty()) << "typing at the limit shows no message";
    EXPECT_LE(f.Store().GetRowCount(), kMax);
  }
}

TEST(ItemizeGrid, RowCommandsRefuseTheLimitAndTellTheOtherViews) {
  GridFixture f;
  f.grid->PrepareRows();
  f.doc->SetModifiedFlag(FALSE);
  EXPECT_TRUE(f.grid->InsertRows(1, 2));
  EXPECT_EQ(f.Store().GetDataRowCount(), 3);
  EXPECT_TRUE(f.doc->IsModified());
  EXPECT_EQ(f.other.Count(HINT_ITEMIZE_ROWS), 1);
  EXPECT_EQ(f.self.Count(HINT_ITEMIZE_ROWS), 0) << "the sender does not hear its own change";
  EXPECT_FALSE(f.doc->GetItemizationWork().empty());

  EXPECT_FALSE(f.grid->InsertRows(1, kMax));
  EXPECT_FALSE(f.grid->DuplicateRows(1, kMax));
  EXPECT_EQ(f.Store().GetDataRowCount(), 3);
  EXPECT_EQ(f.other.Count(HINT_ITEMIZE_ROWS), 1);

  f.grid->DeleteRows(1, 3);
  EXPECT_EQ(f.Store().GetDataRowCount(), 0);
  EXPECT_TRUE(f.grid->EnsureTrailingBlankRow());
  EXPECT_EQ(f.Store().GetDataRowCount(), 1);
  EXPECT_TRUE(f.grid->EnsureTrailingBlankRow());
  EXPECT_EQ(f.Store().GetDataRowCount(), 1);
}

TEST(ItemizeGrid, ATypedAmountReachesThePlansTotal) {
  GridFixture f;
  f.grid->PrepareRows();
  f.grid->SetCellText(1, 1, "Car");
  f.grid->SetCellText(1, 2, "1,250.5");
  f.grid->SetCellText(2, 2, "100");
  EXPECT_EQ(f.grid->GetCellText(1, 2), "1250.50");
  EXPECT_EQ(f.grid->GetCellText(1, 1), "Car");
  EXPECT_EQ(f.grid->GetCellText(0, 1), "") << "the header row holds no cells";
  EXPECT_EQ(f.grid->GetCellText(1, 99), "");
  f.RunIdle();
  EXPECT_DOUBLE_EQ(f.Number("TOTAL_A"), 1350.5);
  EXPECT_EQ(f.grid->GetCellText(f.grid->GridRows(), 2), "1350.50") << "the footer row";
  EXPECT_FALSE(f.grid->SetCellText(f.grid->GridRows() + 1, 1, "past the end"));
}

TEST(ItemizeGrid, SortAppendsTheBlankRowAgainAndTellsTheOtherViews) {
  struct Case {
    const char* name;
    int rows;  // filled rows before the sort
    int dataRowsAfter;
  };
  // At the limit the sort's removed blank row is not given back when the
  // store is full of entries: the row count other windows hold must follow.
  for (const Case& c : {Case{"few rows", 3, 4}, Case{"at the limit", kMax - 1, kMax - 1}}) {
    GridFixture f;
    f.Fill(c.rows, false);
    f.grid->PrepareRows();
    for (int r = 0; r < c.rows; ++r) f.Store().AssignCell(r, 1, std::to_string(c.rows - r));
    f.other.hints.clear();
    ASSERT_TRUE(f.grid->Sort(ItemizeSortKeys{1}, {})) << c.name;
    EXPECT_EQ(f.Store().GetDataRowCount(), c.dataRowsAfter) << c.name;
    EXPECT_EQ(f.Store().GetCellText(0, 1), "1") << c.name;
    EXPECT_EQ(f.other.Count(HINT_ITEMIZE_ROWS), 1) << c.name;
    EXPECT_EQ(f.Store().GetFooterCount(), 1) << c.name;
  }
  GridFixture f;
  f.grid->PrepareRows();
  f.other.hints.clear();
  EXPECT_FALSE(f.grid->Sort(ItemizeSortKeys{}, {})) << "no first key";
  EXPECT_TRUE(f.other.hints.empty());
}

TEST(ItemizeGrid, DiscardLeavesOneBlankRowAndAnEmptyItemizationDropsOnClose) {
  GridFixture f;
  f.Fill(5, false);
  f.grid->PrepareRows();
  EXPECT_FALSE(f.grid->DropsOnClose()) << "rows with entries";
  f.grid->DiscardRows();
  EXPECT_EQ(f.Store().GetDataRowCount(), 1);
  EXPECT_TRUE(f.Store().AreAllRowsBlank());
  EXPECT_EQ(f.Store().GetFooterCount(), 1);
  EXPECT_TRUE(f.grid->DropsOnClose());
  // A second window on the same store may still add rows: not dropped.
  CItemizeGrid second(*f.doc, f.grid->Id(), "LIST", &f.other);
  EXPECT_FALSE(f.grid->DropsOnClose());
}

}  // namespace
