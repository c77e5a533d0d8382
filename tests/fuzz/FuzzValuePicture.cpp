// libFuzzer target: value pictures and dates.  Pieces: a picture, a typed
// text, eight bytes of a number, a date format.  Formatting and parsing must
// stay inside their buffers and never overflow a conversion (the sanitizers
// check); a date read from text is valid or no date.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/CDate.h"
#include "document/ValuePicture.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kel::fuzz::CPieces pieces(data, size);
  const std::string picture = pieces.NextText();
  const std::string text = pieces.NextText();
  std::span<const BYTE> raw = pieces.Next();
  const std::string dateFormat = pieces.NextText();
  std::uint64_t bits = 0;
  if (!raw.empty()) std::memcpy(&bits, raw.data(), std::min<std::size_t>(raw.size(), sizeof bits));
  const double values[] = {std::bit_cast<double>(bits), ParseNumberText(text, picture), 0.0, -1234567.891, 1e300};

  CharWidthTable widths{};
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = {1, static_cast<unsigned>(c % 17), 1};
  for (double value : values) {
    std::string out;
    std::vector<DWORD> advances;
    FormatNumberPicture(value, picture, PictureOutput{out, &advances, 1, &widths, TRUE});
    if (advances.size() != out.size()) std::abort();
    FormatNumberForEdit(value, picture, out);
    CDate date;
    date.SetFromNumber(value);
    (void)date.Format(dateFormat);
    char small[8];
    (void)date.Format(small, sizeof small, dateFormat);
  }
  std::string out;
  std::vector<DWORD> advances;
  FormatStringForGrid(text, picture, PictureOutput{out, &advances, 1, &widths, FALSE});
  if (advances.size() != out.size()) std::abort();

  CDate date;
  const bool parsed = date.Parse(text, picture);
  if (parsed != date.IsValid()) std::abort();
  if (parsed && date.GetYear() >= 1000 && date.GetYear() <= 9999) {  // four digits read back as written
    CDate again;
    if (!again.Parse(date.Format("%m/%d/%Y")) || again.GetRawDayNumber() != date.GetRawDayNumber()) std::abort();
  }
  return 0;
}
