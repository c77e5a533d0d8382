// Pages of a note text for printing: paragraphs (CR LF or LF ends) wrapped
// at word boundaries to a width, a word wider than the line broken by
// characters, a fixed number of lines a page.  Widths come from a measuring
// function, so the layout is the printer's and tests need no window.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using NoteMeasureFn = std::function<int(std::string_view text)>;
using NotePage = std::vector<std::string>;

std::vector<NotePage> LayoutNotePages(std::string_view text, int width, int linesPerPage, const NoteMeasureFn& measure);
