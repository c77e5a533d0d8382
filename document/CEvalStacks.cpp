// Push increments the top index first and stores only when it is then 0 or
// more; pop decrements it in every case and throws when the old index held
// nothing.
#include "document/CEvalStacks.h"

#include <cstddef>

#include "platform/KelExceptions.h"

namespace {

constexpr std::size_t kWordGrowth = 1000;

// The element index a pop returns, or an exception after lowering the top.
std::size_t PopIndex(int& top, std::size_t size) {
  int old = top--;
  if (old < 0 || static_cast<std::size_t>(old) >= size) ThrowEmptyStackPop();
  return static_cast<std::size_t>(old);
}

void CheckTopIndex(int top, std::size_t size) {
  if (top >= 0 && static_cast<std::size_t>(top) >= size) throw CInvalidArgException("stack top beyond its elements");
}

}  // namespace

void ThrowEmptyStackPop() { throw CInvalidArgException("pop of an empty stack"); }

CDWordStack::CDWordStack() : m_words(kWordGrowth) {}

void CDWordStack::Grow() { m_words.resize(m_words.size() + kWordGrowth); }

void CDWordStack::SetTop(DWORD word) {
  if (m_top < 0) throw CInvalidArgException("SetTop on an empty stack");
  m_words[static_cast<std::size_t>(m_top)] = word;
}

void CDWordStack::SetTopIndex(int top) {
  CheckTopIndex(top, m_words.size());
  m_top = top;
}


void CDoubleStack::GrowAndStore(double value) { m_values.push_back(value); }

void CDoubleStack::SetTopIndex(int top) {
  CheckTopIndex(top, m_values.size());
  m_top = top;
}

void CStringStack::Push(std::string_view text) {
  if (++m_top < 0) return;
  auto index = static_cast<std::size_t>(m_top);
  if (index < m_pool.size()) {
    m_pool[index]->assign(text);
    return;
  }
  m_pool.push_back(std::make_unique<std::string>(text));
}

std::string& CStringStack::Pop() { return *m_pool[PopIndex(m_top, m_pool.size())]; }

void CStringStack::SetTopIndex(int top) {
  CheckTopIndex(top, m_pool.size());
  m_top = top;
}
