/*
 * Keeps the system table's list of configuration tables and builds the hand-off block list that is
 * published through it.
 */
#include "sim/core/configuration_tables.h"

#include "base/firmware.h"
#include "sim/machine.h"

namespace zorv::sim {

void ConfigurationTables::SetBootMode(efi::BootMode mode, ByteSpan capsule) {
  using namespace efi;
  // The block list holds the address of this copy, so the copy is made first and must live as long
  // as the list.
  capsule_.assign(capsule.begin(), capsule.end());
  ByteWriter list;
  list.Write(HandoffHob{.header = {HobType::kHandoff, sizeof(HandoffHob)}, .bootMode = mode});
  if (!capsule.empty()) {
    const auto base = reinterpret_cast<PhysicalAddress>(capsule_.data());
    list.Write(CapsuleHob{{HobType::kCapsule, sizeof(CapsuleHob)}, base, capsule.size()});
  }
  hobs_ = list.Write(HobHeader{HobType::kEndOfList, sizeof(HobHeader)}).Take();
  IgnoreError(InstallConfigurationTable(&kHobListGuid, hobs_.data()));
}

Status ConfigurationTables::InstallConfigurationTable(const Guid* guid, void* table) {
  const size_t removed = std::erase_if(tables_, [guid](const auto& entry) { return entry.guid == *guid; });
  if (table) tables_.push_back({*guid, table});
  // The vector may have moved its array, so pointer and count are set again after each change.
  System().configurationTables = tables_.data();
  System().configurationTableCount = tables_.size();
  return table || removed > 0 ? Status::kSuccess : Status::kNotFound;
}

}  // namespace zorv::sim
