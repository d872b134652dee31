// What lies behind the CPU seam: ports, memory-mapped registers, MSRs and CPUID.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/cpu.h"

namespace zorv::sim {

// Each register reads as what was last put into it, whatever the width of the access, and as 0 before that.
class RegisterSpace {
 public:
  struct Access {
    uint64_t address;
    uint64_t value;
    bool operator==(const Access&) const = default;
  };

  uint64_t& operator[](uint64_t address) { return values_[address]; }
  const std::vector<Access>& writes() const { return writes_; }

  // For registers that do something. A read that gives nothing falls back to the stored value.
  std::function<std::optional<uint64_t>(uint64_t address)> onRead;
  std::function<void(uint64_t address, uint64_t value)> onWrite;

  uint64_t Read(uint64_t address);
  void Write(uint64_t address, uint64_t value);

 private:
  std::map<uint64_t, uint64_t> values_;
  std::vector<Access> writes_;
};

struct Chipset {
  RegisterSpace ports, memory, msrs;
  std::map<uint32_t, cpu::CpuidResult> cpuid;
};

}  // namespace zorv::sim
