// Text inside kelcore is bytes in the Windows ANSI code page (cp1252), as the
// client file, the resource modules and the imports store it.  This is the one
// place where it turns into UTF-8 (for the GUI and the script engine) and back.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kel {

std::string Cp1252ToUtf8(std::string_view text);

// Characters that cp1252 cannot hold, and malformed UTF-8, become replacement.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// Upper case of cp1252 text: ASCII and the accented Latin-1 letters, as the
// Windows ANSI upper-casing does.
std::string UpperCp1252(std::string_view text);

// Case-insensitive comparison of cp1252 texts (<0, 0, >0).
int CompareNoCase(std::string_view a, std::string_view b);

// The letters a case-insensitive test folds.  Cp1252: ASCII and the accented
// letters, as UpperCp1252 and CompareNoCase.  Ascii: A-Z only, for file
// names (UTF-8 bytes on Linux, where folding cp1252 letters would join
// different names) and for names whose accented letters stay distinct.
// With one side all ASCII the two give the same answer.
enum class CaseFold { Cp1252, Ascii };
bool EqualsNoCase(std::string_view a, std::string_view b, CaseFold fold = CaseFold::Cp1252);
bool StartsWithNoCase(std::string_view text, std::string_view prefix, CaseFold fold = CaseFold::Cp1252);

// The line of text that begins at `at`, without its line feed and a carriage
// return before it; `at` moves past the line feed (past the end after the
// last line, so `at <= text.size()` also visits an empty last line).
std::string_view TakeLine(std::string_view text, std::size_t& at);

}  // namespace kel
