// The font record of a form's font table: a Windows LOGFONT in its ANSI form,
// 60 bytes little-endian, heights in the form's logical units (1/300 inch).
// The face name is cp1252 and ends at its first zero byte.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "platform/KelTypes.h"

struct LOGFONT {
  static constexpr std::size_t kSize = 60;
  static constexpr std::size_t kFaceSize = 32;

  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  std::array<char, kFaceSize> lfFaceName{};

  // The face name up to its first zero byte (all 32 bytes when none).
  std::string GetFaceName() const;
  void SetFaceName(const std::string& face);  // cut to 31 bytes

  // The record from exactly kSize bytes, and back.
  static LOGFONT FromBytes(std::span<const BYTE, kSize> bytes);
  std::array<BYTE, kSize> ToBytes() const;

  bool operator==(const LOGFONT&) const = default;
};
