#include "post/launch/usb_boot_device.h"

#include "base/byte_reader.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "post/boot/device_tree.h"
#include "post/launch/images.h"
#include "post/launch/launch.h"
#include "uefi/disk_io.h"
#include "uefi/simple_file_system.h"
#include "uefi/usb_io.h"

namespace zorv::post {
namespace {

// All ones in a field of a class node stand for any value.
struct [[gnu::packed]] UsbClassNode {
  uint16_t vendorId;
  uint16_t productId;
  uint8_t deviceClass;
  uint8_t deviceSubclass;
  uint8_t deviceProtocol;
};

// The serial number follows.
struct UsbWwidNode {
  uint16_t interfaceNumber;
  uint16_t vendorId;
  uint16_t productId;
};

template <typename Field>
bool Accepts(Field wanted, Field actual) {
  return wanted == actual || wanted == static_cast<Field>(~0u);
}

bool MatchesClass(ByteSpan data, const efi::UsbDeviceDescriptor& device) {
  const Result<UsbClassNode> node = ReadAt<UsbClassNode>(data);
  return node && Accepts(node->vendorId, device.vendorId) && Accepts(node->productId, device.productId) &&
         Accepts(node->deviceClass, device.deviceClass) && Accepts(node->deviceSubclass, device.deviceSubclass) &&
         Accepts(node->deviceProtocol, device.deviceProtocol);
}

// Empty when the device has none.
Text ReadSerialNumber(efi::UsbIoProtocol& usb, uint8_t stringId) {
  uint16_t* languages = nullptr;
  uint16_t tableSize = 0;
  char16_t* serial = nullptr;
  if (stringId == 0 || IsError(usb.GetSupportedLanguages(&usb, &languages, &tableSize))) return {};
  if (tableSize == 0 || IsError(usb.GetStringDescriptor(&usb, languages[0], stringId, &serial))) return {};
  return PoolPtr<char16_t>{serial}.get();
}

bool MatchesWwid(ByteSpan data, const efi::UsbDeviceDescriptor& device, efi::UsbIoProtocol& usb) {
  const Result<UsbWwidNode> node = ReadAt<UsbWwidNode>(data);
  return node && node->vendorId == device.vendorId && node->productId == device.productId &&
         TextFromBytes(Clip(data, sizeof *node)) == ReadSerialNumber(usb, device.serialNumberString);
}

bool Matches(const DevicePathNode& node, efi::UsbIoProtocol& usb) {
  efi::UsbDeviceDescriptor device{};
  if (IsError(usb.GetDeviceDescriptor(&usb, &device))) return false;
  return node.kind == efi::NodeKind::kUsbClass ? MatchesClass(node.data, device) : MatchesWwid(node.data, device, usb);
}

bool HasDefaultBootFile(Handle volume) {
  if (!HandleProtocol<efi::SimpleFileSystemProtocol>(volume)) return false;
  const Result<Handle> image = LoadBootImage(EfiFileDevicePath(volume, kDefaultBootFile));
  if (image) IgnoreError(Boot().UnloadImage(*image));
  return image.ok();
}

}  // namespace

Handle FindUsbBootDevice(const DevicePath& path) {
  if (path.empty()) return nullptr;
  const DevicePathNode first = path.Nodes().front();
  if (first.kind != efi::NodeKind::kUsbClass && first.kind != efi::NodeKind::kUsbWwid) return nullptr;

  for (const Handle device : LocateHandles<efi::UsbIoProtocol>()) {
    if (!Matches(first, *HandleProtocol<efi::UsbIoProtocol>(device))) continue;
    // Those who use its Disk I/O are its partitions, or its own file system.
    for (const efi::OpenProtocolEntry& user : UsersOf(device, efi::DiskIoProtocol::kGuid)) {
      if (HasDefaultBootFile(user.controller)) return user.controller;
    }
  }
  return nullptr;
}

}  // namespace zorv::post
