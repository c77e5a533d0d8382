// The stores go through explicit_bzero, so they are not dropped as dead
// writes to memory about to be released.
#include "platform/WipeText.h"

#include <string.h>

namespace kel {

void WipeText(std::string& text) {
  text.resize(text.capacity());
  WipeMemory(text.data(), text.size());
  text.clear();
}

void WipeMemory(void* data, std::size_t size) {
  // The C library's wipe: a memset the compiler may not drop (a byte loop
  // through volatile took milliseconds on a large client file).
  explicit_bzero(data, size);
}

void WipeBytes(std::vector<BYTE>& bytes) {
  bytes.resize(bytes.capacity());
  WipeMemory(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace kel
