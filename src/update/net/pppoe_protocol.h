// The PPPoE client: finds an access concentrator, logs in, and learns the local address and the DNS server. It carries
// no IPv4 itself: a driver of the board does that, going by efi::ZorvPppoeData.
#pragma once

#include "uefi/net/types.h"

namespace zorv::net {

// Terminated 8-bit texts. The caller keeps the block until PPPOE_Stop.
struct PppoeLoginBlock {
  static constexpr size_t kMaxLength = 40;

  char Login_Name[kMaxLength + 1];
  char Login_Password[kMaxLength + 1];
};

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
