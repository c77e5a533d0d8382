// The layout of the fuzz inputs that hold several pieces (the resources of a
// module, the streams of a file): each piece is a 32-bit little-endian length
// and its bytes; a length past the end takes what is left.  The seed maker
// writes the same layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/KelTypes.h"

namespace kel::fuzz {

class CPieces {
 public:
  CPieces(const std::uint8_t* data, std::size_t size) : m_data(data, size) {}
  bool AtEnd() const { return m_at >= m_data.size(); }
  std::span<const BYTE> Next() {
    if (m_data.size() - m_at < 4) {
      m_at = m_data.size();
      return {};
    }
    std::size_t length = static_cast<std::size_t>(m_data[m_at]) | static_cast<std::size_t>(m_data[m_at + 1]) << 8 |
                         static_cast<std::size_t>(m_data[m_at + 2]) << 16 |
                         static_cast<std::size_t>(m_data[m_at + 3]) << 24;
    m_at += 4;
    length = std::min(length, m_data.size() - m_at);
    std::span<const BYTE> piece = m_data.subspan(m_at, length);
    m_at += length;
    return piece;
  }
  std::string NextText() {
    std::span<const BYTE> piece = Next();
    return std::string(piece.begin(), piece.end());
  }

 private:
  std::span<const BYTE> m_data;
  std::size_t m_at = 0;
};

inline void AppendPiece(std::vector<BYTE>& out, std::span<const BYTE> piece) {
  const auto n = static_cast<std::uint32_t>(piece.size());
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<BYTE>(n >> (8 * k)));
  out.insert(out.end(), piece.begin(), piece.end());
}

inline void AppendPiece(std::vector<BYTE>& out, std::string_view text) {
  AppendPiece(out, std::span<const BYTE>(reinterpret_cast<const BYTE*>(text.data()), text.size()));
}

}  // namespace kel::fuzz
