// The addresses that the update flow, the DNS client and the HTTP client hand to each other.
#pragma once

#include "base/singleton.h"
#include "uefi/net/types.h"

namespace zorv::net {

struct SharedAddresses {
  // Set before DNSInit.
  efi::Ip4Address dnsServer{};
  efi::Ip4Address dnsStation{};
  // Written by a successful query, and read by HTTPConnect.
  efi::Ip4Address updateServer{};
};

inline SharedAddresses& Addresses() { return Singleton<SharedAddresses>(); }

}  // namespace zorv::net
