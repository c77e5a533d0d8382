// The report language interpreter.  It reads a report script (and the files
// it includes) character by character, turns the characters into tokens one
// at a time and executes statements as they are read: nothing is compiled; a
// loop or a call moves the reading position back to its text and reads it
// again.  Output goes to the page-description stream.  The document is read
// only through its data-item, itemization and note-text operations; errors
// reach the user through IMessageService (OK goes on, Cancel ends the run)
// and progress through the document's host, so a run works headless.
// Limits on nesting, substitution and text growth end in script errors.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/VariableId.h"
#include "platform/KelTypes.h"
#include "report/CReportVariables.h"
#include "report/ReportPosition.h"
#include "report/ReportRegex.h"
#include "report/ReportToken.h"

class CKelDoc32;
class IMessageService;
class CPeModule;
class CPageDescriptionStatements;
class IUserViewSource;

class CReportGenerator {
 public:
  // messages null: the document's message service (none: every error is
  // answered OK).
  explicit CReportGenerator(CKelDoc32& document, IMessageService* messages = nullptr);
  ~CReportGenerator();
  CReportGenerator(const CReportGenerator&) = delete;
  CReportGenerator& operator=(const CReportGenerator&) = delete;

  // --- running ---------------------------------------------------------------
  // Runs the report file at reportPath into the page-description file at
  // outputPath (written through a buffer, line ends CR LF) and, with footer,
  // ends it with the FOOTER line of SetFooterSetting.  FALSE when the user
  // cancelled an error message, an error ended the run, or the output file
  // cannot be created (which runs nothing) or written (said in a message).
  BOOL Generate(const std::string& reportPath, const std::string& outputPath, BOOL footer);
  BOOL Generate(const std::string& reportPath, std::ostream& out, BOOL footer);
  // Runs script text as if it were the report file name in folder (tests,
  // the fuzz target): includes are looked up in folder and the program's
  // Reports folder.  FALSE when cancelled.
  BOOL RunText(std::string text, const std::string& name, const std::string& folder, std::ostream& out);
  // The text written after "FOOTER " at the end of the file ("%d,%d" and the
  // options of the application's footer setting).
  void SetFooterSetting(std::string text) { m_footerSetting = std::move(text); }
  // Where INCLUDEFORM looks for its form (searched from the last), and what
  // makes the line views of INCLUDEUSER (none: INCLUDEUSER writes nothing).
  void SetFormLibraries(std::vector<const CPeModule*> libraries) { m_formLibraries = std::move(libraries); }
  void SetUserViewSource(IUserViewSource* source) { m_userViews = source; }

  // --- preparation without the selection sheet -----------------------------------
  // What the preparation reads of a report file: its lines (counted in
  // pieces of at most 255 characters, for the progress bar), its sections
  // ("..section " lines of the file itself) and their titles, and the page
  // type of the titled sections that hold an INVESTMENTS (1), ITEMIZATIONS
  // (2) or INSURANCE (3) line at the start of a line.
  struct ReportFileScan {
    bool readable = false;
    int lines = 0;
    int sections = 0;
    std::vector<std::string> titles;        // titled sections in file order
    std::vector<int> titledSections;        // their section numbers
    std::map<int, int> pageTypes;           // titled-section index -> page type
    std::vector<std::string> itemizeForms;  // "..itemizeForm" names by section (";" separated)
    // The report's own choice of table columns ("..investmentcolumns" and
    // "..insurancecolumns", titles separated by ';'), for a client file that
    // holds none for this report; empty when the report names none.
    std::vector<std::string> investmentColumns;
    std::vector<std::string> insuranceColumns;
  };
  static ReportFileScan ScanReportFile(const std::string& path);
  // Every section runs.  A report without a titled section always runs
  // whole.  FALSE when the file cannot be read.
  BOOL PrepareAll(const std::string& path);
  // The sections whose titles are named in names (separated by ';', any
  // case) run, with the text before the first section.
  BOOL PrepareSections(const std::string& path, const std::string& names);
  static BOOL IsNamedSection(const std::string& names, const std::string& title);

  // --- what the preparation of a run decides ----------------------------------
  // Selection flags: entry 0 for the text before the first section, entry k
  // for section k.  With none at all every section is selected.
  void SetSectionFlags(std::vector<WORD> flags) { m_sectionFlags = std::move(flags); }
  void SetLastSelectedSection(int section) { m_lastSelectedSection = section; }
  void SetAllSections(BOOL all) { m_allSections = all; }
  // Lines of the report file, for the progress bar (0: no progress).
  void SetLineCount(int lines) { m_lineCount = lines; }
  BOOL IsSectionSelected(int section) const;
  // What the tables show, as the preparation chose it: a flag for each
  // offered column of the investment and of the insurance table (1: shown),
  // and the itemizations ITEMIZATIONS writes.
  struct TableChoices {
    std::vector<WORD> investmentColumns;
    std::vector<WORD> insuranceColumns;
    std::vector<WORD> itemizations;
  };
  void SetTableChoices(TableChoices choices) { m_tableChoices = std::move(choices); }
  // Stops a run after this many tokens (0: no bound): the step budget of
  // runs nobody can cancel (automation, the fuzz target).
  void SetTokenLimit(std::uint64_t tokens) { m_tokenLimit = tokens; }
  // The size of the page-description file a run may write.
  void SetOutputLimit(std::uint64_t bytes) { m_outputLimit = bytes; }
  // Called every kProgressInterval tokens with the tokens read so far; false
  // cancels the run (no message: the user asked for it).
  using ProgressFn = std::function<bool(std::uint64_t tokens)>;
  void SetProgress(ProgressFn progress) { m_progress = std::move(progress); }
  BOOL IsCancelled() const { return m_cancelled; }

  // The messages shown during the run, in order (also when no service is attached).
  const std::vector<std::string>& GetErrors() const { return m_errors; }
  BOOL IsAborted() const { return m_abort; }

  // --- limits ------------------------------------------------------------------------
  static constexpr int kMaxNesting = 200;              // statement lists, parentheses, calls
  static constexpr int kMaxIncludeDepth = 64;          // include files and EXECUTE blocks
  static constexpr int kMaxSubstitutions = 10000;      // macro or parameter names for one token
  static constexpr std::size_t kMaxPushedBack = 256 * 1024;
  static constexpr std::size_t kMaxArgumentText = 64 * 1024;
  static constexpr std::size_t kMaxCapture = 1024 * 1024;
  // The whole run: the page-description file it writes and the macro and
  // parameter names it substitutes.
  static constexpr std::uint64_t kMaxOutput = 256ull * 1024 * 1024;
  static constexpr std::uint64_t kMaxRunSubstitutions = 4'000'000;
  static constexpr std::uint64_t kProgressInterval = 4096;

 private:
  // --- the token interface of the statement and expression readers --------------
  const ReportToken& GetToken();
  void ConsumeToken() { m_tokenConsumed = true; }
  // The rest of the current line, raw, with its line feed (CR before it kept).
  std::string ReadRestOfLine();
  void PushBackText(std::string_view text);
  void ReportError(const std::string& message, const ReportToken& token);
  void ReportError(const std::string& message) { ReportError(message, m_token); }
  void WriteTable(const std::function<void(CPageDescriptionStatements&)>& write);
  // Ends the line the output is in the middle of, if any.
  void EndOpenLine();
  // An error that ends the run: said with OK only, then the run stops.
  void StopRun(const std::string& message);
  // The message of an error at token, with the calls that led there.
  std::string ErrorText(const std::string& message, const ReportToken& token) const;

  // --- state the statements share -------------------------------------------------
  BOOL IsActive() const { return m_active.back() != 0; }
  BOOL IsSelectedAndActive() const { return IsActive() && IsSectionSelected(m_section); }
  // Writes text when selected and active: to the open capture, else to the
  // output (TRACE text is dropped).  fromDocument marks text read from the
  // client document, which an EXECUTE block receives as a quoted string.
  void Output(std::string_view text, bool fromDocument = false);

  struct Capture {
    std::string text;
    bool fromDocument = false;  // some of text came from the document
    bool code = false;          // an EXECUTE block is being built
    bool refused = false;       // document text fell inside a string of the block
  };
  struct LoadedFile {
    std::string path;
    std::shared_ptr<const std::string> text;  // null: could not be read
  };

  // --- reading (CReportGeneratorRead.cpp) ---
  void ResetReading();
  void Run();
  int ReadChar();
  void PushBackChar(int c);
  void ScanToken();
  void ScanName(int first);
  void ScanNumber(int first);
  void ScanString();
  bool ScanDirective(int first);
  void ReadSubscript(std::string& name);
  void LookupName();
  bool MatchAhead(std::string_view literal, bool restore);
  ReportPosition SavePosition() const;
  void RestorePosition(const ReportPosition& position);
  void SkipLine();
  void SkipToSelectedSection();
  void OpenInclude(const std::string& directive, const ReportToken& at);
  bool EnterText(std::shared_ptr<const std::string> text, const std::string& fileName, bool codeBlock,
                 bool reportFile, const ReportToken& at);
  bool EndInclude();
  // Pops include entries above the given serial (the entry itself too when
  // inclusive); code blocks among them pop their call positions.
  bool UnwindTo(std::uint64_t serial, bool restore);
  std::shared_ptr<const std::string> LoadFile(const std::string& path);
  void SkipRestOfFile();
  bool PastLastSelected() const;
  void StepProgress();

  // --- expressions (CReportGeneratorExpr.cpp) ---
  bool EvalOr(double& out);
  bool EvalAnd(double& out);
  bool EvalEquality(double& out);
  bool EvalRelational(double& out);
  bool EvalAdditive(double& out);
  bool EvalMultiplicative(double& out);
  bool EvalPrimary(double& out);
  bool PrintList();
  bool PrintExpressionItem();
  bool CaptureList(std::string& out, bool& fromDocument);
  void BeginCapture(bool code = false);
  void EndCapture(std::string& out, bool& fromDocument, bool* refused = nullptr);
  bool ExpectComma();
  bool ReadItem(VariableId& id, int& dataType);
  // The text of a text data item; false for anything else (a number item
  // said as an error).
  bool ReadTextItem(std::string& out);
  double ReadItemNumber(VariableId id);
  bool ItemFlags(VariableId id, std::int32_t mask);
  void OutputNumber(double value);
  void OutputFormattedNumber(double value, std::string_view format, bool fromDocument);
  void OutputDate(double value, std::string_view format);

  // --- built-in functions (CReportGeneratorExpr.cpp) ---
  // What a call gives: a numeric function its number, a string function its
  // text (fromDocument: some of it read from the client document).
  struct FunctionResult {
    double number = 0;
    std::string text;
    bool fromDocument = false;
  };
  using FunctionFn = bool (CReportGenerator::*)(FunctionResult&);
  static FunctionFn FindFunction(int code);
  bool CallFunction(int code, FunctionResult& result);
  bool FnInt(FunctionResult& r);
  bool FnBlank(FunctionResult& r);
  bool FnEntered(FunctionResult& r);
  bool FnOverridden(FunctionResult& r);
  bool FnEqual(FunctionResult& r);
  bool FnNotEqual(FunctionResult& r);
  bool FnStrFind(FunctionResult& r);
  bool FnPow(FunctionResult& r);
  bool FnMod(FunctionResult& r);
  bool FnMin(FunctionResult& r);
  bool FnMax(FunctionResult& r);
  bool FnToday(FunctionResult& r);
  bool FnRegExp(FunctionResult& r);
  bool FnAtof(FunctionResult& r);
  bool FnNumVal(FunctionResult& r);
  bool FnRegressionTesting(FunctionResult& r);
  bool FnParameter(FunctionResult& r);
  bool FnTranslate(FunctionResult& r);
  bool FnReplace(FunctionResult& r);
  bool FnStringize(FunctionResult& r);
  bool FnStringizeX(FunctionResult& r);
  bool FnToUpper(FunctionResult& r);
  bool FnMakePhrase(FunctionResult& r);
  bool FnStrVal(FunctionResult& r);
  bool ItemFlagFunction(FunctionResult& r, std::int32_t mask, bool whenSet);
  bool CompareFunction(FunctionResult& r, bool wantEqual);
  bool TwoNumberFunction(FunctionResult& r, double (*combine)(double, double));
  bool StringizeFunction(FunctionResult& r, bool blankItemGivesNothing);
  bool ValueByName(bool wantNumber, FunctionResult& r);

  // --- statements (CReportGeneratorStmt.cpp) ---
  // What a statement handler tells the statement list it runs in.
  enum class StepResult {
    Done,     // the statement ran (errors it got over were said): the next one follows
    Failed,   // an error stopped it: a list ends there, the top level skips to the next statement
    EndList,  // no statement starts here (a closing keyword, another token) or RETURN: the list ends
  };
  using StatementFn = StepResult (CReportGenerator::*)();
  static StatementFn FindStatement(int code);
  StepResult DoPrint();
  StepResult DoTrace();
  StepResult DoDebugger();
  StepResult DoNumber();
  StepResult DoString();
  StepResult DoGlobal();
  StepResult DoDefineMacro();
  StepResult DoRedefineMacro();
  StepResult DoReplacement();
  void RunTopLevel();
  StepResult ExecuteStatement();
  void ExecuteList();
  bool CanStartStatement(const ReportToken& token) const;
  bool IsStatementBoundary(const ReportToken& token) const;
  bool CanStartExpression(const ReportToken& token) const;
  StepResult DoDeclaration(CVariable::Type type);
  // False (said as an error) when no name to declare follows.
  bool DeclareVariable(CVariable::Type type, CVariable** declared = nullptr, CVariableSet** in = nullptr);
  CVariable* FindVariable(const std::string& name) const;
  StepResult DoSet();
  StepResult DoIf();
  StepResult DoFor();
  StepResult DoDefine(bool redefine);
  StepResult DoSubroutineDefinition();
  StepResult DoPackageDefinition();
  bool SkipBody(std::string_view endWord, const char* missingMessage);
  StepResult DoReturn();
  StepResult DoExecute();
  StepResult CallSubroutine();
  StepResult CallPackage();
  bool ReadArguments(std::vector<std::string>& out);
  void RunBody(const ReportPosition& body, int endKeyword, const char* unknownEndMessage);
  void PushCallPosition();
  void PopCallPosition();
  void PushActive(bool flag) { m_active.push_back(m_active.back() && flag ? 1 : 0); }
  void PopActive() {
    if (m_active.size() > 1) m_active.pop_back();
  }
  void SetTopActive(bool flag) { m_active.back() = flag ? 1 : 0; }
  bool EnterNesting();
  void LeaveNesting() { --m_nesting; }

  // --- the page-description statements (CReportGeneratorOutput.cpp) ---
  // Each is entered at its keyword (not yet consumed) and gives the
  // statement's result like every handler of the statement table.
  StepResult DoFooterDef();
  StepResult DoFooter();
  StepResult DoIncludeForm();
  StepResult DoRecommendations();
  StepResult DoMultiline();
  StepResult DoInvestments();
  StepResult DoInsurance();
  StepResult DoItemizations();
  StepResult DoIncludeUser();
  CPageDescriptionStatements MakeStatements();
  void RunFooterDef(const std::string& definition);
  std::vector<const CPeModule*> m_formLibraries;
  IUserViewSource* m_userViews = nullptr;

  void WriteOut(std::string_view text);

  CKelDoc32& m_doc;
  IMessageService* m_messages;
  std::ostream* m_out = nullptr;
  char m_lastWritten = 0;
  bool m_trace = false;

  // Reading state.
  ReportPosition m_in;
  std::string m_reportFolder;
  std::list<ReportPosition> m_includes;  // newest first
  std::vector<LoadedFile> m_loadedFiles;
  std::uint64_t m_nextSerial = 1;
  int m_lineCount = 0;
  int m_lastProgress = 0;
  int m_errorLine = 0;
  int m_errorColumn = 0;
  int m_section = 0;
  int m_lastSelectedSection = 0;
  BOOL m_abort = FALSE;
  bool m_tokenConsumed = true;
  bool m_lastCharFromText = false;
  int m_previousLine = 1;
  int m_previousColumn = 1;
  bool m_replacement = false;
  bool m_global = false;
  bool m_suppressMacros = false;
  bool m_restOfLineAtEnd = false;
  int m_substitutions = 0;
  std::uint64_t m_tokens = 0;
  std::uint64_t m_tokenLimit = 0;
  std::uint64_t m_runSubstitutions = 0;
  std::uint64_t m_written = 0;
  std::uint64_t m_outputLimit = kMaxOutput;
  ProgressFn m_progress;
  BOOL m_cancelled = FALSE;
  ReportToken m_token;
  std::vector<WORD> m_active{1};
  std::vector<WORD> m_sectionFlags;
  BOOL m_allSections = FALSE;
  std::vector<Capture> m_captures;
  std::unordered_map<std::string, std::string> m_macros;
  std::unordered_map<std::string, std::shared_ptr<CSubroutine>> m_subroutines;
  std::unordered_map<std::string, std::shared_ptr<CPackage>> m_packages;
  CVariableSet m_globals;
  std::shared_ptr<CSubroutine> m_currentSubroutine;
  std::list<ReportPosition> m_callPositions;  // newest first
  int m_nesting = 0;
  int m_callDepth = 0;
  std::uint64_t m_documentReads = 0;
  CReportRegexCache m_regexCache;
  std::vector<std::string> m_errors;
  std::string m_footerSetting;
  TableChoices m_tableChoices;
  // FOOTERDEF texts, in the order they were made.
  std::vector<std::string> m_footerDefinitions;
};
