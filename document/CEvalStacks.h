// The evaluator's stacks of references, numbers and texts.  The top index is
// -1 when empty; a failed pop still lowers it (to -2 from empty) and throws
// CInvalidArgException, and a push onto a negative top stores nothing, so the
// evaluator repairs a damaged stack by writing back the top index it saved.
// The arrays never shrink; the text stack keeps its strings for reuse.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KelTypes.h"

// Every formula instruction pushes and pops, so the common paths are inline;
// the failure path (an empty pop) is out of line.
[[noreturn]] void ThrowEmptyStackPop();

// Words: variable references and small integers; room for 1000 from the start.
class CDWordStack {
 public:
  CDWordStack();

  void Push(DWORD word) {
    if (++m_top < 0) return;
    auto index = static_cast<std::size_t>(m_top);
    if (index >= m_words.size()) Grow();
    m_words[index] = word;
  }
  DWORD Pop() {
    int old = m_top--;
    if (old < 0 || static_cast<std::size_t>(old) >= m_words.size()) ThrowEmptyStackPop();
    return m_words[static_cast<std::size_t>(old)];
  }
  // Replaces the top element; throws CInvalidArgException when empty.
  void SetTop(DWORD word);
  void Clear() { m_top = -1; }

  int GetTopIndex() const { return m_top; }
  // Restores a saved top index (one at which the stack has held elements).
  void SetTopIndex(int top);
  int GetDepth() const { return m_top + 1; }

 private:
  [[gnu::noinline]] void Grow();

  std::vector<DWORD> m_words;
  int m_top = -1;
};

class CDoubleStack {
 public:
  void Push(double value) {
    if (++m_top < 0) return;
    auto index = static_cast<std::size_t>(m_top);
    if (index >= m_values.size()) {
      GrowAndStore(value);
      return;
    }
    m_values[index] = value;
  }
  double Pop() {
    int old = m_top--;
    if (old < 0 || static_cast<std::size_t>(old) >= m_values.size()) ThrowEmptyStackPop();
    return m_values[static_cast<std::size_t>(old)];
  }

  int GetTopIndex() const { return m_top; }
  void SetTopIndex(int top);
  int GetDepth() const { return m_top + 1; }

 private:
  // The rare path of a push, out of line so that the common one stays small.
  [[gnu::noinline]] void GrowAndStore(double value);

  std::vector<double> m_values;
  int m_top = -1;
};

// Texts in a pool of strings: a slot above the top keeps its string, and the
// next push assigns into it instead of allocating.
class CStringStack {
 public:
  void Push(std::string_view text);
  // The pooled string itself: valid until a push reuses its slot, so a caller
  // copies it before pushing.
  std::string& Pop();

  int GetTopIndex() const { return m_top; }
  void SetTopIndex(int top);
  int GetDepth() const { return m_top + 1; }

 private:
  std::vector<std::unique_ptr<std::string>> m_pool;
  int m_top = -1;
};
