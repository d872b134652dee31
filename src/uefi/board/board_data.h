// What the board knows of its processor and memory.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BoardDataProtocol {
  static constexpr Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t processorMhz;
  uint32_t baseClock;  // In tenths of a MHz.
  uint32_t ratio;      // In thousandths.
  uint32_t memoryMhz;
  uint32_t memoryMegabytes;
};
static_assert(sizeof(BoardDataProtocol) == 20);

struct CpuRecord {
  uint64_t reserved[2];
  const char* name;
};

struct CpuNameProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  Status(EFIAPI* GetCpuRecord)(CpuNameProtocol* self, size_t processor, const CpuRecord** record);
};

}  // namespace zorv::efi
