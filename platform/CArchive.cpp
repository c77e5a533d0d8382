// String prefix of the framework: a byte below 0xFF is the length; else a
// word below 0xFFFF; else a dword below 0xFFFFFFFF; else a 64-bit length.  A
// word 0xFFFE before the length marks UTF-16 text, which is turned into
// cp1252 on reading.
#include "platform/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/KelText.h"
#include "platform/WipeText.h"

CArchive::CArchive(std::span<const BYTE> data) : m_data(data.begin(), data.end()), m_loading(true) {}

CArchive::CArchive(std::string_view data)
    : m_data(reinterpret_cast<const BYTE*>(data.data()), reinterpret_cast<const BYTE*>(data.data()) + data.size()),
      m_loading(true) {}

CArchive::~CArchive() {
  if (m_secret) kel::WipeBytes(m_data);
}

void CArchive::ChargeMemory(std::uint64_t bytes) {
  const std::uint64_t allowance = kMemoryFloor + kMemoryPerByte * m_data.size();
  if (bytes > allowance - m_memoryCharged)
    throw CArchiveException(CArchiveException::badIndex, "the data asks for more memory than its size allows");
  m_memoryCharged += bytes;
}

void CArchive::RequireLoading() const {
  if (!m_loading) throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  if (m_loading) throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::Write(const void* data, std::size_t size) {
  RequireStoring();
  const BYTE* p = static_cast<const BYTE*>(data);
  if (m_secret && size > m_data.capacity() - m_data.size()) {
    // Grown by hand, so that the old buffer is wiped before it is freed.
    std::vector<BYTE> larger;
    larger.reserve(std::max(2 * m_data.capacity(), m_data.size() + size));
    larger.assign(m_data.begin(), m_data.end());
    kel::WipeBytes(m_data);
    m_data.swap(larger);
  }
  m_data.insert(m_data.end(), p, p + size);
}

CArchive& CArchive::WriteLE(std::uint64_t v, int bytes) {
  RequireStoring();
  for (int i = 0; i < bytes; ++i) m_data.push_back(static_cast<BYTE>(v >> (8 * i)));
  return *this;
}

CArchive& CArchive::operator<<(double v) { return WriteLE(std::bit_cast<std::uint64_t>(v), 8); }

CArchive& CArchive::WriteString(std::string_view text) {
  std::uint64_t n = text.size();
  if (n < 0xFF) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else if (n < 0xFFFFFFFF) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF) << n;
  }
  Write(text.data(), text.size());
  return *this;
}

void CArchive::Read(void* data, std::size_t size) {
  RequireLoading();
  if (size > Remaining()) {
    m_pos = m_data.size();
    throw CArchiveException(CArchiveException::endOfFile);
  }
  if (size) std::memcpy(data, m_data.data() + m_pos, size);
  m_pos += size;
}

std::uint64_t CArchive::ReadLE(int bytes) {
  RequireLoading();
  const auto size = static_cast<std::size_t>(bytes);
  if (size > Remaining()) {
    m_pos = m_data.size();
    throw CArchiveException(CArchiveException::endOfFile);
  }
  const BYTE* at = m_data.data() + m_pos;
  m_pos += size;
  if constexpr (std::endian::native == std::endian::little) {
    // Fixed sizes, so each is one load.
    switch (size) {
      case 1: return at[0];
      case 2: { std::uint16_t v; std::memcpy(&v, at, 2); return v; }
      case 4: { std::uint32_t v; std::memcpy(&v, at, 4); return v; }
      case 8: { std::uint64_t v; std::memcpy(&v, at, 8); return v; }
      default: break;
    }
  }
  std::uint64_t v = 0;
  for (std::size_t i = size; i-- > 0;) v = (v << 8) | at[i];
  return v;
}

CArchive& CArchive::operator>>(BYTE& v) { v = static_cast<BYTE>(ReadLE(1)); return *this; }
CArchive& CArchive::operator>>(WORD& v) { v = static_cast<WORD>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(std::int16_t& v) { v = static_cast<std::int16_t>(ReadLE(2)); return *this; }
CArchive& CArchive::operator>>(DWORD& v) { v = static_cast<DWORD>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(std::int32_t& v) { v = static_cast<std::int32_t>(ReadLE(4)); return *this; }
CArchive& CArchive::operator>>(std::uint64_t& v) { v = ReadLE(8); return *this; }
CArchive& CArchive::operator>>(double& v) { v = std::bit_cast<double>(ReadLE(8)); return *this; }

void CArchive::ReadStringInto(std::string& out) {
  bool wide = false;
  std::uint64_t n = ReadLE(1);
  if (n == 0xFF) {
    n = ReadLE(2);
    if (n == 0xFFFE) {
      wide = true;
      n = ReadLE(1);
      if (n == 0xFF) n = ReadLE(2);
    }
    if (n == 0xFFFF) {
      n = ReadLE(4);
      if (n == 0xFFFFFFFF) n = ReadLE(8);
    }
  }
  std::uint64_t bytes = wide ? n * 2 : n;
  if (n > Remaining() || bytes > Remaining()) {
    m_pos = m_data.size();
    throw CArchiveException(CArchiveException::endOfFile, "string longer than the data that holds it");
  }
  const char* start = reinterpret_cast<const char*>(m_data.data() + m_pos);
  m_pos += static_cast<std::size_t>(bytes);
  if (!wide) {
    out.assign(start, static_cast<std::size_t>(bytes));
    return;
  }
  std::string_view text(start, static_cast<std::size_t>(bytes));
  // UTF-16LE -> UTF-8 -> cp1252 (surrogate pairs become the replacement).
  std::string utf8;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned u = static_cast<unsigned char>(text[i]) | (static_cast<unsigned char>(text[i + 1]) << 8);
    if (u < 0x80) {
      utf8 += static_cast<char>(u);
    } else if (u < 0x800) {
      utf8 += static_cast<char>(0xC0 | (u >> 6));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u < 0xE000) {
      utf8 += '?';
    } else {
      utf8 += static_cast<char>(0xE0 | (u >> 12));
      utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  out = kel::Utf8ToCp1252(utf8);
}

std::string CArchive::ReadString() {
  std::string text;
  ReadStringInto(text);
  return text;
}

CArchive& CArchive::operator>>(std::string& text) {
  ReadStringInto(text);
  return *this;
}
