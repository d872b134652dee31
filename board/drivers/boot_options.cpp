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
  TRY(in.Utf16z());
  DevicePath path = TRY(DevicePath::Parse(TRY(in.Bytes(pathSize))));
  return BootOption{number, std::move(path), SameBytes(in.Rest(), BytesOf(AutomaticMark{}))};
}

Result<Text> UsbProductName(const DevicePath& path) {
  const efi::DevicePathProtocol* rest = path.get();
  Handle device = nullptr;
  TRY(Boot().LocateDevicePath(&efi::UsbIoProtocol::kGuid, &rest, &device));
  auto* usb = HandleProtocol<efi::UsbIoProtocol>(device);
  efi::UsbDeviceDescriptor descriptor{};
  TRY(usb->GetDeviceDescriptor(usb, &descriptor));
  char16_t* name = nullptr;
  TRY(usb->GetStringDescriptor(usb, kUsEnglish, descriptor.productString, &name));
  return Text{PoolPtr<char16_t>{name}.get()};
}

Text Describe(const DevicePath& path) {
  Text name = u"Hard Drive";
  if (path.Find(efi::NodeKind::kUsb)) name = UsbProductName(path).valueOr(u"USB Drive");
  if (path.Find(efi::NodeKind::kCdRom)) name = u"CD/DVD Drive";
  if (const auto partition = path.Find(efi::NodeKind::kHardDrive)) {
    name += Format(u", Partition %d", ReadAt<uint32_t>(partition->data).valueOr(0));
  }
  return u"UEFI: " + name;
}

Status AddOption(const DevicePath& path) {
  std::vector<uint16_t> order = ReadOrder();
  const auto taken = [&](uint16_t number) {
    return std::ranges::count(order, number) != 0 || GetVariableAlloc(OptionVariable{number}).ok();
  };
  uint16_t number = 0;
  while (taken(number)) {
    if (++number == 0) return Status::kOutOfResources;
  }

  ByteWriter option;
  option.U32(kActive).U16(static_cast<uint16_t>(path.bytes().size())).Utf16z(Describe(path));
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
  const std::vector<BootOption> options = ReadBootOptions();
  for (const BootOption& option : options) {
    if (option.automatic && std::ranges::count(present, option.path) == 0) TRY(RemoveBootOption(option.number));
  }
  for (const DevicePath& path : present) {
    if (std::ranges::count(options, path, &BootOption::path) == 0) TRY(AddOption(path));
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
