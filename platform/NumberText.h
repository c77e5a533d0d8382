// Number <-> text conversion that never depends on the process locale (GTK
// start-up may switch LC_NUMERIC to a comma decimal point).  Every place that
// means printf- or atof-style conversion goes through these.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace kel {

// printf-style formatting in the "C" locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatCV(const char* format, va_list args);

// snprintf-style formatting in the "C" locale into a caller's buffer; returns
// the number of characters written, or -1 when it failed or did not fit.
int FormatToBufferC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Fixed notation with the given number of decimals (printf "%.*f"): the
// exact binary value rounded, ties to even; a negative count is 0.
std::string FormatFixed(double value, int decimals);
// The same, appended to out (no temporary text; up to 9 decimals without a
// library call).
void AppendFixed(double value, int decimals, std::string& out);

// The shortest text that reads back as the same double ("1.5", "1e+300").
std::string FormatShortest(double value);

// strtod in the "C" locale: leading blanks, sign, digits, exponent; *end (when
// given) points past the number, or at text when there was none.
double StrToDouble(const char* text, const char** end = nullptr);

// atof semantics: the number at the start of text, 0 when there is none.
double ParseDouble(std::string_view text);

}  // namespace kel
