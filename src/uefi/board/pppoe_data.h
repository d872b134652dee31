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
  // The largest datagram that the peer takes, its MRU; 0 for all that the session holds. It follows the 22 bytes that
  // other drivers know, which stay as they were.
  uint16_t mtu;
};
static_assert(offsetof(ZorvPppoeData, etherType) == 14 && offsetof(ZorvPppoeData, mtu) == 22 &&
              sizeof(ZorvPppoeData) == 24);

}  // namespace zorv::efi
