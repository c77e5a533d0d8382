// The page-description lines a report run writes itself: table pagination
// (the worked cases of 10 and 5 rows in a six-row box, two tables sharing a
// page, columns over several pages, boxes too small for the rule), text
// blocks, form pages, user-view pages, box arguments, and the CR LF file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "datasheet/IItemizeHost.h"
#include "report/CPageDescriptionOutput.h"
#include "document/CChoiceTable.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/FormCompiler.h"

namespace {

// Collects the output and counts the footer definitions run.
struct Sink {
  std::string text;
  int footers = 0;
  ReportOutputFn Out() {
    return [this](std::string_view t) { text += t; };
  }
  RunFooterDefsFn Footers() {
    return [this] {
      ++footers;
      text += "TEXT 0.75, 10.25, footer\n";
    };
  }
};

// A table of `rows` rows whose cells name their row and column.
class FakeTable : public pdout::IReportTable {
 public:
  FakeTable(int rows, std::vector<int> widths) : m_rows(rows), m_widths(std::move(widths)) {}
  int RowCount() const override { return m_rows; }
  int DataColumnCount() const override { return static_cast<int>(m_widths.size()); }
  int PositionCount() const override { return static_cast<int>(m_widths.size()); }
  int Width(int position) const override { return m_widths.at(static_cast<std::size_t>(position - 1)); }
  bool RightAligned(int position) const override { return position == 2; }
  std::string Heading(int position) const override { return "H" + std::to_string(position); }
  std::string Cell(int row, int column) const override { return "r" + std::to_string(row) + "c" + std::to_string(column); }

 private:
  int m_rows;
  std::vector<int> m_widths;
};

std::string Rows(int from, int to) {
  std::string text;
  for (int r = from; r < to; ++r) text += "ROW r" + std::to_string(r) + "c0\tr" + std::to_string(r) + "c1\n";
  return text;
}

constexpr const char* kBox = "BOX 0.75, 1.0, 7.75, 2.0";
constexpr const char* kHead = "COLUMN \\width1440\\left H1\nCOLUMN \\width1440\\right H2\n";
const std::string kNewPage = "TEXT 0.75, 10.25, footer\nBOX 0.75, 1.0, 7.75, 2.0\n";

TEST(TableOutputTest, TenRowsInASixRowBox) {
  Sink sink;
  int used = -1;
  const FakeTable table(10, {720, 720});
  pdout::OutputTable(sink.Out(), used, "Assets", table, pdout::ParseTableBox(kBox), kBox, sink.Footers());
  const std::string expected = kNewPage + "TABLE Assets\n" + kHead + Rows(0, 4) +                       // no PAGE line first
                               "PAGE Itemization\n" + kNewPage + "TABLE Assets (cont'd)\n" + kHead + Rows(4, 7) +
                               "PAGE Itemization\n" + kNewPage + "TABLE Assets (cont'd)\n" + kHead + Rows(7, 10);
  EXPECT_EQ(sink.text, expected);
  EXPECT_EQ(sink.footers, 3);
  EXPECT_EQ(used, 3 + 2 + 2);
}

TEST(TableOutputTest, FiveRowsAreNotLeftThreeAlone) {
  Sink sink;
  int used = -1;
  pdout::OutputTable(sink.Out(), used, "T", FakeTable(5, {720, 720}), pdout::ParseTableBox(kBox), kBox, sink.Footers());
  EXPECT_EQ(sink.text, kNewPage + "TABLE T\n" + kHead + Rows(0, 2) + "PAGE Itemization\n" + kNewPage + "TABLE T (cont'd)\n" + kHead + Rows(2, 5));
}

TEST(TableOutputTest, ASecondTableThatFitsGoesOnTheSamePage) {
  Sink sink;
  int used = -1;
  const std::string box = "BOX 0.75, 1.0, 7.75, 4.0";  // 18 rows
  const pdout::TableBox parsed = pdout::ParseTableBox(box);
  EXPECT_EQ(parsed.rowsPerPage, 18);
  pdout::OutputTable(sink.Out(), used, "A", FakeTable(3, {720, 720}), parsed, box, sink.Footers());
  EXPECT_EQ(used, 3 + 2 + 2);
  const std::size_t before = sink.text.size();
  pdout::OutputTable(sink.Out(), used, "B", FakeTable(4, {720, 720}), parsed, box, sink.Footers());
  EXPECT_EQ(sink.text.substr(before), "TABLE B\n" + std::string(kHead) + Rows(0, 4));  // no PAGE, footers or box
  EXPECT_EQ(sink.footers, 1);
  // A table that does not fit the rest of the page starts a new one.
  pdout::OutputTable(sink.Out(), used, "C", FakeTable(10, {720, 720}), parsed, box, sink.Footers());
  EXPECT_EQ(sink.footers, 2);
}

TEST(TableOutputTest, ColumnsBeyondTheWidthGoOnFurtherPages) {
  Sink sink;
  int used = -1;
  // A 2-inch box (1440) holds the two 720 columns, the third goes to its own page.
  const std::string box = "BOX 1.0, 1.0, 3.0, 2.0";
  pdout::OutputTable(sink.Out(), used, "W", FakeTable(2, {720, 720, 720}), pdout::ParseTableBox(box), box, sink.Footers());
  const std::string expected = "TEXT 0.75, 10.25, footer\nBOX 1.0, 1.0, 3.0, 2.0\nTABLE W\n" + std::string(kHead) + Rows(0, 2) +
                               "PAGE Itemization\nTEXT 0.75, 10.25, footer\nBOX 1.0, 1.0, 3.0, 2.0\nTABLE W (cont'd)\n"
                               "COLUMN \\width1440\\left H3\nROW r0c2\nROW r1c2\n";
  EXPECT_EQ(sink.text, expected);
}

TEST(TableOutputTest, HiddenColumnsStayWithWidthZero) {
  Sink sink;
  int used = -1;
  pdout::OutputTable(sink.Out(), used, "Z", FakeTable(1, {720, 0}), pdout::ParseTableBox(kBox), kBox, sink.Footers());
  EXPECT_NE(sink.text.find("COLUMN \\width0\\right H2\n"), std::string::npos);
  EXPECT_NE(sink.text.find("ROW r0c0\tr0c1\n"), std::string::npos);
}

TEST(TableOutputTest, BoxesTooSmallForTheRuleStillMoveOn) {
  for (const char* box : {"BOX 1, 1, 7, 1.5", "BOX 1, 1, 7, 1.1", "BOX 1, 1, 7, 1.0", "BOX 1, 3, 7, 1"}) {
    Sink sink;
    int used = -1;
    pdout::OutputTable(sink.Out(), used, "S", FakeTable(9, {720, 720}), pdout::ParseTableBox(box), box, sink.Footers());
    std::size_t rows = 0;
    for (std::size_t at = sink.text.find("ROW "); at != std::string::npos; at = sink.text.find("ROW ", at + 1)) ++rows;
    EXPECT_EQ(rows, 9u) << box;  // every row once, one page at least per row
    EXPECT_LE(sink.footers, 9) << box;
  }
}

TEST(TableOutputTest, RowsOnAPage) {
  struct Case {
    int rowsLeft, available, rows;
  } cases[] = {{10, 6, 4}, {6, 6, 3}, {5, 6, 2}, {4, 6, 4}, {3, 6, 3}, {1, 6, 1}, {3, 4, 1}, {9, 2, 1}, {9, 0, 1}, {2, -5, 1}};
  for (const Case& c : cases) EXPECT_EQ(pdout::TableRowsOnPage(c.rowsLeft, c.available), c.rows) << c.rowsLeft << "/" << c.available;
}

TEST(BoxArgumentTest, TableAndUserBoxes) {
  const pdout::TableBox table = pdout::ParseTableBox("BOX 0.5,1.25 , 8.0, 3.0");
  EXPECT_EQ(table.widthLimit, 5400);
  EXPECT_EQ(table.boxHeight, 1260);
  EXPECT_EQ(table.rowsPerPage, 10);
  for (const char* bad : {"BOX", "BOX 1, 2, 3", "", "BOX nan, 1, 2, 3", "BOX 1e300, 1, 2, 3"}) {
    const pdout::TableBox d = pdout::ParseTableBox(bad);
    EXPECT_EQ(d.widthLimit, 0) << bad;
    EXPECT_EQ(d.rowsPerPage, 6) << bad;
  }
  const pdout::UserBox quoted = pdout::ParseUserBox("  \"Capital Gains Report\" BOX 0.75, 1.0, 7.75, 10.0\n");
  EXPECT_EQ(quoted.viewName, "Capital Gains Report");
  EXPECT_EQ(quoted.boxLine, "BOX 0.75, 1.0, 7.75, 10.0\n");
  EXPECT_EQ(quoted.width, 2100);
  EXPECT_EQ(quoted.height, 2700);
  const pdout::UserBox bare = pdout::ParseUserBox("F_INVRPT");
  EXPECT_EQ(bare.viewName, "F_INVRPT");
  EXPECT_EQ(bare.width, 0);
  EXPECT_EQ(bare.height, 2700);  // 9 inches
  EXPECT_EQ(pdout::ParseUserBox("\"Open quote").viewName, "Open quote");
}

TEST(TextBlockTest, LinesPiecesAndEmptyText) {
  Sink empty;
  pdout::WriteTextBlock(empty.Out(), "");
  EXPECT_EQ(empty.text, "");
  Sink sink;
  const std::string longLine(450, 'x');
  pdout::WriteTextBlock(sink.Out(), "Buy bonds.\r\n\r\n" + longLine);
  EXPECT_EQ(sink.text, "BOXTEXT \\{ \nBOXTEXT Buy bonds.\nBOXTEXT \\newline\nBOXTEXT \\newline\nBOXTEXT " + longLine.substr(0, 200) +
                           "\nBOXTEXT " + longLine.substr(200, 200) + "\nBOXTEXT " + longLine.substr(400) +
                           "\nBOXTEXT \\newline\nBOXTEXT \\} \n");
  Sink lf;
  pdout::WriteTextBlock(lf.Out(), "one\ntwo\r\n");  // a lone line feed cannot cut the output line
  EXPECT_EQ(lf.text, "BOXTEXT \\{ \nBOXTEXT one two\nBOXTEXT \\newline\nBOXTEXT \\} \n");
}

TEST(FormPagesTest, TextRecordsWithLineEndsAtBaselineChanges) {
  const auto resources = keltools::CompileForms(R"(
form F_CRETIRCL
  size 2550 3300
font label "Arial" 36
page
text 150 200 label "Name:"
text 600 200 label "Jane"
text 150 260 label "Age"
page
text 150 200 label "Two"
)",
                                                "test.frm");
  ASSERT_EQ(resources.size(), 1u);
  const CFormDef form = CFormDef::Read(resources[0].bytes, resources[0].name);
  Sink sink;
  pdout::WriteFormPages(sink.Out(), form);
  EXPECT_EQ(sink.text,
            "PAGE Form\nBOX 0.75, 1.0, 7.75, 10.0 CONTENTS\nBOXTEXT Name:\nBOXTEXT Jane\nBOXTEXT \\newline\nBOXTEXT Age\n"
            "PAGE Form\nBOX 0.75, 1.0, 7.75, 10.0 CONTENTS\nBOXTEXT Two\n");
}

TEST(UserPagesTest, SectionsOverThePages) {
  CLineSections s;
  s.SetTitle("\\b1 Title", 2100, 100);
  s.SetHeader("Header", 2100, 50);
  s.SetFooter("Footer", 2100, 50);
  s.SetClosing("Total", 2100, 60);
  s.AddBodyLines("a\\n12 b\\n12 c\\n12 d", 2100, 200, 50);
  const pdout::UserBox box = pdout::ParseUserBox("\"Report\" BOX 0.75, 1.0, 7.75, 2.25");
  const auto starts = s.Paginate(box.height);  // 375 high: lines a and b on the title page, c and d after
  ASSERT_EQ(starts, (std::vector<std::uint16_t>{0, 2}));
  Sink sink;
  pdout::WriteUserPages(sink.Out(), s, starts, box.boxLine, sink.Footers());
  const std::string head = "TEXT 0.75, 10.25, footer\nBOX 0.75, 1.0, 7.75, 2.25\n";
  EXPECT_EQ(sink.text, head + "USERTEXT \\z24 \\b1 Title\nUSERTEXT \\z12 Header\nUSERTEXT \\z12 a\\n12 \nUSERTEXT \\z12 b\\n12 \n" +
                           "USERTEXT \\z12 Footer\nPAGE User\n" + head +
                           "USERTEXT \\z12 Header\nUSERTEXT \\z12 c\\n12 \nUSERTEXT \\z12 d\nUSERTEXT \\z12 Footer\nUSERTEXT \\z14 Total\n");
  Sink footer;
  pdout::WriteFooterLine(footer.Out(), "2,1,NUMBER,DTG");
  EXPECT_EQ(footer.text, "FOOTER 2,1,NUMBER,DTG\n");
}

class NoHost : public IItemizeHost {
 public:
  VariableId FindData(const std::string&) override { return 0; }
  double GetNumber(VariableId) override { return MISSING_VALUE; }
  double GetNumberNoCalc(VariableId) override { return MISSING_VALUE; }
  void SetText(VariableId, const std::string&, const std::string&) override {}
  BOOL IsColumnUnsaved(const std::string&, int, WORD) override { return FALSE; }
  void CalcItemizeRow(CKelItemizeData&, int) override {}
  void StoreInvestmentResults(const CKelItemizeCalc&) override {}
  void StoreInsuranceResults(const CKelItemizeCalc&) override {}
  void OnItemizeCellChanged(CKelItemizeData&, int, int) override {}
  void OnItemizeRecalculated(CKelItemizeData&) override {}
  void ShowMessage(const std::string&) override {}
};

TEST(ItemizationTableTest, CellsThroughTheirChoiceTables) {
  NoHost host;
  CGridLayout layout;
  layout.SetColumnCount(3);
  for (int pos = 0; pos < 3; ++pos) {
    layout.SetFormat(pos, "");
    layout.SetChoiceSpec(pos, "");
    layout.SetAlignment(pos, 0);
    layout.SetDefaultWidth(pos, 100);
  }
  layout.SetTitle(1, "Owner");
  layout.SetTitle(2, "Value");
  layout.SetWidth(1, 720);
  layout.SetWidth(2, 360);
  layout.SetAlignment(2, 1);
  CKelItemizeData rows(host, "COSTS", layout, std::string_view("\0\0", 2));
  rows.InsertRows(0, 2);
  rows.AssignCell(0, 0, "J");
  rows.AssignCell(0, 1, "1,000\tbad");
  rows.AssignCell(1, 0, "X");
  const CChoiceTable owners(nullptr, "", "JS;Joint,Spouse");
  const CItemizationReportTable table(rows, layout, {&owners, nullptr});
  Sink sink;
  int used = -1;
  pdout::OutputTable(sink.Out(), used, "Costs", table, pdout::ParseTableBox(kBox), kBox, nullptr);
  EXPECT_EQ(sink.text, std::string(kBox) + "\nTABLE Costs\nCOLUMN \\width1440\\left Owner\nCOLUMN \\width720\\right Value\n"
                                           "ROW Joint\t1,000 bad\nROW \t\n");  // the choice table knows no X
}

TEST(PageDescriptionFileTest, LineFeedsBecomeCrLfAndFailuresAreReported) {
  const std::string path = kel::test::ScratchFolder("pdout") + "/out.rep";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  {
    CPageDescriptionFile file(fd);
    file.Write("PAGE Form\nBOX 1, 1, 2, 2\n");
    file.Write(std::string(70000, 'x') + "\n");
    EXPECT_TRUE(file.Close());
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "PAGE Form\r\nBOX 1, 1, 2, 2\r\n" + std::string(70000, 'x') + "\r\n");
  const int readOnly = ::open(path.c_str(), O_RDONLY);
  CPageDescriptionFile bad(readOnly);
  bad.Write("FOOTER 2,1\n");
  EXPECT_FALSE(bad.Close());
}

}  // namespace
