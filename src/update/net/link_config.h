// The IPv4 set-up of a link, from a lease or as the user entered it.
#pragma once

#include <span>

#include "base/debug.h"
#include "base/result.h"
#include "uefi/net/types.h"

namespace zorv::net {

using efi::Ip4Address;

struct LinkConfig {
  Ip4Address stationAddress;
  Ip4Address subnetMask;
  uint32_t routeCount;
  efi::Ip4Route* routes;
};
static_assert(sizeof(LinkConfig) == 24);

// Gives a UDP4 or TCP4 child those routes of `link`, which may be null, that have a gateway.
template <typename Protocol>
Status AddRoutes(Protocol& child, const LinkConfig* link) {
  if (!link) return Status::kSuccess;
  DebugPrint("RouteTableSize=%x\n", link->routeCount);
  for (uint32_t i = 0; i < link->routeCount; ++i) {
    const efi::Ip4Route& route = link->routes[i];
    if (route.gateway == Ip4Address{}) continue;
    TRY(child.Routes(&child, false, &route.subnet, &route.mask, &route.gateway));
    DebugPrint("SubnetAddress[%x]=%x\n", i, LoadNumber(route.subnet));
    DebugPrint("SubnetMask[%x]=%x\n", i, LoadNumber(route.mask));
    DebugPrint("GatewayAddress[%x]=%x\n", i, LoadNumber(route.gateway));
  }
  return Status::kSuccess;
}

}  // namespace zorv::net
