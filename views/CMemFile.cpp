// The memory file: reads clipped at the end, writes growing the buffer in
// whole growth steps.
#include "views/CMemFile.h"

#include <algorithm>
#include <cstring>

std::size_t CMemFile::Read(void* data, std::size_t size) {
  if (m_position >= m_bytes.size()) return 0;
  const std::size_t count = std::min(size, m_bytes.size() - m_position);
  std::memcpy(data, m_bytes.data() + m_position, count);
  m_position += count;
  return count;
}

void CMemFile::Write(const void* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t end = m_position + size;
  if (end > m_bytes.size()) SetLength(end);
  std::memcpy(m_bytes.data() + m_position, data, size);
  m_position = end;
}

void CMemFile::SetLength(std::size_t length) {
  if (length > m_bytes.capacity()) m_bytes.reserve((length + m_growBy - 1) / m_growBy * m_growBy);
  m_bytes.resize(length, 0);
}
