// libFuzzer target: McDisclosure.txt of the program folder, read as the
// document reads it into its disclosure variable.  Every line end of the
// result is CR LF, and no byte but the added ones goes or comes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "document/CQuvDoc32.h"
#include "platform/RegularFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/kelfuzz-disclosure-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  const std::string raw = kel::ReadRegularFileRange(path, 0, 1 << 20).value_or(std::string());
  if (raw.size() != size) std::abort();
  const std::string text = CQuvDoc32::DisclosureText(raw);
  std::size_t others = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) std::abort();
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) std::abort();
    if (text[i] != '\r' && text[i] != '\n') ++others;
  }
  std::size_t rawOthers = 0;
  for (char c : raw) rawOthers += (c != '\r' && c != '\n');
  if (others != rawOthers) std::abort();
  return 0;
}
