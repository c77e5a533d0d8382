// The core number operators, one row per opcode.  Operands are A B in push
// order (B popped first); a missing operand propagates or counts as 0 as each
// rule says, and nothing here raises.
#include "calc/CNumberCalcOps.h"

#include <algorithm>
#include <cmath>

#include "calc/CalcNumbers.h"
#include "document/CDataInfo.h"
#include "document/CDate.h"
#include "document/CKelDoc32.h"

struct CNumberCalcOps::Row {
  std::string_view opcode;
  BOOL (*run)(CNumberCalcOps& ops, std::string_view& cursor);
  std::string_view meaning;
};

// Row handlers: a lambda in the initializer of a static member may call the
// class's private handlers.
#define KEL_BINARY(rule, length) [](CNumberCalcOps& o, std::string_view& c) { return o.Binary<rule>(c, length); }
#define KEL_CALL(handler) [](CNumberCalcOps& o, std::string_view& c) { return o.handler(c); }

// One row per opcode; a digit literal has a row per first digit.
const CNumberCalcOps::Row CNumberCalcOps::kRows[] = {
    {"*", KEL_BINARY(Multiply, 1), "A B: A * B; missing when either is missing"},
    {"+", KEL_BINARY(Add, 1), "A B: A + B, missing counting 0; missing when both are"},
    {"-", KEL_BINARY(Subtract, 1), "A B: A - B, missing counting 0; missing when both are"},
    {"/", KEL_BINARY(Divide, 1), "A B: A / B; missing when either is missing or B = 0"},
    {"^", KEL_BINARY(Power, 1), "A B: A to the power B; missing when either is missing"},
    {"<", KEL_BINARY(SmallerPresent, 1), "A B: the smaller, a missing one ignored"},
    {">", KEL_BINARY(LargerPresent, 1), "A B: the larger, a missing one ignored"},
    {"m", KEL_BINARY(Smaller, 1), "A B: the smaller; missing when either is missing"},
    {"M", KEL_BINARY(Larger, 1), "A B: the larger; missing when either is missing"},
    {"R", KEL_BINARY(ReplaceIfPositive, 1), "A B: B when B > 0 (or A missing), else A"},
    {"r", KEL_BINARY(ReplaceIfPresent, 1), "A B: B, or A when B is missing"},
    {"~A%", KEL_BINARY(Remainder, 3), "A B: remainder of the whole parts, sign of A"},
    {"~A/", KEL_BINARY(Quotient, 3), "A B: A / B truncated toward zero"},
    {"~Wc", KEL_CALL(Year), "A: year of the date with day number A, 0 for no date"},
    {"@", KEL_CALL(ReadNumber), "ref: the variable's number, missing when blank"},
    {"`", KEL_CALL(Reference), "pushes the written id with the set tag (reference stack)"},
    {",", KEL_CALL(Separator), "separator between literals: no effect"},
    {"~B?", KEL_CALL(GuardBlank), "guard, ref: ends the formula missing when the variable is blank"},
    {"~BH", KEL_CALL(GuardBirthYear), "guard, A: ends the formula missing when A is missing or > 1935"},
    {"~BK", KEL_CALL(GuardBetween), "guard, X Y Z: passes when Z <= X <= Y (Y optional)"},
    {"0", KEL_CALL(Digits), "digit literal: pushes the integer value of the run"},
    {"1", KEL_CALL(Digits), "digit literal"},
    {"2", KEL_CALL(Digits), "digit literal"},
    {"3", KEL_CALL(Digits), "digit literal"},
    {"4", KEL_CALL(Digits), "digit literal"},
    {"5", KEL_CALL(Digits), "digit literal"},
    {"6", KEL_CALL(Digits), "digit literal"},
    {"7", KEL_CALL(Digits), "digit literal"},
    {"8", KEL_CALL(Digits), "digit literal"},
    {"9", KEL_CALL(Digits), "digit literal"},
};
#undef KEL_BINARY
#undef KEL_CALL

std::size_t CNumberCalcOps::OpcodeCount() { return std::size(kRows); }
std::string_view CNumberCalcOps::OpcodeName(std::size_t row) { return kRows[row].opcode; }
// The arithmetic rows are switched on directly, so that their rules inline
// on the hot path of every formula; the rest go through the row's handler.
BOOL CNumberCalcOps::ExecuteRow(std::size_t row, std::string_view& cursor) {
  switch (cursor.front()) {
    case '*': return Binary<Multiply>(cursor, 1);
    case '+': return Binary<Add>(cursor, 1);
    case '-': return Binary<Subtract>(cursor, 1);
    case '/': return Binary<Divide>(cursor, 1);
    case ',': return Advance(cursor, 1);
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      return Digits(cursor);
    default: return kRows[row].run(*this, cursor);
  }
}

double CNumberCalcOps::Power(double a, double b) { return IsMissing(a) || IsMissing(b) ? MISSING_VALUE : std::pow(a, b); }
double CNumberCalcOps::SmallerPresent(double a, double b) {
  if (IsMissing(a)) return b;
  return IsMissing(b) ? a : std::min(a, b);
}
double CNumberCalcOps::LargerPresent(double a, double b) {
  if (IsMissing(a)) return b;
  return IsMissing(b) ? a : std::max(a, b);
}
double CNumberCalcOps::Smaller(double a, double b) { return IsMissing(a) || IsMissing(b) ? MISSING_VALUE : std::min(a, b); }
double CNumberCalcOps::Larger(double a, double b) { return IsMissing(a) || IsMissing(b) ? MISSING_VALUE : std::max(a, b); }
double CNumberCalcOps::ReplaceIfPositive(double a, double b) {
  if (IsMissing(a)) return b;  // b, or missing when both are
  if (IsMissing(b)) return a;
  return b > 0 ? b : a;
}
double CNumberCalcOps::ReplaceIfPresent(double a, double b) { return IsMissing(b) ? a : b; }

double CNumberCalcOps::Remainder(double a, double b) {
  if (IsMissing(a) || IsMissing(b)) return MISSING_VALUE;
  auto x = WholePart(a), y = WholePart(b);
  if (!x || !y || *y == 0) return MISSING_VALUE;
  if (*y == -1) return 0;  // INT_MIN % -1 overflows; every remainder by -1 is 0
  return *x % *y;
}

double CNumberCalcOps::Quotient(double a, double b) {
  return IsMissing(a) || IsMissing(b) || b == 0 ? MISSING_VALUE : std::trunc(a / b);
}

double CNumberCalcOps::YearOfDate(double a) {
  if (IsMissing(a)) return MISSING_VALUE;
  auto day = WholePart(a);
  if (!day) return 0;
  CDate date(*day);
  return date.IsValid() ? date.GetYear() : 0;
}


BOOL CNumberCalcOps::Digits(std::string_view& cursor) {
  double value = 0;
  std::size_t n = 0;
  for (; n < cursor.size() && IsDigit(cursor[n]); ++n) value = value * 10 + (cursor[n] - '0');
  return Result(cursor, value, n);
}

BOOL CNumberCalcOps::ReadNumber(std::string_view& cursor) {
  return Result(cursor, GetDocument().ReadNumberOrMissing(PopReference()), 1);
}

BOOL CNumberCalcOps::Year(std::string_view& cursor) { return Result(cursor, YearOfDate(PopNumber()), 3); }

BOOL CNumberCalcOps::Guard(std::string_view& cursor, bool fails) {
  if (!fails) return Advance(cursor, 3);
  PushNumber(MISSING_VALUE);
  return EndFormula(cursor);
}

BOOL CNumberCalcOps::GuardBlank(std::string_view& cursor) {
  CDataInfo info;
  GetDocument().GetDataInfo(PopReference(), info);
  return Guard(cursor, info.Has(DI_BLANK));
}

BOOL CNumberCalcOps::GuardBirthYear(std::string_view& cursor) {
  double a = PopNumber();
  return Guard(cursor, IsMissing(a) || a > 1935);
}

BOOL CNumberCalcOps::GuardBetween(std::string_view& cursor) {
  double z = PopNumber();
  double y = PopNumber();
  double x = PopNumber();
  return Guard(cursor, IsMissing(x) || IsMissing(z) || z > x || (!IsMissing(y) && x > y));
}
