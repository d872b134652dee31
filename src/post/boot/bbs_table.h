// The legacy BIOS's table of boot devices. Indexes come from variables, so every look-up is checked.
#pragma once

#include <span>

#include "base/result.h"
#include "base/text.h"
#include "uefi/legacy_bios.h"

namespace zorv::post {

// A view: the table stays the legacy BIOS's, which reads the priorities when it boots.
struct BbsTable {
  std::span<efi::BbsEntry> entries;
  std::span<const efi::HddInfo> channels;

  // kNotFound on a platform without a legacy BIOS.
  static Result<BbsTable> Get();

  // All three give nothing for an index outside the table.
  efi::BbsEntry* Find(uint16_t index) const { return index < entries.size() ? &entries[index] : nullptr; }
  Handle DeviceHandle(uint16_t index) const;
  Text Description(uint16_t index, size_t maxLength) const;
};

}  // namespace zorv::post
