// The DNS client: one query for a host's address, over the platform's UDP4 driver. It takes its own address and the
// server's from Addresses(), and leaves the answer there.
#pragma once

#include "update/net/link_config.h"

namespace zorv::net {

// A response came but gave no address. Not an error status, so test for success rather than for failure.
inline constexpr Status kDnsBadAnswer{1};

class DnsInstance;

struct DnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  Handle imageHandle;
  Handle handle;
  // The adapters with a UDP4 service, in a pool block for the caller to free.
  Status(EFIAPI* DNSDeviceHandle)(DnsProtocol* self, size_t* count, Handle** handles);
  // Makes a new instance each time; one made earlier goes on as it was.
  Status(EFIAPI* DNSInit)(DnsProtocol* self, DnsInstance** instance, const Ip4Address* subnetMask);
  // `routes` may be null.
  Status(EFIAPI* DNSConnect)(DnsProtocol* self, Handle adapter, const LinkConfig* routes, DnsInstance* instance);
  // kTimeout after ten seconds of silence.
  Status(EFIAPI* GetIPbyName)(DnsProtocol* self, DnsInstance* instance, const char* hostName);
  // The same for the primary update server.
  Status(EFIAPI* DNS_GetIdxIPbyName)(DnsProtocol* self, DnsInstance* instance);
};

DnsProtocol& DnsInterface();

}  // namespace zorv::net
