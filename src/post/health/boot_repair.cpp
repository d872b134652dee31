#include "post/health/boot_repair.h"

#include <algorithm>

#include "base/protocols.h"
#include "post/boot/device_tree.h"
#include "uefi/driver_health.h"
#include "uefi/hii_form_browser.h"

namespace zorv::post {
namespace {

// Follows who has opened what, starting from the handles that report their health. The relations may form cycles.
bool IsRelatedToHealthHandle(Handle device) {
  std::vector<Handle> reached = LocateHandles<efi::DriverHealthProtocol>();
  for (size_t next = 0; next < reached.size(); ++next) {
    const Handle handle = reached[next];
    for (const Guid& protocol : ProtocolsOn(handle)) {
      for (const efi::OpenProtocolEntry& user : UsersOf(handle, protocol)) {
        if (!(user.attributes & (efi::kOpenByDriver | efi::kOpenByChildController))) continue;
        if (user.agent == device || user.controller == device) return true;
        if (std::count(reached.begin(), reached.end(), user.agent) == 0) reached.push_back(user.agent);
      }
    }
  }
  return false;
}

Result<efi::HealthStatus> ReadState(efi::DriverHealthProtocol& health, Handle device) {
  efi::HealthStatus state{};
  TRY(health.GetHealthStatus(&health, device, nullptr, &state, nullptr, nullptr));
  return state;
}

}  // namespace

Status RepairBootDeviceDriver(const DevicePath& path) {
  const std::optional<LocatedDevice> device = LocateDevice(efi::DevicePathProtocol::kGuid, path);
  if (!device) return Status::kNotFound;
  auto* health = HandleProtocol<efi::DriverHealthProtocol>(device->handle);
  if (!health || !IsRelatedToHealthHandle(device->handle)) return Status::kUnsupported;
  const efi::HealthStatus state = TRY(ReadState(*health, device->handle));
  if (!IsProtocolInstalled(efi::FormBrowser2Protocol::kGuid)) return Status::kNotFound;

  if (state == efi::HealthStatus::kRepairRequired &&
      IsError(health->Repair(health, device->handle, nullptr, nullptr))) {
    return Status::kUnsupported;
  }
  const bool healthy =
      ReadState(*health, device->handle).valueOr(efi::HealthStatus::kFailed) == efi::HealthStatus::kHealthy;
  return healthy ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace zorv::post
