#include "board/drivers/lockable_drive.h"

#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "base/sha256.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "uefi/board/storage_security.h"
#include "uefi/disk_info.h"
#include "uefi/hash.h"

namespace zorv::board {
namespace {

using efi::Boolean;
using efi::StorageSecurityProtocol;

constexpr std::string_view kModel = "ZORV Demo Drive";
constexpr uint16_t kPort = 1;
constexpr int kTriesPerPowerOn = 5;

// A real drive keeps its passwords to itself. This one has only a variable, and so keeps no more than their digests.
constexpr VariableName kDriveMemory{u"DemoDrive", "6C0B7E52-91A4-4D38-B6F1-2E85D9C3074A"_guid};

struct Passwords {
  efi::Sha256Digest user;
  efi::Sha256Digest master;
};

efi::Sha256Digest Digest(const uint8_t* password) { return Sha256(ByteSpan{password, efi::kDrivePasswordLength}); }

class LockableDrive {
 public:
  uint16_t status() const {
    return efi::kSecuritySupported | (enabled() ? efi::kSecurityEnabled : 0) | (locked_ ? efi::kSecurityLocked : 0) |
           (frozen_ ? efi::kSecurityFrozen : 0) | (triesLeft_ == 0 ? efi::kSecurityTriesExpired : 0);
  }

  Status Set(bool master, const uint8_t* password) {
    if (locked_ || frozen_) return Status::kAccessDenied;
    Field(master) = Digest(password);
    return Remember();
  }

  Status Unlock(bool master, const uint8_t* password) {
    if (frozen_ || triesLeft_ == 0) return Status::kAccessDenied;
    if (Field(master) != Digest(password)) {
      --triesLeft_;
      return Status::kAccessDenied;
    }
    locked_ = false;
    return Status::kSuccess;
  }

  // Either password switches security off. The master password stays.
  Status Clear(bool master, const uint8_t* password) {
    if (locked_ || frozen_ || Field(master) != Digest(password)) return Status::kAccessDenied;
    passwords_.user = {};
    return Remember();
  }

  void Freeze() { frozen_ = !locked_; }

 private:
  bool enabled() const { return passwords_.user != efi::Sha256Digest{}; }
  efi::Sha256Digest& Field(bool master) { return master ? passwords_.master : passwords_.user; }
  Status Remember() const { return SetVariable(kDriveMemory, efi::kVariableNvBs, BytesOf(passwords_)); }

  Passwords passwords_ = GetVariableAs<Passwords>(kDriveMemory).valueOr({});
  bool locked_ = enabled();
  bool frozen_ = false;
  int triesLeft_ = kTriesPerPowerOn;
};

LockableDrive& Drive() { return Singleton<LockableDrive>(); }

Status EFIAPI GetStatus(StorageSecurityProtocol*, uint16_t* status) {
  *status = Drive().status();
  return Status::kSuccess;
}

Status EFIAPI GetExtendedStatus(StorageSecurityProtocol*, uint32_t* flags) {
  *flags = efi::kUserPasswordUsable | efi::kMasterPasswordUsable;
  return Status::kSuccess;
}

Status EFIAPI SetPassword(StorageSecurityProtocol*, Boolean master, const uint8_t* password, uint16_t) {
  return Drive().Set(master, password);
}

Status EFIAPI Unlock(StorageSecurityProtocol*, Boolean master, const uint8_t* password) {
  return Drive().Unlock(master, password);
}

Status EFIAPI ClearPassword(StorageSecurityProtocol*, Boolean master, const uint8_t* password) {
  return Drive().Clear(master, password);
}

Status EFIAPI PrepareToBoot(StorageSecurityProtocol*) {
  Drive().Freeze();
  return Status::kSuccess;
}

Status EFIAPI NoData(efi::DiskInfoProtocol*, void*, uint32_t*) { return Status::kNotFound; }

Status EFIAPI WhichIde(efi::DiskInfoProtocol*, uint32_t* channel, uint32_t* device) {
  *channel = kPort;
  *device = 0;
  return Status::kSuccess;
}

DevicePath DrivePath() {
  constexpr uint32_t kPciRootId = 0x0A0341D0;
  constexpr uint8_t kControllerDevice = 0x1D;
  constexpr uint16_t kNoPortMultiplier = 0xFFFF;
  return DevicePath{}
      .Append({efi::NodeKind::kAcpi, ByteWriter{}.U32(kPciRootId).U32(0).bytes()})
      .Append({efi::NodeKind::kPci, ByteWriter{}.U8(0).U8(kControllerDevice).bytes()})
      .Append({efi::NodeKind::kSata, ByteWriter{}.U16(kPort).U16(kNoPortMultiplier).U16(0).bytes()});
}

struct Interfaces {
  DevicePath path = DrivePath();
  efi::DiskInfoProtocol info{{}, NoData, NoData, nullptr, WhichIde};
  StorageSecurityProtocol security{
      GetStatus, SetPassword, Unlock, ClearPassword, PrepareToBoot, nullptr, GetExtendedStatus, efi::StorageBus::kAta,
      nullptr,   nullptr,     {}};
};

}  // namespace

Status StartLockableDrive() {
  Interfaces& drive = Singleton<Interfaces>();
  std::fill(std::begin(drive.security.model), std::end(drive.security.model), ' ');
  kModel.copy(drive.security.model, kModel.size());

  const Handle handle = TRY(InstallProtocol(*const_cast<efi::DevicePathProtocol*>(drive.path.get())));
  TRY(InstallProtocol(drive.info, handle));
  TRY(InstallProtocol(drive.security, handle));
  return InstallProtocol(efi::kDriveSecurityRequestGuid, nullptr, handle).status();
}

}  // namespace zorv::board
