// Report files: the version line, the check before a report is used, the
// recreation of custom reports from their sources (atomically: a failed
// rewrite leaves the user's file as it was), aliases, temporary copies, and
// report paths on a case-sensitive file system.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IMessageService.h"
#include "report/CReportFiles.h"
#include "report/ReportFilePath.h"
#include "tests/support/TestPaths.h"

namespace {

// The stream is binary, so carriage returns compare as written. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct HeaderCase {
  const char* text;
  BOOL result;
  const char* tag;
  BOOL custom;
};

// Only the first line counts: a version line after a PRINT is as good as none. The keyword matches
// in either case and a carriage return stays out of the tag, but "Custom" with a capital before CR
// LF does not set the flag.
TEST(ReportFilesTest, TheVersionLineGivesTagAndCustomFlag) {
  const std::string folder = kel::test::ScratchFolder("report-header") + "/";
  const HeaderCase cases[] = {
      {"..version QUV2026.0\nPRINT\n", TRUE, "QUV2026.0", FALSE},
      {"..VERSION   QUV2003.1 custom\n", TRUE, "QUV2003.1", TRUE},
      {"..version QUV2003.1 Custom\r\n", TRUE, "QUV2003.1", FALSE},
      {"..version QUV2026.0\r\n", TRUE, "QUV2026.0", FALSE},
      {"PRINT \"x\"\n..version QUV2026.0\n", FALSE, "", FALSE},
      {"", FALSE, "", FALSE},
  };
  for (const HeaderCase& c : cases) {
    Write(folder + "r.win", c.text);
    // Both outputs start with wrong values, so the rows that return FALSE also prove that the tag
    // is emptied and the flag cleared.
    std::string tag = "stale";
    BOOL custom = TRUE;
    EXPECT_EQ(CReportFiles::ReadReportHeader(folder + "r.win", tag, custom), c.result) << c.text;
    EXPECT_EQ(tag, c.tag) << c.text;
    EXPECT_EQ(custom, c.custom) << c.text;
  }
  std::string tag;
  BOOL custom = FALSE;
  EXPECT_FALSE(CReportFiles::ReadReportHeader(folder + "missing.win", tag, custom));
}

// A program folder with base reports in "Reports" and a user folder.
class ReportRecreateTest : public testing::Test {
 protected:
  ReportRecreateTest()
      : program(kel::test::ScratchFolder("report-recreate-program") + "/"),
        user(kel::test::ScratchFolder("report-recreate-user") + "/"),
        files(messages, program, "QUV2026.0") {
    std::filesystem::create_directories(program + "Reports");
    // The lines before the first section matter below: a recreation takes over the SET
    // THIS_REPORT_TYPE line but not PRINT "opening".
    Write(program + "Reports/Base.win",
          "..version QUV2026.0\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\nPRINT \"opening\"\n"
          "..section Cover\nPRINT \"cover\"\n..section Net Worth\nPRINT \"worth\"\n..section Estate\nPRINT \"estate\"\n");
    base = program + "Reports/Base.win";
    files.SetUserReportFolders({user});
  }
  // PRINT "old" stands before the sections and marks text that must be gone after a successful
  // recreation.
  std::string Custom(const std::string& tag, const std::string& sections) {
    const std::string path = user + "Mine.win";
    Write(path, "..version " + tag + " custom\nPRINT \"old\"\n" + sections);
    return path;
  }

  // Members are built in the order declared here, and the constructor of files takes messages and
  // program, so both must stay above it.
  std::string program, user, base;
  CScriptedMessages messages;
  CReportFiles files;
};

// For a report without the custom flag, Yes means only "run it": nothing is rewritten. The same
// file is checked twice, so the second question shows that the first answer was not remembered.
TEST_F(ReportRecreateTest, ABaseReportOfAnotherVersionAsksEachTimeAndRunsUnchanged) {
  Write(user + "Old.win", "..version QUV2003.1\nPRINT \"x\"\n");
  for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
    messages.Clear();
    messages.Answer(answer);
    EXPECT_EQ(files.CheckReportFile(user + "Old.win"), answer == MsgResult::Yes);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "Report file " + user +
                                       "Old.win was not created with this version of software.  Using it may cause errors.  "
                                       "Do you want to continue?");
    EXPECT_EQ(ReadAll(user + "Old.win"), "..version QUV2003.1\nPRINT \"x\"\n");
  }
  messages.Clear();
  EXPECT_TRUE(files.CheckReportFile(base));
  EXPECT_TRUE(messages.Texts().empty());
}

// The order of the sections is the custom report's, their text is the source's: Estate comes
// before Cover although Base.win has them the other way round, and PRINT "stale" gives way to
// PRINT "estate". Net Worth is not named by the report and stays out.
TEST_F(ReportRecreateTest, AnOldCustomReportIsRewrittenFromItsSourcesAndThenPassesSilently) {
  const std::string path = Custom("QUV2003.1", "..section Estate \"" + base + "\"\nPRINT \"stale\"\n..section Cover \"" + base +
                                                   "\"\n");
  messages.Answer(MsgResult::Yes);  // recreate
  ASSERT_TRUE(files.CheckReportFile(path));
  // Two sections come from Base.win, yet its SET line is written once. The section lines keep
  // their quoted source, which a later recreation needs to find the text again.
  EXPECT_EQ(ReadAll(path), "..version QUV2026.0 custom\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\n"
                           "..section Estate \"" + base + "\"\nPRINT \"estate\"\n..section Cover \"" + base +
                               "\"\nPRINT \"cover\"\n");
  messages.Clear();
  EXPECT_TRUE(files.CheckReportFile(path));
  EXPECT_TRUE(messages.Texts().empty());
  std::error_code ec;
  // Mine.000 is the first temporary name free in this folder, so a rewrite that left its working
  // file behind would show here.
  EXPECT_FALSE(std::filesystem::exists(user + "Mine.000", ec));
}

// The report's own table columns come with the recreation, wherever the
// sources name them, each line once.
TEST_F(ReportRecreateTest, TheReportsTableColumnsAreKeptByTheRecreation) {
  // Column lines stand in two places: two before the first section and one inside section Other.
  // The first two must precede the sections of the new report, the last must stay within Other.
  Write(program + "Reports/Tables.win",
        "..version QUV2026.0\n..investmentcolumns Description; Value\n..insurancecolumns Company\n"
        "..section Holdings\nINVESTMENTS BOX 1, 1, 7, 9\n..section Other\n..investmentcolumns Symbol\n");
  const std::string tables = program + "Reports/Tables.win";
  const std::string path =
      Custom("QUV2003.1", "..section Holdings \"" + tables + "\"\n..section Other \"" + tables + "\"\n");
  messages.Answer(MsgResult::Yes);
  ASSERT_TRUE(files.CheckReportFile(path));
  // There is no SET line because Tables.win has none, while the include line is written although
  // Tables.win does not hold it.
  EXPECT_EQ(ReadAll(path), "..version QUV2026.0 custom\n#include <ReportCommon.inc>\n"
                           "..investmentcolumns Description; Value\n..insurancecolumns Company\n"
                           "..section Holdings \"" + tables + "\"\nINVESTMENTS BOX 1, 1, 7, 9\n"
                           "..section Other \"" + tables + "\"\n..investmentcolumns Symbol\n");
}

// The scratch folder's path is known only at run time, so the rows hold placeholders that the loop
// fills in.
struct RefusalCase {
  const char* name;
  const char* sections;  // %B = the base report, %S = the report itself
  const char* message;   // %R = the report, %S = itself
};

// Three messages follow one another: the version question, the reason for the stop, and whether to
// use the old report anyway. The last answer alone decides the result.
TEST_F(ReportRecreateTest, RecreationStopsWithItsMessageAndLeavesTheFileAsItWas) {
  const RefusalCase cases[] = {
      {"missing source", "..section Cover\n", "Missing file name for section \"Cover\" in file %R. Processing stopped."},
      {"names itself", "..section Cover \"%S\"\n", "Circular file reference detected in %S.  Processing stopped."},
      {"source gone", "..section Cover \"/nonexistent/elsewhere/Gone.win\"\n",
       "Source report file /nonexistent/elsewhere/Gone.win does not exist."},
  };
  for (const RefusalCase& c : cases) {
    const std::string self = user + "Mine.win";
    std::string sections = c.sections;
    // The search starts from the front after each replacement, so it ends only because the
    // inserted path holds no "%S" itself.
    for (std::size_t at; (at = sections.find("%S")) != std::string::npos;) sections.replace(at, 2, self);
    // The report is written once for both answers. Had the first pass changed its version line,
    // the second would get no version question and its message count would be wrong.
    const std::string path = Custom("QUV2003.1", sections);
    const std::string before = ReadAll(path);
    for (MsgResult last : {MsgResult::No, MsgResult::Yes}) {
      messages.Clear();
      messages.Answer(MsgResult::Yes);  // recreate
      messages.Answer(MsgResult::Ok);
      messages.Answer(last);  // use anyway?
      EXPECT_EQ(files.CheckReportFile(path), last == MsgResult::Yes) << c.name;
      std::string expected = c.message;
      for (std::size_t at; (at = expected.find("%R")) != std::string::npos;) expected.replace(at, 2, path);
      for (std::size_t at; (at = expected.find("%S")) != std::string::npos;) expected.replace(at, 2, self);
      const auto texts = messages.Texts();
      ASSERT_EQ(texts.size(), 3u) << c.name;
      EXPECT_EQ(texts[1], expected) << c.name;
      EXPECT_EQ(texts[2], "Using this report may cause errors.  Do you want to continue?") << c.name;
      EXPECT_EQ(ReadAll(path), before) << c.name;
    }
  }
}

// Three sections name the same missing file, but one Yes holds for all of them. The replacement is
// the file of the same name in the program's Reports folder.
TEST_F(ReportRecreateTest, AMovedSourceIsOfferedOnceAndARenamedSectionIsLeftOut) {
  const std::string gone = "C:\\Program Files\\Quv\\Reports\\Base.win";
  const std::string path = Custom("QUV2003.1", "..section Cover \"" + gone + "\"\n..section Old Title \"" + gone +
                                                   "\"\n..section Estate \"" + gone + "\"\n");
  messages.Answer(MsgResult::Yes);  // recreate
  messages.Answer(MsgResult::Yes);  // use the Reports folder's copy
  ASSERT_TRUE(files.CheckReportFile(path));
  const auto texts = messages.Texts();
  // These are the version question, the single offer and the notice about Old Title, which does
  // not stop the recreation.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Source report file " + gone + " does not exist.  Do you want to continue using " + base + " instead?");
  EXPECT_EQ(texts[2], "Report section \"Old Title\" in file " + base +
                          " was not found.  The name of this section may have changed.  You may need to customize this "
                          "report to add this feature.");
  // The new section lines name the replacement and no longer the missing path.
  EXPECT_EQ(ReadAll(path), "..version QUV2026.0 custom\n#include <ReportCommon.inc>\nSET THIS_REPORT_TYPE = 1\n"
                           "..section Cover \"" + base + "\"\nPRINT \"cover\"\n..section Estate \"" + base +
                               "\"\nPRINT \"estate\"\n");
}

TEST_F(ReportRecreateTest, WithoutAFreeTemporaryNameTheRewriteFailsAndTheReportStays) {
  const std::string path = Custom("QUV2003.1", "..section Cover \"" + base + "\"\n");
  const std::string before = ReadAll(path);
  // Temporary names run from Mine.000 to Mine.999, so these 1000 files leave none free.
  for (int i = 0; i <= 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Mine.%03d", i);
    Write(user + name, "");
  }
  messages.Answer(MsgResult::Yes);
  messages.Answer(MsgResult::Ok);
  messages.Answer(MsgResult::No);
  EXPECT_FALSE(files.CheckReportFile(path));
  const auto texts = messages.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "An error occurred while recreating report " + path + ".  Processing stopped.");
  // The rewrite goes into a temporary file first, so it fails here before the report itself is
  // touched.
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ReportRecreateTest, TemporaryCopiesTakeTheFirstFreeNumberAndOnlyForWinFiles) {
  // Mine.000 to Mine.009 are taken, so the search must go on to 010 and must not empty the files
  // it passes over.
  for (int i = 0; i <= 9; ++i) Write(user + "Mine.00" + std::to_string(i), "keep");
  Write(user + "Mine.win", "x");
  std::string temp;
  ReportFilePtr file = CReportFiles::CreateTempReportCopy(user + "Mine.WIN", temp);
  ASSERT_TRUE(file);
  EXPECT_EQ(temp, user + "Mine.010");
  EXPECT_EQ(ReadAll(user + "Mine.003"), "keep");
  std::fputs("new", file.get());
  // The open handle is handed over, so the callee has to flush the buffered "new" and close the
  // file for the text to be there under the report's name.
  ASSERT_TRUE(CReportFiles::ReplaceReportFile(std::move(file), temp, user + "Mine.win"));
  EXPECT_EQ(ReadAll(user + "Mine.win"), "new");
  EXPECT_FALSE(std::filesystem::exists(temp));
  // temp still holds the name Mine.010 here; a refused file must empty it, or the caller would be
  // left with a stale path.
  EXPECT_FALSE(CReportFiles::CreateTempReportCopy(user + "Mine.txt", temp));
  EXPECT_TRUE(temp.empty());
}

TEST(ReportAliasTest, AliasesLeadToTheFileThatHoldsTheSection) {
  CScriptedMessages messages;
  CReportFiles files(messages, "/p", "QUV2026.0");
  // A leads to B and B to Base.win, so the answer for A takes two steps.
  files.AddSectionAlias("/u/A.win", "Cover", "/u/B.win");
  files.AddSectionAlias("/u/B.win", "Cover", "/r/Base.win");
  files.AddSectionAlias("/u/C.win", "Cover", "");
  // X and Y point at each other. The walk has to end, and it gives back the file asked for.
  files.AddSectionAlias("/u/X.win", "Loop", "/u/Y.win");
  files.AddSectionAlias("/u/Y.win", "Loop", "/u/X.win");
  struct {
    const char* file;
    const char* title;
    const char* expected;
  } cases[] = {
      {"/u/A.win", "Cover", "/r/Base.win"}, {"/U/a.WIN", "cover", "/r/Base.win"}, {"/u/C.win", "Cover", "/u/C.win"},
      {"/u/None.win", "Cover", "/u/None.win"}, {"/u/X.win", "Loop", "/u/X.win"},
  };
  for (const auto& c : cases) EXPECT_EQ(files.ResolveSectionAlias(c.file, c.title), c.expected) << c.file;
  files.ClearReportAliases();
  EXPECT_EQ(files.ResolveSectionAlias("/u/A.win", "Cover"), "/u/A.win");
  std::vector<std::string> titles{"Action Steps", "Estate", "Action Steps"};
  // Only the first match is replaced; the second "Action Steps" stays as it is.
  CReportFiles::ReplaceInArray(titles, "Action Steps", "Funding Plan & Action Steps");
  EXPECT_EQ(titles, (std::vector<std::string>{"Funding Plan & Action Steps", "Estate", "Action Steps"}));
}

// Each part of the path takes the spelling found on disk. A last part that does not exist keeps
// the caller's spelling, so /reports/Missing.win becomes /Reports/Missing.win.
TEST(ReportPathTest, WindowsSpellingsResolveOnACaseSensitiveFileSystem) {
  const std::string folder = kel::test::ScratchFolder("report-path");
  std::filesystem::create_directories(folder + "/Reports/Sub");
  Write(folder + "/Reports/Sub/Plan.win", "x");
  struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {folder + "\\reports\\sub\\PLAN.WIN", folder + "/Reports/Sub/Plan.win"},
      {folder + "/REPORTS/Sub/Plan.win", folder + "/Reports/Sub/Plan.win"},
      {folder + "/Reports/Sub/Plan.win", folder + "/Reports/Sub/Plan.win"},
      {folder + "/reports/Missing.win", folder + "/Reports/Missing.win"},
  };
  for (const auto& c : cases) EXPECT_EQ(kel::ResolveReportPath(c.path), c.expected) << c.path;
  EXPECT_TRUE(kel::ReportFileExists(folder + "\\reports\\sub\\plan.win"));
  // The path resolves to the existing folder Sub, but a folder does not count as a report file.
  EXPECT_FALSE(kel::ReportFileExists(folder + "/reports/sub"));
  for (const char* name : {"Plan.win", "A b.win"}) EXPECT_TRUE(kel::IsPlainReportName(name)) << name;
  for (const char* name : {"", ".", "..", "../x.win", "a/b.win", "a\\b.win", "/etc/passwd"})
    EXPECT_FALSE(kel::IsPlainReportName(name)) << name;
}

}  // namespace

namespace {

// Damaged report files: the check and the recreation read them without a
// crash, and a refused rewrite leaves them as they were.
TEST(ReportFilesDamageTest, DamagedReportFilesAreReadSafely) {
  const std::string folder = kel::test::ScratchFolder("report-damaged") + "/";
  // The length is given because the text holds a zero byte; without it the string would end after
  // "A".
  const std::string nul("..version QUV2003.1 custom\n..section A\0B \"x\"\n", 44);
  // The rows cover a version line cut short, stray and unclosed quotes, carriage returns without
  // line feeds, a title of 100000 characters, bytes that are not text, and a section that names
  // its own file as source.
  const std::string cases[] = {
      nul,
      "..version",
      "..version \n..section \"\"\"\n",
      "..version QUV2003.1 custom\r..section Cover \"" + folder + "\r",
      "..version QUV2003.1 custom\n..section " + std::string(100000, 'x') + " \"" + std::string(5000, '\\') + "\"\n",
      std::string("\xff\xfe\x00\x01..section \x80\n", 17),
      "..version QUV2003.1 custom\n..section Loop \"" + folder + "d.win\"\n",
  };
  for (const std::string& text : cases) {
    Write(folder + "d.win", text);
    CScriptedMessages messages;
    // Yes to the questions leads an old custom report into the recreation instead of stopping at
    // the first one.
    for (int i = 0; i < 4; ++i) messages.Answer(MsgResult::Yes);
    CReportFiles files(messages, folder, "QUV2026.0");
    // The result is left unchecked because it differs between the rows; what counts is that the
    // call returns.
    files.CheckReportFile(folder + "d.win");
    std::vector<std::string> titles, sources;
    EXPECT_TRUE(files.ReadReportSections(folder + "d.win", titles, sources));
    EXPECT_EQ(titles.size(), sources.size());
    std::string tag;
    BOOL custom = FALSE;
    CReportFiles::ReadReportHeader(folder + "d.win", tag, custom);
    // The tag is cut from the file's text, so a longer one would mean a read past its end.
    EXPECT_LE(tag.size(), text.size());
  }
}

}  // namespace
