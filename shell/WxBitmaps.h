// A fully transparent bitmap: the place of an icon that is loaded later,
// once the window it sits in has been shown.
#pragma once
#include <algorithm>

#include <wx/bitmap.h>
#include <wx/image.h>

namespace kel {

inline wxBitmap ClearBitmap(wxSize size) {
  wxImage clear(size);
  clear.InitAlpha();
  std::fill_n(clear.GetAlpha(), size.x * size.y, static_cast<unsigned char>(0));
  return wxBitmap(clear);
}

}  // namespace kel
