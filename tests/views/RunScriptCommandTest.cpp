// quv --run-script: automation of a client file without a window, through
// the runner itself and through the program binary, with damaged and
// hostile input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "document/CTvqQuvDoc.h"
#include "platform/CFileLock.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "views/CQuvCommandLineInfo.h"
#include "report/CScriptCommand.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The file is read in binary, so two results can be compared byte for byte. One that cannot be
// opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An existing file is cut to nothing first. The temporary stream closes at the end of the
// statement, so the bytes are there for a run started on the next line.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Adds a base module to the fake host for opening a document in the test process. The pointer is
// not owned: the module has to outlive the host.
class ProgramHost : public CFakeHost {
 public:
  const CPeModule* base = nullptr;
  const CPeModule* GetBaseModule() const override { return base; }
};

// Each test works on its own copy of the sample plan, which it may change, cut short or delete.
// Run replaces out and err each time, so they describe the latest run, while the client file
// carries over from one run to the next within a test.
class RunScriptCommandTest : public ::testing::Test {
 protected:
  // A folder per test: CTest runs the tests of this program side by side.
  RunScriptCommandTest()
      : folder(kel::test::ScratchFolder(std::string("run-script-") +
                                        testing::UnitTest::GetInstance()->current_test_info()->name())) {
    client = folder + "/Plan.kel";
    // copy_file throws when the target exists, so this counts on a scratch folder that holds no
    // Plan.kel yet.
    fs::copy_file(kel::test::ProgramPath("Clients/Sample.kel"), client);
  }

  // Runs script text on the client; stdout and stderr land in out and err.
  int Run(const std::string& text, bool save = false, std::chrono::milliseconds timeout = std::chrono::seconds(10),
          const std::string& reportDir = "") {
    const std::string script = folder + "/script.js";
    // Each run overwrites the same script.js, so only the latest script is on disk.
    WriteAll(script, text);
    kel::ScriptCommand command;
    command.programFolder = programFolder;
    command.scriptPath = script;
    command.clientPath = client;
    command.save = save;
    command.timeout = timeout;
    command.reportDir = reportDir;
    std::ostringstream o, e;
    // The tests below meet three statuses: 0 when the script ran to its end, 1 when it failed or
    // was stopped, and 2 when it was never started, as with a client file that cannot be opened.
    int status = kel::RunScriptCommand(command, o, e);
    out = o.str();
    err = e.str();
    return status;
  }

  // Opens the client with the program's modules, edits it and saves it.
  template <class Edit>
  void EditClient(Edit edit) {
    // The modules are declared before the host and the document that use them, so they are
    // destroyed after both. Moving them below would leave the document with dangling pointers
    // while it is torn down.
    auto data = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
    auto base = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
    ProgramHost host;
    host.modules = {{data.get(), "QUVDBS"}};
    host.base = base.get();
    CScriptedMessages messages;
    CTvqQuvDoc doc(&messages, &host);
    // An ASSERT in a helper returns from the helper only. The test goes on after a failed open,
    // though it is already marked as failed.
    ASSERT_TRUE(doc.OnOpenDocument(client));
    edit(doc);
    ASSERT_TRUE(doc.OnSaveDocument(client));
  }

  // Gives the plan's investments two rows, through the program's document.
  void AddInvestmentRows() {
    EditClient([](CTvqQuvDoc& doc) { AddTwoInvestmentRows(doc); });
  }

  static void AddTwoInvestmentRows(CTvqQuvDoc& doc) {
    ItemizeId id = doc.FindItemization("INVESTMENTS2", TRUE);
    ASSERT_NE(id, 0);
    CKelItemizeData& store = doc.GetItemization(id, "INVESTMENTS2");
    // The two new rows take indexes 0 and 1, which the script in ItemizationCellsReachTheScript
    // reads back in that order.
    store.InsertRows(0, 2);
    store.AssignCell(0, 2, "Index fund");  // Description
    store.AssignCell(0, 3, "IDX");         // Symbol
    // The byte E9 is é in cp1252, the document's encoding. This row gets no symbol, so that a
    // script can be seen reading an empty cell.
    store.AssignCell(1, 2, "Caf\xE9 shares");
    // The itemization is released before EditClient saves the document.
    doc.ReleaseItemization(id);
  }

  std::string folder, client, out, err;
  // Ends in a slash because file names are appended to it directly. A test may point it at a
  // folder of its own before calling Run.
  std::string programFolder = KEL_PROGRAM_DIR "/";
};

// Takes the difference of NET_WORTH before and after adding 1000 to CASH_ACCOUNTS, so the test
// does not depend on the sample's amounts. The result 1000 shows that the calculated value was
// worked out again between two statements of one script.
TEST_F(RunScriptCommandTest, PrintsWhatTheScriptWritesFromThePlan) {
  // A calculated value follows its inputs within the run.
  EXPECT_EQ(Run("var before = Document.Value('NET_WORTH');\n"
                "Document.SetValue('CASH_ACCOUNTS', Document.Value('CASH_ACCOUNTS') + 1000);\n"
                "Response.Write(Document.Value('CLIENT_FIRST_NAME') + ' ' + (Document.Value('NET_WORTH') - before) + '\\n');\n"
                "Response.Write(Document.IsOverride('NET_WORTH') + ' ' + typeof Document.Value('NOT_A_NAME'));"),
            0)
      << err;
  // The plan has no override of NET_WORTH, hence false, and a name the dictionary lacks gives
  // undefined and does not stop the script.
  EXPECT_EQ(out, "Robert 1000\nfalse undefined");
  EXPECT_EQ(err, "");
}

// The same changes are run twice, first without saving and then with it. A third run opens the
// file afresh, so what it prints can only have come from the disk.
TEST_F(RunScriptCommandTest, SaveWritesTheScriptsChangesBack) {
  const std::string before = ReadAll(client);
  ASSERT_EQ(Run("Document.SetValue('CLN_SALARY', 120000); Document.SetValue('NET_WORTH', 1);"
                "Document.SetValue('CLIENT_FIRST_NAME', 'Ren\xE9');"),
            0)
      << err;
  EXPECT_EQ(ReadAll(client), before) << "without --save nothing is written";
  ASSERT_EQ(Run("Document.SetValue('CLN_SALARY', 120000); Document.SetValue('NET_WORTH', 1);"
                "Document.SetValue('CLIENT_FIRST_NAME', 'Ren\xE9');",
                true),
            0)
      << err;
  // NET_WORTH is a calculated value, so setting it to 1 stores an override: IsOverride gives true
  // and the value stays 1 although the salary changed too.
  ASSERT_EQ(Run("Response.Write([Document.Value('CLN_SALARY'), Document.IsOverride('NET_WORTH'),"
                " Document.Value('NET_WORTH'), Document.Value('CLIENT_FIRST_NAME')].join('|'));"),
            0)
      << err;
  // The script file held é as the single byte E9, and the output has it as the two bytes C3 A9.
  EXPECT_EQ(out, "120000|true|1|Ren\xC3\xA9") << "standard output is UTF-8";
}

// Runs with saving on, but the script only reads and then sets the salary to the value it already
// has. Setting an equal value must not count as a change, or the file would be rewritten. Line -1
// is accepted by IsItemizeLineBlank, as the status 0 shows.
TEST_F(RunScriptCommandTest, QuestionsAloneLeaveTheFileAsItWas) {
  const std::string before = ReadAll(client);
  ASSERT_EQ(Run("Document.Value('NET_WORTH'); Document.ItemizeLineCount('INVESTMENTS2');"
                "Document.IsItemizeLineBlank('INVESTMENTS2', -1);"
                "Document.SetValue('CLN_SALARY', Document.Value('CLN_SALARY'));",
                true),
            0)
      << err;
  EXPECT_EQ(ReadAll(client), before) << "no change, no save";
}

TEST_F(RunScriptCommandTest, ItemizationCellsReachTheScript) {
  AddInvestmentRows();
  // The loop stops after two rows, so rows the sample may hold after them do not reach the output.
  // The last statement asks for row n + 5, past the end, and ends the run with status 1.
  ASSERT_EQ(Run("var n = Document.ItemizeLineCount('INVESTMENTS2');\n"
                "for (var i = 0; i < 2 && i < n; i++)\n"
                "  Response.Write(Document.ItemizeCell('INVESTMENTS2', 'description', i) + '/' +\n"
                "                 Document.ItemizeCell('INVESTMENTS2', 'Symbol', i) + '/' +\n"
                "                 Document.IsItemizeLineBlank('INVESTMENTS2', i) + ';');\n"
                "Document.ItemizeCell('INVESTMENTS2', 'Symbol', n + 5);"),
            1);
  // Column names match in either case: 'description' finds its column. The symbol never set in the
  // second row comes back as null, which joined to a string reads "null". What was written before
  // the error is kept.
  EXPECT_EQ(out, "Index fund/IDX/false;Caf\xC3\xA9 shares/null/false;");
  // The failing call is on the sixth line of the script text, counting each \n in the literals
  // above.
  EXPECT_NE(err.find("outside INVESTMENTS2 at line 6"), std::string::npos) << err;
}

// The first line changes the salary and the third calls a function that does not exist. With
// saving on, the change made before the error must still not reach the file.
TEST_F(RunScriptCommandTest, AScriptErrorFailsAndSavesNothing) {
  const std::string before = ReadAll(client);
  EXPECT_EQ(Run("Document.SetValue('CLN_SALARY', 1);\nResponse.Write('x');\nnope();", true), 1);
  EXPECT_EQ(out, "x");
  EXPECT_NE(err.find("Script runtime error: ReferenceError"), std::string::npos) << err;
  EXPECT_NE(err.find("at line 3"), std::string::npos) << err;
  EXPECT_EQ(ReadAll(client), before);
}

// A report that cannot be made is no script error: the call gives undefined, the reason goes to
// the error output and the run ends with 0. The second name is refused for its form, even though
// no report folder is set at all.
TEST_F(RunScriptCommandTest, ReportsFailWithAClearMessage) {
  EXPECT_EQ(Run("Response.Write(typeof Document.GenerateReport('Summary.win') + ' ' +"
                " typeof Document.GenerateReport('../../etc/passwd'));"),
            0);
  EXPECT_EQ(out, "undefined undefined");
  EXPECT_NE(err.find("reports need --report-dir"), std::string::npos) << err;
  EXPECT_NE(err.find("Invalid report name: ../../etc/passwd"), std::string::npos) << err;
}

TEST_F(RunScriptCommandTest, WithAReportFolderAReportBecomesAPdfThere) {
  // system gives a non-zero status when the shell does not find the tool, and the test is then
  // skipped, not failed.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  const std::string reports = folder + "/reports";
  // In sanitizer builds the renderer the run starts keeps the font and
  // toolkit libraries' process-lifetime caches: its leak check is told so.
  const std::string suppressions = "suppressions=" + kel::test::SourcePath("tests/lsan-gui.supp") + ":print_suppressions=0";
  // The environment is inherited by the processes the run starts, so this has to be set before
  // Run. It stays set for the rest of this test process.
  setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
  // Rendering gets 30 seconds in place of the default 10. The reports folder is not made by the
  // test, so the run has to create it.
  ASSERT_EQ(Run("Response.Write(Document.GenerateReport('PlanSummary.win'));", false, std::chrono::seconds(30),
                reports),
            0)
      << err;
  // GenerateReport returns the full path of what it wrote: the report's name with .win replaced by
  // .pdf, inside the report folder.
  EXPECT_EQ(out, reports + "/PlanSummary.pdf");
  // This has to stop the test on failure, since out is put into a shell command next.
  ASSERT_TRUE(fs::exists(out));
  ASSERT_EQ(std::system(("pdftotext '" + out + "' '" + folder + "/plan.txt'").c_str()), 0);
  const std::string text = ReadAll(folder + "/plan.txt");
  EXPECT_NE(text.find("Robert"), std::string::npos) << text.substr(0, 400);
  // Names outside the Reports folder still go nowhere.
  EXPECT_EQ(Run("Response.Write(typeof Document.GenerateReport('../x.win'));", false, std::chrono::seconds(10),
                reports),
            0);
  EXPECT_EQ(out, "undefined");
}

// Without a window INCLUDEUSER writes the on-screen report it names, built
// from its template as the report view builds it; a view that needs a window
// (notes, forms) or that does not exist writes nothing and the run goes on.
TEST_F(RunScriptCommandTest, IncludeUserWritesTheOnScreenReportWithoutAWindow) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  // The program's files, with a Reports folder holding one more report.
  programFolder = folder + "/program/";
  // Makes the program folder and its Reports folder in one call. Both must exist before the links
  // and the report are written into them.
  fs::create_directories(programFolder + "Reports");
  // Links each entry of the real program folder except Reports, which stays a folder of the test's
  // own. The added report therefore never lands in the real one. A relative link target would be
  // resolved from the link's folder, so KEL_PROGRAM_DIR has to be an absolute path.
  for (const auto& entry : fs::directory_iterator(KEL_PROGRAM_DIR))
    if (entry.path().filename() != "Reports") fs::create_symlink(entry.path(), programFolder + entry.path().filename().string());
  // Three views are included: one that can be written without a window, the planner's notes, and a
  // name that does not exist. The text printed after them shows that the report went on. The
  // literal is unescaped once by C++, so \\\\arial8 reaches the file as \\arial8 and \\n as the
  // two characters \n.
  WriteAll(programFolder + "Reports/Views.win",
           "..version QUV2026.0\nFOOTERDEF \"TEXT 0.75, 10.25, \\\\arial8 Our footer\\n\"\nPRINT \"PAGE User\\n\"\n"
           "INCLUDEUSER \"Reports\\F_INVHLD\" BOX 0.75, 1.0, 7.75, 10.0\n"
           "INCLUDEUSER \"Reports\\PLANNERSNOTES\" BOX 0.75, 1.0, 7.75, 10.0\n"
           "INCLUDEUSER \"Data Entry\\F_NOSUCH\" BOX 0.75, 1.0, 7.75, 10.0\n"
           "PRINT \"BOXTEXT After the views\\n\"\n");
  const std::string suppressions = "suppressions=" + kel::test::SourcePath("tests/lsan-gui.supp") + ":print_suppressions=0";
  setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
  ASSERT_EQ(Run("Response.Write(Document.GenerateReport('Views.win'));", false, std::chrono::seconds(30), folder + "/out"), 0)
      << err;
  // -layout keeps the text roughly where it stands on the page, so words of one table cell stay
  // together for the search below.
  ASSERT_EQ(std::system(("pdftotext -layout '" + out + "' '" + folder + "/views.txt'").c_str()), 0) << out << err;
  const std::string text = ReadAll(folder + "/views.txt");
  for (const char* shown : {"Investment Holdings by Account", "Joint brokerage", "Account total", "623,000.00", "1,513,000.00",
                            "Our footer", "After the views"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
  // The two views left out are passed over silently: neither puts a message on the error output.
  EXPECT_TRUE(err.empty()) << err;
}

// A name that does not resolve inside the Reports folder is no other report,
// and a section list that names no section writes no empty report.
TEST_F(RunScriptCommandTest, ReportsNotFoundAsNamedAreRefused) {
  const std::string reports = folder + "/reports";
  // PlanSummary.win does exist in the Reports folder itself, so the first call shows that an
  // unknown subfolder is not dropped to find it there. The third names a real report but two
  // unknown sections, separated by a semicolon.
  ASSERT_EQ(Run("Response.Write(typeof Document.GenerateReport('nosuchfolder/PlanSummary.win') + ' ' +"
                " typeof Document.GenerateReport('Missing.win') + ' ' +"
                " typeof Document.GenerateReportSections('PlanSummary.win', 'No such;Neither'));",
                false, std::chrono::seconds(10), reports),
            0)
      << err;
  EXPECT_EQ(out, "undefined undefined undefined");
  EXPECT_NE(err.find("The report PlanSummary.win is not in the Reports folder"), std::string::npos) << err;
  EXPECT_NE(err.find("The report Missing.win is not in the Reports folder"), std::string::npos) << err;
  EXPECT_NE(err.find("No section named No such;Neither in the report PlanSummary.win."), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(reports + "/PlanSummary.pdf")) << "nothing rendered";
}

TEST_F(RunScriptCommandTest, DamagedInputIsRefusedWithoutHarm) {
  const std::string before = ReadAll(client);
  // Pairs each script with the status it must end with. The binary case gives its length, 8,
  // because a string built from the literal alone would stop at the leading NUL; the eighth byte
  // is the literal's own terminator. The oversized script is 16777217 spaces, one byte over 16
  // MiB, and is refused with 2 before anything runs.
  struct Case {
    const char* name;
    std::string script;
    int status;
  } cases[] = {
      {"empty script", "", 0},
      {"binary bytes", std::string("\x00\xFF\xFE\x81{{(", 8), 1},
      {"broken UTF-8 in a string", "Response.Write('\xC3(\xF0\x28');", 0},
      {"endless loop", "for (;;) {}", 1},
      {"one long built-in call", "var a = []; a.length = 4294967295; a.join('');", 1},
      {"backtracking", "for (;;) /^(a+)+$/.exec('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab');", 1},
      {"oversized script", std::string((std::size_t{16} << 20) + 1, ' '), 2},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    // Saving is on for each case, so the comparison after the loop would show a change that got
    // through. err is read only after Run has filled it, when a failing check prints it.
    EXPECT_EQ(Run(c.script, true, std::chrono::milliseconds(300)), c.status) << c.name << ": " << err;
    // Far above the 300 ms limit, far below a hang: a sanitizer build on a
    // loaded machine takes a few seconds to open the plan and read 16 MB.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << c.name;
  }
  EXPECT_EQ(ReadAll(client), before);

  // Half of the file is left. Any non-zero status will do here; what counts is that the saving run
  // leaves the cut bytes exactly as they are.
  WriteAll(client, before.substr(0, before.size() / 2));
  EXPECT_NE(Run("Document.SetValue('CLN_SALARY', 5);", true), 0) << "a cut file is not written over";
  EXPECT_EQ(ReadAll(client), before.substr(0, before.size() / 2));
  WriteAll(client, "not a client file");
  EXPECT_EQ(Run("Response.Write('x');"), 2);
  EXPECT_EQ(out, "");
  fs::remove(client);
  EXPECT_EQ(Run("Response.Write('x');"), 2);
}

// A window holding the file would undo a saving run's change at its next
// save: such a run is refused with the window's message; reading is fine.
TEST_F(RunScriptCommandTest, ASaveIsRefusedWhileAWindowHoldsTheFile) {
  const std::string before = ReadAll(client);
  // Starts as unavailable, so the check for locked passes only if TryLock has really reported it.
  kel::CFileLock::Result locking = kel::CFileLock::Result::unavailable;
  // The test itself holds the lock in the window's place. The run happens in the same process and
  // must still find the file taken, so the lock has to work between two holders within one
  // process.
  std::unique_ptr<kel::CFileLock> window = kel::CFileLock::TryLock(client, locking);
  ASSERT_EQ(locking, kel::CFileLock::Result::locked);
  EXPECT_EQ(Run("Document.SetValue('CLN_SALARY', 5); Response.Write('ran');", true), 2);
  EXPECT_EQ(out, "") << "the script does not run";
  EXPECT_NE(err.find("Failed to save document."), std::string::npos) << err;
  EXPECT_NE(err.find("The file \"Plan.kel\" is open in another copy of the program."), std::string::npos) << err;
  EXPECT_EQ(ReadAll(client), before);
  // Without saving the run needs no lock, and the script reads the plan while the lock is still
  // held.
  EXPECT_EQ(Run("Response.Write(Document.Value('CLIENT_FIRST_NAME'));"), 0) << err;
  EXPECT_EQ(out, "Robert");
  // Releasing the lock is all that changes before the same kind of saving run succeeds.
  window.reset();
  EXPECT_EQ(Run("Document.SetValue('CLN_SALARY', 5);", true), 0) << err;
  EXPECT_NE(ReadAll(client), before);
}

TEST_F(RunScriptCommandTest, AProtectedFileSaysAPasswordCannotBeGivenHere) {
  // The password is stored by EditClient's save, so the run below meets a file already protected
  // on disk.
  EditClient([](CTvqQuvDoc& doc) { doc.SetPassword("secret"); });
  EXPECT_EQ(Run("Response.Write('x');"), 2);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("is protected by a password, and --run-script has no way to give one"), std::string::npos) << err;
}

// runScript tells whether the option was taken up, error whether a message was set, and the two
// are independent: "--run-script" with no script gives only an error, while a script with no
// client file gives both. --save is an error without --run-script, and --automation cannot be
// combined with it.
TEST(RunScriptCommandLineTest, OptionsAreChecked) {
  struct Case {
    std::vector<std::string> args;
    bool runScript;
    bool error;
  } cases[] = {
      {{"--run-script", "a.js", "c.kel"}, true, false},
      {{"--run-script", "a.js", "--save", "c.kel"}, true, false},
      {{"--run-script"}, false, true},
      {{"--run-script", "a.js"}, true, true},
      {{"--run-script", "a.js", "c.kel", "d.kel"}, true, true},
      {{"--save", "c.kel"}, false, true},
      {{"c.kel"}, false, false},
      {{"--automation"}, false, false},
      {{"--automation", "--run-script", "a.js", "c.kel"}, true, true},
  };
  for (const Case& c : cases) {
    CQuvCommandLineInfo info = CQuvCommandLineInfo::Parse(c.args);
    EXPECT_EQ(info.runScript.has_value(), c.runScript) << c.args[0];
    EXPECT_EQ(!info.error.empty(), c.error) << c.args[0];
  }
  std::ostringstream out, err;
  // An empty result means the command line is not for a run without a window, and the caller goes
  // on to open one. Otherwise the value is the exit status, 2 for a command line that is wrong.
  EXPECT_FALSE(kel::RunHeadlessCommandLine({"c.kel"}, out, err).has_value()) << "the windowed program";
  EXPECT_EQ(kel::RunHeadlessCommandLine({"--run-script", "a.js"}, out, err), 2);
}

// The program itself, with no display at all.
TEST_F(RunScriptCommandTest, TheProgramRunsAScriptWithoutADisplay) {
  const std::string quv = KEL_PROGRAM_DIR "/quv";
  if (!fs::exists(quv)) GTEST_SKIP() << "the program is not built";
  WriteAll(folder + "/a.js", "Response.Write(Document.Value('CLIENT_LAST_NAME'));");
  const std::string output = folder + "/out.txt";
  // env -u takes the display variables out of the program's environment only. Both output streams
  // go to one file, so the exact comparison below also shows that nothing was written to the error
  // output.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + quv + "' --run-script '" + folder +
                              "/a.js' '" + client + "' >'" + output + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(output);
  EXPECT_EQ(ReadAll(output), "Sample");
  const std::string missing = "env -u DISPLAY '" + quv + "' --run-script '" + folder + "/a.js' '" + folder +
                              "/none.kel' >/dev/null 2>&1";
  EXPECT_NE(std::system(missing.c_str()), 0);
}

// Under a file-size limit smaller than the client file the save fails with
// its message, as a full disk would: the program is not killed by the
// signal, and the client file is as it was.
TEST_F(RunScriptCommandTest, AFileSizeLimitFailsTheSaveWithItsMessage) {
  const std::string quv = KEL_PROGRAM_DIR "/quv";
  if (!fs::exists(quv)) GTEST_SKIP() << "the program is not built";
  const std::string before = ReadAll(client);
  WriteAll(folder + "/a.js", "Document.SetValue('CLIENT_FIRST_NAME', 'Limited');");
  const std::string output = folder + "/out.txt";
  // POSIX counts ulimit -f in blocks of 512 bytes, so 16 allows 8192 bytes per file. exec puts the
  // program in the shell's place; without it a program ended by a signal could look like an
  // ordinary exit of the shell.
  const std::string command = "ulimit -f 16; exec env -u DISPLAY -u WAYLAND_DISPLAY '" + quv + "' --run-script '" +
                              folder + "/a.js' --save '" + client + "' >'" + output + "' 2>&1";
  const int status = std::system(command.c_str());
  // Writing past the limit raises SIGXFSZ, which ends a process by default. This check comes first
  // because WEXITSTATUS means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_NE(WEXITSTATUS(status), 0) << ReadAll(output);
  EXPECT_FALSE(ReadAll(output).empty()) << "the failed save says so";
  EXPECT_EQ(ReadAll(client), before);
}

}  // namespace
