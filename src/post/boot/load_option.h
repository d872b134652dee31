// One Boot#### or Driver#### variable as we keep it, and the parser of its bytes.
#pragma once

#include <optional>
#include <vector>

#include "base/device_path.h"
#include "base/memory.h"
#include "base/text.h"
#include "uefi/legacy_bios.h"

namespace zorv::post {

struct LegacyDeviceEntry {
  static constexpr size_t kMaxNameLength = 50;

  uint16_t index;  // In the BBS table.
  Text name;
};

struct BootOptionRecord {
  static constexpr uint32_t kActive = 0x1;
  static constexpr uint32_t kHidden = 0x8;

  uint16_t number = 0;
  uint32_t attributes = 0;
  Text description;
  DevicePath path;
  // Present when the path list goes on after the first path; empty when what follows is no path.
  std::optional<DevicePath> secondPath;
  Buffer optionalData;
  // A legacy option stands for a group of devices, found at this offset of "LegacyDevOrder".
  size_t groupOffset = 0;
  std::vector<LegacyDeviceEntry> devices;

  bool active() const { return (attributes & kActive) != 0; }
  bool hidden() const { return (attributes & kHidden) != 0; }
  bool legacy() const { return legacyType().has_value(); }
  std::optional<efi::BbsDeviceType> legacyType() const;
};

// The device type of a path that starts with a BBS node; nothing for any other path.
std::optional<efi::BbsDeviceType> GetBbsDeviceType(const DevicePath& path);

// Leaves the number 0.
Result<BootOptionRecord> ParseLoadOption(ByteSpan variable);

}  // namespace zorv::post
