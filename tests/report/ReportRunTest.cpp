// Running reports: the private output folder and files, the renderer
// started from an argument vector (and its failure messages), a run that
// cannot create its output, the preparation through the selection sheet
// with the choices remembered in the document, the sheet's pages and
// itemizations, and the windowless run over the sample client.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "document/CTvqQuvDoc.h"
#include "platform/CPeModule.h"
#include "platform/IMessageService.h"
#include "report/CItemizeDir.h"
#include "report/CReportFiles.h"
#include "report/CReportGenerator.h"
#include "report/CReportLauncher.h"
#include "report/CReportRunner.h"
#include "report/CReportTempFolder.h"
#include "report/CSelectSectionsModel.h"
#include "tests/document/DictionaryDocument.h"
#include "tests/document/ItemizationFixture.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Line ends are kept, since the expected report output below spells out its CR LF.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits (up to 10 s) for a file the renderer or a fake of it writes.
bool WaitForFile(const std::string& path) {
  // 200 tries with 50 ms between them make the 10 seconds. The size is checked too, because a file
  // exists before its first byte is written.
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A renderer that writes its folder and arguments beside itself.
std::string FakeRenderer(const std::string& folder) {
  // The script writes its working folder and then one argument per line into args.tmp, and renames
  // that to args.txt. A test waiting for args.txt therefore sees the finished list and not a part
  // of it.
  const std::string program = folder + "/fake-report";
  std::ofstream(program) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"" << folder
                         << "/args.tmp\"\nmv \"" << folder << "/args.tmp\" \"" << folder << "/args.txt\"\n";
  // The stream has created a plain file; it needs the execute permission before it can be started
  // as a program.
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

TEST(ReportOutputTest, OutputFilesArePrivateAndGoWithTheirFolder) {
  const std::string parent = kel::test::ScratchFolder("report-output");
  std::string folder;
  {
    // The inner block ends the life of output, and its destructor has to remove the folder with
    // both files. The path is copied out first so that it can be checked afterwards.
    CReportTempFolder output(parent);
    int error = 0;
    const auto first = output.CreateOutputFile(error);
    const auto second = output.CreateOutputFile(error);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    folder = output.GetPath();
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first->rfind(folder, 0), 0u);
    EXPECT_EQ(fs::path(*first).filename().string().rfind("~KEL", 0), 0u);
    EXPECT_EQ(fs::path(*first).extension(), ".rep");
    struct stat info{};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask leaves the permission bits: the folder is open to its owner alone, and the files
    // below can be read and written by the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(first->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(fs::exists(folder));

  // Without a parent folder nothing can be made; the call gives no name and passes the system's
  // error number out through error.
  CReportTempFolder nowhere("/nonexistent-parent-folder");
  int error = 0;
  EXPECT_FALSE(nowhere.CreateOutputFile(error));
  EXPECT_EQ(error, ENOENT);
}

// Another program that made its report folder: it ends at once (as if
// killed: no destructor runs) or lives until its pipe closes.
struct OtherProgram {
  pid_t pid = -1;
  int hold = -1;  // closing it lets a living program end
  std::string folder;
};

// Two pipes join the processes: path carries the folder's name from the child to the test, and
// hold keeps a living child waiting. If something fails before the name is sent, the folder comes
// back empty, which the caller must check.
OtherProgram StartOtherProgram(const std::string& parent, bool live) {
  int path[2];
  int hold[2];
  if (::pipe(path) != 0 || ::pipe(hold) != 0) return {};
  OtherProgram other;
  other.pid = ::fork();
  if (other.pid == 0) {
    ::close(hold[1]);
    // The object is on the heap and the child leaves through _exit, so its folder stays on disk as
    // after a kill.
    auto* leaked = new CReportTempFolder(parent);  // never destroyed: the process dies
    int error = 0;
    const auto file = leaked->CreateOutputFile(error);
    const std::string made = leaked->GetPath();
    if (::write(path[1], made.data(), made.size()) < 0 || !file) ::_exit(1);
    ::close(path[1]);
    char c = 0;
    // This read blocks until the last writing end of hold is closed. The child has closed its own
    // copy above; otherwise it would wait for itself and not end.
    if (live) while (::read(hold[0], &c, 1) > 0) {}
    ::_exit(0);
  }
  ::close(path[1]);
  ::close(hold[0]);
  char buffer[512] = {};
  // The child sends the name in one write, so one read takes it. A child that died without writing
  // gives 0 bytes and thus an empty name.
  const ssize_t n = ::read(path[0], buffer, sizeof buffer - 1);
  ::close(path[0]);
  other.folder = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  other.hold = hold[1];
  // Waiting for the child makes sure that it is gone, and whatever it held with it, before the
  // caller looks at its folder.
  if (!live) {
    ::close(other.hold);
    ::waitpid(other.pid, nullptr, 0);
  }
  return other;
}

// Folders of killed programs go when the next program makes its folder; a
// living program's folder, a fresh folder without a lock and anything that
// is not this user's real folder stay.
TEST(ReportOutputTest, FoldersOfKilledProgramsAreRemovedByTheNextOne) {
  const std::string parent = kel::test::ScratchFolder("report-abandoned") + "/";
  // The sweep goes by this name pattern, which holds the user's number. The link below fits the
  // pattern too, but it leads to another folder and must be neither followed nor removed.
  const std::string prefix = parent + "quv-reports-" + std::to_string(::getuid()) + "-";
  fs::create_directory(prefix + "newunlocked");
  fs::create_directory(parent + "elsewhere");
  fs::create_directory_symlink(parent + "elsewhere", prefix + "link");
  const OtherProgram living = StartOtherProgram(parent, true);
  // The order matters: this child inherits the writing end that keeps the living one waiting, but
  // it has ended before the test closes that end. A second living child would hold the first one
  // open.
  const OtherProgram killed = StartOtherProgram(parent, false);
  ASSERT_FALSE(killed.folder.empty());
  ASSERT_FALSE(living.folder.empty());
  EXPECT_TRUE(fs::exists(killed.folder));
  // Made only after both other programs have started, because each of them makes a folder as well
  // and could have swept this one away. Its time is set back two hours to tell it from
  // newunlocked, which is just as unlocked but fresh.
  fs::create_directory(prefix + "oldunlocked");  // from before folders had a lock
  fs::last_write_time(prefix + "oldunlocked", fs::file_time_type::clock::now() - std::chrono::hours(2));

  CReportTempFolder next(parent);
  const std::string mine = next.GetPath();
  EXPECT_FALSE(fs::exists(killed.folder));
  EXPECT_FALSE(fs::exists(prefix + "oldunlocked"));
  EXPECT_TRUE(fs::exists(living.folder));
  EXPECT_TRUE(fs::exists(prefix + "newunlocked"));
  EXPECT_TRUE(fs::is_symlink(prefix + "link"));
  EXPECT_TRUE(fs::exists(parent + "elsewhere"));
  // The result counts the folders removed. What is left at this point is held by a living program,
  // too fresh, or a link, so it is 0.
  EXPECT_EQ(CReportTempFolder::RemoveAbandoned(parent), 0);  // this program's own folder is held too
  EXPECT_TRUE(fs::exists(mine));
  // Once the other program is gone, its folder goes with the next sweep.
  ::close(living.hold);
  ::waitpid(living.pid, nullptr, 0);
  // Closing hold ends the child and waitpid waits for that, so exactly one more folder has lost
  // its owner.
  EXPECT_EQ(CReportTempFolder::RemoveAbandoned(parent), 1);
  EXPECT_FALSE(fs::exists(living.folder));
}

// The file names hold blanks, a semicolon and a command substitution. They must arrive as one
// unchanged argument each, which shows that no shell reads the command line. An interactive start
// puts -I before the file.
TEST(ReportLauncherTest, TheRendererGetsAnArgumentVectorOfAbsolutePathsInTheWorkingFolder) {
  const std::string folder = kel::test::ScratchFolder("report-launch");
  const std::string program = FakeRenderer(folder);
  CScriptedMessages messages;
  struct {
    bool interactive;
    const char* file;
    const char* arguments;  // after the folder line
  } cases[] = {
      {true, "/tmp/a b; rm -rf x.rep", "-I\n/tmp/a b; rm -rf x.rep\n"},
      {false, "/tmp/$(touch y).rep", "/tmp/$(touch y).rep\n"},
  };
  for (const auto& c : cases) {
    // The list of the pass before has to go, or the wait below would end at once on the old file.
    fs::remove(folder + "/args.txt");
    CReportLauncher launcher(messages, program, "/");
    ASSERT_TRUE(launcher.LaunchReportProgram(c.interactive, c.file));
    ASSERT_TRUE(WaitForFile(folder + "/args.txt"));
    EXPECT_EQ(ReadAll(folder + "/args.txt"), std::string("/\n") + c.arguments);
  }
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FALSE(fs::exists("/tmp/y).rep"));
}

// The messages come in a fixed order: the system's reason, the command line, and the working
// folder. The quotes around the paths are for display; the test above shows that the renderer gets
// its arguments without them.
TEST(ReportLauncherTest, ARendererThatCannotStartIsReportedInThreeMessages) {
  CScriptedMessages messages;
  CReportLauncher launcher(messages, "/nonexistent/quv-report", "/work");
  EXPECT_FALSE(launcher.LaunchReportProgram(true, "/tmp/~KEL1.rep"));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"No such file or directory",
                                                        "Failed to launch report: \"/nonexistent/quv-report\" -I \"/tmp/~KEL1.rep\"",
                                                        "/work"}));
}

// A sheet that checks what it is shown and then selects by title.
class CScriptedSheet : public ISelectSectionsSheet {
 public:
  // Returning false stands for Cancel. Without a function the sheet accepts the model as it was
  // offered.
  std::function<bool(CSelectSectionsModel&)> act;
  int shown = 0;
  bool ShowSelectSections(CSelectSectionsModel& model) override {
    ++shown;
    return act ? act(model) : true;
  }
};

class ReportPrepareRunTest : public testing::Test {
 protected:
  ReportPrepareRunTest()
      : folder(kel::test::ScratchFolder("report-run") + "/"),
        files(fixture.doc.messages, folder, "QUV2026.0"),
        output(folder) {
    // The section without a title belongs to the titled one before it, so "1b" prints when One is
    // chosen. The text before the first section prints "0" whatever is chosen.
    std::ofstream(folder + "five.win") << "..version QUV2026.0\nPRINT \"0\\n\"\n..section One\nPRINT \"1\\n\"\n..section \n"
                                          "PRINT \"1b\\n\"\n..section Two\nINVESTMENTS BOX 1, 1, 2, 2\nPRINT \"2\\n\"\n"
                                          "..section Three\nPRINT \"3\\n\"\n..section Four\nPRINT \"4\\n\"\n";
    std::ofstream(folder + "whole.win") << "..version QUV2026.0\nPRINT \"a\\n\"\n..section \nPRINT \"b\\n\"\n";
  }
  // Each call makes a new runner and generator, so a choice can pass from one run to the next only
  // through the document. Generate must get the generator that Prepare has set up.
  std::string Run(const std::string& name, ISelectSectionsSheet& sheet, BOOL* prepared = nullptr) {
    CReportRunner runner(fixture.doc, fixture.doc.messages, files, output);
    CReportGenerator generator(fixture.doc, &fixture.doc.messages);
    const BOOL ok = runner.Prepare(generator, folder + name, sheet);
    if (prepared) *prepared = ok;
    if (!ok) return "(not prepared)";
    const auto path = runner.Generate(generator, folder + name);
    return path ? ReadAll(*path) : "(no output)";
  }

  // fixture and folder come first because files and output are built from them, and they are
  // destroyed last.
  ReportFixture fixture;
  std::string folder;
  CReportFiles files;
  CReportTempFolder output;
};

TEST_F(ReportPrepareRunTest, TheSheetChoosesTheSectionsThatRunAndTheDocumentRemembersThem) {
  struct Case {
    std::vector<std::string> select;
    const char* output;
  } cases[] = {
      {{"Two"}, "0\r\n2\r\nFOOTER 0,0\r\n"},
      {{"One", "Three"}, "0\r\n1\r\n1b\r\n3\r\nFOOTER 0,0\r\n"},
      {{}, "0\r\nFOOTER 0,0\r\n"},
      {{"One", "Two", "Three", "Four"}, "0\r\n1\r\n1b\r\n2\r\n3\r\n4\r\nFOOTER 0,0\r\n"},
  };
  // Holds the choice of the pass before. The sheet must open with exactly those titles ticked, and
  // with none on the first pass.
  std::vector<std::string> previous;
  for (const Case& c : cases) {
    CScriptedSheet sheet;
    sheet.act = [&](CSelectSectionsModel& model) {
      EXPECT_EQ(model.GetSectionTitles(), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
      std::vector<bool> selected;
      for (std::size_t i = 0; i < model.GetSectionTitles().size(); ++i) {
        const std::string& title = model.GetSectionTitles()[i];
        EXPECT_EQ(model.IsSectionSelected(i), std::find(previous.begin(), previous.end(), title) != previous.end()) << title;
        selected.push_back(std::find(c.select.begin(), c.select.end(), title) != c.select.end());
      }
      model.SetSectionSelections(selected);
      return true;
    };
    // The flag is cleared before the run so that the check below shows that remembering a choice
    // does not mark the document as changed.
    fixture.doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(Run("five.win", sheet), c.output);
    EXPECT_EQ(sheet.shown, 1);
    std::vector<std::string> remembered;
    // The choice is stored under the bare file name without regard to case, so another folder and
    // capitals still find it. An empty choice is remembered as well: the call returns TRUE with an
    // empty list.
    EXPECT_TRUE(fixture.doc.GetReportSections("/elsewhere/FIVE.WIN", remembered));
    EXPECT_EQ(remembered, c.select);
    EXPECT_FALSE(fixture.doc.IsModified());
    previous = c.select;
  }
}

// A report whose sections have no titles leaves nothing to choose, so it runs whole and the sheet
// is not shown.
TEST_F(ReportPrepareRunTest, NoSheetForAReportWithoutTitlesAndNothingRunsWhenCancelled) {
  CScriptedSheet sheet;
  EXPECT_EQ(Run("whole.win", sheet), "a\r\nb\r\nFOOTER 0,0\r\n");
  EXPECT_EQ(sheet.shown, 0);
  sheet.act = [](CSelectSectionsModel&) { return false; };
  BOOL prepared = TRUE;
  EXPECT_EQ(Run("five.win", sheet, &prepared), "(not prepared)");
  EXPECT_FALSE(prepared);
  std::vector<std::string> remembered;
  // A cancelled sheet leaves no trace: the document has no entry for the report, unlike one
  // accepted with nothing ticked.
  EXPECT_FALSE(fixture.doc.GetReportSections("five.win", remembered));
}

TEST_F(ReportPrepareRunTest, ARunThatCannotCreateItsOutputFailsWithAMessageAndStartsNoRenderer) {
  const std::string renderer = FakeRenderer(folder);
  CReportTempFolder nowhere("/nonexistent-parent-folder");
  CReportRunner runner(fixture.doc, fixture.doc.messages, files, nowhere);
  CScriptedSheet sheet;
  CReportLauncher launcher(fixture.doc.messages, renderer, "/");
  EXPECT_FALSE(runner.CreateReport(folder + "whole.win", sheet, launcher));
  const auto texts = fixture.doc.messages.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("The report cannot be written"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("No such file or directory"), std::string::npos) << texts[0];
  // A renderer started by mistake would run on its own, so it gets a moment to write its file
  // before the test checks that there is none.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(folder + "args.txt"));
}

// A run nobody can cancel ends at its step budget with a named error, within
// seconds; its output is removed.
TEST_F(ReportPrepareRunTest, AnEndlessRunWithoutAWindowEndsAtItsStepBudget) {
  std::ofstream(folder + "endless.win") << "..version QUV2026.0\nFOR i = 0, 2147483647 DO PRINT i ENDFOR\n";
  CScriptedSheet sheet;
  EXPECT_EQ(Run("endless.win", sheet), "(no output)");
  const auto texts = fixture.doc.messages.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("Report stopped after too many steps in endless.win at line 2", 0), 0u) << texts[0];
  // The output folder itself stays for later runs; only the partly written report has to be gone.
  for (const auto& entry : fs::directory_iterator(output.GetPath())) EXPECT_NE(entry.path().extension(), ".rep");
}

TEST_F(ReportPrepareRunTest, ACreatedReportStartsTheRendererOnItsOutput) {
  const std::string renderer = FakeRenderer(folder);
  CReportRunner runner(fixture.doc, fixture.doc.messages, files, output);
  CScriptedSheet sheet;
  // The working folder is given with its closing slash, while pwd prints it without one, so the
  // expected text below cuts off the last character.
  CReportLauncher launcher(fixture.doc.messages, renderer, folder);
  const auto path = runner.CreateReport(folder + "whole.win", sheet, launcher);
  ASSERT_TRUE(path);
  ASSERT_TRUE(WaitForFile(folder + "args.txt"));
  EXPECT_EQ(ReadAll(folder + "args.txt"), fs::path(folder).lexically_normal().string().substr(0, folder.size() - 1) +
                                              "\n-I\n" + *path + "\n");
  EXPECT_EQ(ReadAll(*path), "a\r\nb\r\nFOOTER 0,0\r\n");
  // A name chosen in another case is found once, at the entry, and runs.
  fs::remove(folder + "args.txt");
  // The file on disk is whole.win. CreateReport must find it under the other spelling for the
  // check, the sheet and the run alike.
  const auto other = runner.CreateReport(folder + "WHOLE.WIN", sheet, launcher);
  ASSERT_TRUE(other);
  EXPECT_EQ(ReadAll(*other), "a\r\nb\r\nFOOTER 0,0\r\n");
  EXPECT_TRUE(fixture.doc.messages.Texts().empty());
}

TEST(SelectSectionsModelTest, OptionalPagesComeAndGoWithTheChosenSections) {
  ReportFixture fixture;
  CItemizeDir directory(fixture.doc, {});
  CSelectSectionsModel::Setup setup;
  setup.titles = {"Cover", "Investments", "Holdings", "Insurance"};
  setup.sectionNumbers = {1, 2, 3, 4};
  // The first number is the section's place in titles counted from 0, the second the kind of page
  // it needs. Investments and Holdings share kind 1, so the investments page stays while either is
  // chosen; Insurance has kind 3.
  setup.pageTypes = {{1, 1}, {2, 1}, {3, 3}};
  setup.investmentColumns = {"Account", "Owner", "Value"};
  setup.rememberedInvestments = {"Value", "Account", "Gone"};
  CSelectSectionsModel model(fixture.doc, directory, setup);
  using M = CSelectSectionsModel;
  struct Case {
    std::vector<bool> selected;
    bool investments, insurance;
  } cases[] = {
      {{true, false, false, false}, false, false}, {{false, true, false, false}, true, false},
      {{false, true, true, false}, true, false},   {{false, false, true, false}, true, false},
      {{false, false, false, true}, false, true},  {{false, false, false, false}, false, false},
  };
  // One model goes through all the rows, so a page must also disappear again when its last section
  // is unticked.
  for (const Case& c : cases) {
    model.SetSectionSelections(c.selected);
    EXPECT_TRUE(model.IsPageShown(M::kSectionsPage));
    EXPECT_EQ(model.IsPageShown(M::kInvestmentsPage), c.investments);
    EXPECT_EQ(model.IsPageShown(M::kInsurancePage), c.insurance);
    EXPECT_FALSE(model.IsPageShown(M::kItemizationsPage));
  }
  // The flags follow the order of the offered columns, not of the remembered ones: Account 1,
  // Owner 0, Value 1. "Gone" is no longer offered and drops out.
  EXPECT_EQ(model.GetColumnFlags(M::kInvestmentsPage), (std::vector<WORD>{1, 0, 1}));
  model.SetColumnSelections(M::kInvestmentsPage, {false, true, false});
  EXPECT_EQ(model.GetChosenColumns(M::kInvestmentsPage), (std::vector<std::string>{"Owner"}));
  // An empty list counts as nothing chosen, and the flags still have one entry for each of the
  // three columns.
  model.SetColumnSelections(M::kInvestmentsPage, {});
  EXPECT_EQ(model.GetColumnFlags(M::kInvestmentsPage), (std::vector<WORD>{0, 0, 0}));
  EXPECT_TRUE(model.GetChosenColumns(M::kInvestmentsPage).empty());
}

// The sample program and client: the household's figures.
class SampleRunTest : public testing::Test {
 protected:
  // Static, because it is called while the members of the test object are still being built.
  static CItemizeHost MakeHost(const CPeModule* data, const CPeModule* base) {
    CItemizeHost made;
    made.modules = {{data, "QUVDBS"}};
    made.base = base;
    made.folder = KEL_PROGRAM_DIR;
    return made;
  }
  SampleRunTest()
      : files(messages, KEL_PROGRAM_DIR, "QUV2026.0"), output(kel::test::ScratchFolder("report-sample-run")) {}
  // host keeps plain pointers to both modules and doc a pointer to host. Declared in this order,
  // each outlives the one that uses it.
  std::unique_ptr<CPeModule> module = CPeModule::Load(KEL_PROGRAM_DIR "/QUVDBS.DLL");
  std::unique_ptr<CPeModule> baseModule = CPeModule::Load(KEL_PROGRAM_DIR "/QUVBASE.DLL");
  // Made before the document, which reads the base module's layouts.
  CItemizeHost host = MakeHost(module.get(), baseModule.get());
  CScriptedMessages messages;
  CTvqQuvDoc doc{&messages, &host};
  CReportFiles files;
  CReportTempFolder output;
};

// The width of the first COLUMN line headed title, -1 when there is none.
static int ColumnWidth(const std::string& text, const std::string& title) {
  // "COLUMN \width" has 13 characters and the number follows directly. In "COLUMN \width1200
  // Units" the search for a blank starts at 7, past the one after COLUMN, and finds it at 17; the
  // title is the rest and the width 1200. A width of 0 means that the column is there but hidden.
  for (std::size_t at = text.find("COLUMN \\width"); at != std::string::npos; at = text.find("COLUMN \\width", at + 1)) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    const std::size_t blank = line.find(' ', 7);
    if (blank != std::string::npos && line.substr(blank + 1) == title) return std::atoi(line.c_str() + 13);
  }
  return -1;
}

// The tables show the report's own columns until the client file holds a
// choice for the report: the sheet offers them ticked, and a choice made
// there (or through an earlier run) is what every later run shows.
TEST_F(SampleRunTest, TheReportsOwnColumnsHoldUntilTheClientFileHoldsAChoice) {
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  doc.FinishPendingWork();
  CReportRunner runner(doc, messages, files, output);
  const std::string report = KEL_PROGRAM_DIR "/Reports/PlanSummary.win";
  // An empty pick leaves the columns alone. Names are added to ticked without emptying it, so
  // callers clear it before using it again.
  auto sheetRun = [&](const std::vector<std::string>& pick, std::vector<std::string>& ticked) {
    CScriptedSheet sheet;
    sheet.act = [&](CSelectSectionsModel& model) {
      std::vector<bool> sections;
      for (const std::string& title : model.GetSectionTitles()) sections.push_back(title == "Investments");
      model.SetSectionSelections(sections);
      const auto& offered = model.GetOfferedColumns(CSelectSectionsModel::kInvestmentsPage);
      std::vector<bool> chosen;
      for (std::size_t k = 0; k < offered.size(); ++k) {
        if (model.IsColumnChosen(CSelectSectionsModel::kInvestmentsPage, k)) ticked.push_back(offered[k]);
        chosen.push_back(std::find(pick.begin(), pick.end(), offered[k]) != pick.end());
      }
      // Without this condition an empty pick would be handed over as all false, which is a choice
      // of no columns and would replace the report's own.
      if (!pick.empty()) model.SetColumnSelections(CSelectSectionsModel::kInvestmentsPage, chosen);
      return true;
    };
    CReportGenerator generator(doc, &messages);
    // EXPECT is used because a failing ASSERT returns without a value, which a lambda returning a
    // string cannot do.
    EXPECT_TRUE(runner.Prepare(generator, report, sheet));
    const auto path = runner.Generate(generator, report);
    return path ? ReadAll(*path) : std::string();
  };
  const std::vector<std::string> own{"Description", "Symbol", "Units", "Price", "Class", "Value"};
  std::vector<std::string> ticked;
  std::string text = sheetRun({}, ticked);
  EXPECT_EQ(ticked, own);
  EXPECT_GT(ColumnWidth(text, "Units"), 0) << text;
  EXPECT_EQ(text.find("(cont'd)"), std::string::npos);

  ticked.clear();
  text = sheetRun({"Symbol", "Yield", "Value"}, ticked);
  // The ticks were read before the new choice was set, so this run still shows the report's own
  // columns in the sheet, while its output follows the pick.
  EXPECT_EQ(ticked, own);
  for (const char* title : {"Symbol", "Yield", "Value"}) EXPECT_GT(ColumnWidth(text, title), 0) << title;
  // Columns that were not picked are still written, with width 0; a missing one would give -1.
  for (const char* title : {"Description", "Units"}) EXPECT_EQ(ColumnWidth(text, title), 0) << title;

  // The choice is the client file's: the windowless run and the sheet keep it.
  text = ReadAll(runner.GenerateReportSections("PlanSummary.win", "Investments"));
  for (const char* title : {"Symbol", "Yield", "Value"}) EXPECT_GT(ColumnWidth(text, title), 0) << title;
  EXPECT_EQ(ColumnWidth(text, "Description"), 0);
  ticked.clear();
  // The empty pick leaves the stored choice in place, and the sheet now ticks it instead of the
  // report's own columns.
  sheetRun({}, ticked);
  EXPECT_EQ(ticked, (std::vector<std::string>{"Symbol", "Yield", "Value"}));
  // No message is expected in the whole test; one that did appear is reported with its text.
  for (const auto& shown : messages.Texts()) ADD_FAILURE() << shown;
}

TEST_F(SampleRunTest, AReportIsProducedWithoutAWindow) {
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  CReportRunner runner(doc, messages, files, output);
  runner.SetFooterSetting("2,3,NUMBER");
  doc.FinishPendingWork();
  // Pending work is finished first because it may change the document. With the flag cleared after
  // it, a later change can only come from the runs.
  doc.SetModifiedFlag(FALSE);
  struct Case {
    // Titles are separated by semicolons and compared without regard to case.
    const char* sections;  // null: every section
    bool cover, investments;
  } cases[] = {{nullptr, true, true}, {"investments", false, true}, {"cover page;Household", true, false}};
  for (const Case& c : cases) {
    const std::string path = c.sections ? runner.GenerateReportSections("planSUMMARY.WIN", c.sections)
                                        : runner.GenerateReport("PlanSummary.win");
    ASSERT_FALSE(path.empty()) << (c.sections ? c.sections : "all");
    const std::string text = ReadAll(path);
    // Both sides are truth values, so a row checks that the cover is there when asked for and
    // missing when not.
    EXPECT_EQ(text.find("BOXTEXT \\b Your Financial Plan") != std::string::npos, c.cover) << text.substr(0, 3000);
    EXPECT_NE(text.find("Robert and Maria Sample"), std::string::npos);
    EXPECT_EQ(text.find("Current value of investments: $") != std::string::npos, c.investments) << text;
    EXPECT_NE(text.find("FOOTER 2,3,NUMBER\r\n"), std::string::npos);
    EXPECT_FALSE(doc.IsModified());
    if (c.investments) {
      // With no choice in the client file the table shows the report's own
      // columns ("..investmentcolumns"), narrowed to the box: one page across.
      for (const char* title : {"Description", "Symbol", "Units", "Price", "Class", "Value"})
        EXPECT_GT(ColumnWidth(text, title), 0) << title << "\n" << text;
      EXPECT_EQ(ColumnWidth(text, "Account"), 0);
      EXPECT_EQ(text.find("(cont'd)"), std::string::npos);
    }
  }
  for (const auto& shown : messages.Texts()) ADD_FAILURE() << shown;
  // Names that are not plain file names are turned away without a message. A plain name that does
  // not exist also gives an empty path, but tells the user so.
  for (const char* hostile : {"../Clients/Sample.kel", "/etc/passwd", ""})
    EXPECT_TRUE(runner.GenerateReport(hostile).empty()) << hostile;
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_TRUE(runner.GenerateReport("Missing.win").empty());
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Source report file " KEL_PROGRAM_DIR "/Reports/Missing.win does not exist."}));
}

TEST_F(SampleRunTest, AFormListsTheItemizationsOfItsItemizedFieldsOnce) {
  ASSERT_TRUE(doc.OnOpenDocument(KEL_PROGRAM_DIR "/Clients/Sample.kel"));
  // The libraries own the modules and directory gets plain pointers to them, so they are declared
  // before it and go after it.
  std::vector<std::unique_ptr<CPeModule>> libraries;
  std::vector<const CPeModule*> pointers;
  for (const char* name : {"QUVFRM1.DLL", "QUVFRM2.DLL", "QUVFRM3.DLL"}) {
    libraries.push_back(CPeModule::Load(std::string(KEL_PROGRAM_DIR "/") + name));
    pointers.push_back(libraries.back().get());
  }
  CItemizeDir directory(doc, pointers);
  // Two slots are added before the first scan, and what it finds goes into the last one; slot 0
  // stays null because no form was scanned for it.
  directory.AddSlot();
  directory.AddSlot();
  directory.ScanForm("F_ASSETS");
  // The second scan of the same form must add no id again, and the unknown form after it must be
  // passed over.
  directory.ScanForm("F_ASSETS");
  directory.ScanForm("NO_SUCH_FORM");
  EXPECT_EQ(directory.GetSlot(0), nullptr);
  ASSERT_NE(directory.GetSlot(1), nullptr);
  std::vector<ItemizeId> ids = *directory.GetSlot(1);
  for (ItemizeId id : ids) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);
  for (ItemizeId id : ids) {
    std::string name;
    doc.GetItemizationName(id, name);
    EXPECT_FALSE(name.empty());
  }
  // Both loops above would pass on an empty list, so this makes sure that they checked something.
  EXPECT_FALSE(ids.empty());
  // Remembered for a report, they come back by id; an unknown name is dropped.
  doc.SetReportItemizations("X.win", ids);
  // The document stores itemizations by name, so one that no longer exists can be put in directly.
  // It is dropped when the names are turned back into ids.
  doc.GetReportSelections("X.win").GetItemizations().push_back("NO_SUCH_ITEMIZATION");
  std::vector<ItemizeId> remembered;
  EXPECT_TRUE(doc.GetReportItemizations("/other/x.WIN", remembered));
  EXPECT_EQ(remembered, ids);
}

}  // namespace
