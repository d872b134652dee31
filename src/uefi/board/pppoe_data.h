// Describes the PPPoE session that the firmware update has opened, for the board's driver that carries IPv4 inside it.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

struct ZorvPppoeData {
  static constexpr Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  // Set while the session is up.
  Boolean enabled;
  EthernetAddress clientAddress;
  EthernetAddress serverAddress;
  uint8_t reserved;
  uint16_t etherType;
  uint8_t versionAndType;
  uint8_t code;
  // In network order, unlike the other two numbers.
  uint16_t sessionId;
  uint16_t pppProtocol;
};
static_assert(offsetof(ZorvPppoeData, etherType) == 14 && sizeof(ZorvPppoeData) == 22);

}  // namespace zorv::efi
