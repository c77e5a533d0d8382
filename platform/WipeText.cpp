// The stores go through a volatile pointer, so they are not dropped as dead
// writes to memory about to be released.
#include "platform/WipeText.h"

namespace kel {

void WipeText(std::string& text) {
  text.resize(text.capacity());
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

void WipeMemory(void* data, std::size_t size) {
  volatile BYTE* bytes = static_cast<BYTE*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

void WipeBytes(std::vector<BYTE>& bytes) {
  bytes.resize(bytes.capacity());
  WipeMemory(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace kel
