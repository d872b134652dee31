// Questions to the handle database about devices: which one a path leads to, and who is using it.
#pragma once

#include <optional>
#include <vector>

#include "base/device_path.h"
#include "uefi/boot_services.h"

namespace zorv::post {

struct LocatedDevice {
  Handle handle;
  bool exact;  // The path ends at it.
};

// The device with that protocol that is nearest to the end of the path.
std::optional<LocatedDevice> LocateDevice(const Guid& protocol, const DevicePath& path);

DevicePath WithoutLastNode(const DevicePath& path);

std::vector<Guid> ProtocolsOn(Handle handle);
std::vector<efi::OpenProtocolEntry> UsersOf(Handle handle, const Guid& protocol);

// The whole path for one that starts at a partition, found by the partition's number and signature.
std::optional<DevicePath> ExpandHardDriveMediaPath(const DevicePath& path);

}  // namespace zorv::post
