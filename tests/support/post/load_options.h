// Boot and driver options as an operating system would store them.
#pragma once

#include <vector>

#include "base/device_path.h"
#include "base/text.h"
#include "uefi/legacy_bios.h"

namespace zorv::test {

struct LoadOption {
  Text description;
  DevicePath path;
  uint32_t attributes = 1;
  std::vector<uint8_t> optionalData = {};

  std::vector<uint8_t> Encode() const;
};

// `name` is that of a global variable, such as "Boot0001" or "BootOrder".
void PutGlobal(const Text& name, ByteSpan value);
void PutOrder(const Text& name, const std::vector<uint16_t>& order);
std::vector<uint16_t> OrderIn(TextView name);

DevicePath BbsPath(efi::BbsDeviceType type);

}  // namespace zorv::test
