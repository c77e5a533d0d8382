// libFuzzer target: Reports/TextLibrary.txt of the program folder, read
// through the file reader.  Every entry belongs to a section that exists,
// the toggles take any number, and the text put into the recommendations
// is all there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "views/CTextLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/kelfuzz-textlib-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  CTextLibrary library = CTextLibrary::Load(path);
  for (const CTextLibrary::Entry& entry : library.Entries())
    if (entry.section < 0 || static_cast<std::size_t>(entry.section) >= library.Sections().size()) std::abort();
  for (std::size_t s = 0; s < library.Sections().size(); ++s) library.ToggleSection(static_cast<int>(s));
  const std::string all = library.Result();
  const std::string recommendations(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
  const std::string inserted = CTextLibrary::InsertInto(recommendations, all);
  if (inserted.find(all) == std::string::npos) std::abort();
  for (std::size_t e = 0; e < library.Entries().size(); ++e) library.ToggleEntry(static_cast<int>(e));
  for (std::size_t e = 0; e < library.Entries().size(); ++e) library.ToggleEntry(static_cast<int>(e));
  library.ToggleSection(-1);
  library.ToggleEntry(static_cast<int>(library.Entries().size()));
  return 0;
}
