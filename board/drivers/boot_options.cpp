#include "board/drivers/boot_options.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"
#include "uefi/usb_io.h"

namespace zorv::board {
namespace {

constexpr VariableName kBootOrder{u"BootOrder", efi::kGlobalVariableGuid};
constexpr uint32_t kActive = 1;
constexpr uint16_t kUsEnglish = 0x409;

// The optional data of an automatic option. A loader takes that data for its command line, so it starts as an empty
// one.
struct [[gnu::packed]] AutomaticMark {
  char16_t emptyCommandLine = 0;
  Guid board = "B85F20C6-3E71-4A9D-8D04-6C1E97F3A25B"_guid;
};

class OptionVariable {
 public:
  explicit OptionVariable(uint16_t number) : name_(Format(u"Boot%04X", number)) {}
  operator VariableName() const { return {name_.c_str(), efi::kGlobalVariableGuid}; }

 private:
  Text name_;
};

std::vector<uint16_t> ReadOrder() {
  const Buffer variable = GetVariableAlloc(kBootOrder).valueOr({});
  std::vector<uint16_t> order;
  ByteReader in{variable};
  while (const Result<uint16_t> number = in.U16()) order.push_back(*number);
  return order;
}

Status WriteOrder(const std::vector<uint16_t>& order) {
  return SetVariable(kBootOrder, efi::kVariableNvBsRt, ElementBytes(order));
}

Result<BootOption> ReadOption(uint16_t number) {
  const Buffer variable = TRY(GetVariableAlloc(OptionVariable{number}));
  ByteReader in{variable};
  TRY(in.Skip(sizeof kActive));
  const uint16_t pathSize = TRY(in.U16());
  Text description = TRY(in.Utf16z());
  DevicePath path = TRY(DevicePath::Parse(TRY(in.Bytes(pathSize))));
  return BootOption{number, std::move(path), SameBytes(in.Rest(), BytesOf(AutomaticMark{})), std::move(description)};
}

// A product string may come padded with blanks.
Result<Text> UsbProductName(const DevicePath& path) {
  const efi::DevicePathProtocol* rest = path.get();
  Handle device = nullptr;
  TRY(Boot().LocateDevicePath(&efi::UsbIoProtocol::kGuid, &rest, &device));
  auto* usb = HandleProtocol<efi::UsbIoProtocol>(device);
  efi::UsbDeviceDescriptor descriptor{};
  TRY(usb->GetDeviceDescriptor(usb, &descriptor));
  char16_t* name = nullptr;
  TRY(usb->GetStringDescriptor(usb, kUsEnglish, descriptor.productString, &name));
  const PoolPtr<char16_t> owned{name};
  const TextView product{owned.get()};
  const Text trimmed = TrimEnd(product.substr(std::min(product.find_first_not_of(u' '), product.size())));
  if (trimmed.empty()) return Status::kNotFound;
  return trimmed;
}

Text DriveKind(const DevicePath& path) {
  if (path.Find(efi::NodeKind::kCdRom)) return u"CD/DVD Drive";
  if (path.Find(efi::NodeKind::kUsb)) return UsbProductName(path).valueOr(u"USB Drive");
  return u"Hard Drive";
}

// Where the drive is plugged in, which tells two drives of one model apart: the USB ports from the controller on, the
// SATA port, or else the slot of the controller, as for NVMe and virtio disks.
Text DriveLocation(const DevicePath& path) {
  Text usbPorts;
  Text controller;
  for (const DevicePathNode& node : path.Nodes()) {
    ByteReader in{node.data};
    if (node.kind == efi::NodeKind::kPci) {
      const uint8_t function = in.U8().valueOr(0);
      controller = Format(u"PCI %02X.%X", in.U8().valueOr(0), function);
    }
    if (node.kind == efi::NodeKind::kUsb) usbPorts += Format(usbPorts.empty() ? u"USB %d" : u".%d", in.U8().valueOr(0));
    if (node.kind == efi::NodeKind::kSata) return Format(u"SATA %d", in.U16().valueOr(0));
  }
  return usbPorts.empty() ? controller : usbPorts;
}

// No two options of the board's share a name, so that the menus can tell them apart even when a drive's location
// says nothing new.
Text Describe(const DevicePath& path, const std::vector<Text>& taken) {
  const Text location = DriveLocation(path);
  const Text drive = location.empty() ? DriveKind(path) : Format(u"%s (%s)", DriveKind(path), location);
  Text partition;
  if (const auto node = path.Find(efi::NodeKind::kHardDrive)) {
    partition = Format(u", Partition %d", ReadAt<uint32_t>(node->data).valueOr(0));
  }
  Text name = u"UEFI: " + drive + partition;
  for (int copy = 2; std::ranges::count(taken, name) != 0; ++copy) {
    name = Format(u"UEFI: %s #%d%s", drive, copy, partition);
  }
  return name;
}

// The form in which an operating system keeps its own options: the partition alone. Setup names such an option after
// the drive's port and model. Where a copied drive has the same partition, each keeps its whole path, or one option
// would stand for both.
DevicePath OptionPathOf(const DevicePath& fileSystem, const std::vector<DevicePath>& present) {
  const auto shortForm = [](const DevicePath& path) -> std::optional<DevicePath> {
    const std::vector<DevicePathNode> nodes = path.Nodes();
    if (nodes.empty() || nodes.back().kind != efi::NodeKind::kHardDrive) return std::nullopt;
    return DevicePath{}.Append(nodes.back());
  };
  const std::optional<DevicePath> partition = shortForm(fileSystem);
  if (!partition) return fileSystem;
  const auto shares = [&](const DevicePath& other) { return other != fileSystem && shortForm(other) == partition; };
  return std::ranges::any_of(present, shares) ? fileSystem : *partition;
}

Status AddOption(const DevicePath& path, TextView description) {
  std::vector<uint16_t> order = ReadOrder();
  const auto taken = [&](uint16_t number) {
    return std::ranges::count(order, number) != 0 || GetVariableAlloc(OptionVariable{number}).ok();
  };
  uint16_t number = 0;
  while (taken(number)) {
    if (++number == 0) return Status::kOutOfResources;
  }

  ByteWriter option;
  option.U32(kActive).U16(static_cast<uint16_t>(path.bytes().size())).Utf16z(description);
  option.Bytes(path.bytes()).Write(AutomaticMark{});
  TRY(SetVariable(OptionVariable{number}, efi::kVariableNvBsRt, option.bytes()));
  order.push_back(number);
  return WriteOrder(order);
}

// Nothing can be booted from a file system that no drive lies under.
std::vector<DevicePath> FileSystemsOnDrives() {
  std::vector<DevicePath> paths;
  for (const Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    if (HandleProtocol<efi::BlockIoProtocol>(handle)) paths.push_back(DevicePath::Of(handle));
  }
  return paths;
}

}  // namespace

std::vector<BootOption> ReadBootOptions() {
  std::vector<BootOption> options;
  for (const uint16_t number : ReadOrder()) {
    if (Result<BootOption> option = ReadOption(number)) options.push_back(*std::move(option));
  }
  return options;
}

Status RemoveBootOption(uint16_t number) {
  std::vector<uint16_t> order = ReadOrder();
  if (std::erase(order, number) == 0) return Status::kSuccess;
  TRY(WriteOrder(order));
  return DeleteVariable(OptionVariable{number});
}

Status RefreshBootOptions() {
  const std::vector<DevicePath> present = FileSystemsOnDrives();
  std::vector<DevicePath> wanted;
  for (const DevicePath& path : present) wanted.push_back(OptionPathOf(path, present));
  const std::vector<BootOption> options = ReadBootOptions();
  const auto isAmong = [](const std::vector<DevicePath>& paths, const DevicePath& path) {
    return std::ranges::count(paths, path) != 0;
  };

  std::vector<Text> names;
  for (const BootOption& option : options) {
    // An option made in an earlier form of the board's, with the whole path, still serves its drive.
    if (option.automatic && !isAmong(present, option.path) && !isAmong(wanted, option.path)) {
      TRY(RemoveBootOption(option.number));
    } else {
      names.push_back(option.description);
    }
  }
  for (size_t i = 0; i < present.size(); ++i) {
    const auto serves = [&](const BootOption& option) { return option.path == present[i] || option.path == wanted[i]; };
    if (std::ranges::any_of(options, serves)) continue;
    const Text name = Describe(present[i], names);
    TRY(AddOption(wanted[i], name));
    names.push_back(name);
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
