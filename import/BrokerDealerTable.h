// The broker/dealers of the File Import options, each with the id the
// aggregation service knows it by.  The first row, "<Not Listed>", stands for
// an id the user types; the list ends with a row without a name.
#pragma once
#include <span>

namespace kel {

struct BrokerDealer {
  const char* id;
  const char* name;  // nullptr ends the table
};

// Every row including the ending one.
std::span<const BrokerDealer> BrokerDealerTable();

}  // namespace kel
