// Optional drivers of the board that want a word at certain moments of POST and booting.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// The event group that is signalled when the POST screen is up and there is a keyboard.
inline constexpr Guid kConsoleReadyGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

// A record: a driver has changed something that needs a restart, but cannot restart at its own time.
struct ResetRequestProtocol {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  Boolean pending;
  uint8_t resetType;
};
static_assert(sizeof(ResetRequestProtocol) == 2);

struct PostKeyNotifyProtocol {
  static constexpr Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* reserved;
  Status(EFIAPI* KeysPolled)(PostKeyNotifyProtocol* self, size_t reserved);
};

struct BootNotifyProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* BootStarts)();
  void(EFIAPI* BootReturned)();
};

struct [[gnu::packed]] OsLoaderPolicy {
  static constexpr uint8_t kDirectBoot = 1;

  uint8_t mode;
  // Under \EFI. Terminated, unless it fills the field.
  char16_t directory[64];
};

// Has one operating system's loader started in place of whatever was chosen.
struct OsLoaderPolicyProtocol {
  static constexpr Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  void(EFIAPI* SetupEntered)();
  void* reserved;
  Boolean(EFIAPI* AppliesToThisBoot)();
  Status(EFIAPI* GetPolicy)(OsLoaderPolicy* policy);
};

// Puts data into the memory below 1 MiB that older software searches for firmware tables.
struct LegacyRegionCopyProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  Status(EFIAPI* Copy)(const void* data, size_t alignment, size_t size, PhysicalAddress* address);
};

}  // namespace zorv::efi
