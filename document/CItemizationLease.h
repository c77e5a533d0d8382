// One reference to an itemization's row store for the length of a scope:
// GetItemization when the lease is made, ReleaseItemization however the
// scope ends, so a throw between the two cannot keep a store alive (or keep
// one marked for deletion from going).  Owner is anything with that pair:
// the document, or the conversion's view of it (IConversionItemizations).
// A lease moves (a function may hand one out), never copies.
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/KelExceptions.h"
#include "platform/KelTypes.h"

class CKelItemizeData;

template <class Owner>
class CItemizationLease {
 public:
  // Throws what GetItemization throws (a layout the base module cannot
  // give); then nothing was taken.
  CItemizationLease(Owner& owner, WORD id, const std::string& name)
      : m_owner(&owner), m_id(id), m_rows(&owner.GetItemization(id, name)) {}
  CItemizationLease(CItemizationLease&& other) noexcept
      : m_owner(std::exchange(other.m_owner, nullptr)), m_id(other.m_id), m_rows(other.m_rows) {}
  CItemizationLease(const CItemizationLease&) = delete;
  CItemizationLease& operator=(const CItemizationLease&) = delete;
  CItemizationLease& operator=(CItemizationLease&&) = delete;
  ~CItemizationLease() {
    if (m_owner != nullptr) m_owner->ReleaseItemization(m_id);
  }

  CKelItemizeData& Rows() const { return *m_rows; }
  WORD Id() const { return m_id; }

 private:
  Owner* m_owner;  // null once moved from
  WORD m_id;
  CKelItemizeData* m_rows;
};

// The lease, or none when the base module gives the itemization no usable
// layout (there are then no rows to work on).
template <class Owner>
std::optional<CItemizationLease<Owner>> TryLeaseItemization(Owner& owner, WORD id, const std::string& name) {
  try {
    return std::optional<CItemizationLease<Owner>>(std::in_place, owner, id, name);
  } catch (const CInvalidArgException&) {
    return std::nullopt;
  }
}
