// The page-description statements of a run over the program's document:
// footer definitions pushed back and run per generated page, the included
// form from the last library that has it, recommendations and multi-line
// texts, the three table statements (ITEMIZATIONS' tables sharing a page)
// and INCLUDEUSER through a view source.
#include <gtest/gtest.h>

#include <string>

#include "datasheet/CKelItemizeData.h"
#include "document/CTvqQuvDoc.h"
#include "report/CPageDescriptionStatements.h"
#include "report/CReportTables.h"
#include "tests/document/ItemizationFixture.h"
#include "tools/lib/FormCompiler.h"

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class StatementsTest : public ::testing::Test {
 protected:
  StatementsTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")), base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")) {
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    host.folder = "/nonexistent";
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->OnNewDocument();
    statements = std::make_unique<CPageDescriptionStatements>(
        *doc, [this](std::string_view t) { text += t; },
        [this](const std::string& definition) { text += "TEXT 0.75, 10.25, " + definition; });
  }
  void AddRows(const std::string& itemization, int count, int column) {
    const ItemizeId id = pdout::ItemizationOfDataItem(*doc, itemization);
    ASSERT_NE(id, 0) << itemization;
    std::string name;
    doc->GetItemizationName(id, name);
    CKelItemizeData& rows = doc->GetItemization(id, name);
    rows.InsertRows(0, count);
    for (int r = 0; r < count; ++r) rows.AssignCell(r, column, itemization + " " + std::to_string(r));
    doc->ReleaseItemization(id);
  }
  std::unique_ptr<CPeModule> data, base;
  CItemizeHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
  std::string text;
  std::unique_ptr<CPageDescriptionStatements> statements;
};

TEST_F(StatementsTest, FooterDefinitions) {
  statements->FooterDef("\"Prepared for \" CLIENT_FIRST_NAME\n");
  statements->FooterDef("\"Page\"\n");
  EXPECT_EQ(statements->FooterPushBack(), "PRINT \"Prepared for \" CLIENT_FIRST_NAME\n\"Page\"\n");
  statements->RunFooterDefs();
  EXPECT_EQ(text, "TEXT 0.75, 10.25, \"Prepared for \" CLIENT_FIRST_NAME\nTEXT 0.75, 10.25, \"Page\"\n");
}

TEST_F(StatementsTest, IncludedFormFromTheLastLibraryThatHasIt) {
  statements->IncludeForm();
  EXPECT_EQ(text, "");  // no libraries: nothing
  auto compile = [](const std::string& word) {
    return PackModule(keltools::CompileForms("form F_CRETIRCL\n  size 2550 3300\nfont f \"Arial\" 36\npage\ntext 150 200 f \"" + word + "\"\n",
                                             "f.frm"),
                      "FRM.DLL");
  };
  const auto first = compile("First");
  const auto second = compile("Second");
  statements->SetFormLibraries({first.get(), second.get(), nullptr});
  statements->IncludeForm();
  EXPECT_EQ(text, "PAGE Form\nBOX 0.75, 1.0, 7.75, 10.0 CONTENTS\nBOXTEXT Second\n");
}

TEST_F(StatementsTest, RecommendationsAndMultilineTexts) {
  statements->Recommendations();
  EXPECT_EQ(text, "");  // an empty text writes nothing at all
  const std::string advice = "Save more.\r\nSpend less.";
  doc->SetDocumentText("RECOMMENDATIONS", advice.data(), advice.size());
  statements->Recommendations();
  EXPECT_EQ(text, "BOXTEXT \\{ \nBOXTEXT Save more.\nBOXTEXT \\newline\nBOXTEXT Spend less.\nBOXTEXT \\newline\nBOXTEXT \\} \n");
  text.clear();
  statements->Multiline("One line");
  EXPECT_EQ(text, "BOXTEXT \\{ \nBOXTEXT One line\nBOXTEXT \\newline\nBOXTEXT \\} \n");
}

TEST_F(StatementsTest, TableStatements) {
  AddRows(doc->GetInvestmentItemizationName(), 2, 0);
  AddRows(doc->GetInsuranceItemizationName(), 2, 1);  // column 0 holds owner codes
  const std::string box = "BOX 0.75, 1.0, 7.75, 10.0";
  statements->Investments(box);
  EXPECT_EQ(Count(text, "TEXT 0.75, 10.25, "), 0u);  // no footer definitions yet
  EXPECT_EQ(text.rfind(box + "\nTABLE ", 0), 0u);
  EXPECT_NE(text.find("INVESTMENTS2 1"), std::string::npos);
  EXPECT_EQ(Count(text, "PAGE Itemization\n"), Count(text, "TABLE ") - 1);  // its column pages
  text.clear();
  statements->FooterDef("\"f\"\n");
  statements->Insurance(box);
  EXPECT_EQ(text.rfind("TEXT 0.75, 10.25, \"f\"\n" + box + "\nTABLE ", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("INSURANCE 1"), std::string::npos);
  // Two chosen itemizations whose columns fit: the second goes on the first's page.
  text.clear();
  statements->SetChosenItemizations({pdout::ItemizationOfDataItem(*doc, "INSURANCE"), pdout::ItemizationOfDataItem(*doc, "INSURANCE")});
  statements->Itemizations("BOX 0.75, 1.0, 7.75, 10.0");
  EXPECT_EQ(Count(text, "BOX "), Count(text, "PAGE Itemization\n") + 1);
  // A flag of 0 for every column the user could choose hides them all.
  text.clear();
  statements->SetColumnFlags(std::vector<int>(40, 0), {});
  statements->Investments(box);
  EXPECT_EQ(Count(text, "COLUMN \\width"), Count(text, "COLUMN \\width0\\"));
}

class FakeViews : public IUserViewSource {
 public:
  bool BuildSections(CKelDoc32&, const std::string& viewName, CLineSections& out) override {
    names.push_back(viewName);
    if (viewName == "missing") return false;
    out.SetTitle("Title", 2100, 100);
    out.AddBodyLines("a\\n12 b", 2100, 100, 50);
    return true;
  }
  std::vector<std::string> names;
};

TEST_F(StatementsTest, IncludeUserThroughTheViewSource) {
  statements->IncludeUser("\"Capital Gains\" BOX 0.75, 1.0, 7.75, 10.0");
  EXPECT_EQ(text, "");  // no way to make a view: nothing
  FakeViews views;
  statements->SetUserViewSource(&views);
  statements->IncludeUser("missing");
  EXPECT_EQ(text, "");
  statements->IncludeUser("\"Capital Gains\" BOX 0.75, 1.0, 7.75, 10.0");
  EXPECT_EQ(views.names, (std::vector<std::string>{"missing", "Capital Gains"}));
  EXPECT_EQ(text, "BOX 0.75, 1.0, 7.75, 10.0\nUSERTEXT \\z24 Title\nUSERTEXT \\z0 \nUSERTEXT \\z12 a\\n12 \nUSERTEXT \\z12 b\n"
                  "USERTEXT \\z0 \nUSERTEXT \\z0 \n");
  // The investment itemization it calculated was released.
  const ItemizeId id = pdout::ItemizationOfDataItem(*doc, doc->GetInvestmentItemizationName());
  std::string name;
  doc->GetItemizationName(id, name);
  EXPECT_EQ(doc->GetItemization(id, name).GetReferenceCount(), 1);
  doc->ReleaseItemization(id);
}

}  // namespace
