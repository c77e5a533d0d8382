// The picture compiler: a readable picture source in, the bytes of a
// "METAFILE" resource (a placeable Windows metafile) out.  Source lines:
//   picture W H UPI            the box (0,0)-(W,H) at UPI units per inch; first
//   pen solid|dot|none WIDTH RRGGBB
//   brush solid RRGGBB | brush hollow
//   font "FACE" HEIGHT [bold] [italic]
//   textcolor RRGGBB
//   line X1 Y1 X2 Y2 | rect L T R B | ellipse L T R B | roundrect L T R B W H
//   polygon X Y X Y ... | polyline X Y X Y ...
//   text X Y "TEXT" [center|right]   (Y is the baseline)
// '#' starts a comment; coordinates are the picture's units (-32768..32767).
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"

namespace keltools {

// A source the compiler refuses: "file:line: problem".
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<BYTE> CompilePicture(std::string_view source, const std::string& fileName);

}  // namespace keltools
