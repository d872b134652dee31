// Identifiers for DNS queries and PPP magic numbers.
#pragma once

#include <cstdint>

namespace zorv::net {

// Mixed from the real-time clock, so it repeats within a second on a clock without fractions.
uint32_t NewTransactionId();

}  // namespace zorv::net
