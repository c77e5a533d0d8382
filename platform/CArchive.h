// A binary archive compatible with the framework's: little-endian integers and
// IEEE doubles, strings with the framework's length prefix.  An archive either
// loads from a byte buffer it keeps, or stores into one.  Reading past the end,
// or a string length larger than what is left, throws CArchiveException, as
// does a count that would make its reader allocate far more than the data's
// size warrants.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelExceptions.h"
#include "platform/KelTypes.h"

class CArchive {
 public:
  // A storing archive.
  CArchive() = default;
  // A loading archive over a copy of data.
  explicit CArchive(std::span<const BYTE> data);
  explicit CArchive(std::string_view data);
  ~CArchive();
  CArchive(const CArchive&) = default;
  CArchive& operator=(const CArchive&) = default;

  // The data holds a secret (the document password): the buffer is wiped
  // when it grows and when the archive ends, never given back as it is.
  void HoldSecret() { m_secret = true; }

  bool IsLoading() const { return m_loading; }
  bool IsStoring() const { return !m_loading; }

  // Storing.
  void Write(const void* data, std::size_t size);
  CArchive& operator<<(BYTE v) { return WriteLE(v, 1); }
  CArchive& operator<<(WORD v) { return WriteLE(v, 2); }
  CArchive& operator<<(std::int16_t v) { return WriteLE(static_cast<std::uint16_t>(v), 2); }
  CArchive& operator<<(DWORD v) { return WriteLE(v, 4); }
  CArchive& operator<<(std::int32_t v) { return WriteLE(static_cast<std::uint32_t>(v), 4); }
  CArchive& operator<<(std::uint64_t v) { return WriteLE(v, 8); }
  CArchive& operator<<(double v);
  CArchive& operator<<(const std::string& text) { return WriteString(text); }
  CArchive& WriteString(std::string_view text);
  // The bytes stored so far.
  const std::vector<BYTE>& Bytes() const { return m_data; }

  // Loading.
  void Read(void* data, std::size_t size);
  CArchive& operator>>(BYTE& v);
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(std::int16_t& v);
  CArchive& operator>>(DWORD& v);
  CArchive& operator>>(std::int32_t& v);
  CArchive& operator>>(std::uint64_t& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(std::string& text);
  std::string ReadString();
  // The same into out, whose buffer is reused: records read one after the
  // other then allocate only when a text is longer than any before it.
  void ReadStringInto(std::string& out);
  std::size_t GetPosition() const { return m_pos; }
  std::size_t Remaining() const { return m_data.size() - m_pos; }
  bool AtEnd() const { return m_pos >= m_data.size(); }

  // What the objects read from a loading archive may take in memory grows
  // with its size: readers charge what a count read from the data makes
  // them allocate before they allocate it, so a small damaged file cannot
  // make the program take gigabytes.  Throws CArchiveException past it.
  static constexpr std::uint64_t kMemoryPerByte = 40;
  static constexpr std::uint64_t kMemoryFloor = std::uint64_t{64} << 20;
  void ChargeMemory(std::uint64_t bytes);
  std::uint64_t GetMemoryCharged() const { return m_memoryCharged; }

 private:
  CArchive& WriteLE(std::uint64_t v, int bytes);
  std::uint64_t ReadLE(int bytes);
  void RequireLoading() const;
  void RequireStoring() const;

  std::vector<BYTE> m_data;
  std::size_t m_pos = 0;
  bool m_loading = false;
  std::uint64_t m_memoryCharged = 0;
  bool m_secret = false;
};
