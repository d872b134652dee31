#include "post/boot/path_names.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "engine/hii/strings.h"
#include "post/boot/bbs_table.h"
#include "post/boot/load_option.h"
#include "strings/boot_devices.h"

namespace zorv::post {
namespace {

using efi::NodeKind;

constexpr size_t kMaxPathTextLength = 511;

struct Field {
  size_t offset;  // In the node's data.
  size_t size;
};

// 0 when the node is too short for it.
uint64_t Read(const DevicePathNode& node, Field field) { return LoadNumber(Clip(node.data, field.offset, field.size)); }

constexpr Field kFirstByte{0, 1};
constexpr Field kSecondByte{1, 1};
constexpr Field kFirstWord{0, 2};
constexpr Field kSecondWord{2, 2};
constexpr Field kFirstDword{0, 4};

// An interface whose name is a pattern filled with up to two numbers of its node.
struct InterfaceName {
  NodeKind kind;
  efi::StringId pattern;
  Field first{};
  Field second{};
};

constexpr InterfaceName kInterfaceNames[] = {
    {NodeKind::kScsi, str::kScsiDevice, kFirstWord, kSecondWord},
    {NodeKind::kFibreChannel, str::kFibreChannelDevice, {4, 8}, {12, 8}},
    {NodeKind::kFireWire, str::kFireWireDevice},
    {NodeKind::kUsb, str::kUsbPortDevice, kFirstByte},
    {NodeKind::kI2o, str::kI2oDevice, kFirstDword},
    {NodeKind::kInfiniBand, str::kInfiniBandDevice, {36, 8}},
    {NodeKind::kMessagingVendor, str::kVendorDevice},
    {NodeKind::kIpv4, str::kIpv4Device, {8, 2}},
    {NodeKind::kIpv6, str::kIpv6Device, {32, 2}},
    {NodeKind::kUart, str::kUartDevice, {4, 8}},
    {NodeKind::kLogicalUnit, str::kLogicalUnitDevice, kFirstByte},
    {NodeKind::kSata, str::kSataDevice, kFirstWord},
    {NodeKind::kIscsi, str::kIscsiDevice, {4, 8}},
};

// BBS entries 1 and up are the IDE drives, master before slave.
bool IsSataDrive(uint16_t bbsIndex, const BbsTable& table) {
  constexpr size_t kCapabilitiesWord = 76;
  constexpr uint16_t kSataSpeeds = 0x6;
  const size_t drive = size_t{bbsIndex} - 1;
  if (drive / 2 >= table.channels.size()) return false;
  const uint16_t capabilities = table.channels[drive / 2].identify[drive % 2][kCapabilitiesWord];
  return capabilities != UINT16_MAX && (capabilities & kSataSpeeds) != 0;
}

Text IdeDriveName(const DevicePathNode& node, bool sata) {
  constexpr efi::StringId kPositions[] = {str::kPrimaryMaster, str::kPrimarySlave, str::kSecondaryMaster,
                                          str::kSecondarySlave};
  const size_t position = (Read(node, kFirstByte) ? 2 : 0) + (Read(node, kSecondByte) ? 1 : 0);
  return Format(engine::EngineText(sata ? str::kSataDrive : kPositions[position]), position);
}

Text UsbClassName(const DevicePathNode& node) {
  constexpr uint64_t kPhysical = 5;
  constexpr uint64_t kMassStorage = 8;
  const uint64_t deviceClass = Read(node, {4, 1});
  const efi::StringId pattern = deviceClass == kPhysical      ? str::kUsbPhysicalDevice
                                : deviceClass == kMassStorage ? str::kUsbMassStorageDevice
                                                              : str::kUsbClassDevice;
  return Format(engine::EngineText(pattern), deviceClass);
}

Text NetworkCardName(const DevicePathNode& node) {
  constexpr size_t kEthernetAddressSize = 6;
  Text address;
  for (const uint8_t byte : Clip(node.data, 0, kEthernetAddressSize)) address += Format(u"%02X", byte);
  return Format(engine::EngineText(str::kMacDevice), Narrow(address));
}

Text PartitionText(const DevicePathNode& node) {
  const auto partition = ReadAt<efi::HardDriveNode>(node.data).valueOr({});
  const uint32_t number = partition.number;
  switch (partition.signatureType) {
    case efi::PartitionSignature::kMbr:
      return Format(u"HD(Part%d,Sig%08X)", number, *ReadAt<uint32_t>(partition.signature));
    case efi::PartitionSignature::kGuid:
      return Format(u"HD(Part%d,Sig%g)", number, *ReadAt<Guid>(partition.signature));
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, partition.tableType, partition.signatureType);
  }
}

Text NodeText(const DevicePathNode& node) {
  constexpr efi::NodeType kOldInstanceEnd{0xFF};
  const Guid vendor = ReadAt<Guid>(node.data).valueOr({});
  if (node.type() == efi::NodeType::kAcpi || node.type() == efi::NodeType::kEnd) return {};
  if (node.type() == kOldInstanceEnd) return u"|";
  switch (node.kind) {
    case NodeKind::kPci:
      return Format(u"PCI(%X|%X)\\", Read(node, kSecondByte), Read(node, kFirstByte));
    case NodeKind::kPcCard:
      return Format(u"Pccard(Socket %x)\\", Read(node, kFirstByte));
    case NodeKind::kHardwareVendor:
      return Format(u"VenHw(%g)\\", vendor);
    case NodeKind::kAtapi:
      return Format(u"ATA(%s,%s)\\", Read(node, kFirstByte) ? u"Sec" : u"Pri", Read(node, kSecondByte) ? u"Sl" : u"Ma");
    case NodeKind::kScsi:
      return Format(u"SCSI(%x,%x)\\", Read(node, kFirstWord), Read(node, kSecondWord));
    case NodeKind::kUsb:
      return Format(u"USB(%x,%x)\\", Read(node, kFirstByte), Read(node, kSecondByte));
    case NodeKind::kMessagingVendor:
      return Format(u"VenMsg(%g)\\", vendor);
    case NodeKind::kHardDrive:
      return PartitionText(node);
    case NodeKind::kCdRom:
      return Format(u"CDROM(Entry%x)\\", Read(node, kFirstDword));
    case NodeKind::kMediaVendor:
      return Format(u"VenMedia(%g)\\", vendor);
    case NodeKind::kFilePath:
      return TextFromBytes(node.data);
    default:
      return Format(u"DevicePath(Type %x, SubType %x)", node.type(), static_cast<uint8_t>(node.kind));
  }
}

}  // namespace

std::optional<Text> GetLegacyDeviceName(const DevicePath& path, uint16_t bbsIndex, const BbsTable& table) {
  std::optional<Text> name;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.kind == NodeKind::kAtapi) name = IdeDriveName(node, IsSataDrive(bbsIndex, table));
    if (node.kind == NodeKind::kUsbClass) name = UsbClassName(node);
    if (node.kind == NodeKind::kMacAddress) name = NetworkCardName(node);
    for (const InterfaceName& interface : kInterfaceNames) {
      if (node.kind != interface.kind) continue;
      name = Format(engine::EngineText(interface.pattern), Read(node, interface.first), Read(node, interface.second));
    }
  }
  if (name) *name = name->substr(0, LegacyDeviceEntry::kMaxNameLength);
  return name;
}

Text BootDevicePathToText(const DevicePath& path) {
  Text text;
  for (const DevicePathNode& node : path.Nodes()) text += NodeText(node);
  return text.substr(0, kMaxPathTextLength);
}

}  // namespace zorv::post
