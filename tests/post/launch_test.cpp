#include "post/launch/launch.h"

#include "board/drivers/boot_options.h"
#include "engine/forms/records.h"
#include "engine/state.h"
#include "post/boot/boot_options.h"
#include "post/boot/disk_names.h"
#include "post/boot/legacy_devices.h"
#include "post/boot/legacy_order.h"
#include "post/boot/path_names.h"
#include "sim/hii/firmware_volume.h"
#include "sim/storage/drives.h"
#include "tests/post/post_test.h"
#include "uefi/component_name.h"
#include "uefi/disk_info.h"
#include "uefi/pci_io.h"
#include "uefi/usb_io.h"

namespace zorv::test {
namespace {

using efi::NodeKind;

constexpr uint32_t kMajorError = 0x80000002;

DevicePath Node(NodeKind kind, const Bytes& data) { return DevicePath{}.Append({kind, data}); }

DevicePath Partition(uint8_t signature) {
  const efi::HardDriveNode node{1, 0, 0, {signature}, 1, efi::PartitionSignature::kMbr};
  return Node(NodeKind::kHardDrive, ToBytes(BytesOf(node)));
}

DevicePath Join(DevicePath head, const DevicePath& tail) { return head.Append(tail); }

class LaunchTest : public PostTest {
 protected:
  sim::Drive& AddPartition(const DevicePath& disk, uint8_t signature, bool formatted = true) {
    sim::Drive& partition = drives.Add(Join(disk, Partition(signature)), formatted);
    partition.media().logicalPartition = true;
    return partition;
  }

  void AddDefaultFile(const sim::Drive& drive, const Text& name) {
    AddImage(EfiFileDevicePath(drive.handle(), post::kDefaultBootFile), name);
  }

  void BootAll() {
    PowerOn();
    ASSERT_TRUE(RunUntilSetup());
  }

  sim::Drives& drives = sim::The<sim::Drives>();
  const DevicePath loader = EfiFileDevicePath(nullptr, u"\\loader.efi");
};

TEST_F(LaunchTest, ShortPathsFindTheirDevices) {
  AddImage(Join(AddPartition(sim::PciPath(1), 0x11).path(), loader), u"Other partition");
  AddImage(Join(AddPartition(sim::PciPath(2), 0x22).path(), loader), u"By signature");
  AddOption(0, LoadOption{u"Disk", Join(Partition(0x22), loader)});

  const sim::Drive& stick = drives.AddUsbStick();
  AddDefaultFile(stick, u"Default file");
  AddOption(1, LoadOption{u"Stick", stick.path()});
  AddOption(2, LoadOption{u"Missing file", Join(stick.path(), loader)});
  BootAll();
  EXPECT_THAT(StartedNames(), ElementsAre(u"By signature", u"Default file"));
}

TEST_F(LaunchTest, AUsbDeviceIsFoundByClassOrSerialNumber) {
  static uint16_t language = 0x409;
  const sim::Drive& stick = drives.AddUsbStick();
  AddDefaultFile(stick, u"Stick");
  efi::UsbIoProtocol usb{};
  usb.GetDeviceDescriptor = [](efi::UsbIoProtocol*, efi::UsbDeviceDescriptor* device) EFIAPI {
    *device = {.deviceClass = 8, .vendorId = 0x1234, .productId = 0x5678, .serialNumberString = 3};
    return Status::kSuccess;
  };
  usb.GetSupportedLanguages = [](efi::UsbIoProtocol*, uint16_t** table, uint16_t* size) EFIAPI {
    *table = &language;
    *size = sizeof language;
    return Status::kSuccess;
  };
  usb.GetStringDescriptor = [](efi::UsbIoProtocol*, uint16_t, uint8_t, char16_t** text) EFIAPI {
    *text = reinterpret_cast<char16_t*>(Buffer::CopyOf(BytesOf(u"S1"))->Release());
    return Status::kSuccess;
  };
  Install(usb, stick.handle());
  void* unused = nullptr;
  ASSERT_OK(Boot().OpenProtocol(stick.handle(), &efi::DiskIoProtocol::kGuid, &unused, machine.imageHandle(),
                                stick.handle(), efi::kOpenByDriver));

  AddOption(0, LoadOption{u"Other class", Node(NodeKind::kUsbClass, {0xFF, 0xFF, 0xFF, 0xFF, 3, 0xFF, 0xFF})});
  AddOption(1, LoadOption{u"Class", Node(NodeKind::kUsbClass, {0x34, 0x12, 0xFF, 0xFF, 8, 0xFF, 0xFF})});
  AddOption(2, LoadOption{u"Other serial", Node(NodeKind::kUsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'S', 0})});
  AddOption(3, LoadOption{u"Serial", Node(NodeKind::kUsbWwid, {0, 0, 0x34, 0x12, 0x78, 0x56, 'S', 0, '1', 0})});
  const size_t loadedBefore = images.loadedCount();
  BootAll();
  ASSERT_THAT(started, SizeIs(2));
  EXPECT_THAT(started[0].bootCurrent, ElementsAre(1));
  EXPECT_THAT(started[1].bootCurrent, ElementsAre(3));
  EXPECT_EQ(images.loadedCount(), loadedBefore) << "a probe is unloaded again";
}

TEST_F(LaunchTest, ASecureBootRefusalIsShownAndBootingGoesOn) {
  images.AddLoader([this](const DevicePath& path, ByteSpan) -> Result<sim::Images::Entry> {
    return path == loader ? Status::kSecurityViolation : Status::kNotFound;
  });
  AddOption(0, LoadOption{u"Unsigned", loader});
  AddOption(1, u"Signed");
  imageResult = Status::kAborted;
  PowerOn();
  processor.RunFor(2s);
  EXPECT_THAT(console.Contents(), HasText(u"Secure Boot Violation"));
  EXPECT_THAT(started, IsEmpty());
  Press(Key::kEnter);
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(StartedNames(), ElementsAre(u"Signed"));
  EXPECT_TRUE(WasReported(kMajorError, 0x03051002));
  EXPECT_TRUE(WasReported(kMajorError, 0x03051003));
}

TEST_F(LaunchTest, AFileIsTriedOnEachVolumeQuietly) {
  constexpr Guid kFile = "11111111-2222-3333-4444-555555555555"_guid;
  drives.AddUsbStick();
  for (const Text name : {u"Second", u"Third"}) AddImage(Join(drives.AddUsbStick().path(), loader), name);
  EnterSetup();
  const engine::SpecialControlRecord shell{.bootFile = kFile, .bootPaths = u"\\none.efi|\\loader.efi"};
  EXPECT_OK(post::BootSpecialControlFile(shell));

  const DevicePath volume = DevicePath::Of(sim::The<sim::FirmwareVolume>().handle());
  AddImage(Join(volume, Node(NodeKind::kFirmwareFile, ToBytes(BytesOf(kFile)))), u"Built in");
  EXPECT_OK(post::BootSpecialControlFile(shell));
  EXPECT_THAT(StartedNames(), ElementsAre(u"Second", u"Built in"));
  EXPECT_FALSE(WasReported(kMajorError, 0x03051002));

  faults.Fail("CreateEventEx", Status::kOutOfResources);
  EXPECT_EQ(post::BootFirmwareVolumeFile(kFile), Status::kOutOfResources);
  EXPECT_EQ(engine::State().postStatus, engine::PostStatus::kGraphicalSetup);
}

TEST_F(LaunchTest, AShellGetsACleanConsole) {
  AddOption(0, LoadOption{u"Shell", loader});
  images.Add(loader, [this](Handle) {
    display.Fill(0xFFFFFF);
    EXPECT_OK(InstallProtocol("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid, nullptr));
    EXPECT_EQ(display.PixelAt(5, 5), 0);
    EXPECT_TRUE(console.state().cursorVisible);
    return Status::kSuccess;
  });
  BootAll();
  EXPECT_TRUE(WasSignalled(post::kAfterBootEvent));
}

TEST_F(LaunchTest, AChosenLegacyDeviceComesFirst) {
  const sim::LegacyBios& bios = AddLegacyDisks(0);
  EnterSetup();
  EXPECT_THAT(OrderIn(u"BootNowCount"), ElementsAre(3));
  EXPECT_EQ(post::BootMenuEntry(1), Status::kDeviceError);
  ASSERT_THAT(bios.attempts(), SizeIs(3)) << "one call for each device of the group";
  EXPECT_EQ(bios.attempts()[0].path, BbsPath(efi::BbsDeviceType::kHardDisk));
  EXPECT_THAT(bios.attempts()[0].priorities, ElementsAre(1, 0, 2));
  EXPECT_TRUE(WasSignalled(post::kBootMenuBootMarker));
  EXPECT_FALSE(IsProtocolInstalled(post::kBootMenuBootMarker));
  EXPECT_EQ(post::BootMenuEntry(3), Status::kOutOfResources);

  // The user has taken the third disk out of the order since; choosing it in the menu does not bring it back.
  ByteWriter order;
  post::LegacyDevOrderGroup{ToUnderlying(efi::BbsDeviceType::kHardDisk), {0, 1, 0xFF02}}.WriteTo(order);
  variables.Put(post::kLegacyDevOrderVariable, order.bytes());
  EXPECT_EQ(post::BootMenuEntry(2), Status::kDeviceError);
  ASSERT_THAT(bios.attempts(), SizeIs(testing::Gt(3u)));
  EXPECT_THAT(bios.attempts()[3].priorities, ElementsAre(1, 2, efi::kBbsDoNotBoot));
}

class DiskNameTest : public LaunchTest {
 protected:
  struct Port : efi::DiskInfoProtocol {
    uint32_t number;
  };
  struct Controller : efi::PciIoProtocol {
    uint32_t ids;
  };

  // A disk with one partition, whose controller's driver knows its model.
  sim::Drive& AddDisk(const DevicePath& controllerPath, uint32_t ids, NodeKind interface, uint8_t port) {
    const Handle controller = HandleWithPath(controllerPath);
    Controller pci{{}, ids};
    pci.PciRead = [](efi::PciIoProtocol* self, efi::PciIoWidth, uint32_t, size_t, void* out) EFIAPI {
      *static_cast<uint32_t*>(out) = static_cast<Controller*>(self)->ids;
      return Status::kSuccess;
    };
    Install(pci, controller);

    sim::Drive& disk = drives.Add(Join(controllerPath, Node(interface, {port, 0, 0, 0})), false);
    Port info{{}, port};
    info.WhichIde = [](efi::DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) EFIAPI {
      *channel = static_cast<Port*>(self)->number;
      *device = 0;
      return Status::kSuccess;
    };
    Install(info, disk.handle());

    efi::ComponentName2Protocol names{};
    names.GetControllerName = [](efi::ComponentName2Protocol*, Handle, Handle child, const char*, const char16_t** name)
                                  EFIAPI {
                                    *name = u"Model 7  ";
                                    return child ? Status::kSuccess : Status::kUnsupported;
                                  };
    const Handle driver = HandleWithPath({});
    Install(names, driver);
    void* unused = nullptr;
    EXPECT_OK(Boot().OpenProtocol(controller, &efi::PciIoProtocol::kGuid, &unused, driver, disk.handle(),
                                  efi::kOpenByChildController));
    return disk;
  }
};

TEST_F(DiskNameTest, SetupNamesTheDiskOfALoader) {
  const struct {
    uint8_t device, function;
    uint32_t ids;
    NodeKind interface;
    uint8_t port;
    bool formatted;
    Text name;
  } cases[] = {
      {0x11, 0, 0, NodeKind::kSata, 2, true, u"OS (SATA6G_3: Model 7)"},
      {0x11, 0, 0, NodeKind::kSata, 1, true, u"OS (M.2: Model 7)"},
      {0x00, 2, 0x79011022, NodeKind::kSata, 3, true, u"OS (M.2: Model 7)"},
      {0x00, 1, 0x43B71022, NodeKind::kSata, 4, true, u"OS (SATA6G_3: Model 7)"},
      {0x00, 1, 0x43B71022, NodeKind::kSata, 8, true, u"OS (Model 7)"},
      {0x1F, 2, 0x29228086, NodeKind::kSata, 0, true, u"OS (Model 7)"},
      {0x14, 1, 0, NodeKind::kAtapi, 1, true, u"OS (SATA6G_2: Model 7)"},
      {0x11, 0, 0, NodeKind::kNvme, 0, true, u"OS (Model 7)"},
      {0x11, 0, 0, NodeKind::kSata, 0, false, u"OS (Drive not present)"},
  };
  uint8_t number = 0;
  for (const auto& disk : cases) {
    const DevicePath controller = Join(sim::PciPath(++number), Node(NodeKind::kPci, {disk.function, disk.device}));
    AddPartition(AddDisk(controller, disk.ids, disk.interface, disk.port).path(), number, disk.formatted);
    AddOption(number, LoadOption{u"OS", Join(Partition(number), loader)});
  }
  EnterSetup();
  for (number = 0; const auto& disk : cases) EXPECT_EQ(post::FindBootOption(++number)->description, disk.name);
}

TEST_F(DiskNameTest, TheBoardsOwnOptionsAreNamedSoToo) {
  for (const uint8_t port : {2, 3}) {
    const DevicePath controller = Join(sim::PciPath(port), Node(NodeKind::kPci, {0, 0x11}));
    AddPartition(AddDisk(controller, 0, NodeKind::kSata, port).path(), port);
  }
  ASSERT_OK(board::RefreshBootOptions());
  EnterSetup();
  EXPECT_EQ(post::FindBootOption(0)->description, u"UEFI: Hard Drive (SATA 2), Partition 1 (SATA6G_3: Model 7)");
  EXPECT_EQ(post::FindBootOption(1)->description, u"UEFI: Hard Drive (SATA 3), Partition 1 (SATA6G_4: Model 7)");
}

TEST_F(DiskNameTest, AWholePathGetsTheSizeOfItsDisk) {
  sim::Drive& disk = drives.AddSataDisk(2);
  disk.media().lastBlock = 976773167;
  AddOption(0, LoadOption{u"OS  ", Join(AddPartition(disk.path(), 1).path(), loader)});
  EnterSetup();
  EXPECT_EQ(post::FindBootOption(0)->description, u"OS (476940MB) ");

  sim::LegacyBios& bios = sim::The<sim::LegacyBios>();
  const std::pair<DevicePath, Text> legacyNames[] = {
      {Node(NodeKind::kAtapi, {1, 0}), u"Secondary Master HDD"},
      {Node(NodeKind::kMacAddress, {0x52, 0x54, 0, 1, 2, 0xFF, 9}), u"Mac: 5254000102FF HDD"},
      {Node(NodeKind::kFibreChannel, {}), u"Fibre Channel 0 LUN 0 HDD"},
      {sim::PciPath(3), u"Unknown HDD"},
      {disk.path(), u"USB SATA Device 2 HDD  (476940MB)  "},
  };
  for (const auto& [path, name] : legacyNames) {
    const Handle device = path == disk.path() ? disk.handle() : HandleWithPath(path);
    const uint16_t index = bios.AddDevice(efi::BbsDeviceType::kHardDisk, "", device);
    EXPECT_EQ(post::DescribeLegacyDevice(*post::BbsTable::Get(), index).name, name);
  }
  EXPECT_EQ(post::BootDevicePathToText(Join(Join(disk.path(), Partition(0xAB)), loader)),
            u"PCI(11|0)\\DevicePath(Type 3, SubType 12)HD(Part1,Sig000000AB)\\loader.efi");
}

}  // namespace
}  // namespace zorv::test
