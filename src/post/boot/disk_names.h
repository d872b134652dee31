// What the name of a boot option says about its disk: size, model and port.
#pragma once

#include <optional>

#include "base/device_path.h"
#include "base/text.h"

namespace zorv::post {

// The disk that a partition lies on; any other handle is returned as it is.
Handle GetWholeDiskHandle(Handle handle);

// " (476940MB) ", for a path that leads through a disk interface to a medium.
std::optional<Text> GetDiskSizeText(const DevicePath& path);

// The model, as the disk's driver or the nearest controller above it names it. Empty when none does.
Text GetControllerNameText(Handle disk);

// The board's M.2 slot, in the numbering of GetSataPortNumber.
inline constexpr uint8_t kM2Port = 4;
// From 0, in the order printed on the board. Nothing for a disk that is on none of its SATA ports.
std::optional<uint8_t> GetSataPortNumber(Handle disk);

// "Loader (SATA6G_3: Model)", for a path that starts at a partition.
std::optional<Text> GetBootOptionPortName(const DevicePath& path, TextView description);
// Gives every such boot option that name.
void UpdateBootOptionPortNames();

}  // namespace zorv::post
