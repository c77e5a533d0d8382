// The table statements over the program's document and the sample modules:
// the investment itemization found through its data item, calculated with a
// footer row, written with its description, its column choices (a flag of 0
// gives width 0, the column stays) and its cells through the choice tables.
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"
#include "report/CReportGenerator.h"
#include <sstream>
#include <fstream>

#include <string>

#include "datasheet/CGridLayout.h"
#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "report/CReportTables.h"
#include "tests/document/ItemizationFixture.h"

namespace {

class ReportTablesTest : public ::testing::Test {
 protected:
  ReportTablesTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    host.folder = "/nonexistent";
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->OnNewDocument();
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::unique_ptr<CPeModule> data, base;
  CItemizeHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
};

TEST_F(ReportTablesTest, InvestmentTableWithColumnChoices) {
  const ItemizeId id = pdout::ItemizationOfDataItem(*doc, doc->GetInvestmentItemizationName());
  ASSERT_NE(id, 0);
  EXPECT_EQ(pdout::ItemizationOfDataItem(*doc, "NO_SUCH_ITEM"), 0);
  {
    std::string name;
    doc->GetItemizationName(id, name);
    CKelItemizeData& rows = doc->GetItemization(id, name);
    rows.InsertRows(0, 3);
    for (int r = 0; r < 3; ++r) {
      rows.AssignCell(r, 0, "Fund " + std::to_string(r));
      rows.AssignCell(r, 4, "10");
      rows.AssignCell(r, 5, "12.50");
    }
    doc->ReleaseItemization(id);
  }
  CGridLayout layout;
  ASSERT_TRUE(doc->GetDefaultLayout(id, layout));
  std::string description;
  doc->GetItemizationDescription(id, description);
  // Hide the second column the user could choose.
  std::vector<int> flags(40, 1);
  flags[1] = 0;
  std::string text;
  int used = -1;
  const std::string box = "BOX 0.75, 1.0, 7.75, 10.0";  // 54 rows, 7 inches wide
  pdout::WriteItemizationTable(*doc, id, &flags, [&](std::string_view t) { text += t; }, used, box, nullptr);
  EXPECT_EQ(text.rfind(box + "\nTABLE " + description + "\n", 0), 0u) << text.substr(0, 300);
  EXPECT_NE(text.find("Fund 2"), std::string::npos);
  // The three rows and the footer row on every page of columns.
  const std::size_t pages = Count(text, "TABLE ");
  EXPECT_EQ(Count(text, "ROW "), 4 * pages);
  int hidden = 0;
  for (int pos = 1, k = 0; pos < layout.GetColumnCount(); ++pos) {
    if (layout.GetDefaultWidth(pos) == 0) continue;
    if (k++ == 1) {
      hidden = pos;
      EXPECT_NE(text.find("COLUMN \\width0\\" + std::string(layout.GetAlignment(pos) ? "right " : "left ") + layout.GetTitle(pos) + "\n"),
                std::string::npos)
          << layout.GetTitle(pos);
    }
  }
  EXPECT_GT(hidden, 0);
  EXPECT_EQ(used, 4 + 2 + 2);
  // The statement released its reference: the store's count is back.
  std::string name;
  doc->GetItemizationName(id, name);
  CKelItemizeData& rows = doc->GetItemization(id, name);
  EXPECT_EQ(rows.GetFooterCount(), 1);  // the footer row it added
  EXPECT_EQ(rows.GetReferenceCount(), 1);
  doc->ReleaseItemization(id);
}

TEST(ColumnFlagsTest, OnlyDefaultVisibleColumnsCount) {
  CGridLayout layout;
  layout.SetColumnCount(5);
  const int defaults[] = {50, 100, 0, 200, 300};
  for (int pos = 0; pos < 5; ++pos) {
    layout.SetDefaultWidth(pos, static_cast<WORD>(defaults[pos]));
    layout.SetWidth(pos, static_cast<WORD>(defaults[pos]));
  }
  pdout::ApplyColumnFlags(layout, {1, 0});  // flag 1 is position 3; position 4 has no flag
  EXPECT_EQ(layout.GetWidth(1), 100);
  EXPECT_EQ(layout.GetWidth(2), 0);
  EXPECT_EQ(layout.GetWidth(3), 0);
  EXPECT_EQ(layout.GetWidth(4), 300);
  pdout::ApplyColumnFlags(layout, {0, 0, 0, 0});
  EXPECT_EQ(layout.GetWidth(1), 0);
  EXPECT_EQ(layout.GetWidth(4), 0);
}

// Shown columns up to half as wide again as the box are narrowed in
// proportion to it; wider choices, a box without numbers and tables that fit
// keep their widths.
TEST(FitColumnsTest, ATableALittleTooWideIsNarrowedToTheBox) {
  struct Case {
    std::vector<int> widths;  // positions 1..n
    int limit;
    std::vector<int> expected;
  } cases[] = {
      {{1800, 1080, 1080, 1080, 720, 1440}, 5040, {1260, 756, 756, 756, 504, 1008}},  // 7200: 0.7
      {{720, 2160, 1080, 1440, 1440, 720}, 5040, {480, 1440, 720, 960, 960, 480}},    // 7560: exactly 2/3
      {{2000, 0, 3000}, 5040, {2000, 0, 3000}},                                          // fits
      {{4000, 4000}, 5040, {4000, 4000}},                                                // 8000: too wide to narrow
      {{4000, 3000}, 0, {4000, 3000}},                                                   // no box numbers
  };
  for (const Case& c : cases) {
    CGridLayout layout;
    layout.SetColumnCount(static_cast<int>(c.widths.size()) + 1);
    for (std::size_t k = 0; k < c.widths.size(); ++k) layout.SetWidth(static_cast<int>(k) + 1, static_cast<WORD>(c.widths[k]));
    pdout::FitColumnsToWidth(layout, c.limit);
    std::vector<int> got;
    for (std::size_t k = 0; k < c.widths.size(); ++k) got.push_back(layout.GetWidth(static_cast<int>(k) + 1));
    EXPECT_EQ(got, c.expected) << c.widths.size() << " columns, limit " << c.limit;
  }
}

// A table's numbers read as the column's picture shows them, with no zeros
// past the cents; codes of a column without a code list and texts stay as
// stored.
TEST_F(ReportTablesTest, NumbersAreShownThroughTheirColumnsPicture) {
  const ItemizeId id = pdout::ItemizationOfDataItem(*doc, doc->GetInvestmentItemizationName());
  ASSERT_NE(id, 0);
  {
    std::string name;
    doc->GetItemizationName(id, name);
    CKelItemizeData& rows = doc->GetItemization(id, name);
    rows.InsertRows(0, 2);
    rows.AssignCell(0, 2, "Joint brokerage");
    rows.AssignCell(0, 4, "2400");
    rows.AssignCell(0, 5, "145");
    rows.AssignCell(1, 2, "Rollover IRA");
    rows.AssignCell(1, 4, "12.3456");
    rows.AssignCell(1, 5, "1000000");
    rows.AssignCell(1, 13, "03/02/2015");
    doc->ReleaseItemization(id);
  }
  CGridLayout layout;
  ASSERT_TRUE(doc->GetDefaultLayout(id, layout));
  // Description, Units, Price, Date Purchased and Value.
  std::vector<int> flags;
  for (int pos = 1; pos < layout.GetColumnCount(); ++pos) {
    if (layout.GetDefaultWidth(pos) == 0) continue;
    const std::string& title = layout.GetTitle(pos);
    flags.push_back(title == "Description" || title == "Units" || title == "Price" || title == "Date Purchased" || title == "Value");
  }
  std::string text;
  int used = -1;
  pdout::WriteItemizationTable(*doc, id, &flags, [&](std::string_view t) { text += t; }, used, "BOX 0.75, 1.0, 7.75, 10.0", nullptr);
  for (const char* shown : {"\tJoint brokerage\t", "\t2,400.00\t145.00\t", "\t12.3456\t1,000,000.00\t", "\t03/02/2015\t"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
  EXPECT_EQ(text.find("2400"), std::string::npos) << text;
}

// Failures of a table statement and of the output file are the run's own
// messages: a chosen itemization that has no layout in the base module is
// the script's error and the run goes on; an output file that cannot be
// made fails the run.
TEST_F(ReportTablesTest, AnItemizationWithoutALayoutAndAnOutputThatCannotBeMadeAreErrors) {
  const std::string folder = kel::test::ScratchFolder("report-table-errors") + "/";
  std::ofstream(folder + "t.win") << "..version QUV2026.0\nITEMIZATIONS BOX 1, 1, 7, 2\nPRINT \"after\\n\"\n"
                                     "PRINT \"BOXTEXT x\" 1 AS \"%s\" \"\\n\"\n";
  CReportGenerator generator(*doc, &messages);
  generator.SetFooterSetting("0,0");
  CReportGenerator::TableChoices choices;
  choices.itemizations = {250};  // past the base module's layout table
  generator.SetTableChoices(choices);
  std::ostringstream out;
  EXPECT_TRUE(generator.Generate(folder + "t.win", out, TRUE));
  ASSERT_EQ(generator.GetErrors().size(), 2u);
  EXPECT_EQ(generator.GetErrors()[0].rfind("Itemization cannot be written as a table", 0), 0u) << generator.GetErrors()[0];
  EXPECT_EQ(generator.GetErrors()[1].rfind("Invalid format string in t.win at line 4", 0), 0u) << generator.GetErrors()[1];
  // The line the error left open ends before the FOOTER line.
  EXPECT_EQ(out.str(), "after\r\nBOXTEXT x\r\nFOOTER 0,0\r\n");

  messages.Clear();
  CReportGenerator nowhere(*doc, &messages);
  EXPECT_FALSE(nowhere.Generate(folder + "t.win", "/nonexistent-folder/out.rep", TRUE));
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0],
            "The report cannot be written: /nonexistent-folder/out.rep cannot be created (No such file or directory).");
}

}  // namespace
