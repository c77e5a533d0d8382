// The advice list without a window: numbering, the script item's methods,
// going to a line's place, word wrapping and the Expert Advice run with the
// sample advice script on the sample plan.
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>

#include "document/CKelDocDispatch.h"
#include "document/CTvqQuvDoc.h"
#include "document/IDocumentViews.h"
#include "platform/CPeModule.h"
#include "views/CAdviceList.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/support/TestPaths.h"

namespace {

// Plain lines use up a position without showing it: after two of them, the first line with a
// reference is number 3. The handler count is read before Clear, so the four calls come from the
// four additions alone.
TEST(AdviceListTest, EveryLineTakesAPositionAndReferencedLinesShowIt) {
  CAdviceList list;
  int changes = 0;
  list.SetChangeHandler([&] { ++changes; });
  list.AddText("Plain");
  list.AddText("Also plain");
  list.AddFieldAdvice("Data Entry\\F_GLOBAL", "CLN_BIRTH_DATE", "Enter a birth date");
  list.AddFormAdvice("Planning\\F_RETIRE", "Retirement: 2 overrides found");
  ASSERT_EQ(list.GetCount(), 4u);
  EXPECT_EQ(list.GetLine(0), " Plain");
  EXPECT_EQ(list.GetLine(2), " 3.  Enter a birth date");
  EXPECT_EQ(list.GetLine(3), " 4.  Retirement: 2 overrides found");
  EXPECT_EQ(list.GetReference(3).kind, CAdviceReference::FORM);
  EXPECT_EQ(changes, 4);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0u);
}

// The lower-case addfieldadvice must reach the same method as AddFieldAdvice. The arguments are
// view path, name and text, with a row before the text for an itemization cell.
TEST(AdviceListTest, ScriptsAddLinesThroughTheDispatchMethods) {
  CAdviceList list;
  std::vector<CKelVariant> field{CKelVariant::Text("Data Entry\\F_ASSETS"), CKelVariant::Text("CASH_ACCOUNTS"),
                                 CKelVariant::Text("Build a reserve")};
  list.Invoke("addfieldadvice", field);
  std::vector<CKelVariant> cell{CKelVariant::Text("Itemizations\\INVESTMENTS2"), CKelVariant::Text("Price"),
                                CKelVariant::Number(2), CKelVariant::Text("No price")};
  list.Invoke("AddItemizeAdvice", cell);
  // field holds three values, one too few; the refused call must add no line, as the count of 2
  // below confirms.
  EXPECT_THROW(list.Invoke("AddItemizeAdvice", field), CDispatchException) << "four arguments";
  ASSERT_EQ(list.GetCount(), 2u);
  const CAdviceReference& reference = list.GetReference(1);
  EXPECT_EQ(reference.kind, CAdviceReference::ITEMIZE_CELL);
  EXPECT_EQ(reference.viewPath, "Itemizations\\INVESTMENTS2");
  EXPECT_EQ(reference.name, "Price");
  EXPECT_EQ(reference.row, 2);
  EXPECT_EQ(list.GetLine(1), " 2.  No price");
}

// Plays the window side of GoToAdviceReference and records what it is asked to do. Navigate
// returns shows, so a test that sets it to false plays a view that cannot be opened.
class CRecordingTarget : public IAdviceTarget {
 public:
  bool shows = true;
  std::vector<std::string> navigated, messages;
  std::vector<std::pair<int, CKelHint>> hints;
  bool Navigate(const std::string& path) override {
    navigated.push_back(path);
    return shows;
  }
  void SendGoToHint(int hint, const CKelHint& target) override { hints.emplace_back(hint, target); }
  // The object's own address serves as the frame, which lets the test ask a hint whether it was
  // meant for this target.
  const void* GetFrame() const override { return this; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

TEST(AdviceListTest, GoingToALineShowsItsPlace) {
  CAdviceList list;
  list.AddText("Plain");
  list.AddFieldAdvice("Data Entry\\F_GLOBAL", "CLN_BIRTH_DATE", "a");
  list.AddItemizeAdvice("Itemizations\\INVESTMENTS2", "Price", 4, "b");
  list.AddFormAdvice("Planning\\F_RETIRE", "c");
  CRecordingTarget target;
  // Index 0 is a plain line, -1 means no selection and 9 lies past the four lines; none of them
  // may navigate.
  GoToAdviceReference(list, 0, target);
  GoToAdviceReference(list, -1, target);
  GoToAdviceReference(list, 9, target);
  EXPECT_TRUE(target.navigated.empty()) << "plain text and no selection do nothing";
  for (int line : {1, 2, 3}) GoToAdviceReference(list, line, target);
  EXPECT_EQ(target.navigated,
            (std::vector<std::string>{"Data Entry\\F_GLOBAL", "Itemizations\\INVESTMENTS2", "Planning\\F_RETIRE"}));
  ASSERT_EQ(target.hints.size(), 3u);
  // A field and an itemization cell share one hint and differ by the row: 0 for the field, the
  // stored row 4 for the cell. A form line sends HINT_GOTO_OVERRIDE instead.
  EXPECT_EQ(target.hints[0].first, HINT_GOTO_FIELD);
  EXPECT_EQ(target.hints[0].second.name, "CLN_BIRTH_DATE");
  EXPECT_EQ(target.hints[0].second.row, 0);
  EXPECT_TRUE(target.hints[0].second.IsForFrame(&target));
  EXPECT_EQ(target.hints[1].first, HINT_GOTO_FIELD);
  EXPECT_EQ(target.hints[1].second.name, "Price");
  EXPECT_EQ(target.hints[1].second.row, 4);
  EXPECT_EQ(target.hints[2].first, HINT_GOTO_OVERRIDE);
  // When navigation is refused no hint may follow, since the view it is meant for is not shown; a
  // message with the path is given instead.
  target.shows = false;
  target.hints.clear();
  GoToAdviceReference(list, 3, target);
  EXPECT_TRUE(target.hints.empty());
  EXPECT_EQ(target.messages, std::vector<std::string>{"Goto form Planning\\F_RETIRE failed"});
}

struct WrapCase {
  const char* text;
  int width;  // in characters of the fixed-width measure
  std::vector<std::string> lines;
};

class WordWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapTest, BreaksAtBlanks) {
  // Each character measures 1, so the widths in the table are plain character counts and no font
  // is needed.
  auto measure = [](std::string_view text) { return static_cast<int>(text.size()); };
  EXPECT_EQ(WordWrap(GetParam().text, GetParam().width, measure), GetParam().lines);
}

// At width 9, "one two" takes 7 and adding "three" would make 13, so the line breaks; "three four"
// would take 10 and breaks as well. A word longer than the width stays whole on its own line, and
// empty text or a width of 0 still gives one line.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordWrapTest,
    testing::Values(WrapCase{"", 10, {""}}, WrapCase{" 1.  short", 20, {" 1.  short"}},
                    WrapCase{"one two three four", 9, {"one two", "three", "four"}},
                    WrapCase{"a verylongwordindeed b", 5, {"a", "verylongwordindeed", "b"}},
                    WrapCase{"line\nbreak kept", 40, {"line", "break kept"}},
                    WrapCase{"x", 0, {"x"}}));

// The program's document on the sample plan, with the sample program folder.
class ExpertAdviceTest : public ::testing::Test {
 protected:
  class Host : public CFakeHost {
   public:
    // The modules are the host's before the document is made: it reads them then.
    Host(const CPeModule* data, const CPeModule* baseModule) : base(baseModule), folder(KEL_PROGRAM_DIR "/") {
      modules = {{data, "QUVDBS"}};
    }
    const CPeModule* base = nullptr;
    std::string folder;
    const CPeModule* GetBaseModule() const override { return base; }
    std::string GetProgramFolder() const override { return folder; }
  };

  ExpertAdviceTest()
      : data(CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL")),
        base(CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL")),
        host(data.get(), base.get()) {
    EXPECT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
    // Cleared after opening, so that a later IsModified tells only of changes made since then.
    doc.SetModifiedFlag(FALSE);
  }
  // Goes through the dispatch method SetValue, as a script would. On a calculated total this
  // leaves an override, which the test of RunFindOverrides relies on.
  void Set(const std::string& name, CKelVariant value) {
    std::vector<CKelVariant> args{CKelVariant::Text(name), std::move(value)};
    dispatch.Invoke("SetValue", args);
  }
  std::string Lines() const {
    std::string all;
    for (std::size_t i = 0; i < list.GetCount(); ++i) all += list.GetLine(i) + "\n";
    return all;
  }
  bool Mentions(const std::string& part) const { return Lines().find(part) != std::string::npos; }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse. The modules must be loaded before host takes their pointers, and doc is given
  // messages and host when it is made, so it has to be destroyed before them.
  std::unique_ptr<CPeModule> data, base;
  Host host;
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
  CKelDocDispatch dispatch{doc};
  CAdviceList list;
};

TEST_F(ExpertAdviceTest, TheSampleScriptAdvisesOnTheSamplePlan) {
  RunExpertAdvice(list, dispatch, host.folder, &messages);
  // The text after << is evaluated only when the check fails, so Texts()[0] is not read from an
  // empty list.
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts()[0];
  // Washington's tax, deducted from the federal estate, leaves no federal
  // tax at the second death: nothing for a portability election to save.
  ASSERT_EQ(list.GetCount(), 2u) << Lines();
  EXPECT_EQ(list.GetReference(0).viewPath, "Planning\\F_CAPNEED");
  EXPECT_EQ(list.GetReference(0).name, "RETIREMENT_SHORTFALL");
  EXPECT_TRUE(Mentions(" 1.  Retirement is under-funded")) << Lines();
  EXPECT_EQ(list.GetReference(1).viewPath, "Planning\\F_ESTATE");
  // The text stops at the dollar sign, so the test does not depend on the projected amount.
  EXPECT_TRUE(Mentions(" 2.  The estate is over the exclusion: the plan projects death taxes of $")) << Lines();
  EXPECT_TRUE(Mentions("(WA death tax of $")) << Lines();
  EXPECT_FALSE(Mentions("portability")) << Lines();
  EXPECT_FALSE(Mentions("three months")) << "the sample keeps enough cash";
  EXPECT_FALSE(doc.IsModified()) << "advice only reads the plan";
}

TEST_F(ExpertAdviceTest, TheScriptFollowsThePlan) {
  Set("PORTABILITY_ELECTION", CKelVariant::Text("Y"));
  // Emptying all four elements leaves no heir named, which goes with the missing-will line
  // expected below.
  for (int i = 0; i < 4; ++i) Set("HEIR_NAME[" + std::to_string(i) + "]", CKelVariant::Null());
  Set("CASH_ACCOUNTS", CKelVariant::Number(1000));
  Set("RETIREMENT_INCOME_GOAL", CKelVariant::Number(50000));
  RunExpertAdvice(list, dispatch, host.folder, &messages);
  EXPECT_FALSE(Mentions("under-funded")) << Lines();
  EXPECT_FALSE(Mentions("portability")) << "elected";
  EXPECT_TRUE(Mentions("Cash of $1,000 covers less than three months of income")) << Lines();
  EXPECT_TRUE(Mentions("No will is on record")) << Lines();
  EXPECT_TRUE(Mentions("Anna and Paul")) << "the children by name";
  EXPECT_TRUE(Mentions("death taxes of $")) << "the state's death tax remains";
}

// In a state without a death tax the second estate pays the federal tax, and
// the unused exclusion of the first is worth the election.
TEST_F(ExpertAdviceTest, WithoutAStateTaxTheUnusedExclusionIsWorthElecting) {
  Set("HOME_STATE", CKelVariant::Text("TX"));
  RunExpertAdvice(list, dispatch, host.folder, &messages);
  ASSERT_EQ(list.GetCount(), 3u) << Lines();
  EXPECT_TRUE(Mentions("(federal estate tax of $")) << Lines();
  EXPECT_EQ(list.GetReference(2).name, "PORTABILITY_ELECTION");
  EXPECT_TRUE(Mentions(" 3.  No portability election")) << Lines();
}

// A plan without the capital-needs and estate results: the yardsticks stand in.
TEST(ExpertAdviceYardstickTest, APlanWithoutResultsGetsTheRulesOfThumb) {
  // The dictionary has no formulas, so totals such as NET_WORTH are plain values that the test
  // stores itself. It does not declare RETIREMENT_SHORTFALL either, so the advice has to come from
  // the figures set below.
  const char dictionary[] = R"(
page 1 number
  NET_WORTH
  TOTAL_INCOME
  CASH_ACCOUNTS
  CLIENT_AGE
  CLN_RETIRE_AGE[2]
  CLN_BIRTH_DATE
page 2 text
  CLIENT_FIRST_NAME
  FILING_STATUS
  HOME_STATE
  HEIR_NAME[4]
)";
  // Declared before doc because host holds only a plain pointer to the module, which has to
  // outlive the document.
  auto data = PackModule(CompileSource(dictionary));
  CFakeHost host;
  host.modules = {{data.get(), "TESTDBS"}};
  CScriptedMessages messages;
  CKelDoc32 doc(&messages, &host);
  doc.DeleteContents();
  // 40,000,000 less the exclusion of 15,000,000 gives the 25,000,000 that the second line must
  // report as exposed.
  doc.SetNumberByName("NET_WORTH", 40000000);
  doc.SetNumberByName("TOTAL_INCOME", 100000);
  doc.SetNumberByName("CASH_ACCOUNTS", 50000);
  doc.SetNumberByName("CLIENT_AGE", 60);
  doc.SetNumberByName("CLN_RETIRE_AGE[0]", 65);
  doc.SetNumberByName("CLN_BIRTH_DATE", 2440000);
  doc.SetTextByName("HEIR_NAME[0]", "Sam");
  doc.SetTextByName("FILING_STATUS", "1");
  CKelDocDispatch dispatch(doc);
  CAdviceList list;
  RunExpertAdvice(list, dispatch, KEL_PROGRAM_DIR "/", &messages);
  EXPECT_TRUE(messages.Texts().empty()) << messages.Texts()[0];
  ASSERT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.GetLine(0).rfind(" 1.  Retirement looks under-funded: replacing 70% of today's income of $100,000", 0), 0u)
      << list.GetLine(0);
  EXPECT_NE(list.GetLine(1).find("over the federal estate tax exclusion of $15,000,000 (2026). About $25,000,000 is "
                                 "exposed"),
            std::string::npos)
      << list.GetLine(1);
}

TEST_F(ExpertAdviceTest, HoldingsWithoutAPriceAreListedByRow) {
  ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
  // Paired with the ReleaseItemization below; store is a reference into the itemization and is not
  // used after the release.
  CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
  // Row 1 stays blank between two named rows without a price. The expected rows 0 and 2 show that
  // a blank row gets no advice, and that row numbers start at zero and still count the blank one.
  store.InsertRows(0, 3);
  store.AssignCell(0, 0, "Index fund");  // the holding's name
  store.AssignCell(2, 0, "Bond fund");
  doc.ReleaseItemization(id);
  RunExpertAdvice(list, dispatch, host.folder, &messages);
  std::vector<int> rows;
  for (std::size_t i = 0; i < list.GetCount(); ++i)
    if (list.GetReference(i).kind == CAdviceReference::ITEMIZE_CELL) rows.push_back(list.GetReference(i).row);
  EXPECT_EQ(rows, (std::vector<int>{0, 2})) << Lines();
  EXPECT_TRUE(Mentions("\"Bond fund\" has no price"));
}

TEST_F(ExpertAdviceTest, AMissingOrFailingScriptLeavesTheUsualLine) {
  const std::string empty = kel::test::ScratchFolder("advice-none");
  RunExpertAdvice(list, dispatch, empty + "/", &messages);
  // Without a script the list still gets one line; it is plain text and so shows no number.
  EXPECT_EQ(Lines(), " No warning or error conditions found.\n");
  EXPECT_TRUE(messages.Texts().empty());

  const std::string broken = kel::test::ScratchFolder("advice-broken");
  std::filesystem::create_directories(broken + "/Advice");
  // The temporary stream closes the file at the end of the statement, before the script is run.
  // Four backslashes here become two in the script and one in the path.
  std::ofstream(broken + "/Advice/advice.js")
      << "AdviceView.AddFieldAdvice('Data Entry\\\\F_GLOBAL', 'CLN_BIRTH_DATE', 'first');\nnope();\n";
  RunExpertAdvice(list, dispatch, broken + "/", &messages);
  // The line left by the first run is gone too: a run starts the list anew, or the count would be
  // 2.
  EXPECT_EQ(list.GetCount(), 1u) << "lines added before the error stay";
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "Script runtime error: ReferenceError: identifier 'nope' undefined at line 2");
}

}  // namespace

namespace {

TEST_F(ExpertAdviceTest, OneLongBuiltInCallDoesNotHoldTheWindow) {
  const std::string folder = kel::test::ScratchFolder("advice-long-call");
  std::filesystem::create_directories(folder + "/Advice");
  std::ofstream(folder + "/Advice/advice.js") << "var a = [];\na.length = 4294967295;\na.join('');\n";
  const auto start = std::chrono::steady_clock::now();
  RunExpertAdvice(list, dispatch, folder + "/", &messages);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));  // seconds, not minutes
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "Script runtime error: RangeError: array length above the script limit at line 3");
}

TEST_F(ExpertAdviceTest, FindOverridesListsTheFormsWithOverriddenFields) {
  // owned keeps the modules loaded, while libraries holds plain pointers to them in the form the
  // functions take.
  std::vector<std::unique_ptr<CPeModule>> owned;
  std::vector<const CPeModule*> libraries;
  for (const char* name : {"QUVFRM1.DLL", "QUVFRM2.DLL", "QUVFRM3.DLL"}) {
    owned.push_back(CPeModule::Load(std::string(KEL_PROGRAM_DIR "/") + name));
    libraries.push_back(owned.back().get());
  }
  // The sample keeps overrides of its own: cleared, so the test sets its own.
  std::vector<VariableId> ids;
  doc.GetAllVariableIds(ids);
  for (VariableId id : ids) doc.ClearOverride(id);
  const std::span<const BYTE> directory = doc.GetFormsMenu().Bytes();
  ASSERT_FALSE(directory.empty());
  RunFindOverrides(list, doc, directory, libraries);
  EXPECT_EQ(Lines(), " No overrides found\n");

  // NET_WORTH and TOTAL_ASSETS are counted on F_ASSETS and TOTAL_INCOME on the Income form, so the
  // result covers both the plural and the singular wording.
  Set("NET_WORTH", CKelVariant::Number(1));
  Set("TOTAL_ASSETS", CKelVariant::Number(2));
  Set("TOTAL_INCOME", CKelVariant::Number(3));
  RunFindOverrides(list, doc, directory, libraries);
  EXPECT_EQ(Lines(), " 1.  Assets and Liabilities: 2 overrides found\n 2.  Income: 1 override found\n");
  EXPECT_EQ(list.GetReference(0).kind, CAdviceReference::FORM);
  EXPECT_EQ(list.GetReference(0).viewPath, "Data Entry\\F_ASSETS");
  EXPECT_EQ(CountFormOverrides(doc, "F_NOWHERE", libraries), 0) << "a form no library has";

  // The group name Data is terminated, but the next text breaks off after Ti without its zero
  // byte. The three overrides are still set, so the empty result comes from the directory alone.
  const BYTE damaged[] = {'D', 'a', 't', 'a', 0, 'T', 'i'};
  RunFindOverrides(list, doc, damaged, libraries);
  EXPECT_EQ(Lines(), " No overrides found\n") << "a damaged directory lists no forms";
}

}  // namespace
