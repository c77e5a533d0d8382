// The core number operators: arithmetic with its missing-value rules, the
// smaller and larger of two, replacement, integer remainder and quotient, the
// year of a date, the read of a referenced number, the reference and digit
// literals, the separator, and the guards that end a formula early.
#pragma once
#include "calc/CCalcOps.h"
#include "document/VariableId.h"

class CNumberCalcOps : public CCalcOpsTable<CNumberCalcOps, CNumberChainOps> {
 public:
  using CCalcOpsTable::CCalcOpsTable;
  static std::size_t OpcodeCount();
  static std::string_view OpcodeName(std::size_t row);
  BOOL ExecuteRow(std::size_t row, std::string_view& cursor);

  // The two-operand rules, A pushed first, B last (for the tests' tables).
  // The four arithmetic rules are inline: the chain's fast path runs them.
  static double Multiply(double a, double b) { return IsMissing(a) || IsMissing(b) ? MISSING_VALUE : a * b; }
  static double Add(double a, double b) {
    return IsMissing(a) && IsMissing(b) ? MISSING_VALUE : MissingToZero(a) + MissingToZero(b);
  }
  static double Subtract(double a, double b) {
    return IsMissing(a) && IsMissing(b) ? MISSING_VALUE : MissingToZero(a) - MissingToZero(b);
  }
  static double Divide(double a, double b) { return IsMissing(a) || IsMissing(b) || b == 0 ? MISSING_VALUE : a / b; }
  static double Power(double a, double b);
  static double SmallerPresent(double a, double b);
  static double LargerPresent(double a, double b);
  static double Smaller(double a, double b);
  static double Larger(double a, double b);
  static double ReplaceIfPositive(double a, double b);
  static double ReplaceIfPresent(double a, double b);
  static double Remainder(double a, double b);
  static double Quotient(double a, double b);
  static double YearOfDate(double a);

 private:
  struct Row;
  static const Row kRows[];
  // A template on its rule, so that each rule inlines into its own copy.
  template <double (*Rule)(double, double)>
  BOOL Binary(std::string_view& cursor, std::size_t length) {
    double b = PopNumber();
    double a = PopNumber();
    return Result(cursor, Rule(a, b), length);
  }
  BOOL Digits(std::string_view& cursor);
  BOOL Reference(std::string_view& cursor) { return PushReferenceLiteral(cursor); }
  BOOL Separator(std::string_view& cursor) { return Advance(cursor, 1); }
  BOOL ReadNumber(std::string_view& cursor);
  BOOL Year(std::string_view& cursor);
  BOOL GuardBlank(std::string_view& cursor);
  BOOL GuardBirthYear(std::string_view& cursor);
  BOOL GuardBetween(std::string_view& cursor);
  BOOL Guard(std::string_view& cursor, bool fails);
};
