// LOGFONT records as the form font tables store them: five 32-bit fields,
// eight bytes, a 32-byte face name.
#include "views/LogFont.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts font records between their 60-byte stored form and LOGFONT fields. FromBytes and
// ToBytes use the same offsets: integers at 0 to 16, single bytes at 20 to 27, the face at 28, so
// a layout change must be made in both. ReadInt and WriteInt shift bytes explicitly, which keeps
// the stored order independent of the host's.
int ReadInt(std::span<const BYTE> b, std::size_t at) {
  // Each byte is widened before its shift so a high top byte never lands in a signed int's sign
  // bit: 9C FF FF FF gives 0xFFFFFF9C, which the cast turns into -100.
  const DWORD v = DWORD{b[at]} | DWORD{b[at + 1]} << 8 | DWORD{b[at + 2]} << 16 | DWORD{b[at + 3]} << 24;
  return static_cast<int>(v);
}

void WriteInt(std::array<BYTE, LOGFONT::kSize>& b, std::size_t at, int value) {
  const DWORD v = static_cast<DWORD>(value);
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

std::string LOGFONT::GetFaceName() const {
  const auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
  return {lfFaceName.begin(), end};
}

void LOGFONT::SetFaceName(const std::string& face) {
  // Clearing first leaves no tail of a longer old name and guarantees a closing zero after at most
  // 31 copied bytes.
  lfFaceName.fill('\0');
  std::copy_n(face.begin(), std::min(face.size(), kFaceSize - 1), lfFaceName.begin());
}

LOGFONT LOGFONT::FromBytes(std::span<const BYTE, kSize> bytes) {
  LOGFONT f;
  f.lfHeight = ReadInt(bytes, 0);
  f.lfWidth = ReadInt(bytes, 4);
  f.lfEscapement = ReadInt(bytes, 8);
  f.lfOrientation = ReadInt(bytes, 12);
  f.lfWeight = ReadInt(bytes, 16);
  f.lfItalic = bytes[20];
  f.lfUnderline = bytes[21];
  f.lfStrikeOut = bytes[22];
  f.lfCharSet = bytes[23];
  f.lfOutPrecision = bytes[24];
  f.lfClipPrecision = bytes[25];
  f.lfQuality = bytes[26];
  f.lfPitchAndFamily = bytes[27];
  // Bytes after the name's zero are kept too, so ToBytes reproduces them and operator== compares
  // them.
  std::memcpy(f.lfFaceName.data(), bytes.data() + 28, kFaceSize);
  return f;
}

std::array<BYTE, LOGFONT::kSize> LOGFONT::ToBytes() const {
  std::array<BYTE, kSize> b{};
  WriteInt(b, 0, lfHeight);
  WriteInt(b, 4, lfWidth);
  WriteInt(b, 8, lfEscapement);
  WriteInt(b, 12, lfOrientation);
  WriteInt(b, 16, lfWeight);
  const BYTE bytes[] = {lfItalic,       lfUnderline,     lfStrikeOut, lfCharSet,
                        lfOutPrecision, lfClipPrecision, lfQuality,   lfPitchAndFamily};
  std::copy(std::begin(bytes), std::end(bytes), b.begin() + 20);
  std::memcpy(b.data() + 28, lfFaceName.data(), kFaceSize);
  return b;
}
