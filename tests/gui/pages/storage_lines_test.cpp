// Which drive is shown on which connector, on boards with different processors.
#include "gui/pages/info/storage_lines.h"

#include <deque>

#include "base/protocols.h"
#include "sim/storage/drives.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/chipset_info.h"
#include "uefi/disk_info.h"
#include "uefi/pci_root_bridge_io.h"

namespace zorv::test {
namespace {

using efi::PciAddress;

constexpr uint8_t kIdeMode = 1;
constexpr uint8_t kAhciMode = 6;
constexpr uint8_t kChipsetBus = 3;
constexpr uint8_t kProcessorBus = 9;

struct Disk : efi::DiskInfoProtocol {
  uint32_t channel = 0, device = 0;
  Status whichIde = Status::kSuccess, identify = Status::kSuccess;
  std::vector<uint16_t> words = std::vector<uint16_t>(256);
};

struct Controller : efi::PciIoProtocol {
  uint8_t function = 0;
  std::array<uint32_t, 3> header{};
};

struct RootBridge : efi::PciRootBridgeIoProtocol {
  std::map<uint64_t, uint8_t> bytes;
};

class StorageLinesTest : public SetupTest {
 protected:
  StorageLinesTest() {
    bridge.PciRead = [](efi::PciRootBridgeIoProtocol* self, efi::PciIoWidth, uint64_t address, size_t, void* out)
                         EFIAPI {
                           *static_cast<uint8_t*>(out) = static_cast<RootBridge*>(self)->bytes[address];
                           return Status::kSuccess;
                         };
    bridge.bytes = {{PciAddress(0, 1, 3, 0x19), kChipsetBus},
                    {PciAddress(kChipsetBus, 0, 1, 0x0A), kAhciMode},
                    {PciAddress(0, 8, 1, 0x19), kProcessorBus},
                    {PciAddress(kProcessorBus, 0, 2, 0x0A), kAhciMode}};
    EXPECT_TRUE(InstallProtocol<efi::PciRootBridgeIoProtocol>(bridge));
    EXPECT_TRUE(InstallProtocol(chipsetInfo));
    UseProcessor(0x800F11, 2);
  }

  void UseProcessor(uint32_t signature, uint32_t package) {
    chipset.cpuid[0x80000001] = {signature, package << 28, 0, 0};
  }

  // Behind the chipset's root port.
  DevicePath AddController(uint8_t function, uint32_t ids, uint32_t classCode) {
    Controller& controller = controllers.emplace_back();
    controller.function = function;
    controller.header = {ids, 0, classCode << 16};
    controller.GetLocation = [](efi::PciIoProtocol* self, size_t*, size_t*, size_t* device, size_t* number) EFIAPI {
      *device = 0;
      *number = static_cast<Controller*>(self)->function;
      return Status::kSuccess;
    };
    controller.PciRead = [](efi::PciIoProtocol* self, efi::PciIoWidth width, uint32_t offset, size_t, void* out)
                             EFIAPI {
                               CopyBytes({static_cast<uint8_t*>(out), size_t{1} << ToUnderlying(width)},
                                         BytesOf(static_cast<Controller*>(self)->header).subspan(offset));
                               return Status::kSuccess;
                             };
    const uint8_t node[] = {function, 0};
    const DevicePath path = sim::PciPath(1, 3).Append({efi::NodeKind::kPci, node});
    EXPECT_TRUE(InstallProtocol<efi::PciIoProtocol>(controller, sim::The<sim::Drives>().Add(path, false).handle()));
    return path;
  }

  // Of 1.0 GB, by the 28-bit count.
  Disk& AddDisk(DevicePath controller, uint32_t channel, std::string model) {
    Disk& disk = disks.emplace_back();
    disk.channel = channel;
    model.resize(40, ' ');
    for (size_t i = 0; i < 20; ++i) disk.words[27 + i] = static_cast<uint16_t>(model[2 * i] << 8 | model[2 * i + 1]);
    disk.words[61] = 0x20;
    disk.WhichIde = [](efi::DiskInfoProtocol* self, uint32_t* channelOut, uint32_t* deviceOut) EFIAPI {
      const Disk& asked = *static_cast<Disk*>(self);
      *channelOut = asked.channel;
      *deviceOut = asked.device;
      return asked.whichIde;
    };
    disk.Identify = [](efi::DiskInfoProtocol* self, void* data, uint32_t* size) EFIAPI {
      const Disk& asked = *static_cast<Disk*>(self);
      const ByteSpan bytes = ElementBytes(asked.words);
      if (std::exchange(*size, static_cast<uint32_t>(bytes.size())) < bytes.size()) return Status::kBufferTooSmall;
      CopyBytes({static_cast<uint8_t*>(data), *size}, bytes);
      return asked.identify;
    };
    const uint8_t node[6] = {static_cast<uint8_t>(disks.size())};
    const Handle handle = sim::The<sim::Drives>().Add(controller.Append({efi::NodeKind::kSata, node}), false).handle();
    EXPECT_TRUE(InstallProtocol<efi::DiskInfoProtocol>(disk, handle));
    return disk;
  }

  static Text Lines() {
    Text all;
    for (const Text& line : gui::BuildStorageLines()) {
      const size_t value = line.find(gui::kValueColor);
      all += line.substr(gui::kLabelColor.size(), value - gui::kLabelColor.size()) +
             line.substr(value + gui::kValueColor.size()) + u"; ";
    }
    return all;
  }

  static constexpr TextView kNoDrives = u"SATA6G_1: N/A; SATA6G_2: N/A; SATA6G_3: N/A; SATA6G_4: N/A; M.2: N/A; ";

  RootBridge bridge{};
  efi::ChipsetRecord chipsetRecord{.reserved = {}, .rootPort = 7};
  efi::ChipsetInfoProtocol chipsetInfo{{}, &chipsetRecord};
  std::deque<Controller> controllers;
  std::deque<Disk> disks;
  const DevicePath chipsetSata = AddController(1, 0x43B71022, 0x0106);
};

TEST_F(StorageLinesTest, DrivesAreNamedOnTheirConnectors) {
  Disk& large = AddDisk(chipsetSata, 0, "Large Sectors");
  large.words[83] = 0x0400;
  large.words[101] = 0x3A38;
  large.words[106] = 0x5000;
  large.words[117] = 2048;
  AddDisk(chipsetSata, 1, "Old").words.resize(300);
  AddDisk(chipsetSata, 4, "Optical").words[0] = 0x8000;
  AddDisk(sim::PciPath(8, 1), 3, "Stick");
  EXPECT_EQ(Lines(),
            u"SATA6G_1: Large Sectors (4000.7GB); SATA6G_2: Old (1.0GB); SATA6G_3: Optical ATAPI; "
            u"SATA6G_4: N/A; M.2: Stick (1.0GB); ");

  AddDisk(chipsetSata, 2, "Later");
  EXPECT_THAT(Lines(), HasText(u"M.2: Later"));
  UseProcessor(0x800F11, 0);
  EXPECT_EQ(Lines(), kNoDrives);
}

TEST_F(StorageLinesTest, QxModeShowsThem) {
  constexpr uint32_t kSectors = 976'773'168;
  Disk& disk = AddDisk(chipsetSata, 0, "Disk 500");
  disk.words[83] = 0x0400;
  disk.words[100] = kSectors & 0xFFFF;
  disk.words[101] = kSectors >> 16;
  EnterSetupAsStored();
  EXPECT_THAT(VisibleTexts(), Contains(u"SATA6G_1: Disk 500 (500.1GB)"));
}

TEST_F(StorageLinesTest, IdeModeCountsChannelsBeforeDevices) {
  UseProcessor(0x660F51, 2);
  bridge.bytes[PciAddress(0, 0x11, 0, 0x0A)] = kIdeMode;
  AddDisk(sim::PciPath(0x11), 1, "Second master");
  AddDisk(sim::PciPath(0x11), 0, "First slave").device = 1;
  EXPECT_THAT(Lines(), HasText(u"SATA6G_2: Second master (1.0GB); SATA6G_3: First slave (1.0GB);"));
}

TEST_F(StorageLinesTest, DrivesWithoutAConnectorOrAnAnswerAreLeftOut) {
  AddDisk(chipsetSata, 3, "Sixth connector");
  AddDisk(chipsetSata, 8, "Beyond the table");
  AddDisk(chipsetSata, 0, "No place").whichIde = Status::kUnsupported;
  AddDisk(chipsetSata, 0, "No name").identify = Status::kDeviceError;
  AddDisk(AddController(0, 0x12341234, 0x0108), 0, "On a card");
  AddDisk(sim::PciPath(0x14), 0, "Elsewhere");
  EXPECT_EQ(Lines(), kNoDrives);

  AddDisk(chipsetSata, 0, "Chipset");
  AddDisk(sim::PciPath(8, 1), 3, "Processor");
  chipsetRecord.rootPort = 20;
  EXPECT_THAT(Lines(), testing::AllOf(HasText(u"SATA6G_1: N/A"), HasText(u"M.2: Processor")));
  chipsetRecord.rootPort = efi::ChipsetRecord::kNoRootPort;
  EXPECT_EQ(Lines(), kNoDrives);
}

}  // namespace
}  // namespace zorv::test
