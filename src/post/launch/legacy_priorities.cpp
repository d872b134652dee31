#include "post/launch/legacy_priorities.h"

#include "post/boot/bbs_table.h"
#include "post/boot/legacy_order.h"

namespace zorv::post {
namespace {

void ResetPriorities(const BbsTable& table) {
  for (efi::BbsEntry& entry : table.entries) {
    if (entry.bootPriority < efi::kBbsDoNotBoot) entry.bootPriority = efi::kBbsUnprioritized;
  }
}

// Bars the disabled devices of those options, and returns the enabled ones in order.
std::vector<efi::BbsEntry*> BarDisabledDevices(const BbsTable& table, std::span<const uint16_t> options) {
  std::vector<efi::BbsEntry*> enabled;
  for (const uint16_t number : options) {
    const BootOptionRecord* option = FindBootOption(number);
    if (!option || option->devices.empty()) continue;
    const Result<LegacyDevOrderGroup> group = StoredLegacyGroup(*option);
    if (!group) continue;
    for (const LegacyDeviceEntry& device : option->devices) {
      efi::BbsEntry* entry = table.Find(device.index);
      if (entry && !Contains(group->entries, device.index)) entry->bootPriority = efi::kBbsDoNotBoot;
    }
    for (const uint16_t index : group->entries) {
      if (LegacyDevOrderGroup::IsEnabled(index) && table.Find(index)) enabled.push_back(table.Find(index));
    }
  }
  return enabled;
}

}  // namespace

Status PrepareLegacyBootPriorities(std::span<const uint16_t> options) {
  const BbsTable table = TRY(BbsTable::Get());
  ResetPriorities(table);
  uint16_t rank = 0;
  for (efi::BbsEntry* entry : BarDisabledDevices(table, options)) {
    if (entry->bootPriority != 0 && entry->bootPriority != efi::kBbsDoNotBoot) entry->bootPriority = rank++;
  }
  return Status::kSuccess;
}

Status PrepareLegacyBootForDevice(const LegacyDeviceEntry& device) {
  const BbsTable table = TRY(BbsTable::Get());
  efi::BbsEntry* chosen = table.Find(device.index);
  if (!chosen) return Status::kNotFound;
  ResetPriorities(table);
  // First, so that a device that its option's group leaves out is barred even when it is the one chosen.
  chosen->bootPriority = 0;
  const std::vector<efi::BbsEntry*> enabled = BarDisabledDevices(table, BootOptions().StoredOrder());
  uint16_t rank = 1;
  for (efi::BbsEntry* entry : enabled) {
    if (entry->bootPriority == efi::kBbsUnprioritized) entry->bootPriority = rank++;
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
