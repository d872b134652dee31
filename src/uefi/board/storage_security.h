// The password feature of one ATA or NVMe drive, as the board's storage driver offers it.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// The storage driver puts the first on a drive whose password we are to look after, and waits for the second on that
// drive and for the third, which is on a handle of its own.
inline constexpr Guid kDriveSecurityRequestGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr Guid kDriveSecurityCheckedGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr Guid kDriveSecurityDoneGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

inline constexpr uint16_t kSecuritySupported = 0x01;
inline constexpr uint16_t kSecurityEnabled = 0x02;
inline constexpr uint16_t kSecurityLocked = 0x04;
inline constexpr uint16_t kSecurityFrozen = 0x08;
inline constexpr uint16_t kSecurityTriesExpired = 0x10;

inline constexpr uint32_t kMasterPasswordUsable = 1 << 16;
inline constexpr uint32_t kUserPasswordUsable = 1 << 17;

inline constexpr size_t kDrivePasswordLength = 32;
inline constexpr size_t kDriveModelLength = 40;

enum class StorageBus : uint32_t { kOther, kAta, kNvme };

struct StorageSecurityProtocol;

// What we keep of a drive. The storage driver can read it.
struct HddSecurityDeviceRecord {
  StorageSecurityProtocol* security;
  HiiHandle strings;
  StringId model;
  StringId displayName;
  Boolean locked;
  // POST has asked for its password, or it was unlocked with the master password.
  Boolean prompted;
  uint8_t reserved;
  // Of the last unlock. Wiped before anything boots.
  uint8_t password[kDrivePasswordLength + 1];
  Handle controller;
};
static_assert(sizeof(HddSecurityDeviceRecord) == 64);

// Passwords are kDrivePasswordLength ASCII bytes, padded with zeros.
struct StorageSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  Status(EFIAPI* GetStatus)(StorageSecurityProtocol* self, uint16_t* status);
  Status(EFIAPI* SetPassword)(StorageSecurityProtocol* self, Boolean master, const uint8_t* password,
                              uint16_t revision);
  Status(EFIAPI* Unlock)(StorageSecurityProtocol* self, Boolean master, const uint8_t* password);
  Status(EFIAPI* ClearPassword)(StorageSecurityProtocol* self, Boolean master, const uint8_t* password);
  // The last step before a boot; as a rule it freezes the drive's security until the power goes.
  Status(EFIAPI* PrepareToBoot)(StorageSecurityProtocol* self);
  void* reserved;
  Status(EFIAPI* GetExtendedStatus)(StorageSecurityProtocol* self, uint32_t* flags);
  StorageBus bus;
  // Set by us.
  const size_t* deviceCount;
  HddSecurityDeviceRecord* const* devices;
  // Padded with blanks.
  char model[kDriveModelLength];
};
static_assert(sizeof(StorageSecurityProtocol) == 120);

}  // namespace zorv::efi
