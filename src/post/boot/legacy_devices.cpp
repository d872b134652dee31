#include "post/boot/legacy_devices.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "post/boot/disk_names.h"
#include "post/boot/path_names.h"
#include "strings/boot_devices.h"
#include "uefi/block_io.h"

namespace zorv::post {
namespace {

constexpr TextView kUnknown = u"Unknown";

// The data of a node of kind kLegacyDrive.
struct [[gnu::packed]] LegacyDriveNode {
  uint8_t bus;
  uint8_t device;
  uint8_t function;
  uint64_t driveNumber;
};

Text TypeName(efi::BbsDeviceType type) {
  switch (type) {
    case efi::BbsDeviceType::kFloppy:
      return engine::EngineText(str::kLegacyFloppy);
    case efi::BbsDeviceType::kHardDisk:
      return engine::EngineText(str::kLegacyHardDisk);
    case efi::BbsDeviceType::kCdRom:
      return engine::EngineText(str::kLegacyCdRom);
    case efi::BbsDeviceType::kUsb:
      return engine::EngineText(str::kLegacyUsb);
    case efi::BbsDeviceType::kNetwork:
      return engine::EngineText(str::kLegacyNetwork);
    case efi::BbsDeviceType::kBev:
      return engine::EngineText(str::kLegacyBev);
    default:
      return Text{kUnknown};
  }
}

// A drive that an option ROM serves has no handle in the table, but a Block I/O handle whose path names it.
DevicePath FindOptionRomDrive(const efi::BbsEntry& entry) {
  for (const Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
    const DevicePath path = DevicePath::Of(handle);
    const std::optional<DevicePathNode> node = path.Find(efi::NodeKind::kLegacyDrive);
    const Result<LegacyDriveNode> drive = ReadAt<LegacyDriveNode>(node ? node->data : ByteSpan{});
    if (drive && drive->bus == entry.bus && drive->device == entry.device && drive->function == entry.function &&
        drive->driveNumber == entry.assignedDriveNumber) {
      return path;
    }
  }
  return {};
}

}  // namespace

LegacyDeviceEntry DescribeLegacyDevice(const BbsTable& table, uint16_t index) {
  const efi::BbsEntry& entry = table.entries[index];
  DevicePath path = DevicePath::Of(table.DeviceHandle(index));

  Text name = table.Description(index, LegacyDeviceEntry::kMaxNameLength);
  if (name.empty()) {
    name =
        Format(u"%s %s", GetLegacyDeviceName(path, index, table).value_or(Text{kUnknown}), TypeName(entry.deviceType));
  }
  if (path.empty() && entry.deviceType != efi::BbsDeviceType::kCdRom) path = FindOptionRomDrive(entry);
  if (const auto size = GetDiskSizeText(path)) name = Format(u"%s %s ", TrimEnd(name), *size);
  return {index, name.substr(0, LegacyDeviceEntry::kMaxNameLength)};
}

}  // namespace zorv::post
