#include "post/boot/disk_names.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "post/boot/boot_options.h"
#include "post/boot/device_tree.h"
#include "uefi/block_io.h"
#include "uefi/component_name.h"
#include "uefi/disk_info.h"
#include "uefi/disk_io.h"
#include "uefi/pci_io.h"
#include "uefi/simple_file_system.h"

namespace zorv::post {
namespace {

using efi::NodeKind;

constexpr size_t kMaxModelLength = 99;

bool IsPartition(Handle handle) {
  const auto* blocks = HandleProtocol<efi::BlockIoProtocol>(handle);
  return blocks && blocks->media->logicalPartition;
}

std::optional<Text> GetBlockDeviceSizeText(const DevicePath& path) {
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr int kMebibyteShift = 20;
  const auto device = LocateDevice(efi::BlockIoProtocol::kGuid, path);
  if (!device) return std::nullopt;
  const efi::BlockIoMedia& media = *HandleProtocol<efi::BlockIoProtocol>(GetWholeDiskHandle(device->handle))->media;
  if (!media.mediaPresent || media.blockSize == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%ldMB) ", (media.blockSize * (media.lastBlock + 1)) >> kMebibyteShift);
}

std::optional<Text> AskDriverForName(Handle driver, Handle controller, Handle child) {
  auto* current = HandleProtocol<efi::ComponentName2Protocol>(driver);
  auto* old = HandleProtocol<efi::ComponentNameProtocol>(driver);
  const std::pair<efi::ComponentName2Protocol*, const char*> attempts[] = {
      {current, "en-US"}, {current, "en"}, {old, "eng"}};
  for (const auto& [names, language] : attempts) {
    const char16_t* name = nullptr;
    if (names && !IsError(names->GetControllerName(names, controller, child, language, &name)) && name) return name;
  }
  return std::nullopt;
}

struct ControllerName {
  std::optional<Text> name;
  bool isParent = false;  // The child asked about is one of the controller's.
};

// Asks the drivers of a controller for its name or, with a child, for the child's.
ControllerName GetStorageControllerName(Handle controller, Handle child) {
  ControllerName result;
  for (const Guid& protocol : ProtocolsOn(controller)) {
    // Those who use Disk I/O would answer with the name of a file system or a partition table.
    if (protocol == efi::DiskIoProtocol::kGuid) continue;
    for (const efi::OpenProtocolEntry& user : UsersOf(controller, protocol)) {
      const bool concerned = child ? (user.attributes & efi::kOpenByChildController) && user.controller == child
                                   : (user.attributes & efi::kOpenByDriver) != 0;
      if (!concerned) continue;
      result = {AskDriverForName(user.agent, controller, child), child != nullptr};
      if (result.name) return result;
    }
  }
  return result;
}

struct PciNode {
  uint8_t function;
  uint8_t device;

  bool operator==(const PciNode&) const = default;
};

struct PciIds {
  uint16_t vendor;
  uint16_t device;
};

// What follows is how this family of boards wires its SATA controllers to its sockets.

std::optional<uint8_t> IdeModePort(PciNode controller, uint32_t channel, uint32_t device) {
  constexpr uint8_t kSecondControllerFunction = 5;
  constexpr uint64_t kPortCount = 6;
  const uint64_t port = channel + 2 * (uint64_t{device} + (controller.function == kSecondControllerFunction ? 2 : 0));
  return port < kPortCount ? std::optional{static_cast<uint8_t>(port)} : std::nullopt;
}

bool IsChipsetController(PciNode controller, PciIds ids) {
  constexpr uint16_t kVendor = 0x1022;
  constexpr uint16_t kDevices[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};
  return controller == PciNode{.function = 1, .device = 0} && ids.vendor == kVendor &&
         std::count(std::begin(kDevices), std::end(kDevices), ids.device) > 0;
}

// The port that leads to the M.2 slot; nothing for a controller that is not in the processor.
std::optional<uint32_t> M2PortOfProcessorController(PciNode controller, PciIds ids) {
  const bool knownDevice = ids.device == 0x7901 || ids.device == 0x7904;
  if (controller == PciNode{.function = 0, .device = 0x11}) return 1;
  if (controller == PciNode{.function = 2, .device = 0} && knownDevice) return 3;
  if (controller == PciNode{.function = 0, .device = 0} && knownDevice) return 1;
  return std::nullopt;
}

std::optional<uint8_t> AhciModePort(PciNode controller, PciIds ids, uint32_t port) {
  constexpr uint8_t kChipsetPorts[] = {0, 1, 4, 5, 2, 3, 6, 7};
  if (IsChipsetController(controller, ids)) {
    return port < std::size(kChipsetPorts) ? std::optional{kChipsetPorts[port]} : std::nullopt;
  }
  const std::optional<uint32_t> m2Port = M2PortOfProcessorController(controller, ids);
  if (!m2Port || port >= UINT8_MAX) return std::nullopt;
  return port == *m2Port ? kM2Port : static_cast<uint8_t>(port);
}

std::optional<PciIds> ReadControllerIds(const DevicePath& path) {
  const auto controller = LocateDevice(efi::PciIoProtocol::kGuid, path);
  if (!controller) return std::nullopt;
  auto* pci = HandleProtocol<efi::PciIoProtocol>(controller->handle);
  alignas(uint32_t) PciIds ids{};
  if (IsError(pci->PciRead(pci, efi::PciIoWidth::kUint32, 0, 1, &ids))) return std::nullopt;
  return ids;
}

}  // namespace

Handle GetWholeDiskHandle(Handle handle) {
  if (!IsPartition(handle)) return handle;
  for (DevicePath path = DevicePath::Of(handle); !path.empty();) {
    path = WithoutLastNode(path);
    const auto parent = LocateDevice(efi::BlockIoProtocol::kGuid, path);
    if (!parent) break;
    if (!IsPartition(parent->handle)) return parent->handle;
  }
  return handle;
}

std::optional<Text> GetDiskSizeText(const DevicePath& path) {
  for (const NodeKind kind :
       {NodeKind::kAtapi, NodeKind::kUsb, NodeKind::kSata, NodeKind::kNvme, NodeKind::kLegacyDrive}) {
    if (path.Find(kind)) return GetBlockDeviceSizeText(path);
  }
  return std::nullopt;
}

Text GetControllerNameText(Handle disk) {
  disk = GetWholeDiskHandle(disk);
  ControllerName found = GetStorageControllerName(disk, nullptr);
  for (DevicePath path = DevicePath::Of(disk); !found.name && !found.isParent && !path.empty();) {
    path = WithoutLastNode(path);
    if (const auto parent = LocateDevice(efi::DevicePathProtocol::kGuid, path)) {
      found = GetStorageControllerName(parent->handle, disk);
    }
  }
  return TrimEnd(found.name.value_or(u"").substr(0, kMaxModelLength));
}

std::optional<uint8_t> GetSataPortNumber(Handle disk) {
  const DevicePath path = DevicePath::Of(disk);
  std::optional<PciNode> controller;
  std::optional<NodeKind> interface;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.kind == NodeKind::kPci) controller = ReadAt<PciNode>(node.data).valueOr({});
    if (node.type() == efi::NodeType::kMessaging) interface = node.kind;
  }
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!controller || !interface || interface == NodeKind::kNvme) return std::nullopt;
  if (!info || IsError(info->WhichIde(info, &channel, &device))) return std::nullopt;

  if (interface == NodeKind::kAtapi) return IdeModePort(*controller, channel, device);
  const std::optional<PciIds> ids = ReadControllerIds(path);
  return ids ? AhciModePort(*controller, *ids, channel) : std::nullopt;
}

std::optional<Text> GetBootOptionPortName(const DevicePath& path, TextView description) {
  const std::optional<DevicePath> whole = ExpandHardDriveMediaPath(path);
  if (!whole) return std::nullopt;
  if (!LocateDevice(efi::SimpleFileSystemProtocol::kGuid, *whole)) {
    return Format(u"%s (Drive not present)", description);
  }
  const auto partition = LocateDevice(efi::BlockIoProtocol::kGuid, *whole);
  if (!partition) return std::nullopt;
  const Handle disk = GetWholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const Text model = GetControllerNameText(disk);
  const std::optional<uint8_t> port = GetSataPortNumber(disk);
  if (!port) return model.empty() ? Text{description} : Format(u"%s (%s)", description, model);
  if (port == kM2Port) return Format(u"%s (M.2: %s)", description, model);
  return Format(u"%s (SATA6G_%d: %s)", description, *port + 1, model);
}

void UpdateBootOptionPortNames() {
  for (BootOptionRecord& option : BootOptions().options) {
    option.description = GetBootOptionPortName(option.path, option.description).value_or(option.description);
  }
}

}  // namespace zorv::post
