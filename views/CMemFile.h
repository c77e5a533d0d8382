// A growable file in memory: bytes, a position, reads and writes at the
// position.  Writing past the end extends the file; the buffer grows in
// steps of the growth size.  Reads never go past the end.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/KelTypes.h"

class CMemFile {
 public:
  explicit CMemFile(std::size_t growBy = 1024) : m_growBy(growBy == 0 ? 1 : growBy) {}

  // Up to size bytes from the position; the count actually read.
  std::size_t Read(void* data, std::size_t size);
  void Write(const void* data, std::size_t size);

  void SeekToBegin() { m_position = 0; }
  // Positions beyond the end are allowed; the next write fills the gap with zeros.
  void Seek(std::size_t position) { m_position = position; }
  std::size_t GetPosition() const { return m_position; }
  std::size_t GetLength() const { return m_bytes.size(); }
  void SetLength(std::size_t length);
  const std::vector<BYTE>& GetBytes() const { return m_bytes; }
  std::size_t GetGrowBy() const { return m_growBy; }

 private:
  std::vector<BYTE> m_bytes;
  std::size_t m_position = 0;
  std::size_t m_growBy;
};
