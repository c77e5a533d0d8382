// One tiny FORM_DEF written by hand, word by word, from the form layout: a
// header, an attribute table and a format table with one entry each, one
// font, and the records FR_FORM, FR_PAGE, FR_TEXT "Sex" and FR_FIELD
// CLIENT_SEX.  The form compiler must produce exactly these bytes from
// kGoldenFormSource, and the reader must read them back.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/KelTypes.h"

namespace golden {

inline constexpr const char* kGoldenFormSource = R"(
form F_TINY
  size 2550 3300
  colors #C0C0C0 default default
font body "Arial" 38
page
text 100 200 body "Sex" color=#000080
field CLIENT_SEX 300 150 600 210 font=body x=310 baseline=200 choices="MF;Male,Female" prompt="Sex" framed
)";

// The bytes as little-endian words; W() splits one word into its bytes.
inline void W(std::vector<BYTE>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline void Text(std::vector<BYTE>& out, const char* text, std::size_t padTo) {
  std::size_t n = 0;
  for (; text[n]; ++n) out.push_back(static_cast<BYTE>(text[n]));
  for (; n < padTo; ++n) out.push_back(0);
}

// Offsets: header 0-31, attribute table 32, format table 48, font table 80,
// record stream 140.
inline std::vector<BYTE> GoldenForm() {
  std::vector<BYTE> b;
  // header: attribute table, format table, font table, 4 unread, records
  for (std::int32_t w : {32, 48, 80, 0, 0, 0, 0, 140}) W(b, w);
  // attribute table (32): count 1; {flags 0x02 framed, prompt at pool 0}; pool "Sex\0"
  W(b, 1), W(b, 0x02), W(b, 0), Text(b, "Sex", 4);
  // format table (48): count 1; {align 0 left, picture at 0, choices at 1};
  // pool "\0" "MF;Male,Female\0" (16 bytes, already a whole number of words)
  W(b, 1), W(b, 0), W(b, 0), W(b, 1);
  Text(b, "", 1), Text(b, "MF;Male,Female", 15);
  // font table (80): one LOGFONT: height -38, width 0, escapement 0,
  // orientation 0, weight 400; italic, underline, strike-out 0, charset 0
  // (ANSI), out precision 0, clip precision 0, quality 0, pitch and family
  // 0; face "Arial" padded to 32 bytes
  for (std::int32_t w : {-38, 0, 0, 0, 400}) W(b, w);
  for (int i = 0; i < 8; ++i) b.push_back(0);
  Text(b, "Arial", 32);
  // FR_FORM (140): 11 words {length, type, 0, width, height, landscape,
  // page colour 0x00C0C0C0, 0, field background -1, 0, third colour -1}
  for (std::int32_t w : {11, 1, 0, 2550, 3300, 0, 0x00C0C0C0, 0, -1, 0, -1}) W(b, w);
  // FR_PAGE: {2, 2}
  W(b, 2), W(b, 2);
  // FR_TEXT: 15 words {length, type, 4 unread, x 100, baseline 200, font 0,
  // colour 0x00800000 (navy: blue byte high), count 3, advances of "Sex" in
  // Arial at 38 units (S 1366, e 1139, x 1024 of 2048: 25, 21, 19), then
  // the characters padded to a word}
  for (std::int32_t w : {15, 3, 0, 0, 0, 0, 100, 200, 0, 0x00800000, 3, 25, 21, 19}) W(b, w);
  Text(b, "Sex", 4);
  // FR_FIELD: 14 words {length, type, rect 300 150 600 210, x 310,
  // baseline 200, font 0, format 0, attribute 0, "CLIENT_SEX\0" padded}
  for (std::int32_t w : {14, 7, 300, 150, 600, 210, 310, 200, 0, 0, 0}) W(b, w);
  Text(b, "CLIENT_SEX", 12);
  // end of the stream
  W(b, 0);
  return b;
}

}  // namespace golden
