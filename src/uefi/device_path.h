// The Device Path protocol: the header of the first of a run of unaligned nodes. base/device_path.h walks them.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// A node's type in the high byte and its subtype in the low byte.
enum class NodeKind : uint16_t {
  kPci = 0x0101,
  kPcCard = 0x0102,
  kMemoryMapped = 0x0103,
  kHardwareVendor = 0x0104,
  kController = 0x0105,
  kAcpi = 0x0201,
  kAtapi = 0x0301,
  kScsi = 0x0302,
  kFibreChannel = 0x0303,
  kFireWire = 0x0304,
  kUsb = 0x0305,
  kI2o = 0x0306,
  kInfiniBand = 0x0309,
  kMessagingVendor = 0x030A,
  kMacAddress = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUart = 0x030E,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kLogicalUnit = 0x0311,
  kSata = 0x0312,
  kIscsi = 0x0313,
  kNvme = 0x0317,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kMediaVendor = 0x0403,
  kFilePath = 0x0404,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
  kLegacyDrive = 0x0509,
  kEndOfInstance = 0x7F01,
  kEnd = 0x7FFF,
};

enum class NodeType : uint8_t { kHardware = 1, kAcpi, kMessaging, kMedia, kBbs, kEnd = 0x7F };

enum class PartitionSignature : uint8_t { kNone, kMbr, kGuid };

// The data of a node of kind kHardDrive.
struct [[gnu::packed]] HardDriveNode {
  uint32_t number;
  uint64_t firstBlock;
  uint64_t blockCount;
  uint8_t signature[16];
  uint8_t tableType;
  PartitionSignature signatureType;
};
static_assert(sizeof(HardDriveNode) == 38);

struct DevicePathProtocol {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  NodeType type;
  uint8_t subtype;
  uint8_t length[2];
};
static_assert(sizeof(DevicePathProtocol) == 4);

}  // namespace zorv::efi
