/*
 * Applies the rule set for a service at each of its calls, after counting the call.
 */
#include "sim/core/faults.h"

namespace zorv::sim {

void Faults::Fail(std::string_view service, Status status, size_t passing, size_t failing) {
  Intercept(service, [=, seen = size_t{0}]() mutable {
    ++seen;
    // With passing 1 and failing 2, call 1 passes, calls 2 and 3 fail and call 4 passes.
    // Subtracting avoids the overflow of passing + SIZE_MAX.
    return seen > passing && seen - passing <= failing ? status : Status::kSuccess;
  });
}

Status Faults::OnCall(std::string_view service) {
  Entry& entry = services_[service];
  ++entry.calls;
  return entry.rule ? entry.rule() : Status::kSuccess;
}

}  // namespace zorv::sim
