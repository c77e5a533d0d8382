// A printout of lines of text (the advice list): one inch of margin on
// every side, each line word-wrapped to the page width and followed by half
// a blank line, a new page whenever the next line does not fit.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <wx/print.h>

// lines are cp1252 texts.
std::unique_ptr<wxPrintout> CreateTextPrintout(const std::string& title, std::vector<std::string> lines);
