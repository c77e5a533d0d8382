// The text of the settings profile made safe for wxFileConfig: its parser
// asserts on some malformed lines, and its writer asserts on a character
// that UTF-8 cannot encode.  Both rules live here, without wx, so that every
// byte a hand edit can leave is handled before the file reaches the parser.
#pragma once
#include <string>
#include <string_view>

namespace kel {

// The text as valid UTF-8: every well-formed UTF-8 sequence as it stands,
// every other byte (a Latin-1 or cp1252 hand edit, a stray continuation
// byte, an overlong form, a surrogate, a code point above U+10FFFF) read as
// its cp1252 character, so no byte is lost and every character encodes.
std::string ValidUtf8(std::string_view text);

// The profile rebuilt line by line into what wxFileConfig reads without
// complaint, in its meaning: lines ended by LF, CR LF or a lone CR; malformed
// lines left out; a group named more than once (in any case) merged into its
// first place and a repeated key kept at its first value; group and key
// names (blanks and other characters in its escaped form, as wxFileConfig
// writes "[Recent\ File\ List]") spelled again the way it writes them.
std::string WellFormedProfile(std::string_view text);

}  // namespace kel
