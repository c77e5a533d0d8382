// A reading position of the report generator: the text being read (kept
// alive by the position, so a loop, a call or a subroutine body that points
// into an EXECUTE block's text never dangles), the place in it, the name
// shown in messages, and the pushed-back text that is read before the text
// itself (part of the position, so a call made from inside a macro's text
// returns to the rest of that text).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct ReportPosition {
  std::shared_ptr<const std::string> text;
  std::size_t offset = 0;
  std::string fileName;
  int line = 1;
  int column = 1;
  std::string pushedBack;  // a stack: its last character is read first
  bool codeBlock = false;  // an EXECUTE block (its end pops a call position)
  bool callReturn = false; // where a subroutine or package body returns to
  bool reportFile = false; // the report file itself: sections and progress count here
  std::uint64_t serial = 0;
};
