#include "gui/pages/info/storage_lines.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "gui/pages/info/ata_identity.h"
#include "gui/pages/info/processor.h"
#include "post/boot/device_tree.h"
#include "post/boot/disk_names.h"
#include "uefi/board/chipset_info.h"
#include "uefi/pci_io.h"
#include "uefi/pci_root_bridge_io.h"

namespace zorv::gui {
namespace {

using efi::PciRootBridgeIoProtocol, post::kM2Port;

// Places in configuration space.
constexpr uint8_t kIdsOffset = 0x00;
constexpr uint8_t kSubClassOffset = 0x0A;
constexpr uint8_t kSecondaryBusOffset = 0x19;

struct PciFunction {
  uint8_t device;
  uint8_t function;

  bool operator==(const PciFunction&) const = default;
};

// Where a processor has its own SATA controller.
struct OwnController {
  ProcessorIdentity processor;
  PciFunction port;
  // Set when `port` is a bridge, and not the controller itself.
  std::optional<PciFunction> controllerBehindBridge;
  uint32_t m2Channel;
};

constexpr OwnController kOwnControllers[] = {
    {{0x660F00, 2}, {0x11, 0}, std::nullopt, 1},
    {{0x800F00, 2}, {8, 1}, PciFunction{0, 2}, 3},
    {{0x810F00, 2}, {8, 2}, PciFunction{0, 0}, 1},
};

// On which of a processor's root ports the chipset hangs. Drives are named only for a processor in both tables.
struct ChipsetLink {
  ProcessorIdentity processor;
  PciFunction port;
};

constexpr ChipsetLink kChipsetLinks[] = {
    {{0x660F00, 2}, {2, 4}}, {{0x800F00, 2}, {1, 3}}, {{0x810F00, 2}, {1, 2}},
    {{0x820F00, 2}, {1, 2}}, {{0x810F80, 2}, {1, 2}}, {{0x870F00, 2}, {1, 3}},
};

// By the index that ChipsetInfoProtocol gives.
constexpr PciFunction kRootPorts[] = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                      {1, 6}, {1, 7}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 1}};
constexpr PciFunction kChipsetController{0, 1};
// The connector of each of its channels.
constexpr uint8_t kChipsetConnectors[] = {0, 1, 4, 5, 2, 3, 6, 7};

// True for a controller on a card or in a slot; false for the chipset's own.
bool IsAhciOrNvmeController(const DevicePath& path) {
  constexpr uint32_t kChipsetIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43BD1022, 0x43C81022};
  constexpr uint16_t kAhciClass = 0x0106;
  constexpr uint16_t kNvmeClass = 0x0108;
  const auto controller = post::LocateDevice(efi::PciIoProtocol::kGuid, path);
  if (!controller) return false;
  auto* pci = HandleProtocol<efi::PciIoProtocol>(controller->handle);
  size_t segment = 0, bus = 0, device = 0, function = 0;
  uint32_t ids = 0;
  uint16_t classCode = 0;
  if (IsError(pci->GetLocation(pci, &segment, &bus, &device, &function)) ||
      IsError(pci->PciRead(pci, efi::PciIoWidth::kUint32, kIdsOffset, 1, &ids)) ||
      IsError(pci->PciRead(pci, efi::PciIoWidth::kUint16, kSubClassOffset, 1, &classCode)))
    return false;
  const bool isChipset = device == kChipsetController.device && function == kChipsetController.function &&
                         std::count(std::begin(kChipsetIds), std::end(kChipsetIds), ids) > 0;
  return !isChipset && (classCode == kAhciClass || classCode == kNvmeClass);
}

std::optional<PciFunction> FirstPciNode(const DevicePath& path) {
  const std::optional<DevicePathNode> node = path.Find(efi::NodeKind::kPci);
  if (!node || node->data.size() < sizeof(PciFunction)) return std::nullopt;
  return PciFunction{.device = node->data[1], .function = node->data[0]};
}

uint64_t IdeModeConnector(PciFunction port, uint32_t channel, uint32_t device) {
  constexpr uint8_t kSecondControllerFunction = 5;
  constexpr uint64_t kConnectorsPerController = 4;
  uint64_t connector = device + 2 * uint64_t{channel};
  if (connector == 1 || connector == 2) connector = 3 - connector;
  return connector + (port.function == kSecondControllerFunction ? kConnectorsPerController : 0);
}

class ConnectorMap {
 public:
  ConnectorMap(const OwnController& own, PciFunction chipsetPort, PciRootBridgeIoProtocol& bridge)
      : own_(own), chipsetPort_(chipsetPort), bridge_(bridge) {}

  // kAborted when the board does not say where its chipset is, which ends the search.
  Result<uint64_t> ConnectorOf(const DevicePath& path, efi::DiskInfoProtocol& disk) const {
    constexpr uint8_t kIdeSubClass = 1;
    const std::optional<PciFunction> port = FirstPciNode(path);
    const bool onChipset = port == chipsetPort_;
    if (onChipset ? IsAhciOrNvmeController(path) : port != own_.port) return Status::kNotFound;
    const uint8_t mode = TRY(onChipset ? ChipsetMode() : ProcessorMode());

    uint32_t channel = 0, device = 0;
    if (IsError(disk.WhichIde(&disk, &channel, &device))) return Status::kNotFound;
    if (mode == kIdeSubClass) return IdeModeConnector(*port, channel, device);
    if (!onChipset) return uint64_t{channel == own_.m2Channel ? kM2Port : channel};
    if (channel >= std::size(kChipsetConnectors)) return Status::kNotFound;
    return uint64_t{kChipsetConnectors[channel]};
  }

 private:
  Result<uint8_t> ReadByte(uint8_t bus, PciFunction at, uint8_t offset) const {
    uint8_t value = 0;
    TRY(bridge_.PciRead(&bridge_, efi::PciIoWidth::kUint8, efi::PciAddress(bus, at.device, at.function, offset), 1,
                        &value));
    return value;
  }

  Result<uint8_t> SubClassBehind(PciFunction port, PciFunction controller) const {
    return ReadByte(TRY(ReadByte(0, port, kSecondaryBusOffset)), controller, kSubClassOffset);
  }

  Result<uint8_t> ChipsetMode() const {
    const auto* chipset = LocateProtocol<efi::ChipsetInfoProtocol>();
    if (!chipset || !chipset->record || chipset->record->rootPort == efi::ChipsetRecord::kNoRootPort)
      return Status::kAborted;
    if (chipset->record->rootPort >= std::size(kRootPorts)) return Status::kNotFound;
    return SubClassBehind(kRootPorts[chipset->record->rootPort], kChipsetController);
  }

  Result<uint8_t> ProcessorMode() const {
    return own_.controllerBehindBridge ? SubClassBehind(own_.port, *own_.controllerBehindBridge)
                                       : ReadByte(0, own_.port, kSubClassOffset);
  }

  const OwnController& own_;
  PciFunction chipsetPort_;
  PciRootBridgeIoProtocol& bridge_;
};

Text StorageLine(size_t connector, TextView drive) {
  const Text label = connector == kM2Port ? u"M.2" : Format(u"SATA6G_%d", connector + 1);
  return Format(u"%s%s: %s%s", kLabelColor, label, kValueColor, drive);
}

}  // namespace

StorageLines BuildStorageLines() {
  StorageLines lines;
  for (size_t connector = 0; connector < lines.size(); ++connector)
    lines[connector] = StorageLine(connector, kNotAvailable);

  const ProcessorIdentity processor = IdentifyProcessor();
  const OwnController* own = std::ranges::find(kOwnControllers, processor, &OwnController::processor);
  const ChipsetLink* link = std::ranges::find(kChipsetLinks, processor, &ChipsetLink::processor);
  auto* bridge = LocateProtocol<PciRootBridgeIoProtocol>();
  if (own == std::end(kOwnControllers) || link == std::end(kChipsetLinks) || !bridge) return lines;

  const ConnectorMap connectors{*own, link->port, *bridge};
  for (const Handle handle : LocateHandles<efi::DiskInfoProtocol>()) {
    efi::DiskInfoProtocol& disk = *HandleProtocol<efi::DiskInfoProtocol>(handle);
    const Result<uint64_t> connector = connectors.ConnectorOf(DevicePath::Of(handle), disk);
    if (connector.status() == Status::kAborted) break;
    if (!connector || *connector >= lines.size()) continue;
    if (const std::optional<Text> drive = DescribeAtaDrive(disk)) lines[*connector] = StorageLine(*connector, *drive);
  }
  return lines;
}

}  // namespace zorv::gui
