// The tokens of the report language: kinds, the keyword table (one row per
// keyword: code, spelling, kind, whether it begins a statement) and the codes
// of the two-character operators.  Keywords match without regard to case.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "document/VariableId.h"

enum ReportTokenKind : int {
  RTK_KEYWORD = 1,
  RTK_DATA_ITEM = 2,
  RTK_STRING = 3,
  RTK_NUMBER = 4,
  RTK_OPERATOR = 5,  // code: the character, a two-character code, 0 skip, -1 end of input
  RTK_NUMERIC_FUNCTION = 6,
  RTK_STRING_FUNCTION = 7,
  RTK_VARIABLE = 8,
  RTK_SUBROUTINE = 9,
  RTK_PACKAGE = 10,
  RTK_NEW_IDENTIFIER = 11,
};

// Keyword codes.  STRING and NUMBER double as the data-type tags of data
// items and variables; 11 is "neither".
enum ReportKeyword : int {
  KW_PRINT = 1000, KW_TRACE, KW_IF, KW_AS, KW_THEN, KW_ENDIF, KW_ELSE, KW_ELSEIF, KW_AND, KW_OR,
  KW_FOR = 1010, KW_ENDFOR, KW_DO, KW_INT, KW_BLANK, KW_ENTERED, KW_EQUAL, KW_NOTEQUAL, KW_STRFIND, KW_POW,
  KW_COUNT = 1020, KW_MOD, KW_MIN, KW_MAX, KW_TRANSLATE, KW_REPLACE, KW_STRINGIZE, KW_STRINGIZEX, KW_TOUPPER,
  KW_STRING, KW_NUMBER = 1030, KW_DATE, KW_DATE4, KW_INCLUDEUSER, KW_INCLUDEFORM, KW_RECOMMENDATIONS,
  KW_INVESTMENTS, KW_INSURANCE, KW_ITEMIZATIONS, KW_FOOTERDEF, KW_FOOTER = 1040, KW_DEFINE, KW_REDEFINE, KW_SET,
  KW_MULTILINE, KW_OVERRIDDEN, KW_SUBROUTINE, KW_RETURN, KW_ENDSUBROUTINE, KW_TODAY, KW_REPLACEMENT = 1050,
  KW_PACKAGE, KW_ENDPACKAGE, KW_MAKEPHRASE, KW_REGEXP, KW_ATOF, KW_STRVAL, KW_NUMVAL, KW_EXECUTE, KW_DEBUGGER,
  KW_GLOBAL = 1060, KW_REGRESSIONTESTING, KW_PARAMETER,
};
constexpr int REPORT_TYPE_TEXT = KW_STRING;
constexpr int REPORT_TYPE_NUMBER = KW_NUMBER;
constexpr int REPORT_TYPE_NEITHER = 11;

// Two-character operators: first character + 256 * second.
constexpr int OP_EQ = '=' + 256 * '=';
constexpr int OP_NE = '!' + 256 * '=';
constexpr int OP_LE = '<' + 256 * '=';
constexpr int OP_GE = '>' + 256 * '=';
constexpr int OP_SKIP = 0;
constexpr int OP_END = -1;

struct ReportKeywordInfo {
  int code;
  const char* keyword;  // upper case as scripts write it
  int kind;             // RTK_KEYWORD, RTK_NUMERIC_FUNCTION or RTK_STRING_FUNCTION
  bool beginsStatement;
};

// The 63 keywords in code order; null when code is no keyword code.
const ReportKeywordInfo* FindReportKeyword(std::string_view lowerCaseName);
const ReportKeywordInfo* ReportKeywordByCode(int code);

struct ReportToken {
  std::string text;
  int kind = RTK_OPERATOR;
  int code = OP_END;
  VariableId item = 0;  // data items only
  int dataType = REPORT_TYPE_NEITHER;
  int line = 0;
  int column = 0;

  bool IsOperator(int c) const { return kind == RTK_OPERATOR && code == c; }
  bool IsKeyword(int c) const { return kind == RTK_KEYWORD && code == c; }
  bool IsEnd() const { return kind == RTK_OPERATOR && code == OP_END; }
};
