#include "base/firmware.h"

#include "base/protocols.h"
#include "uefi/hob.h"
#include "uefi/unicode_collation.h"

namespace zorv {
namespace {

Handle imageHandle;
efi::SystemTable* systemTable;

}  // namespace

void AttachFirmware(Handle image, efi::SystemTable* system) {
  imageHandle = image;
  systemTable = system;
}

Handle ImageHandle() { return imageHandle; }
efi::SystemTable& System() { return *systemTable; }
efi::BootServices& Boot() { return *systemTable->bootServices; }
efi::RuntimeServices& Runtime() { return *systemTable->runtimeServices; }

void* GetConfigurationTable(const Guid& guid) {
  for (const auto& entry : std::span{System().configurationTables, System().configurationTableCount}) {
    if (entry.guid == guid) return entry.table;
  }
  return nullptr;
}

const efi::HobHeader* FirstHob() { return static_cast<efi::HobHeader*>(GetConfigurationTable(efi::kHobListGuid)); }

const efi::CapsuleHob* NextCapsuleHob(const efi::HobHeader* hob) {
  while (hob && hob->type != efi::HobType::kEndOfList && hob->length >= sizeof *hob) {
    hob = reinterpret_cast<const efi::HobHeader*>(reinterpret_cast<const uint8_t*>(hob) + hob->length);
    if (hob->type == efi::HobType::kCapsule) return reinterpret_cast<const efi::CapsuleHob*>(hob);
  }
  return nullptr;
}

efi::BootMode GetBootMode() {
  const efi::HobHeader* first = FirstHob();
  if (!first || first->type != efi::HobType::kHandoff) return efi::BootMode::kFullConfiguration;
  return reinterpret_cast<const efi::HandoffHob*>(first)->bootMode;
}

efi::UnicodeCollationProtocol* LocateUnicodeCollation() {
  using Protocol = efi::UnicodeCollationProtocol;
  auto* protocol = LocateProtocol<Protocol>();
  return protocol ? protocol : LocateProtocol<Protocol>(Protocol::kVersion1Guid);
}

}  // namespace zorv
