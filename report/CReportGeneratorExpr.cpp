// Expressions, print lists, number and date output, and every built-in
// function of the report language.  Each evaluator returns a success flag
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
  double x = std::trunc(a), y = std::trunc(b);
  if (y == 0) return 0;
  double r = std::fmod(x, y);
  return r == 0 ? 0 : r;
}

}  // namespace

bool CReportGenerator::EnterNesting() {
  if (m_nesting >= kMaxNesting) {
    ReportError("Report text nested too deeply");
    return false;
  }
  ++m_nesting;
  return true;
}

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

bool CReportGenerator::EvalEquality(double& out) {
  if (!EvalRelational(out)) return false;
  const ReportToken& t = GetToken();
  if (!t.IsOperator(OP_EQ) && !t.IsOperator(OP_NE)) return true;
  bool equal = t.code == OP_EQ;
  ConsumeToken();
  double right = 0;
  if (!EvalRelational(right)) {
    ReportError("Illegal condition");
    return false;
  }
  out = ((out == right) == equal) ? 1 : 0;
  return true;
}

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
    return false;
  }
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
    if (op == '*') out = out * right;
    else if (op == '/') out = right == 0 ? 0 : out / right;
    else out = WholeRemainder(out, right);
  }
}

double CReportGenerator::ReadItemNumber(VariableId id) {
  ++m_documentReads;
  double value = 0;
  m_doc.GetNumber(id, value, TRUE);
  CDataInfo info;
  m_doc.GetDataInfo(id, info);
  return info.Has(DI_BLANK) ? MISSING_VALUE : value;
}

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
      if (!EnterNesting()) return false;
      bool ok = CallNumericFunction(code, out);
      LeaveNesting();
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
  bool ok = EvalOr(out);
  LeaveNesting();
  if (!ok) {
    ReportError("Illegal expression");
    return false;
  }
  if (GetToken().IsOperator(')')) ConsumeToken();
  else ReportError("Missing ')'");
  return true;
}

// --- function arguments ---------------------------------------------------------

bool CReportGenerator::ExpectComma() {
  if (GetToken().IsOperator(',')) {
    ConsumeToken();
    return true;
  }
  ReportError("Missing comma");
  return false;
}

bool CReportGenerator::ReadItem(VariableId& id, int& dataType) {
  const ReportToken& t = GetToken();
  if (t.kind != RTK_DATA_ITEM) return false;
  id = t.item;
  dataType = t.dataType;
  ConsumeToken();
  return true;
}

bool CReportGenerator::ReadTextItem(std::string& out, bool reportNumber) {
  const ReportToken& t = GetToken();
  if (t.kind != RTK_DATA_ITEM) return false;
  if (t.dataType == REPORT_TYPE_NUMBER) {
    if (reportNumber) ReportError("String data item expected");
    return false;
  }
  ++m_documentReads;
  m_doc.GetString(t.item, out, TRUE);
  ConsumeToken();
  return true;
}

bool CReportGenerator::ItemFlags(VariableId id, std::int32_t mask) {
  ++m_documentReads;
  m_doc.Calculate(id);
  CDataInfo info;
  m_doc.GetDataInfo(id, info);
  return info.Has(mask);
}

bool CReportGenerator::CaptureList(std::string& out, bool& fromDocument) {
  BeginCapture();
  bool ok = PrintList();
  EndCapture(out, fromDocument);
  return ok;
}

bool CReportGenerator::CallNumericFunction(int code, double& out) {
  out = 0;
  VariableId id = 0;
  int type = 0;
  std::string a, b;
  bool da = false, db = false;
  switch (code) {
    case KW_INT: {
      if (!EvalAdditive(out)) return false;
      out = std::trunc(out);
      return true;
    }
    case KW_BLANK:
    case KW_ENTERED:
    case KW_OVERRIDDEN: {
      if (!ReadItem(id, type)) return false;
      bool flag = ItemFlags(id, code == KW_OVERRIDDEN ? DI_OVERRIDE : DI_BLANK);
      out = (code == KW_ENTERED ? !flag : flag) ? 1 : 0;
      return true;
    }
    case KW_EQUAL:
    case KW_NOTEQUAL: {
      bool equal = false;
      if (!CaptureList(a, da)) return false;
      if (GetToken().IsOperator(',')) {
        ConsumeToken();
        if (!CaptureList(b, db)) return false;
        equal = a == b;
      }
      out = (equal == (code == KW_EQUAL)) ? 1 : 0;
      return true;
    }
    case KW_STRFIND: {
      const ReportToken& first = GetToken();
      if (first.kind == RTK_DATA_ITEM && first.dataType == REPORT_TYPE_NUMBER) {
        ReportError("String data item expected");
        return false;
      }
      if (!ReadTextItem(a, true)) return false;
      if (!ExpectComma()) return false;
      const ReportToken& second = GetToken();
      if (second.kind == RTK_STRING) {
        b = second.text;
        ConsumeToken();
      } else if (second.kind == RTK_DATA_ITEM) {
        if (!ReadTextItem(b, true)) return false;
      } else {
        ReportError("String constant expected");
        return false;
      }
      out = (!a.empty() && !b.empty() && a.find(b) != std::string::npos) ? 1 : 0;
      return true;
    }
    case KW_POW:
    case KW_MOD:
    case KW_MIN:
    case KW_MAX: {
      double x = 0, y = 0;
      if (!EvalAdditive(x)) return false;
      if (!ExpectComma()) return true;
      if (!EvalAdditive(y)) return false;
      if (code == KW_POW) out = std::pow(x, y);
      else if (code == KW_MOD) out = WholeRemainder(x, y);
      else if (code == KW_MIN) out = x < y ? x : y;
      else out = x > y ? x : y;
      return true;
    }
    case KW_TODAY:
      out = m_doc.GetHost().GetToday();
      return true;
    case KW_REGEXP:
      return FnRegExp(out);
    case KW_ATOF: {
      if (!ReadTextItem(a, true)) return false;
      out = ParseNumberText(a, "");
      return true;
    }
    case KW_NUMVAL: {
      std::string unused;
      bool unusedFrom = false;
      return FnValueByName(true, out, unused, unusedFrom);
    }
    case KW_REGRESSIONTESTING:
      out = m_doc.IsRegressionTesting() ? 1 : 0;
      return true;
    case KW_PARAMETER:
      return CaptureList(a, da);
    default:  // COUNT: reserved, no function behind it
      return false;
  }
}

bool CReportGenerator::FnRegExp(double& out) {
  out = 0;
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
  const ReportToken patternToken = pattern;
  ConsumeToken();
  if (!GetToken().IsOperator(',')) return true;
  ConsumeToken();
  if (GetToken().kind != RTK_STRING) return true;
  const bool ignoreCase = GetToken().text.find_first_of("iI") != std::string::npos;
  ConsumeToken();
  if (!IsSelectedAndActive()) return true;
  switch (m_regexCache.Match(subject, patternText, ignoreCase)) {
    case CReportRegexCache::MATCH: out = 1; break;
    case CReportRegexCache::NO_MATCH: break;
    case CReportRegexCache::BAD_PATTERN: ReportError("Invalid regular expression", patternToken); break;
    case CReportRegexCache::SUBJECT_TOO_LONG: ReportError("Text too long for REGEXP", patternToken); break;
  }
  return true;
}

bool CReportGenerator::FnValueByName(bool wantNumber, double& number, std::string& text, bool& fromDocument) {
  std::string name;
  bool nameFromDocument = false;
  const ReportToken at = GetToken();
  if (!CaptureList(name, nameFromDocument)) return false;
  number = 0;
  text.clear();
  fromDocument = false;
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
      number = ReadItemNumber(id);
    } else {
      ++m_documentReads;
      m_doc.GetString(id, text, TRUE);
      fromDocument = true;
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
      number = variable->number;
    } else {
      text = variable->text;
      fromDocument = variable->fromDocument;
    }
    return true;
  }
  ReportError(kel::FormatC("Unknown variable referenced in %s: '%s'", fn, name.c_str()), at);
  return true;
}

bool CReportGenerator::CallStringFunction(int code, std::string& out, bool& fromDocument) {
  out.clear();
  fromDocument = false;
  std::string a, b, c;
  bool da = false, db = false, dc = false;
  switch (code) {
    case KW_TRANSLATE: {
      const ReportToken& first = GetToken();
      if (first.kind == RTK_DATA_ITEM && first.dataType == REPORT_TYPE_NUMBER) {
        ReportError("String data item expected");
        return false;
      }
      if (!ReadTextItem(a, true)) return false;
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
      out = TranslateChoiceCode(a, b, c);
      fromDocument = db || dc;
      return true;
    }
    case KW_REPLACE: {
      if (!CaptureList(a, da)) return false;
      std::erase(a, '\r');
      out = a;
      fromDocument = da;
      if (!ExpectComma()) return true;
      if (!CaptureList(b, db)) return false;
      if (!ExpectComma()) return true;
      if (!CaptureList(c, dc)) return false;
      if (!b.empty()) {
        out.clear();
        for (std::size_t pos = 0;;) {
          std::size_t hit = a.find(b, pos);
          if (hit == std::string::npos) {
            out.append(a, pos);
            break;
          }
          out.append(a, pos, hit - pos);
          out += c;
          if (out.size() > kMaxCapture) {
            ReportError("Text too long");
            out.clear();
            return false;
          }
          pos = hit + b.size();
        }
      }
      fromDocument = da || dc;
      return true;
    }
    case KW_STRINGIZE:
    case KW_STRINGIZEX: {
      bool blankItem = false;
      const ReportToken& first = GetToken();
      if (code == KW_STRINGIZEX && first.kind == RTK_DATA_ITEM) blankItem = ItemFlags(first.item, DI_BLANK);
      if (!CaptureList(a, da)) return false;
      if (!blankItem) out = Stringize(a);
      fromDocument = da;
      return true;
    }
    case KW_TOUPPER: {
      const ReportToken& first = GetToken();
      if (first.kind == RTK_DATA_ITEM && first.dataType == REPORT_TYPE_NUMBER) {
        ReportError("String data item expected");
        return false;
      }
      if (!ReadTextItem(a, true)) return false;
      out = kel::UpperCp1252(a);
      fromDocument = true;
      return true;
    }
    case KW_MAKEPHRASE: {
      if (!CaptureList(a, da)) return false;
      if (!ExpectComma()) return false;
      if (!CaptureList(b, db)) return false;
      if (!ExpectComma()) return true;
      double mode = 0;
      if (!EvalAdditive(mode)) return false;
      int m = (mode >= 0 && mode <= 9) ? static_cast<int>(mode) : 0;
      out = MakePhrase(a, b, m);
      fromDocument = da || db;
      return true;
    }
    case KW_STRVAL: {
      double unused = 0;
      return FnValueByName(false, unused, out, fromDocument);
    }
    default:
      return false;
  }
}

// --- print lists ------------------------------------------------------------------

bool CReportGenerator::CanStartExpression(const ReportToken& t) const {
  switch (t.kind) {
    case RTK_DATA_ITEM:
    case RTK_NUMBER:
    case RTK_NUMERIC_FUNCTION:
    case RTK_VARIABLE: return true;
    case RTK_OPERATOR: return t.code == '+' || t.code == '-' || t.code == '(';
    default: return false;
  }
}

bool CReportGenerator::PrintList() {
  for (;;) {
    const ReportToken& t = GetToken();
    if (t.kind == RTK_STRING) {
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
      std::string result;
      bool fromDocument = false;
      bool ok = CallStringFunction(code, result, fromDocument);
      LeaveNesting();
      if (!GetToken().IsOperator(')')) {
        ReportError("Missing ')' for function");
        return false;
      }
      ConsumeToken();
      if (!ok) return false;
      Output(result, fromDocument);
      continue;
    }
    if (t.kind == RTK_VARIABLE && t.dataType == REPORT_TYPE_TEXT) {
      CVariable* variable = FindVariable(t.text);
      ConsumeToken();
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
      format = "%B %#d, %Y";
    }
    OutputDate(value, format);
    return true;
  }
  OutputNumber(value);
  ReportError("Missing format string");
  return false;
}

void CReportGenerator::OutputNumber(double value) { OutputFormattedNumber(value, "%.2f", false); }

void CReportGenerator::OutputFormattedNumber(double value, std::string_view format, bool fromDocument) {
  std::optional<std::string> text = FormatReportNumber(value, format);
  if (!text) return;
  // A character code read from the document is document text.
  Output(*text, fromDocument && format == "%c");
}

void CReportGenerator::OutputDate(double value, std::string_view format) {
  if (IsMissing(value) || !(value > 0 && value < 2147483648.0)) return;
  CDate date;
  date.SetFromNumber(value);
  if (!date.IsValid()) return;
  char buffer[65];
  int n = date.Format(buffer, sizeof buffer, format);
  if (n > 0) Output(std::string_view(buffer, static_cast<std::size_t>(n)));
}
