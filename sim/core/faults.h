// Counts the calls of each service by its name, and makes chosen ones fail.
#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "uefi/status.h"

namespace zorv::sim {

class Faults {
 public:
  // Lets `passing` more calls through, then fails `failing` of them.
  void Fail(std::string_view service, Status status, size_t passing = 0, size_t failing = SIZE_MAX);
  // Asks `rule` before each call: an error is returned in place of making the call.
  void Intercept(std::string_view service, std::function<Status()> rule) { services_[service].rule = std::move(rule); }
  void Heal(std::string_view service) { Intercept(service, {}); }

  size_t calls(std::string_view service) { return services_[service].calls; }

  Status OnCall(std::string_view service);

 private:
  struct Entry {
    size_t calls = 0;
    std::function<Status()> rule;
  };
  std::map<std::string_view, Entry> services_;
};

}  // namespace zorv::sim
