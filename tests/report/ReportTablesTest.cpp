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
  generator.m_chosenItemizations = {250};  // past the base module's layout table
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
