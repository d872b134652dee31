// The Driver Health protocol: the state of a driver's controllers, and their repair.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class HealthStatus : uint32_t {
  kHealthy,
  kRepairRequired,
  kConfigurationRequired,
  kFailed,
  kReconnectRequired,
  kRebootRequired,
};

// A list of these ends with a null handle.
struct HealthMessage {
  HiiHandle handle;
  StringId text;
  uint64_t code;
};
static_assert(sizeof(HealthMessage) == 24);

struct DriverHealthProtocol {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  // Without a controller, gives the state of the driver as a whole. The caller frees `*messages`.
  Status(EFIAPI* GetHealthStatus)(DriverHealthProtocol* self, Handle controller, Handle child, HealthStatus* status,
                                  HealthMessage** messages, HiiHandle* form);
  Status(EFIAPI* Repair)(DriverHealthProtocol* self, Handle controller, Handle child,
                         Status(EFIAPI* progress)(size_t value, size_t limit));
};
static_assert(sizeof(DriverHealthProtocol) == 16);

}  // namespace zorv::efi
