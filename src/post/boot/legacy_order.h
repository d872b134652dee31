// "LegacyDevOrder": for each legacy boot option a group that lists the BBS devices of one type by priority.
#pragma once

#include "base/byte_writer.h"
#include "post/boot/boot_options.h"

namespace zorv::post {

inline constexpr Guid kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
inline constexpr VariableName kLegacyDevOrderVariable{u"LegacyDevOrder", kLegacyDevOrderGuid};
inline constexpr Guid kBootManagerGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
// The device paths of the legacy devices that the user has disabled, back to back.
inline constexpr VariableName kDisabledDevsVariable{u"DisabledDevs", kBootManagerGuid};

struct LegacyDevOrderGroup {
  static constexpr size_t kHeaderSize = 6;
  // In the stored form, added to the index of a disabled device. The edit copy has the boot list's marker instead.
  static constexpr uint16_t kDisabledMark = 0xFF00;

  static constexpr bool IsEnabled(uint16_t entry) { return (entry & kDisabledMark) == 0; }
  static constexpr uint16_t IndexOf(uint16_t entry) { return entry & ~kDisabledMark; }

  uint32_t type = 0;
  Order entries;

  size_t size() const { return kHeaderSize + entries.size() * sizeof(uint16_t); }
  void WriteTo(ByteWriter& out) const;
};

// Both fail when a group does not fit the bytes left.
Result<LegacyDevOrderGroup> ReadLegacyGroup(ByteSpan value, size_t offset);
Result<std::vector<LegacyDevOrderGroup>> ParseLegacyDevOrder(ByteSpan value);

// A legacy option's group in the variable and in its edit copy.
Result<LegacyDevOrderGroup> StoredLegacyGroup(const BootOptionRecord& option);
Result<LegacyDevOrderGroup> EditedLegacyGroup(const BootOptionRecord& option);

// Pairs the legacy options with their groups, names their devices, and drops from both "BootOrder" and
// "LegacyDevOrder" whatever has no partner. Does nothing on a platform without a legacy BIOS.
Status BuildLegacyDevOrder();

// The groups of `value` in the order of the legacy options in "BootOrder", whose group offsets follow. A value with a
// malformed group is refused as ParseLegacyDevOrder refuses it, and then nothing is sorted.
Status SortLegacyDevOrderByBootOrder(ByteSpan value, Buffer& sorted);

}  // namespace zorv::post
