// The cable link: one DHCP lease from the platform's DHCP4 driver.
#pragma once

#include "update/net/link_config.h"

namespace zorv::net {

struct CableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  Handle imageHandle;
  // The adapters with a DHCP4 service, in a pool block for the caller to free.
  Status(EFIAPI* DeviceHandle)(CableProtocol* self, size_t* count, Handle** handles);
  // Fills `link`, whose one route is a pool block for the caller to free. The lease is never released.
  Status(EFIAPI* Start)(CableProtocol* self, Handle adapter, LinkConfig* link);
  Status(EFIAPI* Cable_Stop)(CableProtocol* self);
};

CableProtocol& CableInterface();

}  // namespace zorv::net
