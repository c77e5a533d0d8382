// Help scripts run over the sample document, the check of every topic, and
// the Examine Data lists: sort order, prefix search, cells and the Clear
// Override rule.  The sample help database must run clean: every topic's
// script runs without an error and every live field it shows parses.
#include <gtest/gtest.h>

#include <chrono>

#include <fstream>
#include <regex>

#include "document/CDataInfo.h"
#include "platform/ProgramFolder.h"
#include "views/CExamineDataModel.h"
#include "views/CHelpScriptRunner.h"
#include "views/CHyperText.h"
#include "views/HelpDatabaseFormat.h"
#include "views/HelpScript.h"
#include "views/HelpTopicCheck.h"
#include "tests/sample/SamplePlan.h"
#include "tests/views/FormFixture.h"
#include "tests/support/TestPaths.h"
#include "tools/lib/HelpDatabaseWriter.h"

namespace {

// Returns whatever the script wrote, also when the run failed, so a test can compare the text that
// came before an error. The error string is cleared on success, so one variable can serve several
// calls.
std::string RunTemplate(CKelDoc32& doc, const std::string& topic, const std::string& templateText, std::string* error = nullptr) {
  CHelpScriptRunner runner(doc);
  const bool ok = runner.Run(kel::HelpTemplateToScript(topic, templateText));
  // The conditional tests "ok || no last error" as a whole, so FormatError is reached only after a
  // failed run that left an error to dereference.
  if (error) *error = ok || !runner.GetLastError() ? "" : CScriptHost::FormatError(*runner.GetLastError());
  return runner.GetOutput();
}

TEST(HelpScriptRun, TemplatesWriteTheirTextWithValuesAndIndex) {
  formtest::CSampleDocument sample;
  ASSERT_TRUE(sample.doc.SetNumberByName("CASH_ACCOUNTS", 1250));
  ASSERT_TRUE(sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann"));
  struct Case {
    const char* topic;
    const char* templateText;
    const char* output;
  };
  // In the second case both code blocks fill whole lines and take their line feeds with them,
  // which leaves "hello" and "end" without empty lines around them. In the third the topic name's
  // [3] becomes "var i = 3", so i + 1 prints 4, while the literal "[i]" passes through the script
  // untouched.
  const Case cases[] = {
      {"T", "Cash: <%= Document.Value(\"CASH_ACCOUNTS\") %>\n", "Cash: 1250\n"},
      {"T", "<% if (Document.Value(\"CLIENT_FIRST_NAME\") == \"Ann\") { %>\nhello\n<% } %>\nend\n", "hello\nend\n"},
      {"i.`CHILD_NAME[3]", "child <%= i + 1 %> of [i]\n", "child 4 of [i]\n"},  // the index is applied later
      {"T", "a \"quoted\" \\v text\n", "a \"quoted\" \\v text\n"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunTemplate(sample.doc, c.topic, c.templateText, &error), c.output) << c.templateText;
    EXPECT_EQ(error, "");
  }
}

TEST(HelpScriptRun, DocumentIsReadOnlyAndOutputBeforeAnErrorStays) {
  formtest::CSampleDocument sample;
  std::string error;
  // The output ends at "before\n" because each piece of the template is its own statement and the
  // refused SetValue stops the script before the last one.
  EXPECT_EQ(RunTemplate(sample.doc, "T", "before\n<% Document.SetValue(\"CASH_ACCOUNTS\", 5); %>\nafter\n", &error), "before\n");
  EXPECT_NE(error, "");
  EXPECT_FALSE(sample.doc.IsModified());
  // A script that does not compile runs no statement at all, so even the leading "x " is absent,
  // unlike the runtime error above.
  EXPECT_EQ(RunTemplate(sample.doc, "T", "x <% this is not JScript %>", &error), "");
  EXPECT_NE(error.find("compilation"), std::string::npos) << error;
}

// Reading stays read-only, but a topic may move the window to a form.
TEST(HelpScriptRun, ShowFormNavigatesAfterTheRun) {
  formtest::CSampleDocument sample;
  CHelpScriptRunner runner(sample.doc);
  // Four backslashes here are two in the script and one in the string it passes, so the callback
  // receives Data Entry\F_GLOBAL. Without a navigate target ShowForm returns false to the script
  // and the run still succeeds.
  EXPECT_TRUE(runner.Run("Response.Write(Document.ShowForm('Data Entry\\\\F_GLOBAL'));"));
  EXPECT_EQ(runner.GetOutput(), "false") << "no frame to move";
  std::vector<std::string> shown;
  runner.SetNavigateTarget([&](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  EXPECT_TRUE(runner.Run("Response.Write(Document.ShowForm('Data Entry\\\\F_GLOBAL'));"));
  // The same runner is used again and gives "true", not "falsetrue": each run starts with empty
  // output.
  EXPECT_EQ(runner.GetOutput(), "true");
  EXPECT_EQ(shown, std::vector<std::string>{"Data Entry\\F_GLOBAL"});
  // Having a navigate target opens no way to write: SetValue still fails the run and leaves the
  // document unmodified.
  EXPECT_FALSE(runner.Run("Document.SetValue('CASH_ACCOUNTS', 5);"));
  EXPECT_FALSE(sample.doc.IsModified());
}

// A help topic runs on the window's loop: one long built-in call in it
// used to freeze the window for minutes.
TEST(HelpScriptRun, OneLongBuiltInCallDoesNotHoldTheWindow) {
  formtest::CSampleDocument sample;
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  // 4294967295 is 2^32 - 1, the largest length a script array can have. The join would walk that
  // many elements inside a single call, so the limit has to act within the built-in and not
  // between statements.
  EXPECT_EQ(RunTemplate(sample.doc, "T", "before\n<% var a = []; a.length = 4294967295; a.join(''); %>\nafter\n", &error),
            "before\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));  // seconds, not minutes
  EXPECT_NE(error.find("RangeError: array length above the script limit"), std::string::npos) << error;
}

// m_sample is declared before m_help, so the document is destroyed after the help text that was
// opened with its address. Keep this order.
class SampleHelpTopics : public testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely on an
  // open database.
  void SetUp() override { ASSERT_TRUE(m_help.Open(&m_sample.doc, kel::test::ProgramPath(kel::kHelpDatabase))); }
  formtest::CSampleDocument m_sample;
  CHyperText m_help;
};

// What the help view does with every topic: run its script, parse the
// output's links and fields, and show every line.
TEST_F(SampleHelpTopics, EveryTopicRunsCleanOverTheSamplePlan) {
  // Taken as a string of its own before the loop, because the loop goes on to load other topics
  // into the same m_help.
  const std::string globalInclude = LoadGlobalInclude(m_help);
  ASSERT_FALSE(globalInclude.empty());
  const int count = m_help.GetIndexNameCount();
  for (int n = 0; n < count; ++n) {
    ASSERT_TRUE(m_help.LoadTopicByIndex(n));
    const std::string name = m_help.GetTopicName();
    // Its code is part of every script built below, so it is exercised there and not as a page of
    // its own.
    if (name == "globalInclude") continue;
    // An indexed topic is run under its stored name and again as element 1: "NAME[i]" also runs as
    // "NAME[1]". Only the first "[i]" is replaced. A name without an index stands in the list
    // twice and simply runs twice.
    for (const std::string& shown : {name, name.find("[i]") != std::string::npos ? name.substr(0, name.find("[i]")) + "[1]" + name.substr(name.find("[i]") + 3) : name}) {
      // Loaded again on each round, since SetText further down replaces the topic's text in m_help
      // with the script's output.
      ASSERT_TRUE(m_help.LoadTopic(shown));
      CHelpScriptRunner runner(m_sample.doc);
      const bool ok = runner.Run(kel::HelpTopicScript(shown, m_help.GetRawText(), globalInclude));
      EXPECT_TRUE(ok) << shown << ": " << (runner.GetLastError() ? CScriptHost::FormatError(*runner.GetLastError()) : "");
      EXPECT_FALSE(runner.GetOutput().empty()) << shown;
      // Cleared just before SetText, so a message found afterwards comes from parsing the fields
      // in this topic's output.
      m_sample.messages.Clear();
      m_help.SetText(runner.GetOutput());
      // The streamed part is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(m_sample.messages.Messages().empty()) << shown << ": " << m_sample.messages.Texts().front();
      std::string text;
      std::vector<BYTE> attributes;
      for (int line = 0; line < m_help.GetLineCount(); ++line) {
        m_help.GetDisplayLine(line, text, attributes);
        EXPECT_LE(text.size(), 72u) << shown << " line " << line + 1 << " is wider than the view";
        // By the time a line is displayed the index must have been put in place, under the stored
        // name as well as under "[1]".
        EXPECT_EQ(text.find("[i"), std::string::npos) << shown << ": " << text;
      }
      for (const CCrossRef& link : m_help.GetCrossRefs()) {
        // The target is looked up in a second help object, because loading it into m_help would
        // replace the text whose links are being walked. No document is needed just to find a
        // topic.
        CHyperText target;
        ASSERT_TRUE(target.Open(nullptr, kel::test::ProgramPath(kel::kHelpDatabase)));
        EXPECT_TRUE(target.LoadTopic(link.target)) << shown << " links to " << link.target;
        // A link with length 0 has no column that a click could hit, as when a target follows no
        // word.
        EXPECT_GT(link.length, 0) << shown << " links to " << link.target << " from no text";
      }
    }
  }
}

// Over the sample household's own figures a value a topic's script prints
// reads as a person writes it, not as a raw double ("2000665.4836192187").
TEST(SampleHelpTopicsOverTheSampleHousehold, PrintNoRawDoubles) {
  sampletest::CSamplePlan plan("Sample.kel");
  ASSERT_TRUE(plan.opened);
  CHyperText help;
  ASSERT_TRUE(help.Open(plan.doc.get(), kel::test::ProgramPath(kel::kHelpDatabase)));
  const std::string globalInclude = LoadGlobalInclude(help);
  // A digit, a point and three digits in a row: "2000665.4836192187" matches, "1234.50" does not.
  const std::regex rawDouble("[0-9][.][0-9]{3}");
  int checked = 0;
  for (int n = 0; n < help.GetIndexNameCount(); ++n) {
    ASSERT_TRUE(help.LoadTopicByIndex(n));
    const std::string name = help.GetTopicName();
    if (name == "globalInclude" || name.find("[i]") != std::string::npos) continue;
    CHelpScriptRunner runner(*plan.doc);
    // A topic whose script fails is passed over here, as only the printed figures matter.
    // EveryTopicRunsCleanOverTheSamplePlan is the test that fails for such a topic, over its own
    // document.
    if (!runner.Run(kel::HelpTopicScript(name, help.GetRawText(), globalInclude))) continue;
    ++checked;
    EXPECT_FALSE(std::regex_search(runner.GetOutput(), rawDouble)) << name << ":\n" << runner.GetOutput();
  }
  // Topics can be skipped above, so this floor keeps the test from passing when hardly any output
  // was looked at.
  EXPECT_GT(checked, 50);
}

TEST_F(SampleHelpTopics, TheCheckCompilesEveryTopic) {
  int problems = 0;
  // The callback counts the problem and returns true, which tells the check to go on. A clean
  // database therefore gets through every index name, globalInclude among them.
  const HelpTopicCheckResult result =
      CheckHelpTopics(m_help, m_sample.doc, nullptr, [&](const HelpTopicProblem&) { return ++problems, true; });
  EXPECT_EQ(problems, 0);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.checked, m_help.GetIndexNameCount());
}

TEST(HelpTopicCheck, ATopicThatDoesNotCompileIsHandedOverAndMayStopTheCheck) {
  // A small database with one shared function, one topic that uses it, two that cannot compile and
  // one index name that leads to no topic.
  kel::tools::CHelpDatabaseWriter writer;
  writer.AddTopic({"globalInclude"}, "function f() { return 1; }\n");
  writer.AddTopic({"good"}, "fine <%= f() %>\n");
  writer.AddTopic({"bad"}, "line one\n<% if ( %>\n");
  writer.AddTopic({"also bad"}, "<%= ) %>");
  writer.AddNameWithoutTopic("empty name");
  const std::string path = kel::test::ScratchFolder("help-check") + "/check.hlp";
  const std::vector<BYTE> bytes = writer.Build();
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before Open reads it. Binary mode keeps the bytes from being changed as line ends.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  formtest::CSampleDocument sample;
  // The callback's return value decides: true collects both broken topics, false ends the check
  // after the first and sets result.stopped.
  for (bool goOn : {true, false}) {
    CHyperText help;
    ASSERT_TRUE(help.Open(&sample.doc, path));
    std::vector<HelpTopicProblem> problems;
    int shown = 0;
    const HelpTopicCheckResult result = CheckHelpTopics(
        help, sample.doc, [&](const ScriptError&) { ++shown; }, [&](const HelpTopicProblem& p) {
          problems.push_back(p);
          return goOn;
        });
    ASSERT_EQ(problems.size(), goOn ? 2u : 1u);
    EXPECT_EQ(shown, static_cast<int>(problems.size()));
    EXPECT_EQ(result.stopped, !goOn);
    for (const HelpTopicProblem& p : problems) {
      // Either name is accepted, so the test does not depend on the order in which the index lists
      // the topics.
      EXPECT_TRUE(p.topicName == "bad" || p.topicName == "also bad") << p.topicName;
      // The problem carries the complete script, shared code included, and it can be rebuilt
      // exactly from the topic's name and text.
      EXPECT_EQ(p.script, kel::HelpTopicScript(p.topicName, p.topicText, "function f() { return 1; }\n"));
      EXPECT_EQ(p.error.source, "Script compilation error");
    }
    if (goOn) {
      // Of the five names only globalInclude and "good" count as checked. The two that failed and
      // the name without a topic do not.
      EXPECT_EQ(result.checked, 2);
    }
  }
}

TEST(ExamineDataNames, NumbersInBracketsSortByValue) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Compared as plain text "NAME[10]" would come before "NAME[2]"; by value 2 is below 10. Outside
  // the brackets character codes decide: 'B' is below '[', so "AB[1]" precedes "A[2]", and '_' is
  // above '[', so "X_A" follows "X[1]". A name without brackets comes before its own elements.
  const Case cases[] = {
      {"NAME[2]", "NAME[10]", -1}, {"NAME[10]", "NAME[2]", 1}, {"NAME", "NAME[0]", -1}, {"NAME[0]", "NAME", 1},
      {"NAME[3]", "NAME[3]", 0},   {"A[9]", "B[1]", -1},        {"AB[1]", "A[2]", -1},   {"X_A", "X[1]", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CExamineDataModel::CompareNames(c.a, c.b), c.sign) << c.a << " " << c.b;
}

TEST(ExamineData, ListsEveryVariableAndSearchesByPrefix) {
  formtest::CSampleDocument sample;
  // The cache is static and outlives a model, so it is reset before the model is built and earlier
  // tests have no influence.
  CExamineDataModel::ResetCache();
  CExamineDataModel model(sample.doc);
  ASSERT_EQ(static_cast<std::size_t>(model.GetCount()), sample.doc.CountVariables());
  EXPECT_EQ(sample.doc.CalculateAll(), sample.doc.CountVariables()) << "Calculate all counts every variable";
  for (int row = 1; row < model.GetCount(); ++row)
    ASSERT_LE(CExamineDataModel::CompareNames(model.GetName(row - 1), model.GetName(row)), 0) << row;

  // In a sorted list the names sharing a prefix stand together, so the row found must match and
  // the row before it must not.
  const int client = model.FindPrefix("CLIENT_");
  ASSERT_GE(client, 0);
  EXPECT_TRUE(model.GetName(client).starts_with("CLIENT_"));
  if (client > 0) {
    EXPECT_FALSE(model.GetName(client - 1).starts_with("CLIENT_"));
  }
  EXPECT_EQ(model.FindPrefix("client_"), -1) << "the search is case-sensitive";
  EXPECT_EQ(model.FindPrefix("NO_SUCH_PREFIX_AT_ALL"), -1);

  const int child = model.FindPrefix("CHILD_DOB[");
  ASSERT_GE(child, 0);
  // With numeric order the element number is the distance from the first row found. Text order
  // would put any element 10 or above between 1 and 2 and shift these rows.
  EXPECT_EQ(model.GetName(child + 2), "CHILD_DOB[2]");
  EXPECT_EQ(model.GetName(child + 9), "CHILD_DOB[9]");
}

TEST(ExamineData, CellsAndTheClearOverrideRule) {
  formtest::CSampleDocument sample;
  CExamineDataModel::ResetCache();
  CExamineDataModel model(sample.doc);
  // A whole name works as a prefix here because the exact name sorts ahead of longer names that
  // begin with it.
  const int cash = model.FindPrefix("CASH_ACCOUNTS");
  const int total = model.FindPrefix("TOTAL_ASSETS");
  const int first = model.FindPrefix("CLIENT_FIRST_NAME");
  ASSERT_TRUE(cash >= 0 && total >= 0 && first >= 0);
  EXPECT_EQ(model.GetCellText(cash, 1, "0.00"), "") << "a blank number shows nothing";
  // The model was built before these values were set and shows them without being rebuilt, so
  // cells are read from the document when asked for.
  ASSERT_TRUE(sample.doc.SetNumberByName("CASH_ACCOUNTS", 1234.5));
  ASSERT_TRUE(sample.doc.SetTextByName("CLIENT_FIRST_NAME", "Ann"));
  EXPECT_EQ(model.GetCellText(cash, 0, "0.00"), "CASH_ACCOUNTS");
  EXPECT_EQ(model.GetCellText(cash, 1, "0.00"), "1234.50");
  EXPECT_EQ(model.GetCellText(first, 1, "0.00"), "Ann");
  std::string format;
  // The value text uses the default format with its eight decimals, not the "0.00" that was passed
  // for the cells, and hands that format back to the caller.
  EXPECT_EQ(model.GetValueText(cash, format), "1234.50000000");
  EXPECT_EQ(format, CExamineDataModel::kDefaultFormat);

  EXPECT_FALSE(model.CanClearOverride(cash)) << "an input variable";
  EXPECT_FALSE(model.CanClearOverride(total)) << "calculated, not overridden";
  EXPECT_EQ(model.GetCellText(total, 2, ""), "");
  // Storing a number in a calculated variable is what makes it an override. Clearing is offered
  // only in that state, so it ends again after ClearOverrideByName.
  ASSERT_TRUE(sample.doc.SetNumberByName("TOTAL_ASSETS", 1));
  EXPECT_TRUE(model.CanClearOverride(total));
  EXPECT_EQ(model.GetCellText(total, 2, ""), "Yes");
  ASSERT_TRUE(sample.doc.ClearOverrideByName(model.GetName(total)));
  EXPECT_FALSE(model.CanClearOverride(total));
}

}  // namespace
