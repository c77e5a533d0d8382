// Text that holds secrets of the web exchanges (passwords, request bodies,
// replies): every buffer it ever used is overwritten with zeros before it is
// given back, including the old buffers left behind when it grows.  A plain
// std::string cannot promise that, because it keeps short texts inside the
// object and copies freely.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// An allocator whose deallocate wipes the block first.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(p);
    for (std::size_t i = 0; i < n * sizeof(T); ++i) bytes[i] = 0;
    std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

class CSecureText {
 public:
  CSecureText() = default;
  explicit CSecureText(std::string_view text) { Append(text); }
  CSecureText(const CSecureText& other) = default;
  CSecureText(CSecureText&& other) noexcept = default;
  CSecureText& operator=(const CSecureText& other) = default;
  CSecureText& operator=(CSecureText&& other) noexcept = default;
  ~CSecureText() { Wipe(); }

  void Append(std::string_view text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
  void Append(const CSecureText& text) { Append(text.View()); }
  void Assign(std::string_view text) {
    Wipe();
    Append(text);
  }
  // Overwrites the bytes held and empties the text (its buffer is kept for
  // reuse and wiped again when released).
  void Wipe() noexcept {
    volatile char* bytes = m_bytes.data();
    for (std::size_t i = 0; i < m_bytes.size(); ++i) bytes[i] = 0;
    m_bytes.clear();
  }

  std::string_view View() const { return {m_bytes.data(), m_bytes.size()}; }
  const char* Data() const { return m_bytes.data(); }
  char* Data() { return m_bytes.data(); }
  std::size_t Size() const { return m_bytes.size(); }
  bool Empty() const { return m_bytes.empty(); }
  void Resize(std::size_t size) { m_bytes.resize(size); }
  // A plain copy for texts that are no secret (a reply's public part);
  // the caller owns what it does with it.
  std::string ToString() const { return std::string(View()); }

  bool operator==(std::string_view text) const { return View() == text; }

 private:
  std::vector<char, WipingAllocator<char>> m_bytes;
};

}  // namespace kel
