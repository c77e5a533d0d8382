// The keyword table of the report language, looked up through a hash map
// built once on first use.
#include "report/ReportToken.h"

#include <unordered_map>

namespace {

constexpr ReportKeywordInfo kKeywords[] = {
    {KW_PRINT, "PRINT", RTK_KEYWORD, true},
    {KW_TRACE, "TRACE", RTK_KEYWORD, true},
    {KW_IF, "IF", RTK_KEYWORD, true},
    {KW_AS, "AS", RTK_KEYWORD, false},
    {KW_THEN, "THEN", RTK_KEYWORD, false},
    {KW_ENDIF, "ENDIF", RTK_KEYWORD, false},
    {KW_ELSE, "ELSE", RTK_KEYWORD, false},
    {KW_ELSEIF, "ELSEIF", RTK_KEYWORD, false},
    {KW_AND, "AND", RTK_KEYWORD, false},
    {KW_OR, "OR", RTK_KEYWORD, false},
    {KW_FOR, "FOR", RTK_KEYWORD, true},
    {KW_ENDFOR, "ENDFOR", RTK_KEYWORD, false},
    {KW_DO, "DO", RTK_KEYWORD, false},
    {KW_INT, "INT", RTK_NUMERIC_FUNCTION, false},
    {KW_BLANK, "BLANK", RTK_NUMERIC_FUNCTION, false},
    {KW_ENTERED, "ENTERED", RTK_NUMERIC_FUNCTION, false},
    {KW_EQUAL, "EQUAL", RTK_NUMERIC_FUNCTION, false},
    {KW_NOTEQUAL, "NOTEQUAL", RTK_NUMERIC_FUNCTION, false},
    {KW_STRFIND, "STRFIND", RTK_NUMERIC_FUNCTION, false},
    {KW_POW, "POW", RTK_NUMERIC_FUNCTION, false},
    {KW_COUNT, "COUNT", RTK_NUMERIC_FUNCTION, false},
    {KW_MOD, "MOD", RTK_NUMERIC_FUNCTION, false},
    {KW_MIN, "MIN", RTK_NUMERIC_FUNCTION, false},
    {KW_MAX, "MAX", RTK_NUMERIC_FUNCTION, false},
    {KW_TRANSLATE, "TRANSLATE", RTK_STRING_FUNCTION, false},
    {KW_REPLACE, "REPLACE", RTK_STRING_FUNCTION, false},
    {KW_STRINGIZE, "STRINGIZE", RTK_STRING_FUNCTION, false},
    {KW_STRINGIZEX, "STRINGIZEX", RTK_STRING_FUNCTION, false},
    {KW_TOUPPER, "TOUPPER", RTK_STRING_FUNCTION, false},
    {KW_STRING, "STRING", RTK_KEYWORD, true},
    {KW_NUMBER, "NUMBER", RTK_KEYWORD, true},
    {KW_DATE, "DATE", RTK_KEYWORD, false},
    {KW_DATE4, "DATE4", RTK_KEYWORD, false},
    {KW_INCLUDEUSER, "INCLUDEUSER", RTK_KEYWORD, true},
    {KW_INCLUDEFORM, "INCLUDEFORM", RTK_KEYWORD, true},
    {KW_RECOMMENDATIONS, "RECOMMENDATIONS", RTK_KEYWORD, true},
    {KW_INVESTMENTS, "INVESTMENTS", RTK_KEYWORD, true},
    {KW_INSURANCE, "INSURANCE", RTK_KEYWORD, true},
    {KW_ITEMIZATIONS, "ITEMIZATIONS", RTK_KEYWORD, true},
    {KW_FOOTERDEF, "FOOTERDEF", RTK_KEYWORD, true},
    {KW_FOOTER, "FOOTER", RTK_KEYWORD, true},
    {KW_DEFINE, "DEFINE", RTK_KEYWORD, true},
    {KW_REDEFINE, "REDEFINE", RTK_KEYWORD, true},
    {KW_SET, "SET", RTK_KEYWORD, true},
    {KW_MULTILINE, "MULTILINE", RTK_KEYWORD, true},
    {KW_OVERRIDDEN, "OVERRIDDEN", RTK_NUMERIC_FUNCTION, false},
    {KW_SUBROUTINE, "SUBROUTINE", RTK_KEYWORD, true},
    {KW_RETURN, "RETURN", RTK_KEYWORD, true},
    {KW_ENDSUBROUTINE, "ENDSUBROUTINE", RTK_KEYWORD, false},
    {KW_TODAY, "TODAY", RTK_NUMERIC_FUNCTION, false},
    {KW_REPLACEMENT, "REPLACEMENT", RTK_KEYWORD, true},
    {KW_PACKAGE, "PACKAGE", RTK_KEYWORD, true},
    {KW_ENDPACKAGE, "ENDPACKAGE", RTK_KEYWORD, false},
    {KW_MAKEPHRASE, "MAKEPHRASE", RTK_STRING_FUNCTION, false},
    {KW_REGEXP, "REGEXP", RTK_NUMERIC_FUNCTION, false},
    {KW_ATOF, "ATOF", RTK_NUMERIC_FUNCTION, false},
    {KW_STRVAL, "STRVAL", RTK_STRING_FUNCTION, false},
    {KW_NUMVAL, "NUMVAL", RTK_NUMERIC_FUNCTION, false},
    {KW_EXECUTE, "EXECUTE", RTK_KEYWORD, true},
    {KW_DEBUGGER, "DEBUGGER", RTK_KEYWORD, true},
    {KW_GLOBAL, "GLOBAL", RTK_KEYWORD, true},
    {KW_REGRESSIONTESTING, "REGRESSIONTESTING", RTK_NUMERIC_FUNCTION, false},
    {KW_PARAMETER, "PARAMETER", RTK_NUMERIC_FUNCTION, false},
};
static_assert(std::size(kKeywords) == 63);

// Lower-case spellings beside the table, so the map can hold views of them.
struct KeywordIndex {
  std::string lower[std::size(kKeywords)];
  std::unordered_map<std::string_view, const ReportKeywordInfo*> map{203};
  KeywordIndex() {
    for (std::size_t i = 0; i < std::size(kKeywords); ++i) {
      for (const char* p = kKeywords[i].keyword; *p; ++p) lower[i] += (*p >= 'A' && *p <= 'Z') ? char(*p + 32) : *p;
      map[lower[i]] = &kKeywords[i];
    }
  }
};

const std::unordered_map<std::string_view, const ReportKeywordInfo*>& KeywordMap() {
  static const KeywordIndex index;
  return index.map;
}

}  // namespace

const ReportKeywordInfo* FindReportKeyword(std::string_view lowerCaseName) {
  const auto& map = KeywordMap();
  auto it = map.find(lowerCaseName);
  return it == map.end() ? nullptr : it->second;
}

const ReportKeywordInfo* ReportKeywordByCode(int code) {
  if (code < KW_PRINT || code > KW_PARAMETER) return nullptr;
  return &kKeywords[code - KW_PRINT];
}
