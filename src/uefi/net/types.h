// What the network protocols share: addresses, routes, fragments and the service binding that makes their children.
#pragma once

#include <array>

#include "uefi/types.h"

namespace zorv::efi {

// In network order.
using Ip4Address = std::array<uint8_t, 4>;
using EthernetAddress = std::array<uint8_t, 6>;

// Room for any medium's address; Ethernet uses the first six bytes.
struct MacAddress {
  EthernetAddress ethernet;
  uint8_t unused[26];
};
static_assert(sizeof(MacAddress) == 32);

struct Ip4Route {
  Ip4Address subnet;
  Ip4Address mask;
  Ip4Address gateway;

  bool operator==(const Ip4Route&) const = default;
};
static_assert(sizeof(Ip4Route) == 12);

struct Fragment {
  uint32_t length;
  void* buffer;
};
static_assert(sizeof(Fragment) == 16);

// The head of every token: the driver sets the status and signals the event when the operation is over.
struct CompletionToken {
  EventHandle event;
  Status status;
};

// Installed on an adapter's handle under the `kServiceGuid` of the protocol whose children it makes.
struct ServiceBindingProtocol {
  Status(EFIAPI* CreateChild)(ServiceBindingProtocol* self, Handle* child);
  Status(EFIAPI* DestroyChild)(ServiceBindingProtocol* self, Handle child);
};

}  // namespace zorv::efi
