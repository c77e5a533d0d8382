// Statements of the report language: the statement table and its handlers,
// statement lists, the active-flag stack, variables, macros, subroutines,
// packages, EXECUTE blocks and the top-level loop of a run.
#include <cmath>

#include "platform/KelText.h"
#include "report/CReportGenerator.h"

namespace {

// ReadArguments finds names character by character, so these must accept the same characters as
// the scanner, or an argument would be split into other names than the body later reads.
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(int c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool IsWhite(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(start, end - start + 1);
}

// A FOR bound as a whole 32-bit number: cut toward zero, clamped to the range.
int CutToInt32(double value) {
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined. NaN passes both tests, so the caller must rule it out first.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// One limit for subroutines and packages together, as both count in m_callDepth. It keeps a
// routine that calls itself from exhausting the program's own stack.
constexpr int kMaxCallDepth = 100;

}  // namespace

// One row per statement keyword: the handler that runs it (keyword not yet
// consumed) and what the statement does.  The page-description statements
// live in CReportGeneratorOutput.cpp.
CReportGenerator::StatementFn CReportGenerator::FindStatement(int code) {
  struct Entry {
    int code;
    StatementFn run;
  };
  static constexpr Entry kStatements[] = {
      {KW_PRINT, &CReportGenerator::DoPrint},                // PRINT list: writes the list
      {KW_TRACE, &CReportGenerator::DoTrace},                // TRACE list: reads the list, writes nothing
      {KW_IF, &CReportGenerator::DoIf},                      // IF c THEN ... {ELSEIF} [ELSE] ENDIF: first true branch
      {KW_FOR, &CReportGenerator::DoFor},                    // FOR v = a, b DO ... ENDFOR: the body for v = a to b
      {KW_STRING, &CReportGenerator::DoString},              // STRING name: declares a text variable
      {KW_NUMBER, &CReportGenerator::DoNumber},              // NUMBER name: declares a number variable
      {KW_GLOBAL, &CReportGenerator::DoGlobal},              // GLOBAL NUMBER|STRING name: declares it among the globals
      {KW_SET, &CReportGenerator::DoSet},                    // SET v = value: gives the variable the value
      {KW_DEFINE, &CReportGenerator::DoDefineMacro},         // DEFINE name rest-of-line: a macro for the text
      {KW_REDEFINE, &CReportGenerator::DoRedefineMacro},     // REDEFINE name rest-of-line: new text for a macro
      {KW_SUBROUTINE, &CReportGenerator::DoSubroutineDefinition},  // SUBROUTINE s(p, ...) ... ENDSUBROUTINE: defines s
      {KW_PACKAGE, &CReportGenerator::DoPackageDefinition},  // PACKAGE p() ... ENDPACKAGE: defines p
      {KW_REPLACEMENT, &CReportGenerator::DoReplacement},    // REPLACEMENT SUBROUTINE|PACKAGE: redefines one
      {KW_RETURN, &CReportGenerator::DoReturn},              // RETURN expression: leaves the subroutine (ends the list)
      {KW_EXECUTE, &CReportGenerator::DoExecute},            // EXECUTE list ;: runs the list's text as report code
      {KW_DEBUGGER, &CReportGenerator::DoDebugger},          // DEBUGGER: nothing
      {KW_FOOTERDEF, &CReportGenerator::DoFooterDef},        // FOOTERDEF list: a footer line kept for FOOTER
      {KW_FOOTER, &CReportGenerator::DoFooter},              // FOOTER: writes the footer lines kept so far
      {KW_INCLUDEFORM, &CReportGenerator::DoIncludeForm},    // INCLUDEFORM: writes the pages of the report's form
      {KW_INCLUDEUSER, &CReportGenerator::DoIncludeUser},    // INCLUDEUSER view box: writes an on-screen report's pages
      {KW_RECOMMENDATIONS, &CReportGenerator::DoRecommendations},  // RECOMMENDATIONS: writes the recommendations text
      {KW_MULTILINE, &CReportGenerator::DoMultiline},        // MULTILINE item: writes the item's text as a text block
      {KW_INVESTMENTS, &CReportGenerator::DoInvestments},    // INVESTMENTS box: writes the investments table
      {KW_INSURANCE, &CReportGenerator::DoInsurance},        // INSURANCE box: writes the insurance table
      {KW_ITEMIZATIONS, &CReportGenerator::DoItemizations},  // ITEMIZATIONS box: writes the chosen itemizations' tables
  };
  // Words such as ENDIF or ELSE have no row. The null answer makes ExecuteStatement end the list,
  // which is how a block finds its closing word.
  for (const Entry& e : kStatements)
    if (e.code == code) return e.run;
  return nullptr;
}

// Used to find a place to go on after an error; it does not consume the token.
bool CReportGenerator::CanStartStatement(const ReportToken& t) const {
  switch (t.kind) {
    case RTK_KEYWORD: {
      const ReportKeywordInfo* info = ReportKeywordByCode(t.code);
      return info && info->beginsStatement;
    }
    case RTK_OPERATOR: return t.code == ';';
    case RTK_SUBROUTINE:
    case RTK_PACKAGE: return true;
    default: return false;
  }
}

bool CReportGenerator::IsStatementBoundary(const ReportToken& t) const { return t.IsEnd() || CanStartStatement(t); }

void CReportGenerator::RunTopLevel() {
  for (;;) {
    const ReportToken& t = GetToken();
    if (t.IsEnd()) return;
    StepResult result = StepResult::Failed;
    if (!CanStartStatement(t)) ReportError("Unrecognized statement");
    else result = ExecuteStatement();
    // Failed, or a RETURN here (said as an error): on to the next statement.
    if (result != StepResult::Done) {
      // At least one token is consumed before looking for a boundary. The refused token may itself
      // look like the start of a statement, and the loop would otherwise meet it again forever.
      ConsumeToken();
      while (!IsStatementBoundary(GetToken())) ConsumeToken();
    }
    // Ends the run early when the last statement's look ahead has crossed into a section behind
    // the last selected one.
    if (PastLastSelected()) return;
  }
}

// Runs one statement. EndList means that the token does not start one; it is left unconsumed for
// the IF, FOR or call that owns the list to check.
CReportGenerator::StepResult CReportGenerator::ExecuteStatement() {
  const ReportToken& t = GetToken();
  switch (t.kind) {
    case RTK_OPERATOR:
      if (t.code != ';') return StepResult::EndList;
      ConsumeToken();
      return StepResult::Done;
    case RTK_SUBROUTINE: return CallSubroutine();
    case RTK_PACKAGE: return CallPackage();
    case RTK_KEYWORD: {
      StatementFn run = FindStatement(t.code);
      return run ? (this->*run)() : StepResult::EndList;
    }
    default: return StepResult::EndList;
  }
}

// Stops at the first result other than Done and does not pass it on: the caller judges by the
// token that now stands in the input. When the nesting is refused, nothing is read.
void CReportGenerator::ExecuteList() {
  if (!EnterNesting()) return;
  while (!m_abort && ExecuteStatement() == StepResult::Done) {
  }
  LeaveNesting();
}

// --- simple statements --------------------------------------------------------------

CReportGenerator::StepResult CReportGenerator::DoPrint() {
  ConsumeToken();
  return PrintList() ? StepResult::Done : StepResult::Failed;
}

CReportGenerator::StepResult CReportGenerator::DoTrace() {
  ConsumeToken();
  // The list is read by the same code as for PRINT, so the flag has to be cleared again on success
  // and failure alike.
  m_trace = true;
  bool ok = PrintList();
  m_trace = false;
  return ok ? StepResult::Done : StepResult::Failed;
}

CReportGenerator::StepResult CReportGenerator::DoDebugger() {
  ConsumeToken();
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoNumber() { return DoDeclaration(CVariable::NUMBER); }
CReportGenerator::StepResult CReportGenerator::DoString() { return DoDeclaration(CVariable::STRING); }

CReportGenerator::StepResult CReportGenerator::DoDeclaration(CVariable::Type type) {
  ConsumeToken();
  const bool declared = DeclareVariable(type);
  // GLOBAL holds for one declaration only, so it is cleared even when that one failed.
  m_global = false;
  return declared ? StepResult::Done : StepResult::Failed;
}

CReportGenerator::StepResult CReportGenerator::DoGlobal() {
  ConsumeToken();
  const ReportToken& next = GetToken();
  // Only sets the mark. The NUMBER or STRING word stays in the input and runs as the next
  // statement, which then declares among the globals.
  m_global = next.IsKeyword(KW_NUMBER) || next.IsKeyword(KW_STRING);
  return StepResult::Done;
}

// The locals of the running call come first, so a local hides a global of the same name. The
// locals of the caller are not searched.
CVariable* CReportGenerator::FindVariable(const std::string& name) const {
  if (m_currentSubroutine)
    if (CSubroutineContext* context = m_currentSubroutine->GetContext())
      if (CVariable* local = context->locals.Find(name)) return local;
  return m_globals.Find(name);
}

// Returns true once a name was read, even for a duplicate, where the variable handed back is null;
// a caller that uses the variable must test both.
bool CReportGenerator::DeclareVariable(CVariable::Type type, CVariable** declared, CVariableSet** in) {
  const ReportToken t = GetToken();
  CSubroutineContext* context = m_currentSubroutine ? m_currentSubroutine->GetContext() : nullptr;
  CVariableSet* set = nullptr;
  if (t.kind == RTK_NEW_IDENTIFIER) set = (m_global || !context) ? &m_globals : &context->locals;
  else if (t.kind == RTK_VARIABLE && context) set = &context->locals;
  if (!set) {
    ReportError("Missing identifier", t);
    return false;
  }
  ConsumeToken();
  CVariable* variable = set->Add(t.text, type);
  if (!variable) ReportError("Duplicate variable definition", t);
  if (declared) *declared = variable;
  if (in) *in = set;
  return true;
}

CReportGenerator::StepResult CReportGenerator::DoSet() {
  ConsumeToken();
  const ReportToken target = GetToken();
  if (target.kind != RTK_VARIABLE) {
    ReportError("Missing variable", target);
    return StepResult::Failed;
  }
  ConsumeToken();
  if (!GetToken().IsOperator('=')) {
    ReportError("Missing '='");
    return StepResult::Failed;
  }
  ConsumeToken();
  if (target.dataType == REPORT_TYPE_NUMBER) {
    double value = 0;
    // The value is read in inactive code as well, because the input has to move past it; only the
    // assignment depends on the flags.
    if (!EvalOr(value)) return StepResult::Failed;
    if (IsSelectedAndActive())
      if (CVariable* variable = FindVariable(target.text)) variable->number = value;
    return StepResult::Done;
  }
  std::string text;
  bool fromDocument = false;
  if (!CaptureList(text, fromDocument)) return StepResult::Failed;
  if (IsSelectedAndActive()) {
    if (CVariable* variable = FindVariable(target.text)) {
      variable->text = std::move(text);
      // The mark travels with the text and is replaced at every SET, so it describes the current
      // content.
      variable->fromDocument = fromDocument;
    }
  }
  return StepResult::Done;
}

// --- IF and FOR ----------------------------------------------------------------------

CReportGenerator::StepResult CReportGenerator::DoIf() {
  ConsumeToken();
  double condition = 0;
  if (!EvalOr(condition)) {
    ReportError("Invalid condition in IF statement");
    return StepResult::Failed;
  }
  // Branches are active only inside active code: an ELSE within an inactive
  // IF (or an empty FOR) stays inactive.
  const bool outer = IsActive() != 0;
  PushActive(condition != 0);
  if (!GetToken().IsKeyword(KW_THEN)) {
    ReportError("Missing THEN");
    // Every way out after the push has to pop, or the code after the IF would run under this
    // condition.
    PopActive();
    return StepResult::Done;
  }
  ConsumeToken();
  ExecuteList();
  // Records that a branch has been chosen. With conditions 0, 1, 1 and an ELSE, the branches are
  // inactive, active, inactive, inactive: the second sets this and shuts out the rest, though all
  // of them are read.
  bool taken = condition != 0;
  while (GetToken().IsKeyword(KW_ELSEIF)) {
    ConsumeToken();
    // Set before the condition is read, so that a condition behind the chosen branch is evaluated
    // as inactive code.
    SetTopActive(outer && !taken);
    double c = 0;
    if (!EvalOr(c)) {
      ReportError("Invalid condition in ELSEIF");
      continue;
    }
    if (!GetToken().IsKeyword(KW_THEN)) {
      ReportError("Missing THEN");
      continue;
    }
    SetTopActive(outer && c != 0 && !taken);
    ConsumeToken();
    ExecuteList();
    if (c != 0) taken = true;
  }
  if (GetToken().IsKeyword(KW_ELSE)) {
    SetTopActive(outer && !taken);
    ConsumeToken();
    ExecuteList();
  }
  if (GetToken().IsKeyword(KW_ENDIF)) ConsumeToken();
  else ReportError("Missing ENDIF");
  PopActive();
  return StepResult::Done;
}

// The loop variable is declared for the loop and removed when it ends, so the name must be free
// where it is declared. The body is re-read from its text on each round.
CReportGenerator::StepResult CReportGenerator::DoFor() {
  ConsumeToken();
  CVariable* variable = nullptr;
  CVariableSet* set = nullptr;
  const ReportToken nameToken = GetToken();
  if (!DeclareVariable(CVariable::NUMBER, &variable, &set) || !variable) {
    ReportError("Invalid FOR statement", nameToken);
    return StepResult::Failed;
  }
  const std::string name = variable->GetName();
  // Looks the variable up by name each time instead of keeping the pointer, so nothing is touched
  // if it is no longer in the set.
  auto remove = [&] {
    if (CVariable* v = set->Find(name)) set->Remove(v);
  };
  auto fail = [&] {
    remove();
    return StepResult::Failed;
  };
  double first = 0, last = 0;
  if (!GetToken().IsOperator('=')) return fail();
  ConsumeToken();
  if (!EvalOr(first)) return fail();
  if (!GetToken().IsOperator(',')) return fail();
  ConsumeToken();
  if (!EvalOr(last)) return fail();
  if (!GetToken().IsKeyword(KW_DO)) return fail();
  // A NaN bound cannot be converted to a whole number; such a loop runs no round, but its body is
  // still read once.
  const bool bounded = !std::isnan(first) && !std::isnan(last);
  const int start = bounded ? CutToInt32(first) : 0;
  const int end = bounded ? CutToInt32(last) : 0;
  ConsumeToken();
  // Taken right after DO is consumed and before another token is looked at, as RestorePosition
  // needs it.
  const ReportPosition body = SavePosition();
  const std::size_t depth = m_includes.size();
  // FOR i = 1, 3 runs the body with 1, 2 and 3. FOR i = 3, 1 reads it once as inactive code, which
  // is the only way to reach its ENDFOR.
  for (int i = start;;) {
    const bool run = bounded && i <= end && IsSelectedAndActive();
    if (run) {
      // The count is kept in i and written to the variable at each round, so a SET in the body
      // cannot change the number of rounds.
      if (CVariable* v = set->Find(name)) v->number = i;
      ExecuteList();
    } else {
      PushActive(false);
      ExecuteList();
      PopActive();
    }
    if (!GetToken().IsKeyword(KW_ENDFOR)) {
      ReportError("Missing ENDFOR");
      return fail();
    }
    ConsumeToken();
    // Leaves before the increment, so an end of 2147483647 does not overflow i.
    if (!run || i >= end || m_abort) break;
    // Back to the body: include files and blocks entered since are left first.
    while (m_includes.size() > depth) {
      if (m_includes.front().codeBlock) PopCallPosition();
      m_includes.pop_front();
    }
    RestorePosition(body);
    ++i;
  }
  remove();
  return StepResult::Done;
}

// --- macros ---------------------------------------------------------------------------

CReportGenerator::StepResult CReportGenerator::DoDefineMacro() { return DoDefine(false); }
CReportGenerator::StepResult CReportGenerator::DoRedefineMacro() { return DoDefine(true); }

CReportGenerator::StepResult CReportGenerator::DoDefine(bool redefine) {
  ConsumeToken();
  if (!IsSelectedAndActive()) {
    // Inactive definitions are dropped as raw text, so the name is not even looked up.
    ReadRestOfLine();
    return StepResult::Done;
  }
  // For REDEFINE the name must arrive as itself; otherwise the scanner would put the macro's
  // present text in its place. The flag covers this one token and is cleared at once, as the code
  // after it needs macros again.
  m_suppressMacros = redefine;
  const ReportToken name = GetToken();
  m_suppressMacros = false;
  if (name.kind != RTK_NEW_IDENTIFIER || (redefine && !m_macros.count(name.text))) {
    ReportError(redefine ? "Missing existing macro name" : "Missing identifier", name);
    return StepResult::Failed;
  }
  ConsumeToken();
  // The stored text includes its newline, which is read back with it wherever the macro is used.
  m_macros[name.text] = ReadRestOfLine();
  return StepResult::Done;
}

// --- definitions ---------------------------------------------------------------------

bool CReportGenerator::SkipBody(std::string_view endWord, const char* missingMessage) {
  // Passes over the body as raw lines, so its names, macros and comments mean nothing until a call
  // reads them. The end word must stand alone on its line, in either case; the first line seen is
  // what follows the ')'.
  for (;;) {
    const std::string line = ReadRestOfLine();
    if (kel::EqualsNoCase(Trim(line), endWord)) return true;
    if (m_restOfLineAtEnd) {
      ReportError(missingMessage, m_token);
      return false;
    }
  }
}

CReportGenerator::StepResult CReportGenerator::DoReplacement() {
  ConsumeToken();
  const ReportToken& next = GetToken();
  if (next.IsKeyword(KW_SUBROUTINE) || next.IsKeyword(KW_PACKAGE)) {
    // The definition that follows reads this mark and clears it before anything can fail, so it
    // cannot reach a later one.
    m_replacement = true;
    return StepResult::Done;
  }
  ReportError("Missing SUBROUTINE following REPLACEMENT keyword");
  return StepResult::Failed;
}

CReportGenerator::StepResult CReportGenerator::DoSubroutineDefinition() {
  ConsumeToken();
  const bool replacement = m_replacement;
  m_replacement = false;
  const ReportToken name = GetToken();
  // An existing name without REPLACEMENT is let through to the duplicate check.
  if (name.kind != RTK_NEW_IDENTIFIER && name.kind != RTK_SUBROUTINE) {
    ReportError("Missing subroutine name", name);
    return StepResult::Failed;
  }
  ConsumeToken();
  if (!GetToken().IsOperator('(')) {
    ReportError("Missing '(' for subroutine");
    return StepResult::Failed;
  }
  ConsumeToken();
  // Errors in the commas are reported but reading goes on: "(a,,b)" reports one missing argument
  // and still yields a and b, and "(a b)" reports the missing comma and keeps both. Only a token
  // that cannot be a parameter gives up.
  std::vector<std::string> parameters;
  bool expectParameter = true;
  bool afterComma = false;
  for (;;) {
    const ReportToken& t = GetToken();
    if (t.IsOperator(')')) {
      if (afterComma) ReportError("Missing argument");
      ConsumeToken();
      break;
    }
    if (t.IsOperator(',')) {
      if (expectParameter) ReportError("Missing argument");
      ConsumeToken();
      expectParameter = true;
      afterComma = true;
      continue;
    }
    // A parameter must be a name with no other meaning yet; a variable, data item or keyword is
    // refused below.
    if (t.kind == RTK_NEW_IDENTIFIER) {
      if (!expectParameter) ReportError("Missing comma between arguments");
      parameters.push_back(t.text);
      ConsumeToken();
      expectParameter = false;
      afterComma = false;
      continue;
    }
    ReportError("Missing argument for subroutine");
    return StepResult::Failed;
  }
  // The body starts directly behind the ')' and is kept as a position in its text, not as a copy
  // of its lines.
  ReportPosition body = SavePosition();
  auto it = m_subroutines.find(name.text);
  auto subroutine = std::make_shared<CSubroutine>(name.text, std::move(parameters), std::move(body), replacement);
  if (it != m_subroutines.end()) {
    if (!replacement) ReportError("Duplicate subroutine definition", name);
    else it->second = std::move(subroutine);
  } else if (replacement) {
    ReportError("Missing base subroutine definition", name);
  } else {
    m_subroutines.emplace(name.text, std::move(subroutine));
  }
  // Done after a duplicate or a missing base as well, or the body's statements would run where
  // they are defined.
  return SkipBody("endsubroutine", "Missing ENDSUBROUTINE") ? StepResult::Done : StepResult::Failed;
}

CReportGenerator::StepResult CReportGenerator::DoPackageDefinition() {
  ConsumeToken();
  const bool replacement = m_replacement;
  m_replacement = false;
  const ReportToken name = GetToken();
  if (name.kind != RTK_NEW_IDENTIFIER && name.kind != RTK_PACKAGE) {
    ReportError("Missing package name", name);
    return StepResult::Failed;
  }
  ConsumeToken();
  if (!GetToken().IsOperator('(')) {
    ReportError("Missing '(' for package");
    return StepResult::Failed;
  }
  ConsumeToken();
  // Packages take no parameters, so anything between the parentheses is an error.
  if (!GetToken().IsOperator(')')) {
    ReportError("Missing ')' for package");
    return StepResult::Failed;
  }
  ConsumeToken();
  auto package = std::make_shared<CPackage>(name.text, SavePosition(), replacement);
  auto it = m_packages.find(name.text);
  if (it != m_packages.end()) {
    if (!replacement) ReportError("Duplicate package definition", name);
    else it->second = std::move(package);
  } else if (replacement) {
    ReportError("Missing base package definition", name);
  } else {
    m_packages.emplace(name.text, std::move(package));
  }
  return SkipBody("endpackage", "Missing ENDPACKAGE") ? StepResult::Done : StepResult::Failed;
}

// --- calls -------------------------------------------------------------------------------

bool CReportGenerator::ReadArguments(std::vector<std::string>& out) {
  // Reads the arguments as text, not as values; the body later gets that text wherever it names
  // the parameter. Needs the '(' consumed and nothing looked at beyond it, and leaves the ')'
  // unread for the caller. The list a, max(b, 2), "x,y" gives three arguments.
  out.clear();
  int c;
  do c = ReadChar();
  while (c >= 0 && IsWhite(c));
  if (c == ')') {
    PushBackChar(c);
    return true;
  }
  std::string argument;
  std::size_t total = 0;
  int depth = 0;
  for (;;) {
    // The text ended inside the list. What was read is kept, and the caller reports the missing
    // ')'.
    if (c < 0) {
      out.push_back(Trim(argument));
      return true;
    }
    if (c == '"') {
      // Commas and parentheses inside quotes do not separate. The quotes and escapes are copied
      // unchanged, as the text is scanned as a string again when the body uses it.
      argument += '"';
      for (;;) {
        int d = ReadChar();
        if (d < 0 || d == '\n') {
          ReportError("Missing \" on string constant");
          PushBackChar(d);
          break;
        }
        argument += static_cast<char>(d);
        if (d == '"') break;
        if (d == '\\') {
          int e = ReadChar();
          if (e < 0 || e == '\n') {
            PushBackChar(e);
            continue;
          }
          argument += static_cast<char>(e);
        }
      }
    } else if (c == '(') {
      ++depth;
      argument += '(';
    } else if (c == ')') {
      // Only a ')' without an open partner ends the list; nested ones belong to the argument, as
      // do the commas between them.
      if (depth == 0) {
        out.push_back(Trim(argument));
        PushBackChar(c);
        return true;
      }
      --depth;
      argument += ')';
    } else if (c == ',' && depth == 0) {
      total += argument.size();
      out.push_back(Trim(argument));
      argument.clear();
    } else if (IsLetter(c)) {
      // A parameter of the calling subroutine is replaced by its text now, since in the called
      // body the same name would be looked up among that subroutine's own parameters.
      std::string name(1, static_cast<char>(c));
      for (c = ReadChar(); IsNameChar(c); c = ReadChar()) name += static_cast<char>(c);
      PushBackChar(c);
      const std::string* text = m_currentSubroutine ? m_currentSubroutine->LookupParameter(name) : nullptr;
      argument += text ? *text : name;
    } else {
      argument += static_cast<char>(c);
    }
    // Guards against growth by recursion: a subroutine that passes its parameter on twice in one
    // argument doubles the text at each level.
    if (total + argument.size() > kMaxArgumentText) {
      ReportError("Argument text too long");
      return false;
    }
    c = ReadChar();
  }
}

void CReportGenerator::RunBody(const ReportPosition& body, int endKeyword, const char* unknownEndMessage) {
  // The return point goes on the include stack, so that a body that runs off
  // the end of its text returns to the call instead of leaving another file.
  m_includes.push_front(m_in);
  m_includes.front().callReturn = true;
  m_includes.front().codeBlock = false;
  // Remembered because the body may enter further texts or leave this entry by itself; a mere
  // depth could then point to a different one.
  const std::uint64_t serial = m_includes.front().serial = m_nextSerial++;
  RestorePosition(body);
  ExecuteList();
  if (GetToken().IsKeyword(endKeyword)) ConsumeToken();
  else ReportError(unknownEndMessage);
  // Drops whatever the body entered and did not finish, then continues behind the call. If running
  // off the end has already returned there, this does nothing.
  UnwindTo(serial, true);
}

CReportGenerator::StepResult CReportGenerator::CallSubroutine() {
  // The shared pointer keeps the subroutine alive for the whole call, even if its body replaces
  // the definition.
  std::shared_ptr<CSubroutine> subroutine = m_subroutines.at(GetToken().text);
  const ReportToken nameToken = GetToken();
  // Each way out below must pop this again, the error returns included.
  PushCallPosition();
  ConsumeToken();
  if (!GetToken().IsOperator('(')) {
    ReportError("Missing '(' for function");
    PopCallPosition();
    return StepResult::Failed;
  }
  ConsumeToken();
  auto context = std::make_unique<CSubroutineContext>();
  // Must come before the context is swapped: in a recursive call the arguments still refer to the
  // parameters of the outer call.
  if (!ReadArguments(context->arguments)) {
    PopCallPosition();
    return StepResult::Failed;
  }
  if (!GetToken().IsOperator(')')) {
    ReportError("Missing ')' for function");
    PopCallPosition();
    return StepResult::Failed;
  }
  ConsumeToken();
  // Every call has its own arguments and locals. The context before it is kept and put back at the
  // end, so a recursive call leaves the outer one's values untouched, and the subroutine does not
  // keep a pointer to a context that is gone.
  CSubroutineContext* previous = subroutine->SwapContext(context.get());
  // A wrong count is reported in inactive code too; the body is not run, but the call has been
  // read completely, so the list goes on.
  if (context->arguments.size() != subroutine->GetParameters().size()) {
    ReportError("Argument count mismatch", nameToken);
  } else if (IsSelectedAndActive()) {
    if (m_callDepth >= kMaxCallDepth) {
      ReportError("Subroutine calls nested too deeply", nameToken);
    } else {
      ++m_callDepth;
      // While the body runs, the caller's parameters and locals are out of sight; both come back
      // when the pointer is restored.
      std::shared_ptr<CSubroutine> caller = std::move(m_currentSubroutine);
      m_currentSubroutine = subroutine;
      RunBody(subroutine->GetBody(), KW_ENDSUBROUTINE, "Unknown end of subroutine");
      m_currentSubroutine = std::move(caller);
      --m_callDepth;
    }
  }
  subroutine->SwapContext(previous);
  PopCallPosition();
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::CallPackage() {
  std::shared_ptr<CPackage> package = m_packages.at(GetToken().text);
  const ReportToken nameToken = GetToken();
  PushCallPosition();
  ConsumeToken();
  if (!GetToken().IsOperator('(')) {
    ReportError("Missing '(' for package");
    PopCallPosition();
    return StepResult::Failed;
  }
  ConsumeToken();
  if (!GetToken().IsOperator(')')) {
    ReportError("Missing ')' for package");
    PopCallPosition();
    return StepResult::Failed;
  }
  ConsumeToken();
  // Unlike a subroutine, a package leaves m_currentSubroutine as it is, so its body sees the
  // parameters and locals of the subroutine that calls it.
  if (IsSelectedAndActive()) {
    if (m_callDepth >= kMaxCallDepth) {
      ReportError("Subroutine calls nested too deeply", nameToken);
    } else {
      ++m_callDepth;
      RunBody(package->GetBody(), KW_ENDPACKAGE, "Unknown end of package");
      --m_callDepth;
    }
  }
  PopCallPosition();
  return StepResult::Done;
}

CReportGenerator::StepResult CReportGenerator::DoReturn() {
  const ReportToken at = GetToken();
  ConsumeToken();
  if (!m_currentSubroutine) ReportError("RETURN found outside a subroutine", at);
  if (CanStartExpression(GetToken())) {
    double value = 0;
    // The expression is evaluated to move past it; its value is not kept.
    EvalOr(value);
  } else {
    ReportError("Illegal expression");
  }
  // Ends just the list it stands in, so it has to be the last statement there: the next token must
  // be the closing word of that IF, FOR or body.
  return StepResult::EndList;
}

CReportGenerator::StepResult CReportGenerator::DoExecute() {
  const ReportToken at = GetToken();
  ConsumeToken();
  // Popped here when no block is entered; otherwise it stays until the block is left, by
  // EndInclude, UnwindTo or the next round of a FOR.
  PushCallPosition();
  // Diverts what the list would print into a text, which then becomes the code to run.
  BeginCapture(true);
  PrintList();
  std::string code;
  bool fromDocument = false;
  bool refused = false;
  EndCapture(code, fromDocument, &refused);
  if (!GetToken().IsOperator(';')) {
    ReportError("Missing ; to end EXECUTE");
    PopCallPosition();
    return StepResult::Failed;
  }
  // The ';' must be consumed and nothing read beyond it before the block is entered, so that
  // reading resumes right behind the statement.
  ConsumeToken();
  // Nothing is run here: the block becomes the current text, and the statement list around reads
  // its statements next. The tests come first, so a refused or inactive capture never gets on the
  // stack; EnterText itself answers false at the depth limit.
  if (refused || !IsSelectedAndActive() ||
      !EnterText(std::make_shared<const std::string>(std::move(code)), "ExecuteCodeBlock", true, false, at))
    PopCallPosition();
  return StepResult::Done;
}
