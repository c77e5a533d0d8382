// The script host: named items and their methods in scripts, errors with
// their lines, the time and memory limits, hostile scripts, dates and text
// across the engine boundary, and navigation held until the run ends, however
// it ends.
#include <gtest/gtest.h>

#include <chrono>

#include "document/CDate.h"
#include "document/CKelDocDispatch.h"
#include "document/CTvqQuvDoc.h"
#include "views/CScriptHost.h"
#include "views/CScriptResponse.h"
#include "tests/document/ItemizationFixture.h"

namespace {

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
page 3 calcnumber
  SUM_AB = @TOTAL_A @TOTAL_B +
)";

// Scripts reach the document through dispatch and write into response, both registered with the
// script host by name. Run executes a script and sets ok, and the host's error handler adds each
// formatted error to errors, which is not cleared between runs.
class ScriptHostTest : public ::testing::Test {
 protected:
  ScriptHostTest() : data(PackModule(CompileSource(kDictionary))), base(PackItemizations(kItemizeSource)) {
    host.modules = {{data.get(), "TESTDBS"}};
    host.base = base.get();
    doc = std::make_unique<CTvqQuvDoc>(&messages, &host);
    doc->DeleteContents();
    // Tests compare IsModified after a script, so the document has to start out as unmodified.
    doc->SetModifiedFlag(FALSE);
    dispatch = std::make_unique<CKelDocDispatch>(*doc);
    script.AddNamedItem("Document", *dispatch);
    script.AddNamedItem("Response", response);
    // The handler holds this fixture's address, so it is valid only as long as the fixture, which
    // owns both the host and the list.
    script.SetErrorHandler([this](const ScriptError& e) { errors.push_back(CScriptHost::FormatError(e)); });
  }
  // Runs the script; the response text.
  std::string Run(const std::string& text) {
    // Only the latest script's text is returned. After a failed run that is what was written
    // before the error.
    response.Clear();
    ok = script.Run(text);
    return response.GetText();
  }
  // Reads the value straight from the document, past the script engine. The result is 0 when
  // GetNumber stores nothing.
  double Number(const std::string& name) {
    double v = 0;
    doc->GetNumber(doc->FindData(name), v, TRUE);
    return v;
  }

  // The order of these members matters: they are destroyed from last to first, so the script host
  // goes before the items registered with it, the dispatch before the document, and the document
  // before the modules it reads.
  std::unique_ptr<CPeModule> data, base;
  CItemizeHost host;
  CScriptedMessages messages;
  std::unique_ptr<CTvqQuvDoc> doc;
  std::unique_ptr<CKelDocDispatch> dispatch;
  CScriptResponse response;
  // Limits of 300 ms and 16 MiB, 16777216 bytes, are small enough that a runaway script ends
  // quickly in the tests.
  CScriptHost script{CScriptHost::Limits{std::chrono::milliseconds(300), std::size_t{16} << 20}};
  std::vector<std::string> errors;
  bool ok = false;
};

TEST_F(ScriptHostTest, AScriptReadsTheDocumentAndWritesItsResponse) {
  doc->SetNumber(doc->FindData("TOTAL_A"), 2);
  doc->SetNumber(doc->FindData("TOTAL_B"), 3.25);
  // Item and method names are found in any case: write, WRITE and value all work. Assigning to
  // RESPONSE does not take Response away from the script. An unknown name gives undefined, while a
  // known field without a value gives null.
  EXPECT_EQ(Run("Response.Write('Sum: ' + Document.Value('SUM_AB'));\n"
                "Response.write(typeof Document.Value('NO_SUCH'));\n"
                "RESPONSE = 1; Response.WRITE('|' + Document.value('CLIENT_FIRST_NAME'));"),
            "Sum: 5.25undefined|null");
  EXPECT_TRUE(ok);
  // The text after << is evaluated only when the check fails, and then errors is not empty, so
  // errors[0] exists.
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(ScriptHostTest, EveryDocumentMethodIsReachable) {
  CKelItemizeData& store = doc->GetItemization(1, "LIST");
  store.InsertRows(0, 2);
  store.AssignCell(0, 0, "Car");
  // The itemization is given back before the script reads the same rows through the document's
  // methods.
  doc->ReleaseItemization(1);
  std::vector<std::string> shown;
  // What the target returns is not what ShowForm gives back, since the target is called only when
  // the run has ended.
  dispatch->SetNavigateTarget([&](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  // join writes null and undefined as nothing. So the gap after Car is the empty Item cell of row
  // 1, and the two gaps after the next true are the two reports, which fail. Row 1 was inserted
  // but never filled, so it counts as blank.
  EXPECT_EQ(Run("var r = [];\n"
                "r.push(Document.SetValue('SUM_AB', 7), Document.IsOverride('SUM_AB'), Document.Value('SUM_AB'));\n"
                "r.push(Document.ItemizeLineCount('LIST'), Document.IsItemizeLineBlank('LIST', 1));\n"
                "r.push(Document.ItemizeCell('LIST', 'ITEM', 0), Document.ItemizeCell('LIST', 'Item', 1));\n"
                "r.push(Document.ShowForm('Data Entry\\\\F_GLOBAL'));\n"
                "r.push(Document.GenerateReport('Summary.win'), Document.GenerateReportSections('S.win', 'A;B'));\n"
                "r.push(Document.GetValue('SUM_AB', 0));\n"
                "Response.Write(r.join(','));"),
            "true,true,7,2,true,Car,,true,,,7");
  EXPECT_TRUE(ok) << (errors.empty() ? "" : errors[0]);
  // The backslash is escaped twice, once for C++ and once for the script, so the four in the
  // source arrive as one.
  EXPECT_EQ(shown, std::vector<std::string>{"Data Entry\\F_GLOBAL"});
  EXPECT_EQ(messages.Texts().size(), 2u) << "each report says why it failed";
}

TEST_F(ScriptHostTest, WholeNumbersAreStoredAndValuesRoundTrip) {
  // 5 + 1 gives 6 and not "51", so the stored value comes back as a number. Text holding a number
  // is accepted for a number field, null clears the field, and a boolean is refused with false
  // without ending the script.
  EXPECT_EQ(Run("Document.SetValue('TOTAL_A', 5);\n"
                "Document.SetValue('TOTAL_B', '1234.5');\n"
                "Document.SetValue('CLIENT_FIRST_NAME', 'Zo\xEB');\n"
                "Response.Write(Document.Value('TOTAL_A') + 1);\n"
                "Response.Write('/' + Document.Value('CLIENT_FIRST_NAME'));\n"
                "Document.SetValue('TOTAL_A', null);\n"
                "Response.Write('/' + Document.Value('TOTAL_A'));\n"
                "Response.Write('/' + Document.SetValue('TOTAL_A', true));"),
            "6/Zo\xEB/null/false");
  std::string name;
  doc->GetString(doc->FindData("CLIENT_FIRST_NAME"), name, TRUE);
  EXPECT_EQ(name, "Zo\xEB") << "cp1252 in the document";
  EXPECT_EQ(Number("TOTAL_B"), 1234.5);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ScriptHostTest, DatesCrossAsDateObjectsAndAutomationDates) {
  doc->SetNumber(doc->FindData("START_DATE"), DayNumberFromYMD(2025, 12, 31));
  // The second argument of GetValue chooses the form of the result: given a Date or a getVarDate
  // value the script gets a Date, given a number it gets the day number. getMonth counts from 0,
  // hence the + 1.
  EXPECT_EQ(Run("var d = Document.GetValue('START_DATE', new Date());\n"
                "Response.Write(d.getFullYear() + '-' + (d.getMonth() + 1) + '-' + d.getDate());\n"
                "var v = Document.GetValue('START_DATE', new Date().getVarDate());\n"
                "Response.Write(' ' + (v instanceof Date) + ' ' + new Date(v).getDate());\n"
                "Response.Write(' ' + Document.GetValue('START_DATE', 1));\n"
                "Response.Write(' ' + Document.SetValue('START_DATE', new Date(2020, 0, 1)));"),
            "2025-12-31 true 31 " + std::to_string(DayNumberFromYMD(2025, 12, 31)) + " false");
  EXPECT_EQ(Number("START_DATE"), DayNumberFromYMD(2025, 12, 31)) << "a Date is no value of SetValue";
  // Date text is read as month, day, year: 3/1/2024 gives month 2, which is March. Read with the
  // day first it would be January, month 0.
  EXPECT_EQ(Run("Response.Write(Document.SetValue('START_DATE', '3/1/2024'));"
                "var d = Document.GetValue('START_DATE', new Date()); Response.Write(' ' + d.getMonth());"),
            "true 2");
}

// source is the kind of error the host reports, and line is where it must point, 0 when the error
// carries no line.
struct ErrorCase {
  const char* script;
  const char* source;
  int line;
  const char* output;  // written before the error
};

class ScriptErrorTest : public ScriptHostTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptErrorTest, ErrorsNameTheirSourceAndLine) {
  const ErrorCase& c = GetParam();
  // Output written before the error is kept. A script that does not compile writes nothing at all,
  // even if its first line is in order.
  EXPECT_EQ(Run(c.script), c.output);
  EXPECT_FALSE(ok);
  ASSERT_TRUE(script.GetLastError().has_value());
  EXPECT_EQ(script.GetLastError()->source, c.source);
  EXPECT_EQ(script.GetLastError()->line, c.line);
  // The handler must be called exactly once per failed run.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string(" at line ") + std::to_string(c.line)), std::string::npos) << errors[0];
}

// The scripts that write a first show that the lines before the error were run. The cases cover an
// unclosed string, an object that was not registered, an unknown method, a missing argument, an
// argument of the wrong type and a row outside the list. A thrown plain string has no line of its
// own and is reported with 0.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptErrorTest,
    testing::Values(
        ErrorCase{"Response.Write('a');\nvar x = 1;\nvar y = 'open;\n", "Script compilation error", 3, ""},
        ErrorCase{"Response.Write('a');\nAdviceView.AddFieldAdvice('x', 'y', 'z');\nResponse.Write('b');",
                  "Script runtime error", 2, "a"},
        ErrorCase{"Response.Write('a');\n\nDocument.Frobnicate('x');", "Script runtime error", 3, "a"},
        ErrorCase{"Response.Write('a');\nDocument.Value();", "Script runtime error", 2, "a"},
        ErrorCase{"Response.Write('a');\nDocument.Value({});", "Script runtime error", 2, "a"},
        ErrorCase{"Response.Write('a');\nDocument.IsItemizeLineBlank('LIST', 5);", "Script runtime error", 2, "a"},
        ErrorCase{"throw 'plain';", "Script runtime error", 0, ""}));

TEST_F(ScriptHostTest, AFailingMethodIsAnErrorTheScriptCanCatch) {
  EXPECT_EQ(Run("try { Document.IsItemizeLineBlank('LIST', 5); } catch (e) { Response.Write(e.message); }"),
            "Invalid procedure call or argument: line 5 is outside LIST");
  EXPECT_TRUE(ok);
}

// name labels the case. It becomes part of the test's name only where the suite is given a
// function that reads it.
struct HostileCase {
  const char* name;
  const char* script;
};

class HostileScriptTest : public ScriptHostTest, public ::testing::WithParamInterface<HostileCase> {};

// Each ends within the limits with an error, leaves the document alone and
// leaves the host usable.
TEST_P(HostileScriptTest, EndsWithAnErrorAndTheHostStaysUsable) {
  const auto start = std::chrono::steady_clock::now();
  Run(GetParam().script);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(script.GetLastError().has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "time-out 300 ms";
  // Several of these scripts call the document's methods, and none may leave a change behind.
  EXPECT_FALSE(doc->IsModified());
  // The second run goes through the same host object, so it would fail if the first had left its
  // time or memory used up.
  EXPECT_EQ(Run("Response.Write('fine');"), "fine");
  EXPECT_TRUE(ok);
}

// The catching and finally cases try to swallow the stop itself: it has to end the run although
// the script handles every exception it can. HugeString doubles one character, so 24 doublings
// would make 16777216 characters, the whole memory limit. Others throw from getters, a proxy or a
// replaced Date while the host is reading the error or an argument. With no naming function, gtest
// numbers these cases.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HostileScriptTest,
    testing::Values(
        HostileCase{"Loop", "for (;;) {}"},
        HostileCase{"CatchingLoop", "for (;;) { try { for (;;) {} } catch (e) {} }"},
        HostileCase{"CatchingRecursion", "function f() { try { f(); } catch (e) { f(); } } f();"},
        HostileCase{"FinallyLoop", "for (;;) { try { for (;;) {} } finally { continue; } }"},
        HostileCase{"Recursion", "function f() { return f() + 1; } f();"},
        HostileCase{"Memory", "var a = []; for (;;) a.push(new Array(100000).join('x') + a.length);"},
        HostileCase{"HugeString", "var s = 'x'; for (;;) s = s + s;"},
        HostileCase{"SlowBuiltIns", "for (;;) new Array(20000).join('x');"},
        HostileCase{"ThrownGetter",
                    "throw { get message() { throw 1; }, toString: function () { for (;;) {} } };"},
        HostileCase{"ErrorWithGetter",
                    "var e = new Error('x'); Object.defineProperty(e, 'lineNumber', { get: function () { throw 2; } });"
                    " throw e;"},
        HostileCase{"ReplacedDate", "Date = function () { throw 3; }; Date.prototype.getTime = null;"
                                    " Document.GetValue('START_DATE', new Date());"},
        HostileCase{"ProxyArgument", "Document.Value(new Proxy({}, { get: function () { throw 4; } }));"},
        HostileCase{"FinalizerLoop", "Duktape.fin({}, function () { for (;;) {} }); for (;;) {}"}));

// One built-in call runs no script instructions, so the instruction check
// alone cannot stop it: each of these used to run for many seconds (the
// first for minutes) past a 300 ms limit.
class LongBuiltInTest : public ScriptHostTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(LongBuiltInTest, EndsSoonAfterTheLimit) {
  const auto start = std::chrono::steady_clock::now();
  Run(GetParam().script);
  // Only the failure is checked, not which limit caused it, as a case may reach the memory limit
  // before the time limit.
  EXPECT_FALSE(ok);
  // Seconds, not minutes: the margin leaves room for a sanitizer build on a
  // loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(Run("Response.Write([1, 2].join('-'));"), "1-2") << "the host stays usable";
}

// Some cases are a single call that has to be stopped from inside, such as a join over 4294967295
// empty places, the greatest array length. Others repeat shorter calls, and the last one catches
// the error each time and starts again. The function at the end makes each case's name part of its
// test name.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LongBuiltInTest,
    testing::Values(
        HostileCase{"SparseJoin", "var a = []; a.length = 4294967295; a.join('');"},
        HostileCase{"SparseIndexOf", "var a = []; a.length = 2147483647; a.indexOf(1);"},
        HostileCase{"GenericForEach", "Array.prototype.forEach.call({length: 4294967295}, function () {});"},
        HostileCase{"SparseConcat", "var a = []; a.length = 4294967294; [].concat(a);"},
        HostileCase{"SparseSort", "var a = []; a.length = 1048576; for (;;) a.sort();"},
        HostileCase{"DenseSort", "var a = []; for (var i = 0; i < 1000000; i++) a.push(i % 977); a.sort();"
                                 " for (;;) a.sort();"},
        HostileCase{"Backtracking", "/^(a+)+$/.exec('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab');"},
        HostileCase{"GlobalReplace", "var s = 'a'.repeat(1 << 22); for (;;) s.replace(/a/g, 'b');"},
        HostileCase{"CaughtBacktracking", "for (;;) { try { /^(a+)+$/.exec('aaaaaaaaaaaaaaaaaaaaaaaaaaaaab'); }"
                                          " catch (e) {} }"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptHostTest, EveryRunHasAFreshEngine) {
  EXPECT_EQ(Run("var left = 1; Object.prototype.polluted = 2; Response.Write(typeof left);"), "number");
  // Neither the global variable nor the property added to Object.prototype is seen by the next
  // run, so a script cannot affect the one after it.
  EXPECT_EQ(Run("Response.Write(typeof left + ' ' + typeof ({}).polluted);"), "undefined undefined");
}

TEST_F(ScriptHostTest, TheTimeOutStopsTheRunAndSaysSo) {
  EXPECT_EQ(Run("Response.Write('before'); for (;;) {}"), "before");
  EXPECT_TRUE(script.TimedOut());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ran longer than 300 ms"), std::string::npos) << errors[0];
  Run("Response.Write('x');");
  // TimedOut speaks of the latest run only, and a run that ends in time resets it.
  EXPECT_FALSE(script.TimedOut());
}

TEST_F(ScriptHostTest, NavigationWaitsUntilTheRunHasEnded) {
  std::vector<std::string> outputAtNavigation;
  // Notes how much had been written when the target was called, which tells whether navigation
  // came during the run or after it.
  dispatch->SetNavigateTarget([&](const std::string&) {
    outputAtNavigation.push_back(response.GetText());
    return true;
  });
  // ShowForm answers true at once, before the target has been called. Had navigation been
  // immediate, the text noted would lack " after".
  EXPECT_EQ(Run("Response.Write(Document.ShowForm('A\\\\ONE')); Response.Write(' after');"), "true after");
  EXPECT_EQ(outputAtNavigation, std::vector<std::string>{"true after"});
  outputAtNavigation.clear();
  Run("Document.ShowForm('A\\\\TWO'); for (;;) {}");
  EXPECT_EQ(outputAtNavigation.size(), 1u) << "a failed run still shows what it asked for";
  doc->SetModifiedFlag(FALSE);
  std::vector<CKelVariant> args{CKelVariant::Text("B\\X")};
  // Calls the method directly, with no run in progress, so nothing holds the navigation back and
  // the count goes from 1 to 2 at once.
  dispatch->Invoke("ShowForm", args);
  EXPECT_EQ(outputAtNavigation.size(), 2u) << "outside a run navigation is immediate";
}

// However the run ends, the held navigation is shown and the hold is over:
// a ShowForm after the run moves at once.
TEST_F(ScriptHostTest, EveryWayARunEndsReleasesTheNavigation) {
  std::vector<std::string> shown;
  dispatch->SetNavigateTarget([&](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  // Asks for a form outside any run. It adds to shown right away unless a hold is left over from
  // the run before.
  auto showNow = [&] {
    std::vector<CKelVariant> args{CKelVariant::Text("B\\NOW")};
    dispatch->Invoke("ShowForm", args);
  };
  // Each script asks for a form and then ends in a different way; with two requests both are
  // shown, in order. The last script lacks its closing bracket, so it does not compile, never
  // starts and shows nothing.
  struct Case {
    const char* script;
    std::vector<std::string> shownByTheRun;
  } cases[] = {
      {"Document.ShowForm('A\\\\ONE'); throw new Error('stop');", {"A\\ONE"}},
      {"Document.ShowForm('A\\\\ONE'); throw 'plain';", {"A\\ONE"}},
      {"Document.ShowForm('A\\\\ONE'); Document.Frobnicate();", {"A\\ONE"}},
      {"Document.ShowForm('A\\\\ONE'); Document.ShowForm('A\\\\TWO'); throw 1;", {"A\\ONE", "A\\TWO"}},
      {"Document.ShowForm('A\\\\ONE'); for (;;) {}", {"A\\ONE"}},
      {"Document.ShowForm('A\\\\ONE'", {}},
  };
  for (const Case& c : cases) {
    shown.clear();
    Run(c.script);
    EXPECT_FALSE(ok) << c.script;
    EXPECT_EQ(shown, c.shownByTheRun) << c.script;
    showNow();
    // Exactly one more path than the run itself showed: the direct call was carried out and
    // nothing held earlier came along with it.
    EXPECT_EQ(shown.size(), c.shownByTheRun.size() + 1) << c.script << ": the hold outlived the run";
  }
}

// An item whose run hook throws ends the run with that exception; the
// items that began before it are still ended.
TEST_F(ScriptHostTest, AnExceptionOutOfTheRunStillReleasesTheNavigation) {
  // BeginRun is called as a run starts, so throwing here ends it before the first statement of the
  // script.
  class RefusingItem : public CScriptResponse {
   public:
    void BeginRun() override { throw std::runtime_error("refused"); }
  } refusing;
  std::vector<std::string> shown;
  dispatch->SetNavigateTarget([&](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  // A host of its own keeps the refusing item out of the fixture's host, which outlives this local
  // object.
  CScriptHost runner;
  // Document has to be added before the refusing item: its run has then begun, and its navigation
  // is held, by the time the exception comes.
  runner.AddNamedItem("Document", *dispatch);
  runner.AddNamedItem("Refusing", refusing);
  EXPECT_THROW(runner.Run("Document.ShowForm('A\\\\ONE');"), std::runtime_error);
  EXPECT_TRUE(shown.empty()) << "the script never started";
  std::vector<CKelVariant> args{CKelVariant::Text("B\\NOW")};
  dispatch->Invoke("ShowForm", args);
  EXPECT_EQ(shown, std::vector<std::string>{"B\\NOW"}) << "the hold outlived the run";
}

TEST_F(ScriptHostTest, AReadOnlyDocumentRefusesChangesWithAnError) {
  // A second dispatch on the same document, with the flag that refuses changes. The fixture's own
  // dispatch is not affected.
  CKelDocDispatch readOnly(*doc, true);
  CScriptHost help;
  help.AddNamedItem("Document", readOnly);
  help.AddNamedItem("Response", response);
  // Reading still works and gives null for the unset field, so "null." is written before SetValue
  // ends the script. This host has no error handler, so the message is taken from GetLastError.
  EXPECT_FALSE(help.Run("Response.Write(Document.Value('TOTAL_A') + '.'); Document.SetValue('TOTAL_A', 1);"));
  EXPECT_EQ(response.GetText(), "null.");
  EXPECT_NE(help.GetLastError()->description.find("read-only"), std::string::npos);
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
