// The lines of report files as their readers take them apart: the scan of a
// run, the custom-report writer and the composer read them the same way.
#pragma once
#include <istream>
#include <string>
#include <string_view>

namespace kel {

// The next line with its line feed (the last line of a file that ends
// without one, without); false at the end.
bool ReadReportLine(std::istream& in, std::string& line);

// text without the blanks, tabs and line ends around it.
std::string TrimReportText(std::string_view text);

// The title of a "..section " line (which line must begin with): the text
// after the prefix up to the first double quote or the line end, trimmed.
std::string SectionTitle(std::string_view line);

}  // namespace kel
