#include "post/boot/bbs_table.h"

#include "base/cpu.h"
#include "base/protocols.h"

namespace zorv::post {

Result<BbsTable> BbsTable::Get() {
  auto* bios = LocateProtocol<efi::LegacyBiosProtocol>();
  if (!bios) return Status::kNotFound;
  uint16_t channelCount = 0;
  uint16_t entryCount = 0;
  efi::HddInfo* channels = nullptr;
  efi::BbsEntry* entries = nullptr;
  TRY(bios->GetBbsInfo(bios, &channelCount, &channels, &entryCount, &entries));
  return BbsTable{{entries, entries ? entryCount : 0u}, {channels, channels ? channelCount : 0u}};
}

Handle BbsTable::DeviceHandle(uint16_t index) const {
  const efi::BbsEntry* entry = Find(index);
  return entry ? reinterpret_cast<Handle>(uint64_t{entry->ibv2} << 32 | entry->ibv1) : nullptr;
}

Text BbsTable::Description(uint16_t index, size_t maxLength) const {
  constexpr uint64_t kParagraphSize = 16;
  const efi::BbsEntry* entry = Find(index);
  const uint64_t address = entry ? entry->descriptionSegment * kParagraphSize + entry->descriptionOffset : 0;
  Text text;
  while (address != 0 && text.size() < maxLength) {
    const char16_t character = cpu::Read8(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

}  // namespace zorv::post
