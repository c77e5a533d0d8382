// Expressions, print lists, number and date output, and the table of the
// built-in functions of the report language with their handlers.  Each evaluator returns a success flag
// and leaves the reading position at the token that stopped it.
#include <cmath>

#include "document/CDataInfo.h"
#include "document/CDate.h"
#include "document/CKelDoc32.h"
#include "document/ValuePicture.h"
#include "platform/KelText.h"
#include "platform/NumberText.h"
#include "report/CReportGenerator.h"
#include "report/ReportText.h"

namespace {

// The remainder of the whole parts, sign of the left operand; 0 when the
// right whole part is 0.  Computed in floating point, so no operand range
// can trap (INT_MIN % -1 included).
double WholeRemainder(double a, double b) {
  // Both operands are cut toward zero first, so -7.9 and 3.2 become -7 and 3, and the result is
  // -1.
  double x = std::trunc(a), y = std::trunc(b);
  // Tested after the cut, so a divisor such as 0.5 also counts as zero.
  if (y == 0) return 0;
  double r = std::fmod(x, y);
  // fmod keeps the sign of a zero remainder: -6 and 3 give -0.0, which this turns into plain 0.
  return r == 0 ? 0 : r;
}

}  // namespace

// A true result must be paired with one LeaveNesting. On false the count has not been raised, so
// callers return without leaving.
bool CReportGenerator::EnterNesting() {
  if (m_nesting >= kMaxNesting) {
    ReportError("Report text nested too deeply");
    return false;
  }
  ++m_nesting;
  return true;
}

// OR binds loosest: it calls EvalAnd, then EvalEquality, EvalRelational, EvalAdditive,
// EvalMultiplicative and EvalPrimary in turn. The right side is evaluated even when the left
// already decides the result, because its tokens have to be consumed. Without an OR the value
// passes through unchanged and is not reduced to 1 or 0.
bool CReportGenerator::EvalOr(double& out) {
  if (!EvalAnd(out)) return false;
  while (GetToken().IsKeyword(KW_OR)) {
    ConsumeToken();
    double right = 0;
    if (!EvalAnd(right)) {
      ReportError("Illegal condition");
      return false;
    }
    out = (out != 0 || right != 0) ? 1 : 0;
  }
  return true;
}

// AND is gathered below OR, so 1 OR 0 AND 0 groups as 1 OR (0 AND 0) and gives 1. As with OR,
// there is no short cut past the right side.
bool CReportGenerator::EvalAnd(double& out) {
  if (!EvalEquality(out)) return false;
  while (GetToken().IsKeyword(KW_AND)) {
    ConsumeToken();
    double right = 0;
    if (!EvalEquality(right)) {
      ReportError("Illegal condition");
      return false;
    }
    out = (out != 0 && right != 0) ? 1 : 0;
  }
  return true;
}

// Takes at most one comparison. In a chain of two, the second operator is left as the stopping
// token for the caller. Values are compared exactly, with no tolerance for rounding.
bool CReportGenerator::EvalEquality(double& out) {
  if (!EvalRelational(out)) return false;
  const ReportToken& t = GetToken();
  if (!t.IsOperator(OP_EQ) && !t.IsOperator(OP_NE)) return true;
  // Kept before ConsumeToken, since t may refer to the reader's current token.
  bool equal = t.code == OP_EQ;
  ConsumeToken();
  double right = 0;
  if (!EvalRelational(right)) {
    ReportError("Illegal condition");
    return false;
  }
  // With 3 and 3 under OP_NE, the inner test is true and equal is false, so the result is 0; 3 and
  // 4 give 1.
  out = ((out == right) == equal) ? 1 : 0;
  return true;
}

// Binds tighter than equality, so a comparison of two relations compares their 1 or 0 results.
// Like EvalEquality it takes one operator and does not loop.
bool CReportGenerator::EvalRelational(double& out) {
  if (!EvalAdditive(out)) return false;
  const ReportToken& t = GetToken();
  if (!t.IsOperator('<') && !t.IsOperator('>') && !t.IsOperator(OP_LE) && !t.IsOperator(OP_GE)) return true;
  int op = t.code;
  ConsumeToken();
  double right = 0;
  if (!EvalAdditive(right)) {
    ReportError("Illegal condition");
    return false;
  }
  bool result = op == '<' ? out < right : op == '>' ? out > right : op == OP_LE ? out <= right : out >= right;
  out = result ? 1 : 0;
  return true;
}

// A leading sign or '!' covers the whole first product, not just its first factor: -2 * 3 + 4 is
// -(2 * 3) + 4 = -2. EvalPrimary takes no sign operator, so one after another operator needs
// parentheses, as in 2 * (-3).
bool CReportGenerator::EvalAdditive(double& out) {
  int unary = 0;
  const ReportToken& first = GetToken();
  if (first.IsOperator('+') || first.IsOperator('-') || first.IsOperator('!')) {
    unary = first.code;
    ConsumeToken();
    if (!EvalMultiplicative(out)) {
      ReportError("Illegal expression");
      return false;
    }
    if (unary == '-') out = -out;
    if (unary == '!') out = out == 0 ? 1 : 0;
  } else if (!EvalMultiplicative(out)) {
    // No message here: the token simply did not start an operand, and the caller knows which
    // wording fits.
    return false;
  }
  // Looping instead of recursing groups from the left: 10 - 4 - 3 is 6 - 3 = 3.
  for (;;) {
    const ReportToken& t = GetToken();
    if (!t.IsOperator('+') && !t.IsOperator('-')) return true;
    int op = t.code;
    ConsumeToken();
    double right = 0;
    if (!EvalMultiplicative(right)) {
      ReportError("Illegal expression");
      return false;
    }
    out = op == '+' ? out + right : out - right;
  }
}

// Groups from the left in floating point, so 7 / 2 * 2 goes through 3.5 back to 7. An operand
// missing on the left fails silently, one missing after an operator is reported.
bool CReportGenerator::EvalMultiplicative(double& out) {
  if (!EvalPrimary(out)) return false;
  for (;;) {
    const ReportToken& t = GetToken();
    if (!t.IsOperator('*') && !t.IsOperator('/') && !t.IsOperator('%')) return true;
    int op = t.code;
    ConsumeToken();
    double right = 0;
    if (!EvalPrimary(right)) {
      ReportError("Illegal expression");
      return false;
    }
    // Division by zero yields 0 instead of infinity or NaN, in line with the zero case of
    // WholeRemainder.
    if (op == '*') out = out * right;
    else if (op == '/') out = right == 0 ? 0 : out / right;
    else out = WholeRemainder(out, right);
  }
}

// A blank item gives MISSING_VALUE whatever number GetNumber delivered, so callers can tell blank
// from an entered zero.
double CReportGenerator::ReadItemNumber(VariableId id) {
  // PrintExpressionItem compares this counter before and after an expression to learn whether it
  // touched the document; a new way of reading items has to raise it too.
  ++m_documentReads;
  double value = 0;
  m_doc.GetNumber(id, value, TRUE);
  CDataInfo info;
  m_doc.GetDataInfo(id, info);
  return info.Has(DI_BLANK) ? MISSING_VALUE : value;
}

// Reads one operand: a number, a number item, a number variable, a function call or a
// parenthesised expression. When the token can start none of these, it returns false without a
// message and without moving.
bool CReportGenerator::EvalPrimary(double& out) {
  const ReportToken& t = GetToken();
  switch (t.kind) {
    case RTK_NUMBER:
      out = kel::ParseDouble(t.text);
      ConsumeToken();
      return true;
    case RTK_DATA_ITEM:
      if (t.dataType != REPORT_TYPE_NUMBER) {
        ReportError("Invalid data type for expression");
        return false;
      }
      out = ReadItemNumber(t.item);
      ConsumeToken();
      return true;
    case RTK_VARIABLE: {
      CVariable* variable = FindVariable(t.text);
      if (!variable || !variable->IsNumber()) {
        ReportError("String variable not allowed in expression");
        return false;
      }
      out = variable->number;
      ConsumeToken();
      return true;
    }
    case RTK_NUMERIC_FUNCTION: {
      int code = t.code;
      ConsumeToken();
      if (!GetToken().IsOperator('(')) {
        ReportError("Missing '(' for function");
        return false;
      }
      ConsumeToken();
      // The nesting level covers only the evaluation of the arguments, and is left again whether
      // or not the handler succeeded.
      if (!EnterNesting()) return false;
      FunctionResult result;
      bool ok = CallFunction(code, result);
      out = result.number;
      LeaveNesting();
      // Checked before ok is returned, so a failed call that stopped at its ')' still gets past
      // it. COUNT() for instance fails with both parentheses consumed, while a handler that
      // stopped earlier adds this message to its own.
      if (!GetToken().IsOperator(')')) {
        ReportError("Missing ')' for function");
        return false;
      }
      ConsumeToken();
      return ok;
    }
    default:
      break;
  }
  if (!t.IsOperator('(')) return false;
  ConsumeToken();
  if (!EnterNesting()) return false;
  // Parentheses start again at the loosest level, so (1 < 2) + 1 is 2.
  bool ok = EvalOr(out);
  LeaveNesting();
  if (!ok) {
    ReportError("Illegal expression");
    return false;
  }
  // Unlike in a function call, a missing ')' is only reported here; the value stands and the
  // expression goes on.
  if (GetToken().IsOperator(')')) ConsumeToken();
  else ReportError("Missing ')'");
  return true;
}

// --- function arguments ---------------------------------------------------------

bool CReportGenerator::ExpectComma() {
  // Any other token stays in place. Callers differ in what they do on false: FnStrFind fails,
  // while TwoNumberFunction succeeds with its result unset.
  if (GetToken().IsOperator(',')) {
    ConsumeToken();
    return true;
  }
  ReportError("Missing comma");
  return false;
}

// Hands over the id and type without reading the value. A token that is not a data item gives
// false with no message and is not consumed.
bool CReportGenerator::ReadItem(VariableId& id, int& dataType) {
  const ReportToken& t = GetToken();
  if (t.kind != RTK_DATA_ITEM) return false;
  id = t.item;
  dataType = t.dataType;
  ConsumeToken();
  return true;
}

// A number item is reported as an error, whereas a token that is no data item at all fails
// silently. In both cases the token is left unread.
bool CReportGenerator::ReadTextItem(std::string& out) {
  const ReportToken& t = GetToken();
  if (t.kind != RTK_DATA_ITEM) return false;
  if (t.dataType == REPORT_TYPE_NUMBER) {
    ReportError("String data item expected");
    return false;
  }
  ++m_documentReads;
  m_doc.GetString(t.item, out, TRUE);
  ConsumeToken();
  return true;
}

// Calculate comes first, so the flags are taken from the item after its calculation. The call
// counts as a document read although it fetches no value.
bool CReportGenerator::ItemFlags(VariableId id, std::int32_t mask) {
  ++m_documentReads;
  m_doc.Calculate(id);
  CDataInfo info;
  m_doc.GetDataInfo(id, info);
  return info.Has(mask);
}

// Runs a print list with its output diverted into out. EndCapture follows even when the list
// fails, so each capture begun here is ended, which matters because lists can nest through string
// functions. A list with no items succeeds.
bool CReportGenerator::CaptureList(std::string& out, bool& fromDocument) {
  BeginCapture();
  bool ok = PrintList();
  EndCapture(out, fromDocument);
  return ok;
}

// --- built-in functions -------------------------------------------------------------
// Each is entered after its '(' and leaves the reading position at the token
// that stopped it (the caller checks the ')'); false when the call failed.

// One row per function keyword: the handler that computes it.  Numeric
// functions give number, string functions text (and fromDocument).
CReportGenerator::FunctionFn CReportGenerator::FindFunction(int code) {
  struct Entry {
    int code;
    FunctionFn run;
  };
  static constexpr Entry kFunctions[] = {
      {KW_INT, &CReportGenerator::FnInt},                // INT(x): x cut toward zero
      {KW_BLANK, &CReportGenerator::FnBlank},            // BLANK(item): 1 when the data item is blank
      {KW_ENTERED, &CReportGenerator::FnEntered},        // ENTERED(item): 1 when the data item is not blank
      {KW_OVERRIDDEN, &CReportGenerator::FnOverridden},  // OVERRIDDEN(item): 1 when the data item is overridden
      {KW_EQUAL, &CReportGenerator::FnEqual},            // EQUAL(list, list): 1 when the texts are the same
      {KW_NOTEQUAL, &CReportGenerator::FnNotEqual},      // NOTEQUAL(list, list): 1 when the texts differ
      {KW_STRFIND, &CReportGenerator::FnStrFind},        // STRFIND(item, "text"|item): 1 when the first holds the other
      {KW_POW, &CReportGenerator::FnPow},                // POW(x, y): x to the power y
      {KW_COUNT, nullptr},                               // COUNT: reserved, no function behind it (the call fails)
      {KW_MOD, &CReportGenerator::FnMod},                // MOD(x, y): remainder of the whole parts, sign of x
      {KW_MIN, &CReportGenerator::FnMin},                // MIN(x, y): the smaller
      {KW_MAX, &CReportGenerator::FnMax},                // MAX(x, y): the larger
      {KW_TODAY, &CReportGenerator::FnToday},            // TODAY(): today's date number
      {KW_REGEXP, &CReportGenerator::FnRegExp},          // REGEXP(list, "re" [, "i"]): 1 when the text matches
      {KW_ATOF, &CReportGenerator::FnAtof},              // ATOF(item): the number the item's text reads as
      {KW_NUMVAL, &CReportGenerator::FnNumVal},          // NUMVAL(list): the number item or variable so named
      {KW_REGRESSIONTESTING, &CReportGenerator::FnRegressionTesting},  // REGRESSIONTESTING(): 1 in a regression run
      {KW_PARAMETER, &CReportGenerator::FnParameter},    // PARAMETER(list): 0, the list read and dropped
      {KW_TRANSLATE, &CReportGenerator::FnTranslate},    // TRANSLATE(item, spec [, default]): the code's description
      {KW_REPLACE, &CReportGenerator::FnReplace},        // REPLACE(list, from, to): every from replaced by to
      {KW_STRINGIZE, &CReportGenerator::FnStringize},    // STRINGIZE(list): the text, blanks made non-breaking
      {KW_STRINGIZEX, &CReportGenerator::FnStringizeX},  // STRINGIZEX(list): the same, nothing for a blank item
      {KW_TOUPPER, &CReportGenerator::FnToUpper},        // TOUPPER(item): the item's text in capitals
      {KW_MAKEPHRASE, &CReportGenerator::FnMakePhrase},  // MAKEPHRASE(article, phrase [, mode]): "a"/"an" + phrase
      {KW_STRVAL, &CReportGenerator::FnStrVal},          // STRVAL(list): the text item or variable so named
  };
  // A code that is not in the table and a row with a null handler give the same nullptr.
  for (const Entry& e : kFunctions)
    if (e.code == code) return e.run;
  return nullptr;
}

bool CReportGenerator::CallFunction(int code, FunctionResult& result) {
  FunctionFn run = FindFunction(code);
  // The pointer has to be tested before the call, since KW_COUNT has no handler; such a call
  // returns false without a message.
  return run && (this->*run)(result);
}

// The argument is read at the additive level, so a comparison needs its own parentheses: INT((a <
// b)). INT(-2.7) gives -2, not -3.
bool CReportGenerator::FnInt(FunctionResult& r) {
  if (!EvalAdditive(r.number)) return false;
  r.number = std::trunc(r.number);
  return true;
}

bool CReportGenerator::FnBlank(FunctionResult& r) { return ItemFlagFunction(r, DI_BLANK, true); }
bool CReportGenerator::FnEntered(FunctionResult& r) { return ItemFlagFunction(r, DI_BLANK, false); }
bool CReportGenerator::FnOverridden(FunctionResult& r) { return ItemFlagFunction(r, DI_OVERRIDE, true); }

// BLANK and ENTERED test the same flag with opposite whenSet. For a blank item ItemFlags is true,
// so BLANK gives 1 and ENTERED gives 0.
bool CReportGenerator::ItemFlagFunction(FunctionResult& r, std::int32_t mask, bool whenSet) {
  VariableId id = 0;
  int type = 0;
  if (!ReadItem(id, type)) return false;
  r.number = ItemFlags(id, mask) == whenSet ? 1 : 0;
  return true;
}

bool CReportGenerator::FnEqual(FunctionResult& r) { return CompareFunction(r, true); }
bool CReportGenerator::FnNotEqual(FunctionResult& r) { return CompareFunction(r, false); }

// Without a second list the texts count as different.
bool CReportGenerator::CompareFunction(FunctionResult& r, bool wantEqual) {
  std::string a, b;
  bool da = false, db = false;
  bool equal = false;
  if (!CaptureList(a, da)) return false;
  if (GetToken().IsOperator(',')) {
    ConsumeToken();
    if (!CaptureList(b, db)) return false;
    // The comparison is exact, including case and blanks, and two empty lists count as equal.
    equal = a == b;
  }
  r.number = (equal == wantEqual) ? 1 : 0;
  return true;
}

bool CReportGenerator::FnStrFind(FunctionResult& r) {
  std::string a, b;
  if (!ReadTextItem(a)) return false;
  if (!ExpectComma()) return false;
  const ReportToken& second = GetToken();
  if (second.kind == RTK_STRING) {
    b = second.text;
    ConsumeToken();
  } else if (second.kind == RTK_DATA_ITEM) {
    if (!ReadTextItem(b)) return false;
  } else {
    ReportError("String constant expected");
    return false;
  }
  // The empty checks are needed because find reports an empty text as found at position 0; here an
  // empty text on either side gives 0.
  r.number = (!a.empty() && !b.empty() && a.find(b) != std::string::npos) ? 1 : 0;
  return true;
}

// The result of std::pow is handed on unchecked, so a negative base with a fractional exponent
// gives NaN.
bool CReportGenerator::FnPow(FunctionResult& r) {
  return TwoNumberFunction(r, [](double x, double y) { return std::pow(x, y); });
}
// Shares its arithmetic with the '%' operator, so MOD(-7, 3) is -1 and MOD(5, 0) is 0.
bool CReportGenerator::FnMod(FunctionResult& r) { return TwoNumberFunction(r, WholeRemainder); }
bool CReportGenerator::FnMin(FunctionResult& r) {
  return TwoNumberFunction(r, [](double x, double y) { return x < y ? x : y; });
}
bool CReportGenerator::FnMax(FunctionResult& r) {
  return TwoNumberFunction(r, [](double x, double y) { return x > y ? x : y; });
}

// A missing comma gives 0 and lets the call go on.
bool CReportGenerator::TwoNumberFunction(FunctionResult& r, double (*combine)(double, double)) {
  double x = 0, y = 0;
  if (!EvalAdditive(x)) return false;
  // Returning true here leaves combine uncalled; the caller then looks for the ')' at the token
  // where the comma was expected.
  if (!ExpectComma()) return true;
  if (!EvalAdditive(y)) return false;
  r.number = combine(x, y);
  return true;
}

bool CReportGenerator::FnToday(FunctionResult& r) {
  r.number = m_doc.GetHost().GetToday();
  return true;
}

bool CReportGenerator::FnRegExp(FunctionResult& r) {
  std::string subject;
  bool fromDocument = false;
  if (!CaptureList(subject, fromDocument)) return false;
  if (!ExpectComma()) return true;
  const ReportToken& pattern = GetToken();
  if (pattern.kind != RTK_STRING) {
    ReportError("String constant expected");
    return true;
  }
  const std::string patternText = pattern.text;
  // The whole token is kept so that errors found after the matching can still point at the
  // pattern, which has been consumed by then.
  const ReportToken patternToken = pattern;
  ConsumeToken();
  if (!GetToken().IsOperator(',')) return true;
  ConsumeToken();
  if (GetToken().kind != RTK_STRING) return true;
  const bool ignoreCase = GetToken().text.find_first_of("iI") != std::string::npos;
  ConsumeToken();
  // The arguments have been consumed by now, so the reading position is right even where the text
  // is not selected and active; only the matching and its error messages are left out.
  if (!IsSelectedAndActive()) return true;
  switch (m_regexCache.Match(subject, patternText, ignoreCase)) {
    case CReportRegexCache::MATCH: r.number = 1; break;
    case CReportRegexCache::NO_MATCH: break;
    // A bad pattern is reported but does not fail the call, so the number stays as it was and
    // evaluation continues.
    case CReportRegexCache::BAD_PATTERN: ReportError("Invalid regular expression", patternToken); break;
    case CReportRegexCache::SUBJECT_TOO_LONG: ReportError("Text too long for REGEXP", patternToken); break;
  }
  return true;
}

bool CReportGenerator::FnAtof(FunctionResult& r) {
  std::string a;
  if (!ReadTextItem(a)) return false;
  r.number = ParseNumberText(a, "");
  return true;
}

bool CReportGenerator::FnNumVal(FunctionResult& r) { return ValueByName(true, r); }
bool CReportGenerator::FnStrVal(FunctionResult& r) { return ValueByName(false, r); }

// The name comes from a print list, so it can be put together from several pieces. Document items
// are looked up before variables, so an item hides a variable of the same name. An unknown name or
// a wrong type is reported, yet the call succeeds with an unset result, which keeps the
// surrounding list going.
bool CReportGenerator::ValueByName(bool wantNumber, FunctionResult& r) {
  std::string name;
  bool nameFromDocument = false;
  // Copied before the list is read, so the messages below point at the start of the argument.
  const ReportToken at = GetToken();
  if (!CaptureList(name, nameFromDocument)) return false;
  // Outside selected and active text the name is read but not looked up, so no message about it
  // appears.
  if (!IsSelectedAndActive()) return true;
  const char* fn = wantNumber ? "NUMVAL" : "STRVAL";
  if (VariableId id = m_doc.FindData(name)) {
    bool isNumber = m_doc.IsNumber(id) != 0;
    if (isNumber != wantNumber) {
      ReportError(kel::FormatC(wantNumber ? "String variable referenced in %s: '%s'" : "Number variable referenced in %s: '%s'",
                               fn, name.c_str()),
                  at);
      return true;
    }
    if (wantNumber) {
      // ReadItemNumber counts the document read itself; the text branch has to do so on its own.
      r.number = ReadItemNumber(id);
    } else {
      ++m_documentReads;
      m_doc.GetString(id, r.text, TRUE);
      r.fromDocument = true;
    }
    return true;
  }
  if (CVariable* variable = FindVariable(name)) {
    if (variable->IsNumber() != wantNumber) {
      ReportError(kel::FormatC(wantNumber ? "String variable referenced in %s: '%s'" : "Number variable referenced in %s: '%s'",
                               fn, name.c_str()),
                  at);
      return true;
    }
    if (wantNumber) {
      r.number = variable->number;
    } else {
      r.text = variable->text;
      // A variable carries the origin of its text with it, so document text stays marked after
      // being stored.
      r.fromDocument = variable->fromDocument;
    }
    return true;
  }
  ReportError(kel::FormatC("Unknown variable referenced in %s: '%s'", fn, name.c_str()), at);
  return true;
}

bool CReportGenerator::FnRegressionTesting(FunctionResult& r) {
  r.number = m_doc.IsRegressionTesting() ? 1 : 0;
  return true;
}

bool CReportGenerator::FnParameter(FunctionResult&) {
  std::string a;
  bool da = false;
  // Capturing the list keeps its text out of the report; the result is left untouched.
  return CaptureList(a, da);
}

bool CReportGenerator::FnTranslate(FunctionResult& r) {
  // c stays empty when no default list is given, and is passed on like that.
  std::string a, b, c;
  bool db = false, dc = false;
  if (!ReadTextItem(a)) return false;
  if (!ExpectComma()) return false;
  if (!CaptureList(b, db)) {
    ReportError("String expression expected");
    return false;
  }
  if (GetToken().IsOperator(',')) {
    ConsumeToken();
    if (!CaptureList(c, dc)) {
      ReportError("String expression expected");
      return false;
    }
  }
  r.text = TranslateChoiceCode(a, b, c);
  r.fromDocument = db || dc;
  return true;
}

bool CReportGenerator::FnReplace(FunctionResult& r) {
  std::string a, b, c;
  bool da = false, db = false, dc = false;
  if (!CaptureList(a, da)) return false;
  // Carriage returns leave the text before anything else, so they are gone even when no
  // replacement takes place.
  std::erase(a, '\r');
  // Set early so that a missing comma, once reported, still yields the text unreplaced.
  r.text = a;
  r.fromDocument = da;
  if (!ExpectComma()) return true;
  if (!CaptureList(b, db)) return false;
  if (!ExpectComma()) return true;
  if (!CaptureList(c, dc)) return false;
  // An empty search text would be found at each position without moving pos on, so the loop would
  // make no progress; the text is kept as it is.
  if (!b.empty()) {
    r.text.clear();
    // Searches a and builds the result separately, so inserted text is not searched again:
    // replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    for (std::size_t pos = 0;;) {
      std::size_t hit = a.find(b, pos);
      if (hit == std::string::npos) {
        r.text.append(a, pos);
        break;
      }
      r.text.append(a, pos, hit - pos);
      r.text += c;
      // Checked after each insertion, because many hits with a long replacement can grow the text
      // far beyond its source.
      if (r.text.size() > kMaxCapture) {
        ReportError("Text too long");
        r.text.clear();
        return false;
      }
      pos = hit + b.size();
    }
  }
  // The search text does not count, since none of it is inserted. The replacement counts even when
  // there was no hit.
  r.fromDocument = da || dc;
  return true;
}

bool CReportGenerator::FnStringize(FunctionResult& r) { return StringizeFunction(r, false); }
bool CReportGenerator::FnStringizeX(FunctionResult& r) { return StringizeFunction(r, true); }

bool CReportGenerator::StringizeFunction(FunctionResult& r, bool blankItemGivesNothing) {
  std::string a;
  bool da = false;
  bool blankItem = false;
  const ReportToken& first = GetToken();
  // Must be asked before CaptureList consumes the item. Only the first token is examined, so a
  // list that starts with a blank item gives nothing even if more items follow.
  if (blankItemGivesNothing && first.kind == RTK_DATA_ITEM) blankItem = ItemFlags(first.item, DI_BLANK);
  // The list is read even for a blank item, to bring the reading position to the ')'.
  if (!CaptureList(a, da)) return false;
  if (!blankItem) r.text = Stringize(a);
  r.fromDocument = da;
  return true;
}

bool CReportGenerator::FnToUpper(FunctionResult& r) {
  std::string a;
  if (!ReadTextItem(a)) return false;
  r.text = kel::UpperCp1252(a);
  // Marked as document text without a check, because ReadTextItem accepts only data items.
  r.fromDocument = true;
  return true;
}

bool CReportGenerator::FnMakePhrase(FunctionResult& r) {
  std::string a, b;
  bool da = false, db = false;
  if (!CaptureList(a, da)) return false;
  if (!ExpectComma()) return false;
  if (!CaptureList(b, db)) return false;
  if (!ExpectComma()) return true;
  double mode = 0;
  if (!EvalAdditive(mode)) return false;
  // The range is tested before the cast, as converting a NaN or a value too large for int is
  // undefined. 3.7 becomes 3, while -1 and 9.5 both become 0.
  int m = (mode >= 0 && mode <= 9) ? static_cast<int>(mode) : 0;
  r.text = MakePhrase(a, b, m);
  r.fromDocument = da || db;
  return true;
}

// --- print lists ------------------------------------------------------------------

bool CReportGenerator::CanStartExpression(const ReportToken& t) const {
  switch (t.kind) {
    case RTK_DATA_ITEM:
    case RTK_NUMBER:
    case RTK_NUMERIC_FUNCTION:
    case RTK_VARIABLE: return true;
    // '!' is not among them, so it ends a print list; a negated value can be printed as (!x).
    case RTK_OPERATOR: return t.code == '+' || t.code == '-' || t.code == '(';
    default: return false;
  }
}

// Items follow one another without separators, and the first token that cannot start one ends the
// list successfully. Expressions take as much as they can: "Sum " 5 -3 is a text and one number,
// 2, not three items.
bool CReportGenerator::PrintList() {
  for (;;) {
    const ReportToken& t = GetToken();
    if (t.kind == RTK_STRING) {
      // The text is copied before ConsumeToken moves the reader on.
      std::string text = t.text;
      ConsumeToken();
      Output(text);
      continue;
    }
    if (t.kind == RTK_STRING_FUNCTION) {
      int code = t.code;
      ConsumeToken();
      if (!GetToken().IsOperator('(')) {
        ReportError("Missing '(' for function");
        return false;
      }
      ConsumeToken();
      if (!EnterNesting()) return false;
      FunctionResult result;
      bool ok = CallFunction(code, result);
      LeaveNesting();
      if (!GetToken().IsOperator(')')) {
        ReportError("Missing ')' for function");
        return false;
      }
      ConsumeToken();
      // Tested only after the ')' is consumed; a failed function prints nothing and ends the list.
      if (!ok) return false;
      Output(result.text, result.fromDocument);
      continue;
    }
    if (t.kind == RTK_VARIABLE && t.dataType == REPORT_TYPE_TEXT) {
      CVariable* variable = FindVariable(t.text);
      ConsumeToken();
      // Only text variables come this way; number variables go on to the expression branch below.
      if (variable) Output(variable->text, variable->fromDocument);
      continue;
    }
    if (t.kind == RTK_DATA_ITEM && t.dataType != REPORT_TYPE_NUMBER) {
      std::string text;
      ++m_documentReads;
      m_doc.GetString(t.item, text, TRUE);
      ConsumeToken();
      Output(text, true);
      continue;
    }
    if (!CanStartExpression(t)) return true;
    if (!PrintExpressionItem()) return false;
  }
}

bool CReportGenerator::PrintExpressionItem() {
  // Comparing the counter also catches reads made deep inside nested functions, which the tokens
  // of this item alone would not show.
  const std::uint64_t readsBefore = m_documentReads;
  double value = 0;
  if (!EvalOr(value)) return false;
  const bool fromDocument = m_documentReads != readsBefore;
  if (!GetToken().IsKeyword(KW_AS)) {
    OutputNumber(value);
    return true;
  }
  ConsumeToken();
  const ReportToken& t = GetToken();
  if (t.kind == RTK_STRING) {
    std::string format = t.text;
    const ReportToken at = t;
    ConsumeToken();
    // The format comes from the report text, so it has to pass the check before it is used for
    // output. "%c" is let through separately and prints the value as a character.
    if (format != "%c" && !IsValidNumberFormat(format)) {
      ReportError("Invalid format string", at);
      return false;
    }
    OutputFormattedNumber(value, format, fromDocument);
    return true;
  }
  if (t.IsKeyword(KW_DATE) || t.IsKeyword(KW_DATE4)) {
    const bool four = t.code == KW_DATE4;
    ConsumeToken();
    // DATE gives a two-digit year and DATE4 a four-digit one; a format in parentheses or the
    // STRING keyword replaces either.
    std::string format = four ? "%m/%d/%Y" : "%m/%d/%y";
    if (GetToken().IsOperator('(')) {
      ConsumeToken();
      if (GetToken().kind != RTK_STRING) {
        ReportError("Missing DATE format");
        return false;
      }
      format = GetToken().text;
      ConsumeToken();
      if (GetToken().IsOperator(')')) ConsumeToken();
      else ReportError("Missing ')' for DATE format");
    } else if (GetToken().IsKeyword(KW_STRING)) {
      ConsumeToken();
      // Gives a written-out date such as March 5, 2024; in Microsoft's strftime notation the '#'
      // drops the leading zero of the day.
      format = "%B %#d, %Y";
    }
    OutputDate(value, format);
    return true;
  }
  // The value is still printed with two decimals before the missing format is reported and the
  // list fails.
  OutputNumber(value);
  ReportError("Missing format string");
  return false;
}

void CReportGenerator::OutputNumber(double value) { OutputFormattedNumber(value, "%.2f", false); }

void CReportGenerator::OutputFormattedNumber(double value, std::string_view format, bool fromDocument) {
  std::optional<std::string> text = FormatReportNumber(value, format);
  // A value for which no text comes back prints nothing, and no error is raised.
  if (!text) return;
  // A character code read from the document is document text.
  Output(*text, fromDocument && format == "%c");
}

void CReportGenerator::OutputDate(double value, std::string_view format) {
  // Missing, zero and negative values print nothing. The upper bound is 2 to the power 31, which
  // keeps the number within a signed 32-bit range, and the negated form of the test also rejects
  // NaN.
  if (IsMissing(value) || !(value > 0 && value < 2147483648.0)) return;
  CDate date;
  date.SetFromNumber(value);
  if (!date.IsValid()) return;
  char buffer[65];
  int n = date.Format(buffer, sizeof buffer, format);
  // The length comes from Format's return value, not from a terminator; zero or a negative count
  // prints nothing.
  if (n > 0) Output(std::string_view(buffer, static_cast<std::size_t>(n)));
}
