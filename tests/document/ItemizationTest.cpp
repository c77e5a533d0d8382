// The document's itemizations: the base module's tables, row stores by id
// with reference counts, linking of fed variables, the pending idle work and
// its order, layouts, presets, and damaged itemization resources.
#include <gtest/gtest.h>

#include <stdexcept>

#include "document/CItemizationLease.h"
#include "platform/KelExceptions.h"
#include "document/CTvqQuvDoc.h"
#include "tests/document/ItemizationFixture.h"

namespace {

class ItemizationTest : public ::testing::Test, public ItemizationFixture {};

TEST_F(ItemizationTest, TablesGiveNamesSpecsAndDescriptions) {
  EXPECT_EQ(doc->GetItemizationCount(), 2);
  EXPECT_EQ(doc->FindItemization("LIST", TRUE), 1);
  EXPECT_EQ(doc->FindItemization("NOTES", TRUE), 2);
  std::string text;
  doc->GetItemizationName(2, text);
  EXPECT_EQ(text, "NOTES");
  doc->GetItemizationCalcText(1, text);
  EXPECT_EQ(text, std::string("footer(0,1)=TOTAL_A=sum(1)\0\0", 28));
  EXPECT_EQ(doc->GetItemizationDescription(1, text), 0u);
  EXPECT_EQ(text, "A list with a total");
  doc->SetTextByName("CLIENT_FIRST_NAME", "Ann");
  EXPECT_EQ(doc->GetItemizationDescription(2, text), doc->FindData("CLIENT_FIRST_NAME"));
  EXPECT_EQ(text, "Ann");
  doc->GetItemizationName(3, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(doc->GetItemizationOfVariable(doc->FindData("TOTAL_B")), 1);
  EXPECT_EQ(doc->GetItemizationOfVariable(0), 0) << "a fed name the dictionary lacks gives no entry";
}

TEST_F(ItemizationTest, UnknownNameIsReportedUnlessSilent) {
  EXPECT_EQ(doc->FindItemization("list", TRUE), 0) << "names compare exactly";
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(doc->FindItemization("OTHER", FALSE), 0);
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "Cannot find itemization for OTHER");
}

TEST_F(ItemizationTest, TwoTakesShareOneStoreAndOneCreatedHint) {
  std::vector<HintRecord> log;
  CFakeView view(log);
  doc->AddView(&view);
  doc->SetModifiedFlag(FALSE);
  CKelItemizeData& a = doc->GetItemization(1, "LIST");
  CKelItemizeData& b = doc->GetItemization(1, "LIST");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.GetReferenceCount(), 2);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const HintRecord& r) { return r.hint == HINT_ITEMIZE_CREATED; }), 1);
  EXPECT_EQ(std::get<WORD>(log.front().object), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->IsItemizedByName("TOTAL_A"));
  EXPECT_TRUE(doc->IsItemizedByName("TOTAL_B"));
  EXPECT_EQ(a.GetColumnCount(), 3);
  doc->RemoveView(&view);
}

TEST_F(ItemizationTest, ALeaseGivesItsReferenceBackHoweverItsScopeEnds) {
  auto lease = [this] { return CItemizationLease<CKelDoc32>(*doc, 1, "LIST"); };
  try {
    const CItemizationLease held = lease();  // handed out by a function: moved, one reference
    EXPECT_EQ(held.Rows().GetReferenceCount(), 1);
    throw std::runtime_error("between taking and giving back");
  } catch (const std::runtime_error&) {
  }
  ASSERT_NE(doc->GetItemizeData(1), nullptr);
  EXPECT_EQ(doc->GetItemizeData(1)->GetReferenceCount(), 0);

  try {
    const CItemizationLease held(*doc, 1, "LIST");
    doc->MarkItemizationForDeletion(1);
    throw std::runtime_error("a deletion pending when the scope ends");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(doc->GetItemizeData(1), nullptr) << "the last lease takes the marked store with it";

  EXPECT_FALSE(TryLeaseItemization<CKelDoc32>(*doc, 3, "LOST")) << "a layout the base module lacks: no lease";
  EXPECT_EQ(doc->GetItemizeData(3), nullptr);
}

TEST_F(ItemizationTest, ReleaseKeepsAStoreUntilItIsMarked) {
  doc->GetItemization(1, "LIST");
  doc->GetItemization(1, "LIST");
  doc->ReleaseItemization(1);
  doc->ReleaseItemization(1);
  ASSERT_NE(doc->GetItemizeData(1), nullptr) << "a count of 0 alone keeps the rows";
  EXPECT_EQ(doc->GetItemizeData(1)->GetReferenceCount(), 0);
  EXPECT_EQ(doc->MarkItemizationForDeletion(2), nullptr);

  doc->GetItemization(1, "LIST");
  doc->GetItemization(1, "LIST");
  ASSERT_NE(doc->MarkItemizationForDeletion(1), nullptr);
  doc->ReleaseItemization(1);
  EXPECT_NE(doc->GetItemizeData(1), nullptr) << "one reference is still held";
  doc->SetModifiedFlag(FALSE);
  doc->ReleaseItemization(1);
  EXPECT_EQ(doc->GetItemizeData(1), nullptr);
  EXPECT_FALSE(doc->IsItemizedByName("TOTAL_A"));
  EXPECT_FALSE(doc->IsItemizedByName("TOTAL_B"));
  EXPECT_TRUE(doc->IsModified());
  doc->ReleaseItemization(1);  // no store: nothing happens
}

TEST_F(ItemizationTest, LoadedStoresAreNeitherCountedNorLinked) {
  CKelItemizeData& store = doc->CreateLoadedItemization(1, "LIST");
  EXPECT_EQ(store.GetReferenceCount(), 0);
  EXPECT_FALSE(doc->IsItemizedByName("TOTAL_A"));
  EXPECT_EQ(doc->GetItemizations().size(), 1u);
  doc->RelinkItemizations();
  EXPECT_TRUE(doc->IsItemizedByName("TOTAL_A")) << "a discardable itemization is linked again";
  doc->DeleteContents();
  EXPECT_TRUE(doc->GetItemizations().empty());
}

TEST_F(ItemizationTest, RecalculationFeedsThePlanVariable) {
  CKelItemizeData& store = doc->GetItemization(1, "LIST");
  store.InsertRows(0, 3);
  store.AssignCell(0, 1, "1");
  store.AssignCell(2, 1, "2.5");
  store.AddFooterRows(1);
  doc->QueueItemizationWork(store);
  EXPECT_FALSE(host.idle.empty()) << "queued work puts the document on the idle list";
  RunIdle();
  EXPECT_TRUE(doc->GetItemizationWork().empty());
  EXPECT_EQ(Number("TOTAL_A"), 3.5);
  EXPECT_EQ(store.GetCellText(3, 1), "3.50");

  store.AssignCell(0, 1, "");
  store.AssignCell(2, 1, "");
  doc->QueueItemizationWork(store);
  doc->FinishPendingWork();
  EXPECT_TRUE(IsMissing(Number("TOTAL_A"))) << "rows without numbers give no result";
  doc->ReleaseItemization(1);
}

TEST_F(ItemizationTest, TheSliceHookWaitsUntilNoRowsArePending) {
  CKelItemizeData& list = doc->GetItemization(1, "LIST");
  list.InsertRows(0, 300);
  doc->QueueItemizationWork(list);
  doc->SetFutureSaleFlag(TRUE);  // as a row's calculation sets it
  host.tickPerRead = 100;        // one slice works only part of the rows
  doc->DoIdleWork();
  ASSERT_FALSE(doc->GetItemizationWork().empty());
  EXPECT_TRUE(messages.Texts().empty()) << "no warning while rows are still being worked out";
  EXPECT_TRUE(doc->GetFutureSaleFlag());
  host.tickPerRead = 0;
  RunIdle();
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0].rfind("Some investments have been marked as sold at a future date.", 0), 0u);
  EXPECT_FALSE(doc->GetFutureSaleFlag());
  doc->ReleaseItemization(1);
}

TEST_F(ItemizationTest, PendingWorkComesFirstAndRequeueMovesToTheHead) {
  std::vector<HintRecord> log;
  CFakeView view(log);
  view.shows = {doc->FindData("TOTAL_B")};
  doc->AddView(&view);
  CKelItemizeData& list = doc->GetItemization(1, "LIST");
  CKelItemizeData& notes = doc->GetItemization(2, "NOTES");
  list.InsertRows(0, 300);
  notes.InsertRows(0, 2);
  doc->QueueItemizationWork(list);
  doc->QueueItemizationWork(notes);
  EXPECT_EQ(doc->GetItemizationWork().front(), &notes);
  doc->QueueItemizationWork(list);
  ASSERT_EQ(doc->GetItemizationWork().size(), 2u);
  EXPECT_EQ(doc->GetItemizationWork().front(), &list);

  // A slice measures the clock every 128 steps and ends after 100 ms.
  host.tickPerRead = 100;
  const int queuedBefore = view.queued;
  doc->DoIdleWork();
  EXPECT_EQ(view.queued, queuedBefore) << "views wait while rows are pending";
  EXPECT_EQ(doc->GetItemizationWork().front(), &list) << "an unfinished store stays at the head";
  host.tickPerRead = 0;
  doc->DoIdleWork();
  EXPECT_EQ(doc->GetItemizationWork().front(), &notes);
  doc->DoIdleWork();
  EXPECT_TRUE(doc->GetItemizationWork().empty());
  doc->DoIdleWork();
  EXPECT_GT(view.queued, queuedBefore) << "then the views calculate";

  // Requeueing restarts from the first row: the footer sum counts each row once.
  list.AssignCell(0, 1, "5");
  list.AddFooterRows(1);
  doc->QueueItemizationWork(list);
  host.tickPerRead = 100;
  doc->DoIdleWork();
  doc->QueueItemizationWork(list);
  host.tickPerRead = 0;
  doc->FinishPendingWork();
  EXPECT_EQ(Number("TOTAL_A"), 5);
  doc->RemoveView(&view);
}

TEST_F(ItemizationTest, FinishingDropsTheWorkOfAStoreMarkedForDeletion) {
  CKelItemizeData& list = doc->GetItemization(1, "LIST");
  list.InsertRows(0, 1);
  list.AssignCell(0, 1, "7");
  list.AddFooterRows(1);
  doc->QueueItemizationWork(list);
  doc->MarkItemizationForDeletion(1);
  doc->ReleaseItemization(1);
  EXPECT_TRUE(doc->GetItemizationWork().empty());
  EXPECT_TRUE(IsMissing(Number("TOTAL_A")));
}

TEST_F(ItemizationTest, LayoutsComeFromTheBaseModuleAndKeepTheSavedArrangement) {
  CGridLayout layout;
  ASSERT_TRUE(doc->GetDefaultLayout(1, layout));
  ASSERT_EQ(layout.GetColumnCount(), 4);
  EXPECT_EQ(layout.GetName(), "LIST");
  EXPECT_EQ(layout.GetTitle(2), "Amount");
  EXPECT_EQ(layout.GetFormat(2), "#,##0.00");
  EXPECT_EQ(layout.GetAlignment(2), CGridLayout::kAlignRight);
  EXPECT_EQ(layout.GetWidth(1), 1440);
  EXPECT_EQ(layout.GetDefaultWidth(3), 0);

  layout.SetWidth(1, 2000);
  layout.MoveColumn(2, 1);
  doc->SaveLayout(1, layout);
  CGridLayout working;
  doc->GetLayout(1, working);
  EXPECT_EQ(working.GetWidth(2), 2000);
  EXPECT_EQ(working.GetTitle(1), "Amount");
  CGridLayout master;
  doc->GetDefaultLayout(1, master);
  EXPECT_EQ(master.GetWidth(1), 1440) << "the master layout is not changed";
  EXPECT_THROW(doc->GetDefaultLayout(3, master), CInvalidArgException);
}

TEST_F(ItemizationTest, PresetsOfTheBaseModuleFillANewPlan) {
  doc->OnNewDocument();
  EXPECT_EQ(Number("TOTAL_B"), 42);
  EXPECT_FALSE(doc->IsModified());
}

// Damaged resources read softly: no lookups, no layouts, never past the end.
using Edit = void (*)(std::vector<keltools::CompiledResource>&);
void Truncate(std::vector<keltools::CompiledResource>& rs, const char* type, const char* name, std::size_t keep) {
  for (auto& r : rs)
    if (r.type == type && r.name == name) r.bytes.resize(std::min(keep, r.bytes.size()));
}
struct DamageCase {
  const char* what;
  Edit edit;
  int layouts;          // layouts that load
  ItemizeId listId;     // what "LIST" looks up to
  bool totalItemized;   // whether TOTAL_A is linked
};
const DamageCase kDamage[] = {
    {"layouts cut short", [](auto& rs) { Truncate(rs, "ITEMIZE", "LAYOUTS", 30); }, 0, 1, true},
    {"layout column count too large",
     [](auto& rs) {
       for (auto& r : rs)
         if (r.name == "LAYOUTS") r.bytes[4 + 5] = 0xFF;  // after "LIST\0": the column count
     },
     0, 1, true},
    {"name index without offsets", [](auto& rs) { Truncate(rs, "ITEMNAME", "INDEX", 6); }, 2, 0, true},
    {"name record past its table", [](auto& rs) { Truncate(rs, "ITEMNAME", "TABLE", 5); }, 2, 0, true},
    {"fed names cut inside a record", [](auto& rs) { Truncate(rs, "ITEMIZE", "DATANAME", 10); }, 2, 1, false},
    {"layout numbers missing", [](auto& rs) { Truncate(rs, "ITEMNAME", "LAYOUT", 3); }, 2, 1, true},
};

class DamagedItemizationTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedItemizationTest, ReadsSoftly) {
  const DamageCase& c = GetParam();
  auto data = PackModule(CompileSource(kItemizeDictionary));
  auto base = PackItemizations(kItemizeSource, c.edit);
  CItemizeHost host;
  host.modules = {{data.get(), "TESTDBS"}};
  host.base = base.get();
  CScriptedMessages messages;
  CQuvDoc32 doc(&messages, &host);
  doc.DeleteContents();
  EXPECT_EQ(static_cast<int>(doc.GetLayoutCount()), c.layouts) << c.what;
  EXPECT_EQ(doc.FindItemization("LIST", TRUE), c.listId) << c.what;
  CGridLayout layout;
  if (c.layouts == 0 || c.edit == kDamage[5].edit) {
    EXPECT_THROW(doc.GetDefaultLayout(1, layout), CInvalidArgException) << c.what;
  } else {
    CKelItemizeData& store = doc.GetItemization(1, "LIST");
    EXPECT_EQ(doc.IsItemizedByName("TOTAL_A"), c.totalItemized ? TRUE : FALSE) << c.what;
    EXPECT_EQ(store.GetColumnCount(), 3);
    doc.ReleaseItemization(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedItemizationTest, ::testing::ValuesIn(kDamage));

}  // namespace

namespace {

// A base module whose layout table gives the investment and insurance
// itemizations no layout: the calculations and conversions that open them by
// name pass them by, never throwing out of the document.
TEST(ItemizationDamagedLayouts, RecalculationAndConversionPassThemBy) {
  const char source[] = R"SRC(
itemization INVESTMENTS2
  column "Name" "" 1440 left
itemization INSURANCE
  column "Name" "" 1440 left
)SRC";
  ItemizationFixture fixture(kItemizeDictionary, "");
  fixture.base = PackItemizations(source, [](std::vector<keltools::CompiledResource>& resources) {
    for (auto& r : resources)
      if (r.type == "ITEMNAME" && r.name == "LAYOUT") r.bytes.resize(4);  // no entry for either id
  });
  fixture.host.base = fixture.base.get();
  fixture.doc = std::make_unique<CQuvDoc32>(&fixture.messages, &fixture.host);
  fixture.doc->DeleteContents();
  ASSERT_NE(fixture.doc->FindItemization("INVESTMENTS2", TRUE), 0);
  EXPECT_NO_THROW(fixture.doc->RecalcInvestments());
  EXPECT_NO_THROW(fixture.doc->RecalcInsurance());
  CTvqQuvDoc converting(&fixture.messages, &fixture.host);
  converting.DeleteContents();
  converting.SetDataVersion("97.3");
  EXPECT_NO_THROW(converting.ConvertData());
}

}  // namespace

namespace {

// Investment and insurance layouts narrower than the columns the planning
// rules write: editing a cell recalculates its row without throwing, and the
// row keeps what was typed.
TEST(ItemizationNarrowLayouts, RowRulesLeaveTheRowAsItIs) {
  const char source[] = R"SRC(
itemization INVESTMENTS2
  column "Name" "" 1440 left
  column "Units" "#,##0.00" 1440 right
itemization INSURANCE
  column "Owner" "" 720 left
)SRC";
  ItemizationFixture fixture(kItemizeDictionary, source);
  for (const char* name : {"INVESTMENTS2", "INSURANCE"}) {
    ItemizeId id = fixture.doc->FindItemization(name, TRUE);
    ASSERT_NE(id, 0) << name;
    CKelItemizeData& store = fixture.doc->GetItemization(id, name);
    ASSERT_TRUE(store.InsertRows(0, 1));
    EXPECT_NO_THROW(store.SetCell(0, 0, "Y")) << name;
    EXPECT_EQ(store.GetCellText(0, 0), "Y") << name;
    fixture.doc->ReleaseItemization(id);
  }
}

}  // namespace
