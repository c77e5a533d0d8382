// Text helpers of the report language that need no generator: number
// formatting for AS and PRINT, the phrase and code-translation functions,
// and the quoting that turns document text into a string constant.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// TRUE when format (after an optional leading ',') is literal text with
// "%%" and exactly one floating-point conversion: flags from "-+ #0", a
// width and a precision of at most two digits each, an optional 'l' and one
// of f F e E g G.  Nothing else of printf reaches the formatter.
bool IsValidNumberFormat(std::string_view format);

// The text AS format writes for value: "%c" gives one character (nothing
// for a code outside 1-255), a value beyond +-1e20 (or infinite) "*****",
// the missing value nothing; otherwise the value formatted locale-free, "-0"
// and "-0.00" written without their sign, and with a leading ',' thousands
// separators in the first run of digits, taking leading blanks so that the
// width stays.  Nothing when the format is not valid.
std::optional<std::string> FormatReportNumber(double value, std::string_view format);

// TRANSLATE: the description of code among the spec "codes;desc,desc,...",
// blanks of the spec becoming non-breaking blanks (160); the default when
// the code is not listed or the spec has no ';'.
std::string TranslateChoiceCode(std::string_view itemText, std::string_view spec, std::string_view fallback);

// MAKEPHRASE: capitals of the phrase adjusted (mode 1 or 2) and the article
// "a"/"an" chosen for the phrase's first letter.
std::string MakePhrase(std::string_view article, std::string_view phrase, int mode);

// Every blank (32) replaced by a non-breaking blank (160).
std::string Stringize(std::string_view text);

// text as a report-language string constant: quotes, backslashes, line
// feeds and tabs escaped; carriage returns and NULs dropped.
std::string QuoteAsStringConstant(std::string_view text);
