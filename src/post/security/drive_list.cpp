#include "post/security/drive_list.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/secret.h"
#include "base/singleton.h"
#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "strings/post.h"
#include "uefi/disk_info.h"

namespace zorv::post {
namespace {

using efi::StorageSecurityProtocol;
using Records = std::vector<HddRecord, WipingAllocator<HddRecord>>;

struct DriveList {
  Records records;
  // The same again, at addresses that the storage driver can keep.
  size_t count = 0;
  HddRecord* first = nullptr;

  std::vector<Handle> unlockedWithMaster;
  bool readyToBoot = false;
};

DriveList& Drives() { return Singleton<DriveList>(); }

// Also in those of the package's languages that the platform does not offer.
efi::StringId AddStringAllLanguages(TextView text) {
  const efi::StringId id = engine::AddHiiStringAllLanguages(engine::kEngineStrings, text);
  if (id == engine::kInvalidStringId) return 0;
  IgnoreError(engine::SetLiveText(engine::kEngineStrings, id, text));
  return id;
}

Text DisplayName(const StorageSecurityProtocol& security, Handle handle, size_t position, const Text& model) {
  if (security.bus == efi::StorageBus::kNvme) return model;
  auto* info = security.bus == efi::StorageBus::kAta ? HandleProtocol<efi::DiskInfoProtocol>(handle) : nullptr;
  uint32_t port = 0, device = 0;
  if (info && !IsError(info->WhichIde(info, &port, &device))) return Format(u"P%d:%s", port, model);
  return Format(u"%s%d:%s", engine::EngineText(str::kDrivePrefix), position, model);
}

std::optional<HddRecord> DescribeDrive(Handle handle, size_t position) {
  auto* security = HandleProtocol<StorageSecurityProtocol>(handle);
  security->deviceCount = &Drives().count;
  security->devices = &Drives().first;
  if (security->bus == efi::StorageBus::kAta && !HandleProtocol<efi::DiskInfoProtocol>(handle)) return std::nullopt;
  if (!DevicePath::Of(handle).Find(efi::NodeKind::kPci)) return std::nullopt;

  const Text model = TrimEnd(Widen(AsciiFromBytes(BytesOf(security->model))));
  HddRecord drive{};
  drive.security = security;
  drive.strings = engine::State().hiiHandle;
  drive.model = AddStringAllLanguages(model);
  drive.displayName = AddStringAllLanguages(DisplayName(*security, handle, position, model));
  drive.locked = (ReadSecurityStatus(drive) & efi::kSecurityLocked) != 0;
  drive.controller = handle;
  return drive;
}

SecretBytes DriveForm(TextView password) {
  SecretBytes bytes(sizeof HddRecord::password);
  for (size_t i = 0; i < std::min(password.size(), efi::kDrivePasswordLength); ++i) {
    bytes[i] = static_cast<uint8_t>(AsciiUpper(password[i]));
  }
  return bytes;
}

}  // namespace

std::span<HddRecord> BuildHddSecurityDeviceList() {
  DriveList& list = Drives();
  Records records;
  for (const Handle handle : LocateHandles<StorageSecurityProtocol>()) {
    // A drive that was reconnected has the same handle but a new interface.
    const auto known = std::find_if(list.records.begin(), list.records.end(), [handle](const HddRecord& drive) {
      return drive.controller == handle && drive.security == HandleProtocol<StorageSecurityProtocol>(handle);
    });
    if (known != list.records.end()) {
      records.push_back(*known);
    } else if (const std::optional<HddRecord> drive = DescribeDrive(handle, records.size())) {
      records.push_back(*drive);
    }
  }
  list.records = std::move(records);
  list.count = list.records.size();
  list.first = list.records.data();
  return list.records;
}

HddRecord* GetHddSecurityDevice(size_t index) {
  const std::span<HddRecord> drives = BuildHddSecurityDeviceList();
  return index < drives.size() ? &drives[index] : nullptr;
}

uint16_t ReadSecurityStatus(const HddRecord& drive) {
  uint16_t status = 0;
  return IsError(drive.security->GetStatus(drive.security, &status)) ? 0 : status;
}

uint32_t ReadExtendedStatus(const HddRecord& drive) {
  uint32_t flags = 0;
  return IsError(drive.security->GetExtendedStatus(drive.security, &flags)) ? 0 : flags;
}

bool WasUnlockedWithMaster(const HddRecord& drive) {
  const std::vector<Handle>& handles = Drives().unlockedWithMaster;
  return std::find(handles.begin(), handles.end(), drive.controller) != handles.end();
}

Status UnlockHdd(TextView password, HddRecord& drive, DrivePassword kind) {
  const SecretBytes bytes = DriveForm(password);
  const bool master = kind == DrivePassword::kMaster;
  if (IsError(drive.security->Unlock(drive.security, master, bytes.data()))) return Status::kAccessDenied;
  CopyBytes(drive.password, bytes);
  drive.locked = false;
  if (master) {
    drive.prompted = true;
    Drives().unlockedWithMaster.push_back(drive.controller);
  }
  return Status::kSuccess;
}

Status SetHddPassword(size_t index, TextView password, DrivePassword kind) {
  const HddRecord* drive = GetHddSecurityDevice(index);
  if (!drive) {
    IgnoreError(engine::ShowMessageBox({}, engine::EngineText(str::kDrivePasswordUnsupported)));
    return Status::kNotFound;
  }
  if (ReadSecurityStatus(*drive) & efi::kSecurityLocked) return Status::kAccessDenied;
  StorageSecurityProtocol* security = drive->security;
  const bool master = kind == DrivePassword::kMaster;
  const Status status = password.empty() ? security->ClearPassword(security, master, drive->password)
                                         : security->SetPassword(security, master, DriveForm(password).data(), 0);
  // To our callers that status means "not a drive password".
  return status == Status::kUnsupported ? Status::kDeviceError : status;
}

void QueryHddSecurityDevices() {
  DriveList& list = Drives();
  for (const Handle handle : list.readyToBoot ? std::vector<Handle>{} : LocateHandles<StorageSecurityProtocol>()) {
    auto* security = HandleProtocol<StorageSecurityProtocol>(handle);
    if (!IsError(security->PrepareToBoot(security))) list.readyToBoot = true;
  }
  for (HddRecord& drive : list.records) Wipe(drive.password);
}

bool AreDrivesReadyToBoot() { return Drives().readyToBoot; }

}  // namespace zorv::post
