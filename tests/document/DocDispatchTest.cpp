// The document's dispatch interface: every method by name, with its
// argument conversion, results, failure answers and change bookkeeping.
#include <gtest/gtest.h>

#include <array>

#include "document/CDate.h"
#include "document/CKelDocDispatch.h"
#include "document/CTvqQuvDoc.h"
#include "platform/KelText.h"
#include "tests/document/ItemizationFixture.h"

namespace {

using T = CKelVariant::Type;

const char kDictionary[] = R"(
page 1 number
  TOTAL_A
  TOTAL_B
  START_DATE
  INVESTMENT_DATE
  TODAYSDATE_DATE
page 2 text
  CLIENT_FIRST_NAME
  MC_DISCLOSURE_TEXT
  CHILD_NAME[3]
page 3 calcnumber
  SUM_AB = @TOTAL_A @TOTAL_B +
)";

class DocDispatchTest : public ::testing::Test {
 protected:
  DocDispatchTest() : data(PackModule(CompileSource(kDictionary))), base(PackItemizations(kItemizeSource)) {
    host.modules = {{data.get(), "TESTDBS"}};
    host.base = base.get();
    host.folder = "/opt/quv/";
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->DeleteContents();
    doc->SetModifiedFlag(FALSE);
    doc->AddView(&view);
    dispatch = std::make_unique<CKelDocDispatch>(*doc);
  }
  ~DocDispatchTest() override { doc->RemoveView(&view); }

  CKelVariant Call(std::string_view method, std::vector<CKelVariant> args) { return dispatch->Invoke(method, args); }
  double Number(const std::string& name) {
    double v = 0;
    doc->GetNumber(doc->FindData(name), v, TRUE);
    return v;
  }
  bool Blank(const std::string& name) {
    CDataInfo info;
    doc->GetDataInfo(doc->FindData(name), info);
    return info.Has(DI_BLANK);
  }
  int HintCount(int hint) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const HintRecord& r) { return r.hint == hint; }));
  }

  std::unique_ptr<CPeModule> data, base;
  CItemizeHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
  std::vector<HintRecord> log;
  CFakeView view{log};
  std::unique_ptr<CKelDocDispatch> dispatch;
};

// One method that gives back its text parameter.
class CEcho : public IKelDispatch {
 public:
  std::span<const DispMethod> GetMethods() const override {
    static constexpr std::array kText{DispParam::Text};
    static constexpr std::array<DispMethod, 1> kMethods{{{"Echo", kText}}};
    return kMethods;
  }
  CKelVariant InvokeConverted(int, std::span<const CKelVariant> args) override { return args[0]; }
};

const CKelVariant kEmpty = CKelVariant::Empty();
const CKelVariant kNull = CKelVariant::Null();
CKelVariant N(double v) { return CKelVariant::Number(v); }
CKelVariant S(std::string v) { return CKelVariant::Text(std::move(v)); }
const CKelVariant kTrue = CKelVariant::Bool(true);
const CKelVariant kFalse = CKelVariant::Bool(false);

TEST_F(DocDispatchTest, MethodsAreFoundByNameInAnyCaseInTheirDispatchOrder) {
  const char* names[] = {"Value",    "IsOverride",     "ItemizeLineCount", "IsItemizeLineBlank", "ItemizeCell",
                         "ShowForm", "SetValue",       "GenerateReport",   "GetValue",           "GenerateReportSections"};
  ASSERT_EQ(dispatch->GetMethods().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(dispatch->FindMethod(names[i]), i);
    std::string upper = kel::UpperCp1252(names[i]);
    EXPECT_EQ(dispatch->FindMethod(upper), i);
  }
  EXPECT_EQ(dispatch->FindMethod("Valu"), -1);
  EXPECT_EQ(dispatch->FindMethod("ValueX"), -1);
  EXPECT_THROW(Call("Frobnicate", {}), CDispatchException);
}

TEST_F(DocDispatchTest, ArgumentsAreCountedAndConverted) {
  EXPECT_THROW(Call("Value", {}), CDispatchException);
  EXPECT_THROW(Call("Value", {S("A"), S("B")}), CDispatchException);
  EXPECT_THROW(Call("IsItemizeLineBlank", {S("LIST"), S("two")}), CDispatchException) << "a line must be a number";
  EXPECT_THROW(Call("IsItemizeLineBlank", {S("LIST"), N(1e12)}), CDispatchException) << "beyond 32 bits";
  EXPECT_THROW(Call("Value", {CKelVariant::Date(1)}), CDispatchException) << "a date is no name";
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("LIST"), S("-1")}), kTrue) << "a text line is read as a number";
  EXPECT_EQ(Call("ItemizeLineCount", {N(5)}), N(0)) << "a number name becomes its text";
  // Text parameters take numbers as scripts write them.
  struct {
    double number;
    const char* text;
  } texts[] = {{199999990000000, "199999990000000"}, {-0.0, "0"}, {2.5, "2.5"}, {1e21, "1e+21"}, {-7, "-7"}};
  CEcho echo;
  for (const auto& t : texts) {
    std::vector<CKelVariant> one{N(t.number)};
    EXPECT_EQ(echo.Invoke("Echo", one), S(t.text));
  }
  std::vector<CKelVariant> yes{kTrue}, none{kNull};
  EXPECT_EQ(echo.Invoke("echo", yes), S("true"));
  EXPECT_EQ(echo.Invoke("ECHO", none), S(""));
}

TEST_F(DocDispatchTest, ValueAnswersEmptyNullNumberOrTextAndCalculatesFirst) {
  EXPECT_EQ(Call("Value", {S("NO_SUCH_NAME")}), kEmpty);
  EXPECT_EQ(Call("Value", {S("TOTAL_A")}), kNull);
  EXPECT_EQ(Call("Value", {S("CLIENT_FIRST_NAME")}), kNull);
  doc->SetNumber(doc->FindData("TOTAL_A"), 2);
  doc->SetNumber(doc->FindData("TOTAL_B"), 40.5);
  EXPECT_EQ(Call("value", {S("SUM_AB")}), N(42.5)) << "calculated on the spot, no idle time needed";
  EXPECT_EQ(Call("SetValue", {S("CLIENT_FIRST_NAME"), S("Ann")}), kTrue);
  EXPECT_EQ(Call("Value", {S("CLIENT_FIRST_NAME")}), S("Ann"));
}

TEST_F(DocDispatchTest, SettingACalculatedVariableOverridesIt) {
  EXPECT_EQ(Call("IsOverride", {S("SUM_AB")}), kFalse);
  EXPECT_EQ(Call("IsOverride", {S("NO_SUCH_NAME")}), kFalse);
  EXPECT_EQ(Call("SetValue", {S("SUM_AB"), N(7)}), kTrue);
  EXPECT_EQ(Call("IsOverride", {S("SUM_AB")}), kTrue);
  doc->SetNumber(doc->FindData("TOTAL_A"), 100);
  EXPECT_EQ(Call("Value", {S("SUM_AB")}), N(7)) << "the override stands over the formula";
}

struct SetCase {
  const char* name;
  CKelVariant value;
  bool accepted;
  const char* stored;  // number or text as read back; "blank"; nullptr: unchanged
};

class DocDispatchSetTest : public DocDispatchTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(DocDispatchSetTest, SetValueStoresByTheVariableKind) {
  const SetCase& c = GetParam();
  const bool numeric = doc->IsNumber(doc->FindData(c.name));
  if (numeric) doc->SetNumber(doc->FindData(c.name), 99);
  else doc->SetText(doc->FindData(c.name), "before", {});
  doc->SetModifiedFlag(FALSE);
  log.clear();

  EXPECT_EQ(Call("SetValue", {S(c.name), c.value}), CKelVariant::Bool(c.accepted));
  if (!c.stored) {
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(HintCount(HINT_VARIABLE_CHANGED), 0);
    if (numeric) {
      EXPECT_EQ(Number(c.name), 99);
    }
    return;
  }
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(HintCount(HINT_VARIABLE_CHANGED), 1);
  std::string stored = c.stored;
  if (stored == "blank") {
    EXPECT_EQ(Call("Value", {S(c.name)}), kNull);
  } else if (numeric) {
    EXPECT_EQ(Call("Value", {S(c.name)}), N(kel::ParseDouble(stored)));
  } else {
    EXPECT_EQ(Call("Value", {S(c.name)}), S(stored));
  }
}

const std::string kDay20251231 = std::to_string(DayNumberFromYMD(2025, 12, 31));

INSTANTIATE_TEST_SUITE_P(
    Kinds, DocDispatchSetTest,
    testing::Values(SetCase{"TOTAL_A", N(1234.5), true, "1234.5"},
                    SetCase{"TOTAL_A", N(12), true, "12"},
                    SetCase{"TOTAL_A", S("1234.5"), true, "1234.5"},
                    SetCase{"TOTAL_A", S("12/31/2025"), true, kDay20251231.c_str()},
                    SetCase{"TOTAL_A", S("12abc"), true, "12"},
                    SetCase{"TOTAL_A", S(""), true, "blank"},
                    SetCase{"TOTAL_A", kNull, true, "blank"},
                    SetCase{"TOTAL_A", kEmpty, false, nullptr},
                    SetCase{"TOTAL_A", kTrue, false, nullptr},
                    SetCase{"TOTAL_A", CKelVariant::Date(46022), false, nullptr},
                    SetCase{"CLIENT_FIRST_NAME", S("Zo\xEB"), true, "Zo\xEB"},
                    SetCase{"CLIENT_FIRST_NAME", kNull, true, "blank"},
                    SetCase{"CLIENT_FIRST_NAME", N(5), false, nullptr},
                    SetCase{"CLIENT_FIRST_NAME", kEmpty, false, nullptr}));

TEST_F(DocDispatchTest, SetValueOfAnUnknownNameIsRefused) {
  EXPECT_EQ(Call("SetValue", {S("NO_SUCH_NAME"), N(1)}), kFalse);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocDispatchTest, GetValueGivesAutomationDatesForADateKind) {
  const CKelVariant dateKind = CKelVariant::Date(0);
  EXPECT_EQ(Call("GetValue", {S("NO_SUCH_NAME"), dateKind}), kEmpty);
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), kNull) << "blank";
  doc->SetNumber(doc->FindData("START_DATE"), 0);
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), kNull) << "day 0 is no date";
  doc->SetNumber(doc->FindData("START_DATE"), DayNumberFromYMD(2025, 12, 31) + 0.75);
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), CKelVariant::Date(46022)) << "whole days from 1899-12-30";
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), N(0)}), N(DayNumberFromYMD(2025, 12, 31) + 0.75));
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), kEmpty}), N(DayNumberFromYMD(2025, 12, 31) + 0.75));
  doc->SetText(doc->FindData("CLIENT_FIRST_NAME"), "Ann", {});
  EXPECT_EQ(Call("GetValue", {S("CLIENT_FIRST_NAME"), dateKind}), S("Ann")) << "texts ignore the kind";
  // A day number read back through SetValue and GetValue round-trips.
  EXPECT_EQ(Call("SetValue", {S("START_DATE"), S("1/1/1900")}), kTrue);
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), CKelVariant::Date(2));
}

TEST_F(DocDispatchTest, NumbersThatAreNoDayGiveNullAsADate) {
  const CKelVariant dateKind = CKelVariant::Date(0);
  const double cases[] = {5, -3, kFirstDayNumber - 1.0, kLastDayNumber + 1.0, 1e300, -1e300};
  for (double number : cases) {
    doc->SetNumber(doc->FindData("START_DATE"), number);
    EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), kNull) << number;
    EXPECT_EQ(Call("GetValue", {S("START_DATE"), N(0)}), N(number)) << "as a number it stays " << number;
  }
  doc->SetNumber(doc->FindData("START_DATE"), kFirstDayNumber);
  EXPECT_EQ(Call("GetValue", {S("START_DATE"), dateKind}), CKelVariant::Date(kFirstDayNumber - kAutomationDateOrigin));
}

// An index is read as atoi reads it, but one beyond an int names nothing:
// it used to wrap onto another element and overwrite it.
TEST_F(DocDispatchTest, IndexesOutOfRangeAreNotFound) {
  ASSERT_EQ(Call("SetValue", {S("CHILD_NAME[0]"), S("Anna")}), kTrue);
  struct Case {
    const char* name;
    const char* found;  // the element named, or nullptr
  } cases[] = {
      {"CHILD_NAME[1]", "CHILD_NAME[1]"},  {"CHILD_NAME[ 2]", "CHILD_NAME[2]"}, {"CHILD_NAME[+1]", "CHILD_NAME[1]"},
      {"CHILD_NAME[01]", "CHILD_NAME[1]"}, {"CHILD_NAME[x]", "CHILD_NAME[0]"},  {"CHILD_NAME[]", "CHILD_NAME[0]"},
      {"CHILD_NAME[3]", nullptr},          {"CHILD_NAME[-1]", nullptr},         {"CHILD_NAME[4294967296]", nullptr},
      {"CHILD_NAME[2147483648]", nullptr}, {"CHILD_NAME[-2147483649]", nullptr},
      {"CHILD_NAME[99999999999999999999999999]", nullptr},
  };
  for (const Case& c : cases) {
    const VariableId id = doc->FindData(c.name);
    EXPECT_EQ(id, c.found ? doc->FindData(c.found) : 0u) << c.name;
    if (!c.found) {
      EXPECT_EQ(Call("SetValue", {S(c.name), S("Wrapped")}), kFalse) << c.name;
    }
  }
  EXPECT_EQ(Call("Value", {S("CHILD_NAME[0]")}), S("Anna"));
}

TEST_F(DocDispatchTest, ItemizationQueriesNeverCreateAnItemization) {
  EXPECT_EQ(Call("ItemizeLineCount", {S("LIST")}), N(0));
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("LIST"), N(-1)}), kTrue);
  EXPECT_THROW(Call("IsItemizeLineBlank", {S("LIST"), N(0)}), CDispatchException) << "no rows yet";
  EXPECT_THROW(Call("ItemizeCell", {S("LIST"), S("Item"), N(0)}), CDispatchException);
  EXPECT_TRUE(doc->GetItemizations().empty());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(HintCount(HINT_ITEMIZE_CREATED), 0);
  // Names the base module does not list.
  EXPECT_EQ(Call("ItemizeLineCount", {S("NOT_LISTED")}), N(0));
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("NOT_LISTED"), N(3)}), kTrue);
  EXPECT_EQ(Call("ItemizeCell", {S("NOT_LISTED"), S("Item"), N(0)}), kEmpty);
  EXPECT_TRUE(messages.Texts().empty()) << "looked up silently";
}

TEST_F(DocDispatchTest, ItemizationRowsAndCellsByColumnName) {
  CKelItemizeData& store = doc->GetItemization(1, "LIST");
  store.InsertRows(0, 3);
  store.AssignCell(0, 0, "Car");
  store.AssignCell(0, 1, "1200");
  store.AssignCell(1, 0, "   ");
  store.AddFooterRows(1);
  doc->ReleaseItemization(1);
  doc->SetModifiedFlag(FALSE);

  EXPECT_EQ(Call("ItemizeLineCount", {S("LIST")}), N(3)) << "footer rows are not lines";
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("LIST"), N(0)}), kFalse);
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("LIST"), N(1)}), kTrue) << "blanks only";
  EXPECT_EQ(Call("IsItemizeLineBlank", {S("LIST"), N(2)}), kTrue);
  EXPECT_THROW(Call("IsItemizeLineBlank", {S("LIST"), N(4)}), CDispatchException);
  EXPECT_EQ(Call("ItemizeCell", {S("LIST"), S("item"), N(0)}), S("Car")) << "column names in any case";
  EXPECT_EQ(Call("ItemizeCell", {S("LIST"), S("AMOUNT"), N(0)}), S("1200"));
  EXPECT_EQ(Call("ItemizeCell", {S("LIST"), S("Item"), N(2)}), kNull) << "empty cell";
  EXPECT_EQ(Call("ItemizeCell", {S("LIST"), S("Colour"), N(0)}), kNull) << "no such column";
  EXPECT_THROW(Call("ItemizeCell", {S("LIST"), S("Item"), N(-1)}), CDispatchException);
  EXPECT_THROW(Call("ItemizeCell", {S("LIST"), S("Item"), N(9)}), CDispatchException);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocDispatchTest, ShowFormNeedsAFrameAndWaitsWhileHeld) {
  EXPECT_EQ(Call("ShowForm", {S("Data Entry\\F_GLOBAL")}), kFalse) << "a document without a view";
  std::vector<std::string> shown;
  dispatch->SetNavigateTarget([&](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  EXPECT_EQ(Call("ShowForm", {S("Data Entry\\F_GLOBAL")}), kTrue);
  EXPECT_EQ(shown, std::vector<std::string>{"Data Entry\\F_GLOBAL"});
  shown.clear();
  dispatch->HoldNavigation();
  EXPECT_EQ(Call("ShowForm", {S("A\\ONE")}), kTrue);
  EXPECT_EQ(Call("ShowForm", {S("A\\TWO")}), kTrue);
  EXPECT_TRUE(shown.empty()) << "nothing moves while a script runs";
  dispatch->ReleaseNavigation();
  EXPECT_EQ(shown, (std::vector<std::string>{"A\\ONE", "A\\TWO"}));
  dispatch->ReleaseNavigation();  // unbalanced: harmless
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(DocDispatchTest, ReportNamesStayInsideTheReportsFolder) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"Summary.win", true},  {"custom\\Plan.win", true}, {"custom/Plan.win", true},
               {"", false},            {"..\\..\\etc\\passwd", false}, {"../x.win", false},
               {"/etc/passwd", false}, {"\\x.win", false},         {"a\\\\b.win", false},
               {"a/./b.win", false},   {"dir/", false}};
  for (const Case& c : cases) {
    auto path = CKelDocDispatch::ReportScriptPath("/opt/quv/", c.name);
    EXPECT_EQ(path.has_value(), c.valid) << c.name;
  }
  EXPECT_EQ(CKelDocDispatch::ReportScriptPath("/opt/quv/", "custom\\Plan.win").value(),
            "/opt/quv/Reports/custom/Plan.win");
}

TEST_F(DocDispatchTest, GenerateReportFailsClearlyWithoutAReportGenerator) {
  EXPECT_EQ(Call("GenerateReport", {S("..\\secret.win")}), kEmpty);
  EXPECT_EQ(Call("GenerateReport", {S("Summary.win")}), kEmpty);
  EXPECT_EQ(Call("GenerateReportSections", {S("Summary.win"), S("Cover;Goals")}), kEmpty);
  ASSERT_EQ(messages.Texts().size(), 3u);
  EXPECT_EQ(messages.Texts()[0], "Invalid report name: ..\\secret.win");
  EXPECT_NE(messages.Texts()[1].find("reports are not available here"), std::string::npos);
  EXPECT_EQ(messages.Texts()[1].find("--"), std::string::npos) << "a window user has no command line";

  std::vector<std::pair<std::string, std::string>> runs;
  dispatch->SetReportRunner([&](const std::string& script, const std::string* sections) -> std::optional<std::string> {
    runs.emplace_back(script, sections ? *sections : "(all)");
    if (sections && sections->empty()) return std::nullopt;
    return "/tmp/~KEL1.tmp";
  });
  EXPECT_EQ(Call("GenerateReport", {S("Summary.win")}), S("/tmp/~KEL1.tmp"));
  EXPECT_EQ(Call("GenerateReportSections", {S("Summary.win"), S("Cover;Goals")}), S("/tmp/~KEL1.tmp"));
  EXPECT_EQ(Call("GenerateReportSections", {S("Summary.win"), S("")}), kEmpty) << "preparing failed";
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (std::pair<std::string, std::string>{"/opt/quv/Reports/Summary.win", "(all)"}));
  EXPECT_EQ(runs[1].second, "Cover;Goals");
}

TEST_F(DocDispatchTest, AReadOnlyDocumentAnswersButRefusesChanges) {
  CKelDocDispatch readOnly(*doc, true);
  doc->SetText(doc->FindData("CLIENT_FIRST_NAME"), "Ann", {});
  doc->SetModifiedFlag(FALSE);
  std::vector<CKelVariant> name{S("CLIENT_FIRST_NAME")};
  EXPECT_EQ(readOnly.Invoke("Value", name), S("Ann"));
  std::vector<CKelVariant> set{S("CLIENT_FIRST_NAME"), S("Bob")};
  EXPECT_THROW(readOnly.Invoke("SetValue", set), CDispatchException);
  std::vector<CKelVariant> report{S("Summary.win")};
  EXPECT_THROW(readOnly.Invoke("GenerateReport", report), CDispatchException);
  EXPECT_EQ(readOnly.Invoke("Value", name), S("Ann"));
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
