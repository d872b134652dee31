// The service tables that the firmware handed to this image, and the lookups in its configuration tables.
#pragma once

#include "uefi/system_table.h"

namespace zorv {

namespace efi {
struct CapsuleHob;
struct HobHeader;
struct UnicodeCollationProtocol;
enum class BootMode : uint32_t;
}  // namespace efi

// The first thing an image's entry point does.
void AttachFirmware(Handle image, efi::SystemTable* system);

Handle ImageHandle();
efi::SystemTable& System();
efi::BootServices& Boot();
efi::RuntimeServices& Runtime();

// Null when there is no such table.
void* GetConfigurationTable(const Guid& guid);

// The head of the hand-off block list, or null.
const efi::HobHeader* FirstHob();
// The first capsule after `hob`, or null.
const efi::CapsuleHob* NextCapsuleHob(const efi::HobHeader* hob);
efi::BootMode GetBootMode();

// Either version of the protocol, or null.
efi::UnicodeCollationProtocol* LocateUnicodeCollation();

}  // namespace zorv
