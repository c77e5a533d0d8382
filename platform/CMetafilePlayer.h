// Plays a placeable Windows metafile (the pictures of the forms) through the
// drawing interface: the records the forms' pictures use (window origin and
// extent, pens, brushes, fonts, text colour and alignment, background mode,
// lines, rectangles, rounded rectangles, ellipses, polygons, polylines and
// text), the metafile's window mapped anisotropically onto a target
// rectangle of the caller's logical units.  Other records are skipped.  A
// damaged metafile is refused at its first bad record: what came before it
// stays drawn, nothing after it is read.
#pragma once
#include <span>
#include <string>

#include "platform/IKelDC.h"
#include "platform/KelTypes.h"

namespace kel {

struct MetafileBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int unitsPerInch = 0;
};

// The placeable header's bounding box and units per inch; false when the
// bytes are no placeable metafile.
bool ReadPlaceableHeader(std::span<const BYTE> resource, MetafileBox& box);

// Plays the whole resource (placeable header, metafile header, records) into
// target; the DC's state is restored afterwards.  Returns false (with the
// reason) when the metafile is damaged.
bool PlayPlaceableMetafile(IKelDC& dc, std::span<const BYTE> resource, const KelRect& target,
                           std::string* error = nullptr);

}  // namespace kel
