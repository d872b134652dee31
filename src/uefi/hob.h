// Hand-off blocks: the list of records in which the firmware's early phase describes this boot.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t { kHandoff = 0x0001, kGuidExtension = 0x0004, kCapsule = 0x000B, kEndOfList = 0xFFFF };

enum class BootMode : uint32_t { kFullConfiguration = 0x00, kFlashUpdate = 0x12, kRecovery = 0x20 };

struct HobHeader {
  HobType type;
  uint16_t length;
  uint32_t reserved;
};

// Always the first of the list.
struct HandoffHob {
  HobHeader header;
  uint32_t version;
  BootMode bootMode;
  PhysicalAddress memoryLimits[5];
};
static_assert(sizeof(HandoffHob) == 56);

struct CapsuleHob {
  HobHeader header;
  PhysicalAddress base;
  uint64_t length;
};
static_assert(sizeof(CapsuleHob) == 24);

}  // namespace zorv::efi
