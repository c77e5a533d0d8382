// The lint of the sample sources: every stored variable a formula reads must
// be written by someone (an input field of a form, a preset, an itemization's
// feed or calculator, or the program itself), and every results field of a
// form must show a variable that is calculated or written that way.  Each
// finding names the source file and line, as the compilers' messages do.
#pragma once
#include <string>
#include <vector>

namespace keltools {

struct LintSource {
  std::string fileName;  // as the messages name it
  std::string text;
};

struct SampleSources {
  LintSource dictionary;            // the keldict source
  std::vector<LintSource> forms;    // kelform sources (forms, not the directory)
  LintSource itemizations;          // the kelitems source (feeds, calculators, presets)
  LintSource programWrites;         // names the program writes: one a line,
                                    // '*' matches any run of characters, '#' comments
};

// Also every choice spec of an itemization column or a form field gives each
// of its codes a description, and every program write without '*' names a
// dictionary variable (an element within its declared size).
//
// The findings, "file:line: text": those of the itemizations, the program
// writes and the forms' choice specs as read, then the formulas' in
// dictionary order, then the forms' results fields.  A source the lint cannot read as its format throws a
// DictionaryError naming the place.
std::vector<std::string> LintSample(const SampleSources& sources);

}  // namespace keltools
