// The CPU architectural protocol, as far as it concerns exceptions.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// The registers at the time of an exception.
struct SystemContext {
  uint64_t errorCode;
  uint8_t floatingPoint[512];
  uint64_t debugRegisters[6];
  uint64_t cr0, cr1, cr2, cr3, cr4, cr8;
  uint64_t rflags;
  uint64_t descriptorTables[6];
  uint64_t rip;
  uint64_t segments[6];
  uint64_t rdi, rsi, rbp, rsp;
};
static_assert(offsetof(SystemContext, rip) == 672);

struct CpuArchitectureProtocol {
  static constexpr Guid kGuid = "26BACCB1-6F42-11D4-BCE7-0080C73C8881"_guid;
  using InterruptHandler = void(EFIAPI*)(size_t vector, SystemContext* context);

  void* FlushDataCache;
  void* EnableInterrupt;
  void* DisableInterrupt;
  void* GetInterruptState;
  void* Init;
  Status(EFIAPI* RegisterInterruptHandler)(CpuArchitectureProtocol* self, size_t vector, InterruptHandler handler);
};

}  // namespace zorv::efi
