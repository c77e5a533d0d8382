// The two things a help line holds besides its text: live fields (a variable
// shown at a column in a fixed width, defined after the line's '~') and
// cross references (link text that leads to another topic, its target hidden
// between two "\v").  Both are parsed from one line of the script output.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "document/VariableId.h"
#include "platform/KelTypes.h"

class CKelDoc32;

class CHyperTextField {
 public:
  static constexpr std::size_t kMaxNameLength = 63;

  VariableId variable = 0;
  int column = 0;  // 0-based character column
  int width = 0;   // characters
  char type = 0;   // 'D' date, 'S' text, any other letter a number
  int line = 0;    // 0-based
  std::string picture;

  // Parses "COL,WIDTH`NAME,TYPE[flags]" (the text after '~' up to the next
  // '~' or the line end).  FALSE when the name is missing, too long or not
  // known to the document; what was parsed before stays.
  BOOL Parse(int lineNumber, std::string_view definition, CKelDoc32* document);
  // The value text fitted to the width: too long becomes width '*'; shorter
  // is padded on the left for 'N' and on the right for 'S'.
  std::string Fit(const std::string& text) const;
  // The picture of a type letter and its flags ("N$,.2%" -> "$#,##0.00%").
  static std::string PictureOf(std::string_view typeAndFlags);
};

class CCrossRef {
 public:
  int line = 0;
  int column = 0;  // first visible column of the link text
  int length = 0;  // visible characters of the link text
  std::string target;

  // Parses a link starting at pos ("\a" or "\v") of a line's shown part.
  // visible holds the line's visible characters so far (its size is the
  // visible column); a highlighted run is appended to it.  Returns the
  // position after the link, or pos (visible unchanged) when there is none.
  std::size_t Parse(int lineNumber, std::string_view text, std::size_t pos, std::string& visible);
};

// A shown character of a help line: the DOS line-drawing characters become
// '|', '+', '-', '=', and the bullets 249/250 the bytes 0xB7 and 0x85.
char MapHelpChar(char c);
