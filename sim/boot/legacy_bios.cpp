#include "sim/boot/legacy_bios.h"

#include "base/protocols.h"
#include "sim/core/chipset.h"
#include "sim/core/service.h"

namespace zorv::sim {

LegacyBios::LegacyBios() {
  protocol_.LegacyBoot = SERVICE(LegacyBios, LegacyBoot);
  protocol_.GetBbsInfo = SERVICE(LegacyBios, GetBbsInfo);
  IgnoreError(InstallProtocol(protocol_));
}

uint16_t LegacyBios::AddDevice(efi::BbsDeviceType type, std::string_view description, Handle device) {
  constexpr uint16_t kTextSegment = 0xE000;
  constexpr uint16_t kRoomPerText = 0x80;
  const auto index = static_cast<uint16_t>(table_.size());
  efi::BbsEntry& entry = table_.emplace_back();
  entry.bootPriority = efi::kBbsUnprioritized;
  entry.deviceType = type;
  entry.ibv1 = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(device));
  entry.ibv2 = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(device) >> 32);
  if (description.empty()) return index;

  entry.descriptionSegment = kTextSegment;
  entry.descriptionOffset = index * kRoomPerText;
  uint64_t address = kTextSegment * 16 + entry.descriptionOffset;
  for (const char character : description) The<Chipset>().memory[address++] = character;
  return index;
}

Status LegacyBios::LegacyBoot(efi::LegacyBiosProtocol*, const efi::DevicePathProtocol* path, uint32_t, const void*) {
  Attempt& attempt = attempts_.emplace_back(Attempt{DevicePath::CopyOf(path), {}});
  for (const efi::BbsEntry& entry : table_) attempt.priorities.push_back(uint16_t{entry.bootPriority});
  return Status::kDeviceError;
}

Status LegacyBios::GetBbsInfo(efi::LegacyBiosProtocol*, uint16_t* hddCount, efi::HddInfo** hddInfo, uint16_t* bbsCount,
                              efi::BbsEntry** bbsTable) {
  *hddCount = 0;
  *hddInfo = nullptr;
  *bbsCount = static_cast<uint16_t>(table_.size());
  *bbsTable = table_.data();
  return Status::kSuccess;
}

}  // namespace zorv::sim
