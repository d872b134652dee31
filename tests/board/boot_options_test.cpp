#include "board/drivers/boot_options.h"

#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"
#include "uefi/usb_io.h"

namespace zorv::test {
namespace {

constexpr VariableName kOrder{u"BootOrder", efi::kGlobalVariableGuid};

class BoardBootOptionsTest : public MachineTest {
 protected:
  static DevicePath PathOf(uint8_t port) { return DevicePath{}.Append({efi::NodeKind::kSata, BytesOf(port)}); }

  Handle Plug(uint8_t port) { return Plug(PathOf(port)); }
  Handle Plug(const DevicePath& where) {
    const DevicePath& path = paths_.emplace_back(where);
    const Handle drive =
        *InstallProtocol(efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
    EXPECT_OK(InstallProtocol(blocks_, drive));
    EXPECT_OK(InstallProtocol(files_, drive));
    return drive;
  }
  void Unplug(Handle drive) { EXPECT_OK(UninstallProtocol(files_, drive)); }

  static void Store(const char16_t* name, ByteSpan value) {
    EXPECT_OK(SetVariable({name, efi::kGlobalVariableGuid}, efi::kVariableNvBsRt, value));
  }
  static bool Exists(const char16_t* name) { return GetVariableAlloc({name, efi::kGlobalVariableGuid}).ok(); }

  static std::vector<uint16_t> RefreshedOrder() {
    EXPECT_OK(board::RefreshBootOptions());
    const Buffer order = GetVariableAlloc(kOrder).valueOr({});
    const auto* numbers = reinterpret_cast<const uint16_t*>(order.data());
    return {numbers, numbers + order.size() / sizeof *numbers};
  }

 private:
  std::deque<DevicePath> paths_;
  efi::BlockIoProtocol blocks_{};
  efi::SimpleFileSystemProtocol files_{};
};

TEST_F(BoardBootOptionsTest, OptionsFollowTheDrivesAndKeepTheUsersOrder) {
  const Handle first = Plug(0);
  Plug(1);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(0, 1));

  Store(u"BootOrder", ByteWriter{}.U16(1).U16(0).bytes());
  Plug(2);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(1, 0, 2));

  Unplug(first);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(1, 2));
  EXPECT_FALSE(Exists(u"Boot0000"));

  const size_t writes = faults.calls("SetVariable");
  RefreshedOrder();
  EXPECT_EQ(faults.calls("SetVariable"), writes);
}

TEST_F(BoardBootOptionsTest, OptionsOfOthersAreNeverRemovedOrOverwritten) {
  const DevicePath absent = PathOf(9);
  Store(u"Boot0000", ByteWriter{}.U32(1).U16(absent.bytes().size()).Utf16z(u"Debian").Bytes(absent.bytes()).bytes());
  Store(u"Boot0001", Bytes{1, 2, 3});
  Store(u"Boot0002", Bytes{4});
  Store(u"BootOrder", ByteWriter{}.U16(3).U16(1).U16(0).bytes());
  Plug(0);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(3, 1, 0, 4));
}

DevicePath Join(DevicePath path, efi::NodeKind kind, const Bytes& data) { return path.Append({kind, data}); }

DevicePath Partition(uint32_t number, uint8_t signature) {
  const efi::HardDriveNode node{number, 0, 0, {signature}, 1, efi::PartitionSignature::kMbr};
  return DevicePath{}.Append({efi::NodeKind::kHardDrive, ToBytes(BytesOf(node))});
}

DevicePath UsbPort(uint8_t port) { return Join(sim::PciPath(0x14), efi::NodeKind::kUsb, {port, 0}); }

TEST_F(BoardBootOptionsTest, NoTwoDrivesShareAName) {
  // Two sticks of one model, whose product name is padded.
  efi::UsbIoProtocol usb{};
  usb.GetDeviceDescriptor = [](efi::UsbIoProtocol*, efi::UsbDeviceDescriptor* device) EFIAPI {
    *device = {.productString = 2};
    return Status::kSuccess;
  };
  usb.GetStringDescriptor = [](efi::UsbIoProtocol*, uint16_t, uint8_t, char16_t** text) EFIAPI {
    *text = reinterpret_cast<char16_t*>(Buffer::CopyOf(BytesOf(u"  Stick 1.00   "))->Release());
    return Status::kSuccess;
  };
  for (const uint8_t port : {1, 2}) EXPECT_OK(InstallProtocol(usb, Plug(UsbPort(port))));
  Plug(Join(UsbPort(3), efi::NodeKind::kUsb, {1, 0}));
  Plug(Join(sim::PciPath(0x1F, 2), efi::NodeKind::kSata, {2, 0, 0xFF, 0xFF, 0, 0}).Append(Partition(1, 1)));
  Plug(Join(sim::PciPath(4), efi::NodeKind::kNvme, {1, 0, 0, 0}).Append(Partition(1, 2)));
  Plug(Join(sim::PciPath(5), efi::NodeKind::kNvme, {1, 0, 0, 0}).Append(Partition(1, 3)));
  // A drive without an interface node, as a virtio one, is told by its slot; these two sit in one slot of two root
  // bridges.
  const DevicePath secondRoot = Join(DevicePath{}, efi::NodeKind::kAcpi, {0xD0, 0x41, 0x03, 0x0A, 1, 0, 0, 0});
  Plug(Join(sim::PciPath(6), efi::NodeKind::kCdRom, Bytes(20, 0)));
  Plug(Join(secondRoot, efi::NodeKind::kPci, {0, 6}).Append({efi::NodeKind::kCdRom, Bytes(20, 0)}));
  RefreshedOrder();

  std::vector<Text> names;
  for (const board::BootOption& option : board::ReadBootOptions()) names.push_back(option.description);
  EXPECT_THAT(names, ElementsAre(u"UEFI: Stick 1.00 (USB 1)", u"UEFI: Stick 1.00 (USB 2)", u"UEFI: USB Drive (USB 3.1)",
                                 u"UEFI: Hard Drive (SATA 2), Partition 1", u"UEFI: Hard Drive (PCI 04.0), Partition 1",
                                 u"UEFI: Hard Drive (PCI 05.0), Partition 1", u"UEFI: CD/DVD Drive (PCI 06.0)",
                                 u"UEFI: CD/DVD Drive (PCI 06.0) #2"));
  // Setup appends the port and model to a partition's option, as to an operating system's.
  EXPECT_EQ(board::ReadBootOptions()[3].path, Partition(1, 1));
}

TEST_F(BoardBootOptionsTest, CopiedDrivesKeepTheirWholePaths) {
  const DevicePath first = Join(sim::PciPath(4), efi::NodeKind::kNvme, {1, 0, 0, 0}).Append(Partition(1, 7));
  const DevicePath copy = Join(sim::PciPath(5), efi::NodeKind::kNvme, {1, 0, 0, 0}).Append(Partition(1, 7));
  Plug(first);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(0));
  EXPECT_EQ(board::ReadBootOptions()[0].path, Partition(1, 7));

  Plug(copy);
  EXPECT_THAT(RefreshedOrder(), SizeIs(2)) << "one short option would stand for both";
  const std::vector<board::BootOption> options = board::ReadBootOptions();
  EXPECT_EQ(options[0].path, first);
  EXPECT_EQ(options[1].path, copy);
}

TEST_F(BoardBootOptionsTest, AnOptionWithTheWholePathOfAPartitionStillServesIt) {
  const DevicePath disk = Join(sim::PciPath(4), efi::NodeKind::kNvme, {1, 0, 0, 0}).Append(Partition(1, 7));
  ByteWriter option;
  option.U32(1).U16(static_cast<uint16_t>(disk.bytes().size())).Utf16z(u"UEFI: Hard Drive, Partition 1");
  option.Bytes(disk.bytes()).U16(0).Write("B85F20C6-3E71-4A9D-8D04-6C1E97F3A25B"_guid);
  Store(u"Boot0005", option.bytes());
  Store(u"BootOrder", ByteWriter{}.U16(5).bytes());
  Plug(disk);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(5));
}

}  // namespace
}  // namespace zorv::test
