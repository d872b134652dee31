// One voltage that the board measures. Each is installed under a GUID of its own.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

inline constexpr Guid kCoreVoltageGuid = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr Guid kDramVoltageGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

struct VoltageSensorProtocol {
  Status(EFIAPI* GetVoltage)(uint64_t* millivolts);
};

}  // namespace zorv::efi
