// Names made from a device path alone, for devices that have no better one.
#pragma once

#include <optional>

#include "base/device_path.h"
#include "base/text.h"

namespace zorv::post {

struct BbsTable;

// "Primary Master", "USB 2": after the last interface on the path.
std::optional<Text> GetLegacyDeviceName(const DevicePath& path, uint16_t bbsIndex, const BbsTable& table);

// "PCI(1F|2)\ATA(Pri,Ma)\".
Text BootDevicePathToText(const DevicePath& path);

}  // namespace zorv::post
