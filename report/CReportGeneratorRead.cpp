// Reading report text: characters (pushed-back text first), line and column
// counting, the token scanner and the lookup order of names, the column-1
// directives (include lines, section boundaries), include files with their
// confinement, and the end of included files and EXECUTE blocks.
#include <algorithm>
#include <cctype>

#include "document/CKelDoc32.h"
#include "platform/NumberText.h"
#include "report/CReportGenerator.h"
#include "report/ReportInclude.h"

namespace {

// These take the int that ReadChar returns: -1, the end of the text, falls in no class, and
// neither do accented letters, which therefore cannot be part of a name.
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigitChar(int c) { return c >= '0' && c <= '9'; }
bool IsNameChar(int c) { return IsLetter(c) || IsDigitChar(c) || c == '_'; }
bool IsWhite(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

constexpr int CTRL_Z = 26;

}  // namespace

// Resets counters, line and column, but leaves the text, its offset and the include stack alone;
// those have to be set up separately.
void CReportGenerator::ResetReading() {
  m_captures.clear();
  m_section = 0;
  m_in.line = 1;
  m_in.column = 1;
  m_in.pushedBack.clear();
  m_errorLine = 0;
  m_errorColumn = 0;
  m_token = ReportToken{};
  m_tokenConsumed = true;
  m_lastProgress = 0;
  m_tokens = 0;
  m_runSubstitutions = 0;
  m_written = 0;
}

// The next character, or -1 at the end of the current text; a zero byte in the text ends it too.
// Pushed-back text is kept reversed, so its next character is the last one, and reading it does
// not move line or column.
int CReportGenerator::ReadChar() {
  if (!m_in.pushedBack.empty()) {
    int c = static_cast<unsigned char>(m_in.pushedBack.back());
    m_in.pushedBack.pop_back();
    m_lastCharFromText = false;
    return c;
  }
  m_lastCharFromText = true;
  const std::string* text = m_in.text.get();
  if (!text || m_in.offset >= text->size() || (*text)[m_in.offset] == '\0') {
    ++m_in.column;
    return -1;
  }
  int c = static_cast<unsigned char>((*text)[m_in.offset++]);
  // Kept for PushBackChar, which can step back over exactly one character of the text.
  m_previousLine = m_in.line;
  m_previousColumn = m_in.column;
  if (c == '\n') {
    ++m_in.line;
    m_in.column = 1;
    if (m_in.reportFile) StepProgress();
  } else if (c == '\t') {
    // Moves to the next tab stop, with stops at 1, 9, 17: from column 1 the sum is 8 + 1 = 9, from
    // column 8 also 9, from column 9 it is 17.
    m_in.column = ((m_in.column + 7) & ~7) + 1;
  } else {
    ++m_in.column;
  }
  return c;
}

void CReportGenerator::StepProgress() {
  if (m_lineCount <= 0) return;
  int percent = static_cast<int>(std::min<long long>(100, static_cast<long long>(m_in.line) * 100 / m_lineCount));
  if (percent <= m_lastProgress) return;
  m_lastProgress = percent;
  m_doc.GetHost().StepProgress(percent);
}

void CReportGenerator::PushBackChar(int c) {
  if (c < 0) return;
  // The character just read from the text is unread, so that the next
  // token starts at its true line and column.
  if (m_lastCharFromText && m_in.offset > 0 && static_cast<unsigned char>((*m_in.text)[m_in.offset - 1]) == c) {
    --m_in.offset;
    m_in.line = m_previousLine;
    m_in.column = m_previousColumn;
    m_lastCharFromText = false;
    return;
  }
  // Reached when the character came from pushed-back text or one has already been unread. It goes
  // to the end of the reversed buffer and is therefore read next.
  m_in.pushedBack.push_back(static_cast<char>(c));
}

// Appended in reverse: "ab" is stored as "ba" and read as a, b. Text pushed later is read before
// text pushed earlier, so pieces have to be pushed last one first.
void CReportGenerator::PushBackText(std::string_view text) {
  m_in.pushedBack.append(text.rbegin(), text.rend());
}

// Copies the reading position with its pushed-back text, but not a token already looked at. Save
// only after ConsumeToken and before the next GetToken, or that token is lost on return.
ReportPosition CReportGenerator::SavePosition() const { return m_in; }

void CReportGenerator::RestorePosition(const ReportPosition& position) {
  m_in = position;
  m_tokenConsumed = true;
}

// The literal must be in lower case, since only the input is folded. A mismatch always rewinds; a
// match rewinds only when restore is set, which makes it a mere look ahead.
bool CReportGenerator::MatchAhead(std::string_view literal, bool restore) {
  const ReportPosition saved = m_in;
  for (char expected : literal) {
    int c = ReadChar();
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c != static_cast<unsigned char>(expected)) {
      m_in = saved;
      return false;
    }
  }
  if (restore) m_in = saved;
  return true;
}

// Looks at the current token without using it up: repeated calls return the same one until
// ConsumeToken. The reference is to m_token, which the next scan overwrites, so a caller that
// needs the token after consuming it must take a copy.
const ReportToken& CReportGenerator::GetToken() {
  if (m_abort) {
    // After an abort each call answers with the end token, which lets nested lists and loops
    // unwind by their normal end checks.
    m_token.kind = RTK_OPERATOR;
    m_token.code = OP_END;
    m_token.text.clear();
    return m_token;
  }
  if (m_tokenConsumed) {
    // Substitutions are counted per token: a name whose text leads back to
    // itself ends here, whatever characters it re-reads.
    m_substitutions = 0;
    // Comments, directives, macro names and the ends of included texts yield OP_SKIP; they have
    // done their work on the input and the scan simply goes on.
    do {
      ScanToken();
    } while (m_token.IsOperator(OP_SKIP) && !m_abort);
    m_tokenConsumed = false;
    ++m_tokens;
    if (m_tokenLimit && m_tokens > m_tokenLimit) StopRun("Report stopped after too many steps");
    if (m_progress && m_tokens % kProgressInterval == 0 && !m_abort && !m_progress(m_tokens)) {
      m_cancelled = TRUE;
      m_abort = TRUE;
    }
    // The abort flag is set by now, so this call returns the end token from the branch at the top.
    if (m_abort) return GetToken();
  }
  return m_token;
}

void CReportGenerator::ScanToken() {
  m_token.text.clear();
  m_token.kind = RTK_OPERATOR;
  m_token.code = OP_SKIP;
  m_token.item = 0;
  m_token.dataType = REPORT_TYPE_NEITHER;
  int c;
  do {
    // Noted before each character, so that after the blanks the token carries the position of its
    // own first character.
    m_token.line = m_in.line;
    m_token.column = m_in.column;
    c = ReadChar();
  } while (c >= 0 && IsWhite(c));

  if (IsLetter(c)) return ScanName(c);
  if (IsDigitChar(c)) return ScanNumber(c);
  if (c == '"') return ScanString();
  if (c < 0 || c == CTRL_Z) {
    if (c == CTRL_Z) SkipRestOfFile();
    // Leaving an included text or block continues in the text that entered it; only with an empty
    // stack is this the end of the run's input.
    m_token.code = EndInclude() ? OP_SKIP : OP_END;
    return;
  }
  // Directives count only in column 1 of real text, so a macro whose text begins with '.' or '#'
  // cannot open a file or change the section.
  if (m_token.column == 1 && m_lastCharFromText && ScanDirective(c)) return;
  m_token.text = static_cast<char>(c);
  if (c == '!' || c == '<' || c == '>' || c == '=') {
    int next = ReadChar();
    if (next == '=') {
      // Packs both characters into one code, the second times 256: "!=" is 33 + 256 * 61 = 15649.
      // Single operators keep their character code, so the two kinds cannot collide.
      m_token.code = c + 256 * '=';
      m_token.text += '=';
    } else {
      PushBackChar(next);
      m_token.code = c;
    }
    return;
  }
  if (c == '/') {
    int next = ReadChar();
    if (next == '/') {
      do next = ReadChar();
      while (next >= 0 && next != '\n');
      m_token.code = OP_SKIP;
      return;
    }
    if (next == '*') {
      int previous = 0;
      for (next = ReadChar(); next >= 0 && !(previous == '*' && next == '/'); next = ReadChar()) previous = next;
      m_token.code = OP_SKIP;
      return;
    }
    PushBackChar(next);
  }
  m_token.code = c;
}

void CReportGenerator::ScanName(int first) {
  std::string& name = m_token.text;
  name = static_cast<char>(first);
  int c = ReadChar();
  while (IsNameChar(c)) {
    name += static_cast<char>(c);
    c = ReadChar();
  }
  // A subscript is part of the name, so the lookup sees the name with its brackets and index.
  if (c == '[') {
    ReadSubscript(name);
    c = ReadChar();
  }
  PushBackChar(c);
  LookupName();
}

// Replaces a variable in the brackets by its whole value: RATE[i] with i = 3.7 becomes RATE[3].
// Text beginning with a digit is kept as written.
void CReportGenerator::ReadSubscript(std::string& name) {
  std::string inside;
  int c = ReadChar();
  while (c >= 0 && c != ']') {
    inside += static_cast<char>(c);
    c = ReadChar();
  }
  name += '[';
  if (!inside.empty() && !IsDigitChar(static_cast<unsigned char>(inside.front()))) {
    CVariable* variable = FindVariable(inside);
    if (!variable || !variable->IsNumber()) {
      ReportError("Undefined subscript", m_token);
      name += inside;
    } else {
      // Inactive code takes 0, since its variables may never have been given a value and must not
      // raise an error.
      double value = IsSelectedAndActive() ? variable->number : 0;
      if (IsMissing(value) || value < 0 || value >= 2147483648.0) {
        ReportError("Undefined subscript", m_token);
        name += inside;
      } else {
        name += std::to_string(static_cast<long>(value));
      }
    }
  } else {
    name += inside;
  }
  if (c == ']') name += ']';
}

// The order decides which meaning wins: keyword, subroutine, package, parameter, macro, variable,
// data item. A macro thus hides a variable or data item of the same name. What matches nothing is
// a new identifier, the kind that declarations ask for.
void CReportGenerator::LookupName() {
  std::string lower = m_token.text;
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  if (const ReportKeywordInfo* keyword = FindReportKeyword(lower)) {
    m_token.kind = keyword->kind;
    m_token.code = keyword->code;
    return;
  }
  m_token.code = 0;
  if (m_subroutines.count(m_token.text)) {
    m_token.kind = RTK_SUBROUTINE;
    return;
  }
  if (m_packages.count(m_token.text)) {
    m_token.kind = RTK_PACKAGE;
    return;
  }
  const std::string* substitute = nullptr;
  if (m_currentSubroutine) substitute = m_currentSubroutine->LookupParameter(m_token.text);
  if (!substitute && !m_suppressMacros) {
    auto it = m_macros.find(m_token.text);
    if (it != m_macros.end()) substitute = &it->second;
  }
  if (substitute) {
    // The token becomes a skip and the substitute is pushed back, so the scanner reads it as input
    // and may find further names in it.
    m_token.kind = RTK_OPERATOR;
    m_token.code = OP_SKIP;
    // This count covers the whole run and stops it; the one below covers a single token and only
    // drops the pushed-back text with an error.
    if (++m_runSubstitutions > kMaxRunSubstitutions) {
      StopRun("Report stopped after too many macro substitutions");
      return;
    }
    if (++m_substitutions > kMaxSubstitutions || m_in.pushedBack.size() + substitute->size() > kMaxPushedBack) {
      ReportError("Macro expansion too deep", m_token);
      m_in.pushedBack.clear();
      m_substitutions = 0;
      return;
    }
    PushBackText(*substitute);
    return;
  }
  if (CVariable* variable = FindVariable(m_token.text)) {
    m_token.kind = RTK_VARIABLE;
    m_token.dataType = variable->IsNumber() ? REPORT_TYPE_NUMBER : REPORT_TYPE_TEXT;
    return;
  }
  if (VariableId id = m_doc.FindData(m_token.text)) {
    m_token.kind = RTK_DATA_ITEM;
    m_token.item = id;
    m_token.dataType = m_doc.IsNumber(id) ? REPORT_TYPE_NUMBER : REPORT_TYPE_TEXT;
    return;
  }
  m_token.kind = RTK_NEW_IDENTIFIER;
}

// Takes digits with an optional point, so "3." is accepted; a sign is an operator of its own, and
// there is no exponent. The token keeps the text, not a value.
void CReportGenerator::ScanNumber(int first) {
  std::string& text = m_token.text;
  text = static_cast<char>(first);
  int c = ReadChar();
  while (IsDigitChar(c)) {
    text += static_cast<char>(c);
    c = ReadChar();
  }
  if (c == '.') {
    text += '.';
    c = ReadChar();
    while (IsDigitChar(c)) {
      text += static_cast<char>(c);
      c = ReadChar();
    }
  }
  PushBackChar(c);
  m_token.kind = RTK_NUMBER;
  m_token.code = 0;
}

void CReportGenerator::ScanString() {
  m_token.kind = RTK_STRING;
  m_token.code = 0;
  std::string& text = m_token.text;
  for (;;) {
    int c = ReadChar();
    if (c == '"') return;
    if (c < 0 || c == '\n') {
      // The newline is given back and the string ends here with what was read, so the error stays
      // within one line.
      ReportError("Missing \" on string constant", m_token);
      PushBackChar(c);
      return;
    }
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    int e = ReadChar();
    switch (e) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'b': text += '\b'; break;
      case 'f': text += '\f'; break;
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case 'r': break;
      case -1:
        text += '\\';
        PushBackChar(e);
        break;
      default:
        // An unknown escape keeps its backslash: \q stays as two characters, while \r above yields
        // nothing.
        text += '\\';
        text += static_cast<char>(e);
    }
  }
}

void CReportGenerator::SkipLine() {
  int c;
  do c = ReadChar();
  while (c >= 0 && c != '\n');
}

// The first character is already read, so the literals start at the second one. On false the
// failed matches have rewound the input and the character becomes an ordinary operator.
bool CReportGenerator::ScanDirective(int first) {
  if (first == '#') {
    if (!MatchAhead("include <", false)) return false;
    std::string line = "#include <";
    // The whole line is read before the file is opened, so the position saved by EnterText is the
    // start of the following line.
    for (int c = ReadChar(); c >= 0 && c != '\n'; c = ReadChar()) line += static_cast<char>(c);
    m_token.code = OP_SKIP;
    if (IsSelectedAndActive()) OpenInclude(line, m_token);
    return true;
  }
  if (first != '.') return false;
  if (MatchAhead(".section", true)) {
    // A boundary only as the preparation of a run counts one: "..section "
    // with its blank, in the report file itself.
    if (!m_in.reportFile || !MatchAhead(".section ", false)) {
      SkipLine();
      m_token.code = OP_SKIP;
      return true;
    }
    SkipLine();
    ++m_section;
    m_token.code = OP_SKIP;
    if (IsSectionSelected(m_section)) return true;
    if (PastLastSelected()) {
      SkipRestOfFile();
      return true;
    }
    SkipToSelectedSection();
    return true;
  }
  // These lines carry settings rather than statements; ScanReportFile reads the forms and column
  // titles in its own pass.
  if (MatchAhead(".itemizeform", false) || MatchAhead(".version", false) || MatchAhead(".investmentcolumns", false) ||
      MatchAhead(".insurancecolumns", false)) {
    SkipLine();
    m_token.code = OP_SKIP;
    return true;
  }
  return false;
}

// Goes through the lines without scanning tokens, so definitions and includes in a section that is
// not selected take no effect. It must be entered at the start of a line, as SkipLine leaves it.
void CReportGenerator::SkipToSelectedSection() {
  for (;;) {
    // At the start of a line: is it the next section boundary?
    if (MatchAhead("..section ", false)) {
      SkipLine();
      ++m_section;
      if (IsSectionSelected(m_section)) return;
      if (PastLastSelected()) return SkipRestOfFile();
      continue;
    }
    int c;
    do c = ReadChar();
    while (c >= 0 && c != '\n' && c != CTRL_Z);
    // Given back so that the scanner meets the mark itself and ends the text there.
    if (c == CTRL_Z) return PushBackChar(c);
    if (c < 0) return;
  }
}

void CReportGenerator::SkipRestOfFile() {
  m_in.pushedBack.clear();
  // Moving to the end, rather than dropping the text, lets the next read return -1 and the normal
  // leaving of the text take place.
  if (m_in.text) m_in.offset = m_in.text->size();
}

BOOL CReportGenerator::IsSectionSelected(int section) const {
  if (m_allSections || m_sectionFlags.empty()) return TRUE;
  if (section < 0 || static_cast<std::size_t>(section) >= m_sectionFlags.size()) return FALSE;
  return m_sectionFlags[static_cast<std::size_t>(section)] != 0;
}

// Once true, nothing further on can be selected, so the rest need not be read.
bool CReportGenerator::PastLastSelected() const {
  return !m_allSections && !m_sectionFlags.empty() && m_section > m_lastSelectedSection;
}

// Keeps each result under its path, failures included: a missing file stays a null pointer and is
// not tried again, while an empty file is a valid empty text.
std::shared_ptr<const std::string> CReportGenerator::LoadFile(const std::string& path) {
  for (const LoadedFile& file : m_loadedFiles)
    if (file.path == path) return file.text;
  std::shared_ptr<const std::string> text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    auto content = std::make_shared<std::string>();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content->append(buffer, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed) text = std::move(content);
  }
  m_loadedFiles.push_back({path, text});
  return text;
}

// Looks first in the report's own folder, then in Reports under the program folder. A name that
// ResolveIncludePath turns down in one place may still be found in the other.
void CReportGenerator::OpenInclude(const std::string& directive, const ReportToken& at) {
  std::size_t open = directive.find('<');
  std::size_t close = open == std::string::npos ? open : directive.find('>', open + 1);
  if (close == std::string::npos || close == open + 1) {
    ReportError("Failed to open include file", at);
    return;
  }
  const std::string name = directive.substr(open + 1, close - open - 1);
  std::shared_ptr<const std::string> text;
  std::optional<std::string> path = ResolveIncludePath(name, m_reportFolder);
  if (path) text = LoadFile(*path);
  if (!text) {
    const std::string programFolder = m_doc.GetHost().GetProgramFolder();
    std::string reports = (programFolder.empty() ? std::string("./") : programFolder);
    if (reports.back() != '/') reports += '/';
    path = ResolveIncludePath(name, reports + "Reports/");
    if (path) text = LoadFile(*path);
  }
  if (!text) {
    ReportError("Failed to open include file", at);
    return;
  }
  EnterText(std::move(text), name, false, false, at);
}

// Puts the current position on the stack and starts the new text at its beginning. On false
// nothing has changed. Calls of subroutines and packages add entries to the same stack, so they
// count toward this limit too.
bool CReportGenerator::EnterText(std::shared_ptr<const std::string> text, const std::string& fileName,
                                 bool codeBlock, bool reportFile, const ReportToken& at) {
  if (m_includes.size() >= static_cast<std::size_t>(kMaxIncludeDepth)) {
    ReportError(codeBlock ? "EXECUTE blocks nested too deeply" : "Include files nested too deeply", at);
    return false;
  }
  m_includes.push_front(m_in);
  // The flag sits on the position to return to but describes the text being entered: it tells
  // EndInclude to drop the call position that DoExecute pushed.
  m_includes.front().codeBlock = codeBlock;
  m_includes.front().callReturn = false;
  m_includes.front().serial = m_nextSerial++;
  m_in = ReportPosition{};
  m_in.text = std::move(text);
  m_in.fileName = fileName;
  m_in.reportFile = reportFile;
  return true;
}

bool CReportGenerator::EndInclude() {
  if (m_includes.empty()) return false;
  bool codeBlock = m_includes.front().codeBlock;
  m_in = std::move(m_includes.front());
  m_includes.pop_front();
  if (codeBlock) PopCallPosition();
  return true;
}

// Entries are found by serial, not by depth, because the wanted one may already have been left by
// running off the end of a text; then the answer is false and nothing changes. Entries above it
// are dropped, with the call positions of their EXECUTE blocks.
bool CReportGenerator::UnwindTo(std::uint64_t serial, bool restore) {
  auto it = std::find_if(m_includes.begin(), m_includes.end(), [&](const ReportPosition& p) { return p.serial == serial; });
  if (it == m_includes.end()) return false;
  while (m_includes.begin() != it) {
    if (m_includes.front().codeBlock) PopCallPosition();
    m_includes.pop_front();
  }
  if (restore) {
    m_in = std::move(m_includes.front());
    m_includes.pop_front();
    m_tokenConsumed = true;
  }
  return true;
}

// Works on characters, so no token may have been looked at beyond the statement's name. Leading
// blanks go, the newline stays: "DEFINE X abc" yields "abc" and a newline, and an empty rest
// yields a lone newline.
std::string CReportGenerator::ReadRestOfLine() {
  m_tokenConsumed = true;
  m_token.text.clear();
  int c;
  do {
    m_token.line = m_in.line;
    m_token.column = m_in.column;
    c = ReadChar();
  } while (c == ' ' || c == '\t' || c == '\r');
  std::string line;
  // Lets SkipBody tell the end of the text from an empty line, which look alike in the returned
  // string.
  m_restOfLineAtEnd = c < 0;
  while (c >= 0) {
    line += static_cast<char>(c);
    if (c == '\n') break;
    c = ReadChar();
    m_restOfLineAtEnd = c < 0;
  }
  if (line.empty()) line = "\n";
  return line;
}
