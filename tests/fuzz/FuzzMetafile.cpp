// libFuzzer target: any bytes as a form's picture.  The player either plays
// them or refuses them at a damaged record; it never reads past the bytes,
// and its state saves and restores always pair up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/CMetafilePlayer.h"
#include "platform/CRecordingDC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CRecordingDC dc;
  kel::PlayPlaceableMetafile(dc, std::span<const BYTE>(data, size), {0, 0, 900, 600});
  if (dc.CallsNamed("SaveState").size() != dc.CallsNamed("RestoreState").size()) std::abort();
  return 0;
}
