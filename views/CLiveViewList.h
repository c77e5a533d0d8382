// A list of views that survives its own notification loop: ForEach works on
// a snapshot and calls a view only while it is still registered under the
// same registration, so a handler may remove (and destroy) any view, add
// views (they are called from the next loop on) or start another loop.
// Registrations carry serial numbers, so an address reused by a new view is
// not mistaken for the one that left.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class View>
class CLiveViewList {
 public:
  // Registers the view once; false when it is null or listed already.
  bool Add(View* view) {
    if (view == nullptr || Contains(view)) return false;
    m_entries.push_back({view, ++m_lastSerial});
    return true;
  }
  bool Remove(View* view) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [view](const Entry& e) { return e.view == view; });
    if (it == m_entries.end()) return false;
    m_entries.erase(it);
    return true;
  }
  bool Contains(const View* view) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [view](const Entry& e) { return e.view == view; });
  }
  std::size_t GetCount() const { return m_entries.size(); }
  bool IsEmpty() const { return m_entries.empty(); }
  std::vector<View*> GetViews() const {
    std::vector<View*> views;
    views.reserve(m_entries.size());
    for (const Entry& e : m_entries) views.push_back(e.view);
    return views;
  }

  // Calls visit(view) for every view registered when the loop starts, in
  // registration order, skipping those that have left since.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    const std::vector<Entry> snapshot = m_entries;
    for (const Entry& entry : snapshot) {
      if (IsLive(entry)) visit(entry.view);
    }
  }

 private:
  struct Entry {
    View* view;
    std::uint64_t serial;
  };
  bool IsLive(const Entry& entry) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&entry](const Entry& e) { return e.serial == entry.serial; });
  }

  std::vector<Entry> m_entries;
  std::uint64_t m_lastSerial = 0;
};
