// The PPPoE client: finds an access concentrator, logs in, and learns the local address and the DNS server. It carries
// no IPv4 itself: a driver of the board does that, going by efi::ZorvPppoeData.
#pragma once

#include <cstddef>

#include "uefi/net/types.h"

namespace zorv::net {

// A tag's value, as the login block holds it.
struct PppoeTagCopy {
  const uint8_t* value;
  uint32_t length;
};

// The caller zero-fills it and writes the two terminated 8-bit texts; PPPOEInit fills the rest, and the instance keeps
// it up to date until PPPOE_Stop, which the caller must keep it for.
struct PppoeLoginBlock {
  static constexpr size_t kMaxLength = 40;

  PppoeTagCopy serviceName;
  // Of the concentrator whose offer was taken.
  PppoeTagCopy acName;
  PppoeTagCopy acCookie;
  // Of the request that has had no answer yet.
  uint32_t retryCount;
  // Of the phase that runs, 0 before the session.
  uint16_t pppProtocol;
  uint16_t lcpRequestLength;
  uint16_t mru;
  uint8_t asyncMapOption;
  uint8_t mruOption;
  uint8_t nameLength;
  uint8_t passwordLength;
  char Login_Name[kMaxLength + 1];
  char Login_Password[kMaxLength + 1];
  // What IPCP starts from.
  efi::Ip4Address remoteAddress;
  efi::Ip4Address primaryDns;
  efi::Ip4Address secondaryDns;
};
static_assert(offsetof(PppoeLoginBlock, retryCount) == 48 && offsetof(PppoeLoginBlock, Login_Name) == 62 &&
              offsetof(PppoeLoginBlock, remoteAddress) == 144 && sizeof(PppoeLoginBlock) == 160);

class PPPOEService;

struct PppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  Handle imageHandle;
  Handle handle;
  // The adapters with a Managed Network service, in a pool block for the caller to free.
  Status(EFIAPI* DeviceHandle)(PppoeProtocol* self, size_t* count, Handle** handles);
  // An instance lasts until PPPOE_Stop, which must follow whatever the steps between return.
  Status(EFIAPI* PPPOEInit)(PppoeProtocol* self, Handle adapter, PPPOEService** instance, PppoeLoginBlock* login);
  Status(EFIAPI* Discovery)(PppoeProtocol* self, PPPOEService* instance);
  Status(EFIAPI* Session)(PppoeProtocol* self, PPPOEService* instance, efi::Ip4Address* localAddress,
                          efi::Ip4Address* dnsAddress);
  Status(EFIAPI* PPPOE_Stop)(PppoeProtocol* self, PPPOEService* instance);
};

PppoeProtocol& PppoeInterface();

}  // namespace zorv::net
